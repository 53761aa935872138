// xkeys: presses raw X key codes and mouse buttons through XTest, for end-to-end tests.
//
// Commands come from the arguments, joined with blanks into one line (`xkeys key 38 40`), or
// line by line from standard input when there are none; ';' separates several commands on
// one line (`xkeys 'down 50; key 38; up 50'`):
//   key <keycode> [hold_ms]    press, hold (default 30 ms), release
//   down <keycode>             press and keep down
//   up <keycode>               release
//   sleep <ms>                 wait
//   move <x> <y>               move the pointer (root coordinates)
//   click <x> <y> [button]     move, then press and release a button (default 1, left)
//   bdown <button>, bup <button>  press or release a mouse button where the pointer is
//   find <text>                print the id (hex) of the first mapped top-level window
//                              whose name contains text; exit 3 when there is none
//   wait <text> [timeout_ms]   like find, but waits for the window (default 5000 ms)
//   focus <id|text>            give the keyboard focus to a window (id, or name text)
//   numlock                    print 1 if Num Lock is on, else 0
//   group <n>                  lock the keyboard layout group n (0 the first layout), as a
//                              desktop's layout switcher does
//   grabbed [timeout_ms]       wait until another client holds the keyboard with an active
//                              grab (default 5000 ms); print 1 if it does, else 0. While
//                              nobody does, this client takes the keyboard for a moment to
//                              find out.
//   free [timeout_ms]          wait until this client can take the keyboard (an active grab,
//                              let go at once), as a screen lock would (default 0: one try);
//                              print 1 if it could, else 0
//   watch <keycode> <ms>       for ms milliseconds, print how often the key went down (whoever
//                              pressed it), looking every 2 ms
// Every command ends with XSync. Exit status: 0 done, 1 no display or no XTest, 2 a command
// that cannot be read, 3 a window that was not found.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

enum Exit { Done = 0, NoDisplay = 1, BadCommand = 2, NotFound = 3 };

struct CommandError {
    int status;
    std::string message;
};

void sleepMs(long ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

long number(std::istringstream& in, const std::string& command, std::optional<long> fallback) {
    long value = 0;
    if (in >> value) return value;
    if (fallback) return *fallback;
    throw CommandError{BadCommand, "'" + command + "': a number is missing"};
}

std::string windowName(Display* display, Window window) {
    XTextProperty property{};
    if (XGetWMName(display, window, &property) == 0 || property.value == nullptr) return {};
    std::string name(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
    return name;
}

// Searches the window tree (window managers put clients below frames) for a viewable
// window whose name contains text.
std::optional<Window> findWindow(Display* display, Window parent, const std::string& text) {
    Window root = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &parentOut, &children, &count) == 0) return {};
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (windowName(display, children[i]).find(text) != std::string::npos) {
            found = children[i];
        } else {
            found = findWindow(display, children[i], text);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

class Runner {
  public:
    explicit Runner(Display* display) : m_display(display) {}

    void run(const std::string& line) {
        std::istringstream in(line);
        std::string command;
        if (!(in >> command)) return;
        if (command == "key") {
            const auto code = keycode(in, command);
            const long hold = number(in, command, 30);
            fakeKey(code, true);
            sleepMs(hold);
            fakeKey(code, false);
        } else if (command == "down" || command == "up") {
            fakeKey(keycode(in, command), command == "down");
        } else if (command == "sleep") {
            sleepMs(number(in, command, std::nullopt));
        } else if (command == "move" || command == "click") {
            const long x = number(in, command, std::nullopt);
            const long y = number(in, command, std::nullopt);
            XTestFakeMotionEvent(m_display, -1, static_cast<int>(x), static_cast<int>(y),
                                 CurrentTime);
            if (command == "click") {
                const auto button = static_cast<unsigned>(number(in, command, 1));
                XSync(m_display, False);
                XTestFakeButtonEvent(m_display, button, True, CurrentTime);
                XSync(m_display, False);
                sleepMs(30);
                XTestFakeButtonEvent(m_display, button, False, CurrentTime);
            }
        } else if (command == "bdown" || command == "bup") {
            const auto button = static_cast<unsigned>(number(in, command, std::nullopt));
            XTestFakeButtonEvent(m_display, button, command == "bdown" ? True : False, CurrentTime);
        } else if (command == "find" || command == "wait") {
            std::string text = rest(in, command);
            const long timeoutMs = command == "wait" ? trailingNumber(text, 5000) : 0;
            const std::optional<Window> window = waitFor(text, timeoutMs);
            if (!window) throw CommandError{NotFound, "no window named like '" + text + "'"};
            std::printf("0x%lx\n", *window);
            std::fflush(stdout);
        } else if (command == "focus") {
            const std::string target = rest(in, command);
            char* end = nullptr;
            const unsigned long id = std::strtoul(target.c_str(), &end, 0);
            std::optional<Window> window;
            if (end != nullptr && *end == '\0' && id != 0) {
                window = id;
            } else {
                window = findWindow(m_display, DefaultRootWindow(m_display), target);
            }
            if (!window) throw CommandError{NotFound, "no window named like '" + target + "'"};
            XSetInputFocus(m_display, *window, RevertToParent, CurrentTime);
        } else if (command == "watch") {
            const auto code = keycode(in, command);
            const long ms = number(in, command, std::nullopt);
            std::printf("%d\n", countPresses(code, ms));
            std::fflush(stdout);
        } else if (command == "group") {
            const long group = number(in, command, std::nullopt);
            if (group < 0 || group > 3) {
                throw CommandError{BadCommand, "'group': groups run from 0 to 3"};
            }
            XkbLockGroup(m_display, XkbUseCoreKbd, static_cast<unsigned>(group));
        } else if (command == "grabbed") {
            std::printf("%d\n", waitForGrab(number(in, command, 5000)) ? 1 : 0);
            std::fflush(stdout);
        } else if (command == "free") {
            std::printf("%d\n", waitForFree(number(in, command, 0)) ? 1 : 0);
            std::fflush(stdout);
        } else if (command == "numlock") {
            std::printf("%d\n", numLockOn() ? 1 : 0);
            std::fflush(stdout);
        } else {
            throw CommandError{BadCommand, "unknown command '" + command + "'"};
        }
        XSync(m_display, False);
    }

  private:
    unsigned keycode(std::istringstream& in, const std::string& command) {
        const long code = number(in, command, std::nullopt);
        if (code < 8 || code > 255) {
            throw CommandError{BadCommand, "'" + command + "': key codes run from 8 to 255"};
        }
        return static_cast<unsigned>(code);
    }

    static std::string rest(std::istringstream& in, const std::string& command) {
        std::string text;
        std::getline(in >> std::ws, text);
        if (text.empty()) throw CommandError{BadCommand, "'" + command + "': text is missing"};
        return text;
    }

    // Removes a trailing blank and number from text and returns it, or the fallback.
    static long trailingNumber(std::string& text, long fallback) {
        const std::size_t blank = text.find_last_of(' ');
        if (blank == std::string::npos) return fallback;
        char* end = nullptr;
        const long value = std::strtol(text.c_str() + blank + 1, &end, 10);
        if (end == nullptr || *end != '\0' || end == text.c_str() + blank + 1) return fallback;
        text.erase(blank);
        return value;
    }

    // The first viewable window named like text, looked for until timeoutMs have passed.
    std::optional<Window> waitFor(const std::string& text, long timeoutMs) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (auto window = findWindow(m_display, DefaultRootWindow(m_display), text)) {
                return window;
            }
            if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            sleepMs(20);
        }
    }

    void fakeKey(unsigned code, bool down) {
        XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
        XSync(m_display, False);
    }

    int countPresses(unsigned code, long ms) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        int presses = 0;
        bool wasDown = false;
        while (std::chrono::steady_clock::now() < deadline) {
            char keys[32] = {};
            XQueryKeymap(m_display, keys);
            const bool down = (keys[code / 8] & (1 << (code % 8))) != 0;
            if (down && !wasDown) ++presses;
            wasDown = down;
            sleepMs(2);
        }
        return presses;
    }

    // Whether another client holds the keyboard (an active grab), looked for until timeoutMs
    // have passed.
    bool waitForGrab(long timeoutMs) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const int status = XGrabKeyboard(m_display, DefaultRootWindow(m_display), False,
                                             GrabModeAsync, GrabModeAsync, CurrentTime);
            if (status == AlreadyGrabbed) return true;
            if (status == GrabSuccess) XUngrabKeyboard(m_display, CurrentTime);
            XSync(m_display, False);
            if (std::chrono::steady_clock::now() >= deadline) return false;
            sleepMs(50);
        }
    }

    // Whether this client can take the keyboard, tried until timeoutMs have passed. Taken, it is
    // let go at once.
    bool waitForFree(long timeoutMs) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const int status = XGrabKeyboard(m_display, DefaultRootWindow(m_display), False,
                                             GrabModeAsync, GrabModeAsync, CurrentTime);
            if (status == GrabSuccess) {
                XUngrabKeyboard(m_display, CurrentTime);
                XSync(m_display, False);
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) return false;
            sleepMs(20);
        }
    }

    bool numLockOn() {
        XkbStateRec state{};
        if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success) return false;
        unsigned mask = XkbKeysymToModifiers(m_display, XK_Num_Lock);
        if (mask == 0) mask = Mod2Mask;
        return (state.locked_mods & mask) != 0;
    }

    Display* m_display;
};

std::vector<std::string> splitCommands(const std::string& text) {
    std::vector<std::string> commands;
    std::istringstream in(text);
    std::string command;
    while (std::getline(in, command, ';')) commands.push_back(command);
    return commands;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "xkeys: cannot open the X display\n";
        return NoDisplay;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(display, &event, &error, &major, &minor) == 0) {
        std::cerr << "xkeys: the X server has no XTest extension\n";
        XCloseDisplay(display);
        return NoDisplay;
    }

    Runner runner(display);
    int status = Done;
    const auto runLine = [&](const std::string& line) {
        for (const std::string& command : splitCommands(line)) {
            try {
                runner.run(command);
            } catch (const CommandError& e) {
                std::cerr << "xkeys: " << e.message << "\n";
                status = e.status;
                return false;
            }
        }
        return true;
    };
    if (argc > 1) {
        std::string line;
        for (int i = 1; i < argc; ++i) line.append(i > 1 ? " " : "").append(argv[i]);
        runLine(line);
    } else {
        std::string line;
        while (std::getline(std::cin, line) && runLine(line)) {
        }
    }
    XCloseDisplay(display);
    return status;
}

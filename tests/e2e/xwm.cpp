// Acts on a window as a desktop does, for the end-to-end tests under real window managers: the
// requests a title bar's buttons and a corner drag send, and what the window manager says back.
//   xwm state NAME              prints the window's _NET_WM_STATE, each atom without its
//                               "_NET_WM_STATE_" prefix, in lower case ("maximized_vert ..."),
//                               or "-" when it has none
//   xwm add NAME STATE [STATE]  asks the window manager to add the states (MAXIMIZED_VERT,
//                               MAXIMIZED_HORZ, FULLSCREEN...), as a title bar's maximise
//                               button does
//   xwm remove NAME STATE [STATE]  asks it to take them away again
//   xwm set-state NAME STATE [STATE]
//                               writes the window's _NET_WM_STATE itself (FULLSCREEN...), as a
//                               window manager does when it grants the states: where no window
//                               manager runs to be asked
//   xwm extents NAME            prints "LEFT RIGHT TOP BOTTOM", the window's
//                               _NET_FRAME_EXTENTS; exit status 1 when it has none
//   xwm hints NAME              prints "W H", the maximum size the window asks for in its
//                               WM_NORMAL_HINTS, or "none"
//   xwm storm NAME N MS W0 H0 W1 H1
//                               gives the window N sizes from outside, MS milliseconds apart,
//                               from W0 x H0 to W1 x H1 in even steps, as a fast corner drag does
//   xwm storm-applied NAME N MS W0 H0 W1 H1
//                               the same, then waits until the window manager has applied the
//                               last size (30 s at the most, for a busy machine; exit status 1
//                               when it has not)
//   xwm random NAME N MS W H SEED
//                               gives the window N random sizes from outside, up to W x H, MS
//                               milliseconds apart, and moves its corner to random points of the
//                               screen: each size comes alone, with a move, or with a move MS
//                               milliseconds after it, at random; SEED seeds the choices
//   xwm watch NAME MS           watches the window for MS milliseconds and prints "SIZES HINTS W
//                               H": how many times its size changed, how many times it rewrote
//                               its WM_NORMAL_HINTS, and its size at the end
//   xwm destroy NAME [W H]      destroys the window (XDestroyWindow), as a client that takes
//                               the window away from its owner does
//   xwm destroy-frame NAME [W H]
//                               puts the window into a frame window of this client's own and
//                               destroys the frame: the X server destroys the window with it, as
//                               with a window manager's frames when it ends without giving the
//                               windows back
//   xwm close NAME              asks the window to close (WM_DELETE_WINDOW), as a window
//                               manager's close button does
// NAME is part of the window's name; the first viewable window that has it (and whose size is
// W x H, where given) is taken.
// A window destroyed before it is shown:
//   xwm destroy-created NAME [W H]
//                               waits (60 s at the most) for a top-level window whose name holds
//                               NAME (and whose size is W x H, where given) to be created, and
//                               destroys it at once, before it is mapped. Prints "ready" once it
//                               watches the root window, then "destroyed 0x2a0004"; exit status 1
//                               when none came, or the window was mapped before it was destroyed
// A stand-in window manager that answers sizes in part:
//   xwm partial-wm width|height holds SubstructureRedirect on the root window, maps the windows
//                               that ask for it, and applies what each ConfigureRequest asks,
//                               position, border and stacking included, but its width (or its
//                               height): that stays as it is. It sends no ConfigureNotify of its
//                               own. Prints "ready" once it holds the root window, then a line
//                               for each request ("request 0x2a0004 x 20 y 20 w 1003 h 551":
//                               what it asks, in the order of the value mask), and runs until it
//                               is killed; exit status 1 when another window manager holds it
//   xwm wm-place NAME X Y W H   asks that stand-in to give the window the place X, Y and the size
//                               W x H, whole, as a window manager's own frame drag does (a size
//                               given by another client reaches the stand-in as a request, which
//                               it applies in part)
// Stand-in window managers that answer sizes late or with another size; each runs, prints "ready"
// and logs each request as partial-wm does, then a line for each answer it applies ("grant
// 0x2a0004 w 1002 h 550": the size it gave, or "grant 0x2a0004 -" for a request without a size),
// and answers xwm wm-place at once, whole:
//   xwm late-wm MS              applies each ConfigureRequest whole, MS milliseconds after it
//                               came, in the order they came (late-wm 0 grants at once)
//   xwm less-wm                 applies each ConfigureRequest at once, but one pixel narrower and
//                               lower than asked (never below 1 x 1)
//   xwm step-wm N               applies each ConfigureRequest at once, its width and height
//                               rounded down to a multiple of N (never below N), as a window
//                               manager that keeps sizes in increments does
// Sizes from outside in a given order:
//   xwm sizes NAME MS GEOMETRY...
//                               gives the window each GEOMETRY (WxH, or WxH+X+Y with a place) in
//                               turn, MS milliseconds apart, as other clients do
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

bool named(Display* dpy, Window w, const char* name, int width, int height) {
    XWindowAttributes attr{};
    if (XGetWindowAttributes(dpy, w, &attr) == 0 || attr.map_state != IsViewable) return false;
    if (width > 0 && (attr.width != width || attr.height != height)) return false;
    char* title = nullptr;
    if (XFetchName(dpy, w, &title) == 0 || title == nullptr) return false;
    const bool found = std::strstr(title, name) != nullptr;
    XFree(title);
    return found;
}

// The first viewable window below w (w included) whose name holds name, and whose size is
// width x height where width is above 0.
Window find(Display* dpy, Window w, const char* name, int width = 0, int height = 0) {
    if (named(dpy, w, name, width, height)) return w;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n) == 0) return None;
    Window found = None;
    for (unsigned int i = 0; i < n && found == None; ++i) {
        found = find(dpy, children[i], name, width, height);
    }
    if (children != nullptr) XFree(children);
    return found;
}

Atom atom(Display* dpy, const std::string& name) {
    return XInternAtom(dpy, name.c_str(), False);
}

// A window's property of 32-bit items of the given type, as longs; empty when it has none.
std::vector<long> property(Display* dpy, Window w, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(dpy, w, atom(dpy, name), 0, 64, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && actual == type && format == 32) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) XFree(data);
    return items;
}

int printState(Display* dpy, Window w) {
    std::string line;
    for (const long item : property(dpy, w, "_NET_WM_STATE", XA_ATOM)) {
        char* text = XGetAtomName(dpy, static_cast<Atom>(item));
        if (text == nullptr) continue;
        std::string state = text;
        XFree(text);
        const std::string prefix = "_NET_WM_STATE_";
        if (state.rfind(prefix, 0) == 0) state = state.substr(prefix.size());
        for (char& c : state) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        line += (line.empty() ? "" : " ") + state;
    }
    std::printf("%s\n", line.empty() ? "-" : line.c_str());
    return 0;
}

// _NET_WM_STATE: 0 remove, 1 add.
int changeState(Display* dpy, Window w, long action, int count, char** states) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = atom(dpy, "_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = action;
    event.xclient.data.l[1] =
        static_cast<long>(atom(dpy, std::string("_NET_WM_STATE_") + states[0]));
    event.xclient.data.l[2] =
        count > 1 ? static_cast<long>(atom(dpy, std::string("_NET_WM_STATE_") + states[1])) : 0;
    event.xclient.data.l[3] = 2;  // from a pager or a title bar: the user's own request
    XSendEvent(dpy, DefaultRootWindow(dpy), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(dpy, False);
    return 0;
}

// Writes _NET_WM_STATE as the window manager does when it grants the states.
int setState(Display* dpy, Window w, int count, char** states) {
    std::vector<unsigned long> atoms;
    for (int i = 0; i < count; ++i) {
        atoms.push_back(atom(dpy, std::string("_NET_WM_STATE_") + states[i]));
    }
    XChangeProperty(dpy, w, atom(dpy, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
    XSync(dpy, False);
    return 0;
}

int printExtents(Display* dpy, Window w) {
    const std::vector<long> extents = property(dpy, w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() != 4) return 1;
    std::printf("%ld %ld %ld %ld\n", extents[0], extents[1], extents[2], extents[3]);
    return 0;
}

int printHints(Display* dpy, Window w) {
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(dpy, w, &hints, &supplied) == 0 || (hints.flags & PMaxSize) == 0) {
        std::printf("none\n");
        return 0;
    }
    std::printf("%d %d\n", hints.max_width, hints.max_height);
    return 0;
}

// With `applied`, waits then until the window manager has applied the last size (a
// ConfigureNotify of W1 x H1, 30 s at the most): exit status 1 when it has not.
int storm(Display* dpy, Window w, char** argv, bool applied) {
    const int n = std::atoi(argv[0]);
    const int ms = std::atoi(argv[1]);
    const int w0 = std::atoi(argv[2]);
    const int h0 = std::atoi(argv[3]);
    const int w1 = std::atoi(argv[4]);
    const int h1 = std::atoi(argv[5]);
    if (n < 1 || ms < 0 || w0 < 1 || h0 < 1 || w1 < 1 || h1 < 1) return 2;
    if (applied) XSelectInput(dpy, w, StructureNotifyMask);
    for (int i = 0; i < n; ++i) {
        const int width = n == 1 ? w1 : w0 + (w1 - w0) * i / (n - 1);
        const int height = n == 1 ? h1 : h0 + (h1 - h0) * i / (n - 1);
        XResizeWindow(dpy, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(dpy, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    if (!applied) return 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(dpy) > 0) {
            XEvent event{};
            XNextEvent(dpy, &event);
            if (event.type == ConfigureNotify && event.xconfigure.window == w &&
                event.xconfigure.width == w1 && event.xconfigure.height == h1) {
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 1;
}

int randomStorm(Display* dpy, Window w, char** argv) {
    const int n = std::atoi(argv[0]);
    const int ms = std::atoi(argv[1]);
    const int maxWidth = std::atoi(argv[2]);
    const int maxHeight = std::atoi(argv[3]);
    if (n < 1 || ms < 0 || maxWidth < 1 || maxHeight < 1) return 2;
    XWindowAttributes root{};
    XGetWindowAttributes(dpy, DefaultRootWindow(dpy), &root);
    std::mt19937 random(static_cast<std::mt19937::result_type>(std::strtoul(argv[4], nullptr, 10)));
    std::uniform_int_distribution<int> width(1, maxWidth);
    std::uniform_int_distribution<int> height(1, maxHeight);
    std::uniform_int_distribution<int> x(0, root.width - 1);
    std::uniform_int_distribution<int> y(0, root.height - 1);
    std::uniform_int_distribution<int> kind(0, 2);
    for (int i = 0; i < n; ++i) {
        const auto w1 = static_cast<unsigned>(width(random));
        const auto h1 = static_cast<unsigned>(height(random));
        switch (kind(random)) {
            case 0:
                XMoveResizeWindow(dpy, w, x(random), y(random), w1, h1);
                break;
            case 1:
                XResizeWindow(dpy, w, w1, h1);
                XSync(dpy, False);
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                XMoveWindow(dpy, w, x(random), y(random));
                break;
            default:
                XResizeWindow(dpy, w, w1, h1);
                break;
        }
        XSync(dpy, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    return 0;
}

int watch(Display* dpy, Window w, int ms) {
    XWindowAttributes attr{};
    if (XGetWindowAttributes(dpy, w, &attr) == 0) return 1;
    XSelectInput(dpy, w, StructureNotifyMask | PropertyChangeMask);
    XSync(dpy, False);
    // The size now, read after the selection so that no change falls between the two.
    XGetWindowAttributes(dpy, w, &attr);
    int width = attr.width;
    int height = attr.height;
    long sizes = 0;
    long hints = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(dpy) > 0) {
            XEvent event{};
            XNextEvent(dpy, &event);
            if (event.type == ConfigureNotify && event.xconfigure.window == w &&
                (event.xconfigure.width != width || event.xconfigure.height != height)) {
                width = event.xconfigure.width;
                height = event.xconfigure.height;
                ++sizes;
            } else if (event.type == PropertyNotify && event.xproperty.atom == XA_WM_NORMAL_HINTS) {
                ++hints;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("%ld %ld %d %d\n", sizes, hints, width, height);
    return 0;
}

int destroyFrame(Display* dpy, Window w) {
    XWindowAttributes attr{};
    if (XGetWindowAttributes(dpy, w, &attr) == 0) return 1;
    Window child = 0;
    int x = 0;
    int y = 0;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    const Window frame =
        XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), x, y, static_cast<unsigned>(attr.width),
                            static_cast<unsigned>(attr.height), 0, 0, 0);
    XMapWindow(dpy, frame);
    XReparentWindow(dpy, w, frame, 0, 0);
    XSync(dpy, False);
    XDestroyWindow(dpy, frame);
    XSync(dpy, False);
    return 0;
}

// The stand-in window manager's message that gives a window a place and a size whole: the window,
// its x, y, width and height.
const char* const kPlaceMessage = "_XWM_PLACE";

int wmPlace(Display* dpy, Window w, char** argv) {
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (width < 1 || height < 1) return 2;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = atom(dpy, kPlaceMessage);
    event.xclient.format = 32;
    event.xclient.data.l[0] = std::atoi(argv[0]);
    event.xclient.data.l[1] = std::atoi(argv[1]);
    event.xclient.data.l[2] = width;
    event.xclient.data.l[3] = height;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask, &event);
    XSync(dpy, False);
    return 0;
}

void printRequest(const XConfigureRequestEvent& request) {
    std::printf("request 0x%lx", request.window);
    if ((request.value_mask & CWX) != 0) std::printf(" x %d", request.x);
    if ((request.value_mask & CWY) != 0) std::printf(" y %d", request.y);
    if ((request.value_mask & CWWidth) != 0) std::printf(" w %d", request.width);
    if ((request.value_mask & CWHeight) != 0) std::printf(" h %d", request.height);
    if ((request.value_mask & CWBorderWidth) != 0) std::printf(" border %d", request.border_width);
    if ((request.value_mask & CWStackMode) != 0) std::printf(" stack %d", request.detail);
    std::printf("\n");
    std::fflush(stdout);
}

bool redirectRefused = false;

// Windows go at any moment (and a sibling named in a request may not be one): the stand-in
// ignores the errors of its requests, but notes that another client holds the root window.
int noteError(Display* /*dpy*/, XErrorEvent* error) {
    if (error->error_code == BadAccess && error->request_code == 2 /* X_ChangeWindowAttributes */) {
        redirectRefused = true;
    }
    return 0;
}

// Holds SubstructureRedirect on the root window, as a window manager does, and prints "ready";
// false (and says so) when another window manager holds it.
bool holdRoot(Display* dpy) {
    XSetErrorHandler(noteError);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureRedirectMask);
    XSync(dpy, False);
    if (redirectRefused) {
        std::fprintf(stderr, "xwm: another window manager holds the root window\n");
        return false;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return true;
}

int partialWm(Display* dpy, const std::string& kept) {
    if (kept != "width" && kept != "height") return 2;
    const unsigned long dropped = kept == "width" ? CWWidth : CWHeight;
    if (!holdRoot(dpy)) return 1;
    const Atom place = atom(dpy, kPlaceMessage);
    for (;;) {
        XEvent event{};
        XNextEvent(dpy, &event);
        if (event.type == MapRequest) {
            XMapWindow(dpy, event.xmaprequest.window);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = request.x;
            changes.y = request.y;
            changes.width = request.width;
            changes.height = request.height;
            changes.border_width = request.border_width;
            changes.sibling = request.above;
            changes.stack_mode = request.detail;
            printRequest(request);
            const unsigned long mask = request.value_mask & ~dropped;
            if (mask != 0) {
                XConfigureWindow(dpy, request.window, static_cast<unsigned>(mask), &changes);
            }
        } else if (event.type == ClientMessage && event.xclient.message_type == place) {
            const long* data = event.xclient.data.l;
            XMoveResizeWindow(dpy, event.xclient.window, static_cast<int>(data[0]),
                              static_cast<int>(data[1]), static_cast<unsigned>(data[2]),
                              static_cast<unsigned>(data[3]));
        }
        XFlush(dpy);
    }
}

// --- windows destroyed before they are shown, and closed as a window manager closes them ---

// A window that may go at any moment: the errors of requests about it are ignored.
int ignoreError(Display* /*dpy*/, XErrorEvent* /*error*/) {
    return 0;
}

bool createdNamed(Display* dpy, Window w, const char* name) {
    char* title = nullptr;
    if (XFetchName(dpy, w, &title) == 0 || title == nullptr) return false;
    const bool found = std::strstr(title, name) != nullptr;
    XFree(title);
    return found;
}

int destroyCreated(Display* dpy, const char* name, int width, int height) {
    XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<Window> created;  // of the size, their name not known yet
    Window destroyed = None;
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(dpy) > 0) {
            XEvent event{};
            XNextEvent(dpy, &event);
            if (destroyed != None) {
                // Mapped before the destroy reached the server: the server says so first.
                if (event.type == MapNotify && event.xmap.window == destroyed) {
                    std::fprintf(stderr, "xwm: 0x%lx was mapped before it was destroyed\n",
                                 destroyed);
                    return 1;
                }
                if (event.type == DestroyNotify && event.xdestroywindow.window == destroyed) {
                    std::printf("destroyed 0x%lx\n", destroyed);
                    return 0;
                }
                continue;
            }
            Window candidate = None;
            if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
                (width <= 0 ||
                 (event.xcreatewindow.width == width && event.xcreatewindow.height == height))) {
                candidate = event.xcreatewindow.window;
                // Its name may come with the window or after it.
                XSelectInput(dpy, candidate, PropertyChangeMask | StructureNotifyMask);
                created.push_back(candidate);
            } else if (event.type == PropertyNotify) {
                const auto known =
                    std::find(created.begin(), created.end(), event.xproperty.window);
                if (known != created.end()) candidate = *known;
            }
            if (candidate == None || !createdNamed(dpy, candidate, name)) continue;
            XWindowAttributes attr{};
            if (XGetWindowAttributes(dpy, candidate, &attr) == 0 || attr.map_state != IsUnmapped) {
                std::fprintf(stderr, "xwm: 0x%lx was mapped before it had its name\n", candidate);
                return 1;
            }
            XDestroyWindow(dpy, candidate);
            XSync(dpy, False);
            destroyed = candidate;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fprintf(stderr, "xwm: no window \"%s\" was created\n", name);
    return 1;
}

int closeWindow(Display* dpy, Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = atom(dpy, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom(dpy, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &event);
    XSync(dpy, False);
    return 0;
}

// --- stand-ins that answer late or with another size ------------------------------------------

// How a stand-in answers a ConfigureRequest: when, and with which size.
struct Answer {
    std::chrono::milliseconds delay{0};
    int less = 0;  // pixels taken from the width and the height asked for
    int step = 1;  // the width and the height granted are multiples of it
};

struct Pending {
    std::chrono::steady_clock::time_point due;
    Window window = None;
    unsigned long mask = 0;
    XWindowChanges changes{};
};

int granted(int asked, const Answer& answer) {
    const int size = std::max(1, asked - answer.less);
    return std::max(answer.step, size / answer.step * answer.step);
}

void apply(Display* dpy, const Pending& pending) {
    if ((pending.mask & (CWWidth | CWHeight)) != 0) {
        std::printf("grant 0x%lx", pending.window);
        if ((pending.mask & CWWidth) != 0) std::printf(" w %d", pending.changes.width);
        if ((pending.mask & CWHeight) != 0) std::printf(" h %d", pending.changes.height);
        std::printf("\n");
    } else {
        std::printf("grant 0x%lx -\n", pending.window);
    }
    std::fflush(stdout);
    auto changes = pending.changes;
    XConfigureWindow(dpy, pending.window, static_cast<unsigned>(pending.mask), &changes);
    XFlush(dpy);
}

// Waits for the X connection to have something to read, until `due` at the latest (or for ever
// when nothing waits to be applied).
void waitForEvents(Display* dpy, const std::deque<Pending>& pending) {
    if (XPending(dpy) > 0) return;
    int timeout = -1;
    if (!pending.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            pending.front().due - std::chrono::steady_clock::now());
        timeout = static_cast<int>(std::max<long long>(0, left.count() + 1));
    }
    pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
    poll(&fd, 1, timeout);
}

int answeringWm(Display* dpy, const Answer& answer) {
    if (!holdRoot(dpy)) return 1;
    const Atom place = atom(dpy, kPlaceMessage);
    std::deque<Pending> pending;
    for (;;) {
        waitForEvents(dpy, pending);
        while (XPending(dpy) > 0) {
            XEvent event{};
            XNextEvent(dpy, &event);
            if (event.type == MapRequest) {
                XMapWindow(dpy, event.xmaprequest.window);
            } else if (event.type == ConfigureRequest) {
                const XConfigureRequestEvent& request = event.xconfigurerequest;
                printRequest(request);
                Pending next;
                next.due = std::chrono::steady_clock::now() + answer.delay;
                next.window = request.window;
                next.mask = request.value_mask;
                next.changes.x = request.x;
                next.changes.y = request.y;
                next.changes.width = granted(request.width, answer);
                next.changes.height = granted(request.height, answer);
                next.changes.border_width = request.border_width;
                next.changes.sibling = request.above;
                next.changes.stack_mode = request.detail;
                pending.push_back(next);
            } else if (event.type == ClientMessage && event.xclient.message_type == place) {
                const long* data = event.xclient.data.l;
                XMoveResizeWindow(dpy, event.xclient.window, static_cast<int>(data[0]),
                                  static_cast<int>(data[1]), static_cast<unsigned>(data[2]),
                                  static_cast<unsigned>(data[3]));
            }
        }
        const auto now = std::chrono::steady_clock::now();
        while (!pending.empty() && pending.front().due <= now) {
            apply(dpy, pending.front());
            pending.pop_front();
        }
        XFlush(dpy);
    }
}

// "WxH" or "WxH+X+Y"; false when it is neither, or a size is below 1.
bool parseGeometry(const char* text, int& width, int& height, bool& placed, int& x, int& y) {
    char rest = '\0';
    placed = std::sscanf(text, "%dx%d+%d+%d%c", &width, &height, &x, &y, &rest) == 4;
    if (!placed && std::sscanf(text, "%dx%d%c", &width, &height, &rest) != 2) return false;
    return width >= 1 && height >= 1;
}

int sizes(Display* dpy, Window w, int count, char** argv) {
    const int ms = std::atoi(argv[0]);
    if (ms < 0) return 2;
    for (int i = 1; i < count; ++i) {
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
        bool placed = false;
        if (!parseGeometry(argv[i], width, height, placed, x, y)) return 2;
        if (i > 1) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        if (placed) {
            XMoveResizeWindow(dpy, w, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height));
        } else {
            XResizeWindow(dpy, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
        }
        XSync(dpy, False);
    }
    return 0;
}

// The stand-ins of this block, by their command; 2 for bad arguments, -1 for another command.
int runAnsweringWm(Display* dpy, const std::string& command, int argc, char** argv) {
    Answer answer;
    if (command == "late-wm" && argc == 3) {
        const int ms = std::atoi(argv[2]);
        if (ms < 0) return 2;
        answer.delay = std::chrono::milliseconds(ms);
    } else if (command == "less-wm" && argc == 2) {
        answer.less = 1;
    } else if (command == "step-wm" && argc == 3) {
        answer.step = std::atoi(argv[2]);
        if (answer.step < 1) return 2;
    } else {
        return -1;
    }
    return answeringWm(dpy, answer);
}
// --- end of the stand-ins that answer late or with another size -------------------------------

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 && !(argc == 2 && std::strcmp(argv[1], "less-wm") == 0)) {
        std::fprintf(stderr,
                     "usage: xwm state|add|remove|set-state|extents|hints|storm|random|watch|"
                     "destroy|destroy-frame|wm-place|close|sizes NAME ... | xwm partial-wm "
                     "width|height | xwm late-wm MS | xwm less-wm | xwm step-wm N\n"
                     "       xwm destroy-created NAME [W H]\n");
        return 2;
    }
    DisplayPtr dpy(XOpenDisplay(nullptr));
    if (!dpy) {
        std::fprintf(stderr, "xwm: cannot open the X display\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "partial-wm" && argc == 3) return partialWm(dpy.get(), argv[2]);
    // A window not created yet.
    if (command == "destroy-created" && (argc == 3 || argc == 5)) {
        return destroyCreated(dpy.get(), argv[2], argc == 5 ? std::atoi(argv[3]) : 0,
                              argc == 5 ? std::atoi(argv[4]) : 0);
    }
    if (const int status = runAnsweringWm(dpy.get(), command, argc, argv); status >= 0) {
        return status;
    }
    const bool sized = (command == "destroy" || command == "destroy-frame") && argc == 5;
    const Window w = find(dpy.get(), DefaultRootWindow(dpy.get()), argv[2],
                          sized ? std::atoi(argv[3]) : 0, sized ? std::atoi(argv[4]) : 0);
    if (w == None) return 1;
    if (command == "state" && argc == 3) return printState(dpy.get(), w);
    if ((command == "add" || command == "remove") && (argc == 4 || argc == 5)) {
        return changeState(dpy.get(), w, command == "add" ? 1 : 0, argc - 3, argv + 3);
    }
    if (command == "set-state" && (argc == 4 || argc == 5)) {
        return setState(dpy.get(), w, argc - 3, argv + 3);
    }
    if (command == "extents" && argc == 3) return printExtents(dpy.get(), w);
    if (command == "hints" && argc == 3) return printHints(dpy.get(), w);
    if ((command == "storm" || command == "storm-applied") && argc == 9) {
        return storm(dpy.get(), w, argv + 3, command == "storm-applied");
    }
    if (command == "random" && argc == 8) return randomStorm(dpy.get(), w, argv + 3);
    if (command == "watch" && argc == 4) return watch(dpy.get(), w, std::atoi(argv[3]));
    if (command == "destroy" && (argc == 3 || argc == 5)) {
        XDestroyWindow(dpy.get(), w);
        XSync(dpy.get(), False);
        return 0;
    }
    if (command == "destroy-frame" && (argc == 3 || argc == 5)) return destroyFrame(dpy.get(), w);
    if (command == "wm-place" && argc == 7) return wmPlace(dpy.get(), w, argv + 3);
    // Closed as a window manager's close button closes it.
    if (command == "close" && argc == 3) return closeWindow(dpy.get(), w);
    if (command == "sizes" && argc >= 5) return sizes(dpy.get(), w, argc - 3, argv + 3);
    std::fprintf(stderr, "xwm: unknown command or arguments\n");
    return 2;
}

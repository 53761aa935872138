// Acts on a window as a desktop does, for the end-to-end tests under real window managers: the
// requests a title bar's buttons and a corner drag send, and what the window manager says back.
//   xwm state NAME              prints the window's _NET_WM_STATE, each atom without its
//                               "_NET_WM_STATE_" prefix, in lower case ("maximized_vert ..."),
//                               or "-" when it has none
//   xwm add NAME STATE [STATE]  asks the window manager to add the states (MAXIMIZED_VERT,
//                               MAXIMIZED_HORZ, FULLSCREEN...), as a title bar's maximise
//                               button does
//   xwm remove NAME STATE [STATE]  asks it to take them away again
//   xwm extents NAME            prints "LEFT RIGHT TOP BOTTOM", the window's
//                               _NET_FRAME_EXTENTS; exit status 1 when it has none
//   xwm hints NAME              prints "W H", the maximum size the window asks for in its
//                               WM_NORMAL_HINTS, or "none"
//   xwm storm NAME N MS W0 H0 W1 H1
//                               gives the window N sizes from outside, MS milliseconds apart,
//                               from W0 x H0 to W1 x H1 in even steps, as a fast corner drag does
//   xwm watch NAME MS           watches the window for MS milliseconds and prints "SIZES HINTS W
//                               H": how many times its size changed, how many times it rewrote
//                               its WM_NORMAL_HINTS, and its size at the end
// NAME is part of the window's name; the first viewable window that has it is taken.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

bool named(Display* dpy, Window w, const char* name) {
    XWindowAttributes attr{};
    if (XGetWindowAttributes(dpy, w, &attr) == 0 || attr.map_state != IsViewable) return false;
    char* title = nullptr;
    if (XFetchName(dpy, w, &title) == 0 || title == nullptr) return false;
    const bool found = std::strstr(title, name) != nullptr;
    XFree(title);
    return found;
}

Window find(Display* dpy, Window w, const char* name) {
    if (named(dpy, w, name)) return w;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n) == 0) return None;
    Window found = None;
    for (unsigned int i = 0; i < n && found == None; ++i) found = find(dpy, children[i], name);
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

int storm(Display* dpy, Window w, char** argv) {
    const int n = std::atoi(argv[0]);
    const int ms = std::atoi(argv[1]);
    const int w0 = std::atoi(argv[2]);
    const int h0 = std::atoi(argv[3]);
    const int w1 = std::atoi(argv[4]);
    const int h1 = std::atoi(argv[5]);
    if (n < 1 || ms < 0 || w0 < 1 || h0 < 1 || w1 < 1 || h1 < 1) return 2;
    for (int i = 0; i < n; ++i) {
        const int width = n == 1 ? w1 : w0 + (w1 - w0) * i / (n - 1);
        const int height = n == 1 ? h1 : h0 + (h1 - h0) * i / (n - 1);
        XResizeWindow(dpy, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: xwm state|add|remove|extents|hints|storm|watch NAME ...\n");
        return 2;
    }
    DisplayPtr dpy(XOpenDisplay(nullptr));
    if (!dpy) {
        std::fprintf(stderr, "xwm: cannot open the X display\n");
        return 2;
    }
    const std::string command = argv[1];
    const Window w = find(dpy.get(), DefaultRootWindow(dpy.get()), argv[2]);
    if (w == None) return 1;
    if (command == "state" && argc == 3) return printState(dpy.get(), w);
    if ((command == "add" || command == "remove") && (argc == 4 || argc == 5)) {
        return changeState(dpy.get(), w, command == "add" ? 1 : 0, argc - 3, argv + 3);
    }
    if (command == "extents" && argc == 3) return printExtents(dpy.get(), w);
    if (command == "hints" && argc == 3) return printHints(dpy.get(), w);
    if (command == "storm" && argc == 9) return storm(dpy.get(), w, argv + 3);
    if (command == "watch" && argc == 4) return watch(dpy.get(), w, std::atoi(argv[3]));
    std::fprintf(stderr, "xwm: unknown command or arguments\n");
    return 2;
}

// xdesktop: a stand-in for a desktop's global shortcuts, for end-to-end tests.
//
//   xdesktop KEYCODE...
//
// Binds each X key code with any modifiers on the root window, as desktops bind Print Screen,
// the Super keys and the volume and media keys (passive grabs): while no other client holds
// the keyboard, a press of such a key goes to this client and to no window. Prints "ready"
// once every key is bound, then one line for each key event it receives ("press 107",
// "release 107"), and runs until it is killed. Exit status 1 when the display cannot be
// opened or a key cannot be bound (another client has bound it).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <X11/Xlib.h>

namespace {

bool bindingRefused = false;

int noteError(Display* /*display*/, XErrorEvent* error) {
    if (error->request_code == 33 /* X_GrabKey */) bindingRefused = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> codes;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long code = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || code < 8 || code > 255) {
            std::fprintf(stderr, "xdesktop: '%s' is no X key code (8 to 255)\n", argv[i]);
            return 1;
        }
        codes.push_back(static_cast<int>(code));
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xdesktop: cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(noteError);
    const Window root = DefaultRootWindow(display);
    for (const int code : codes) {
        XGrabKey(display, code, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
    }
    XSync(display, False);
    if (bindingRefused) {
        std::fprintf(stderr, "xdesktop: another client has bound one of the keys\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type != KeyPress && event.type != KeyRelease) continue;
        std::printf("%s %u\n", event.type == KeyPress ? "press" : "release", event.xkey.keycode);
        std::fflush(stdout);
    }
}

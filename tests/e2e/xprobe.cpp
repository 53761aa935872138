// Reads the X screen for the end-to-end tests.
//   xprobe pixel X Y            prints "R G B" of the root window's pixel at (X, Y)
//   xprobe window NAME [W H]    prints "X Y W H" of the first viewable top-level window whose
//                               name contains NAME (and whose client size is W x H, if given);
//                               exit status 1 when there is none
//   xprobe shot FILE            writes the whole screen as a binary PPM (P6) image
//   xprobe resize NAME W H NW NH  resizes the window found as with "window NAME W H" to NW x NH
//   xprobe remap NAME W H MS    unmaps that window and maps it again MS milliseconds later, as
//                               a window manager hides and shows it
//   xprobe count R G B X Y W H  prints how many pixels of the screen rectangle (X, Y, W, H)
//                               have the colour R G B
//   xprobe blocks X Y W H       prints how many of the 2 x 2 blocks that tile the rectangle
//                               (X, Y, W, H) from its corner hold more than one colour (0 for a
//                               picture enlarged twice, pixel for pixel)
// Where the root window has no picture of its own (a rootless Xwayland), a window's own picture:
//   xprobe wpixel NAME W H X Y  prints "R G B" of the pixel at (X, Y) of the window found as with
//                               "window NAME W H"; exit status 1 when there is none
//   xprobe wcount NAME W H R G B  prints how many pixels of that window have the colour R G B
// A compositing window manager shows a copy of a window's picture; whether it shows the window
// as the window holds it:
//   xprobe wdiff NAME W H       prints how many pixels of the picture of the window found as
//                               with "window NAME W H" differ from the screen's where the window
//                               lies (the part within the screen); exit status 1 when there is
//                               no such window
//   xprobe bbox R G B X Y W H   prints "X0 Y0 X1 Y1", the smallest screen rectangle (corners
//                               included) that holds every pixel of the colour R G B within the
//                               rectangle (X, Y, W, H); exit status 1 when there is none
//   xprobe frame NAME [W H]     prints "X Y W H" of the window holding the window found as with
//                               "window" on the root window (the window manager's frame around
//                               it, its border included)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

int pixel(Display* dpy, int x, int y) {
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    const unsigned long p = XGetPixel(image, 0, 0);
    std::printf("%lu %lu %lu\n", (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
    XDestroyImage(image);
    return 0;
}

// Reads the screen rectangle (X, Y, W, H) given in argv[3] to argv[6] and calls match(column,
// row) for each of its pixels of the colour R G B given in argv[0] to argv[2]. 0, or the exit
// status for a bad rectangle (2) or a screen that cannot be read (1).
template <typename Match>
int matchColour(Display* dpy, char** argv, const Match& match) {
    const unsigned long r = std::strtoul(argv[0], nullptr, 10);
    const unsigned long g = std::strtoul(argv[1], nullptr, 10);
    const unsigned long b = std::strtoul(argv[2], nullptr, 10);
    const int x = std::atoi(argv[3]);
    const int y = std::atoi(argv[4]);
    const int w = std::atoi(argv[5]);
    const int h = std::atoi(argv[6]);
    if (w <= 0 || h <= 0) return 2;
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    const unsigned long wanted = (r << 16) | (g << 8) | b;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            if ((XGetPixel(image, column, row) & 0xffffff) == wanted) match(column, row);
        }
    }
    XDestroyImage(image);
    return 0;
}

int countPixels(Display* dpy, char** argv) {
    long count = 0;
    const int status = matchColour(dpy, argv, [&count](int, int) { ++count; });
    if (status != 0) return status;
    std::printf("%ld\n", count);
    return 0;
}

int blocks(Display* dpy, char** argv) {
    const int x = std::atoi(argv[0]);
    const int y = std::atoi(argv[1]);
    const int w = std::atoi(argv[2]);
    const int h = std::atoi(argv[3]);
    if (w < 2 || h < 2) return 2;
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    long split = 0;
    for (int row = 0; row + 1 < h; row += 2) {
        for (int column = 0; column + 1 < w; column += 2) {
            const unsigned long c = XGetPixel(image, column, row) & 0xffffff;
            if ((XGetPixel(image, column + 1, row) & 0xffffff) != c ||
                (XGetPixel(image, column, row + 1) & 0xffffff) != c ||
                (XGetPixel(image, column + 1, row + 1) & 0xffffff) != c) {
                ++split;
            }
        }
    }
    XDestroyImage(image);
    std::printf("%ld\n", split);
    return 0;
}

int boundingBox(Display* dpy, char** argv) {
    const int x = std::atoi(argv[3]);
    const int y = std::atoi(argv[4]);
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = -1;
    int bottom = -1;
    const int status = matchColour(dpy, argv, [&](int column, int row) {
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    });
    if (status != 0) return status;
    if (right < 0) return 1;
    std::printf("%d %d %d %d\n", x + left, y + top, x + right, y + bottom);
    return 0;
}

int shot(Display* dpy, const char* path) {
    const Window root = DefaultRootWindow(dpy);
    XWindowAttributes attr{};
    XGetWindowAttributes(dpy, root, &attr);
    XImage* image = XGetImage(dpy, root, 0, 0, static_cast<unsigned>(attr.width),
                              static_cast<unsigned>(attr.height), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) {
        XDestroyImage(image);
        return 1;
    }
    std::fprintf(f, "P6\n%d %d\n255\n", attr.width, attr.height);
    for (int y = 0; y < attr.height; ++y) {
        for (int x = 0; x < attr.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>((p >> 16) & 0xff),
                                          static_cast<unsigned char>((p >> 8) & 0xff),
                                          static_cast<unsigned char>(p & 0xff)};
            std::fwrite(rgb, 1, 3, f);
        }
    }
    std::fclose(f);
    XDestroyImage(image);
    return 0;
}

bool matches(Display* dpy, Window w, const char* name, int wantW, int wantH, int out[4]) {
    XWindowAttributes attr{};
    if (XGetWindowAttributes(dpy, w, &attr) == 0 || attr.map_state != IsViewable) return false;
    char* title = nullptr;
    if (XFetchName(dpy, w, &title) == 0 || title == nullptr) return false;
    std::unique_ptr<char, int (*)(void*)> owned(title, XFree);
    std::string text = title;
    if (std::strstr(text.c_str(), name) == nullptr) return false;
    if (wantW > 0 && (attr.width != wantW || attr.height != wantH)) return false;
    Window child = 0;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &out[0], &out[1], &child);
    out[2] = attr.width;
    out[3] = attr.height;
    return true;
}

bool find(Display* dpy, Window w, const char* name, int wantW, int wantH, int out[4],
          Window* foundWindow = nullptr) {
    if (matches(dpy, w, name, wantW, wantH, out)) {
        if (foundWindow != nullptr) *foundWindow = w;
        return true;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n) == 0) return false;
    bool found = false;
    for (unsigned int i = 0; i < n && !found; ++i) {
        found = find(dpy, children[i], name, wantW, wantH, out, foundWindow);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The picture of the window found as with "window NAME W H", from the window itself.
XImage* windowImage(Display* dpy, char** argv) {
    int out[4] = {};
    Window w = 0;
    if (!find(dpy, DefaultRootWindow(dpy), argv[0], std::atoi(argv[1]), std::atoi(argv[2]), out,
              &w)) {
        return nullptr;
    }
    return XGetImage(dpy, w, 0, 0, static_cast<unsigned>(out[2]), static_cast<unsigned>(out[3]),
                     AllPlanes, ZPixmap);
}

int windowPixel(Display* dpy, char** argv) {
    XImage* image = windowImage(dpy, argv);
    if (image == nullptr) return 1;
    const int x = std::atoi(argv[3]);
    const int y = std::atoi(argv[4]);
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) {
        XDestroyImage(image);
        return 2;
    }
    const unsigned long p = XGetPixel(image, x, y);
    std::printf("%lu %lu %lu\n", (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
    XDestroyImage(image);
    return 0;
}

int windowCount(Display* dpy, char** argv) {
    XImage* image = windowImage(dpy, argv);
    if (image == nullptr) return 1;
    const unsigned long wanted = (std::strtoul(argv[3], nullptr, 10) << 16) |
                                 (std::strtoul(argv[4], nullptr, 10) << 8) |
                                 std::strtoul(argv[5], nullptr, 10);
    long count = 0;
    for (int row = 0; row < image->height; ++row) {
        for (int column = 0; column < image->width; ++column) {
            if ((XGetPixel(image, column, row) & 0xffffff) == wanted) ++count;
        }
    }
    XDestroyImage(image);
    std::printf("%ld\n", count);
    return 0;
}

int windowDiffers(Display* dpy, char** argv) {
    int out[4] = {};
    Window w = 0;
    if (!find(dpy, DefaultRootWindow(dpy), argv[0], std::atoi(argv[1]), std::atoi(argv[2]), out,
              &w)) {
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);
    XWindowAttributes rootAttr{};
    if (XGetWindowAttributes(dpy, root, &rootAttr) == 0) return 1;
    // The part of the window within the screen, in the window's own coordinates.
    const int left = std::max(0, -out[0]);
    const int top = std::max(0, -out[1]);
    const int right = std::min(out[2], rootAttr.width - out[0]);
    const int bottom = std::min(out[3], rootAttr.height - out[1]);
    if (right <= left || bottom <= top) {
        std::printf("0\n");
        return 0;
    }
    const auto width = static_cast<unsigned>(right - left);
    const auto height = static_cast<unsigned>(bottom - top);
    XImage* own = XGetImage(dpy, w, left, top, width, height, AllPlanes, ZPixmap);
    XImage* shown =
        XGetImage(dpy, root, out[0] + left, out[1] + top, width, height, AllPlanes, ZPixmap);
    long differ = -1;
    if (own != nullptr && shown != nullptr) {
        differ = 0;
        for (int row = 0; row < own->height; ++row) {
            for (int column = 0; column < own->width; ++column) {
                if ((XGetPixel(own, column, row) & 0xffffff) !=
                    (XGetPixel(shown, column, row) & 0xffffff)) {
                    ++differ;
                }
            }
        }
    }
    if (own != nullptr) XDestroyImage(own);
    if (shown != nullptr) XDestroyImage(shown);
    if (differ < 0) return 1;
    std::printf("%ld\n", differ);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    DisplayPtr dpy(XOpenDisplay(nullptr));
    if (!dpy) {
        std::fprintf(stderr, "xprobe: cannot open the X display\n");
        return 2;
    }
    if (argc == 4 && std::strcmp(argv[1], "pixel") == 0) {
        return pixel(dpy.get(), std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (argc == 3 && std::strcmp(argv[1], "shot") == 0) return shot(dpy.get(), argv[2]);
    if (argc == 9 && std::strcmp(argv[1], "count") == 0) return countPixels(dpy.get(), argv + 2);
    if (argc == 6 && std::strcmp(argv[1], "blocks") == 0) return blocks(dpy.get(), argv + 2);
    if (argc == 7 && std::strcmp(argv[1], "wpixel") == 0) return windowPixel(dpy.get(), argv + 2);
    if (argc == 8 && std::strcmp(argv[1], "wcount") == 0) return windowCount(dpy.get(), argv + 2);
    if (argc == 5 && std::strcmp(argv[1], "wdiff") == 0) return windowDiffers(dpy.get(), argv + 2);
    if (argc == 7 && std::strcmp(argv[1], "resize") == 0) {
        int out[4] = {};
        Window w = 0;
        if (!find(dpy.get(), DefaultRootWindow(dpy.get()), argv[2], std::atoi(argv[3]),
                  std::atoi(argv[4]), out, &w)) {
            return 1;
        }
        XResizeWindow(dpy.get(), w, static_cast<unsigned>(std::atoi(argv[5])),
                      static_cast<unsigned>(std::atoi(argv[6])));
        XSync(dpy.get(), False);
        return 0;
    }
    if (argc == 6 && std::strcmp(argv[1], "remap") == 0) {
        int out[4] = {};
        Window w = 0;
        if (!find(dpy.get(), DefaultRootWindow(dpy.get()), argv[2], std::atoi(argv[3]),
                  std::atoi(argv[4]), out, &w)) {
            return 1;
        }
        XUnmapWindow(dpy.get(), w);
        XSync(dpy.get(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[5])));
        XMapWindow(dpy.get(), w);
        XSync(dpy.get(), False);
        return 0;
    }
    if (argc == 9 && std::strcmp(argv[1], "bbox") == 0) return boundingBox(dpy.get(), argv + 2);
    if ((argc == 3 || argc == 5) && std::strcmp(argv[1], "frame") == 0) {
        int out[4] = {};
        Window w = 0;
        if (!find(dpy.get(), DefaultRootWindow(dpy.get()), argv[2],
                  argc == 5 ? std::atoi(argv[3]) : 0, argc == 5 ? std::atoi(argv[4]) : 0, out,
                  &w)) {
            return 1;
        }
        const Window root = DefaultRootWindow(dpy.get());
        for (;;) {
            Window rootReturn = 0, parent = 0;
            Window* children = nullptr;
            unsigned int n = 0;
            if (XQueryTree(dpy.get(), w, &rootReturn, &parent, &children, &n) == 0) return 1;
            if (children != nullptr) XFree(children);
            if (parent == root) break;
            w = parent;
        }
        XWindowAttributes attr{};
        if (XGetWindowAttributes(dpy.get(), w, &attr) == 0) return 1;
        std::printf("%d %d %d %d\n", attr.x, attr.y, attr.width + 2 * attr.border_width,
                    attr.height + 2 * attr.border_width);
        return 0;
    }
    if ((argc == 3 || argc == 5) && std::strcmp(argv[1], "window") == 0) {
        int out[4] = {};
        const int w = argc == 5 ? std::atoi(argv[3]) : 0;
        const int h = argc == 5 ? std::atoi(argv[4]) : 0;
        if (!find(dpy.get(), DefaultRootWindow(dpy.get()), argv[2], w, h, out)) return 1;
        std::printf("%d %d %d %d\n", out[0], out[1], out[2], out[3]);
        return 0;
    }
    std::fprintf(stderr, "usage: xprobe pixel X Y | xprobe window NAME [W H]\n");
    return 2;
}

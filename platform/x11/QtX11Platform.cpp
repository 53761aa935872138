#include "platform/x11/QtX11Platform.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include <unistd.h>

#include "model/VirtualKeys.h"
#include "platform/common/DesktopFacts.h"
#include "platform/common/KeyMap.h"
#include "platform/common/QuestionBox.h"
#include "platform/common/SingleInstanceLock.h"

// X11 last: its macros (None, KeyPress, Bool, Status ...) clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace quorlane {

namespace {

constexpr long kRulesNamesMaxLongs = 1024;        // 4 KiB: far more than any rule names need
constexpr int kMaxWindowNesting = 64;             // from a window up to the root: a few levels
constexpr long kFrameExtentsMaxLongs = 8;         // the frame's four, and room to see a longer one
constexpr int kDepthWithAlpha = 32;               // a window whose pixels carry an alpha channel
constexpr unsigned long kPixel32 = 0xffffffffUL;  // every bit of a 32-bit pixel

int ignoreXError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// Runs one X request whose failure (a window that just went away) must not end the program.
template <typename Request>
void tolerantXRequest(Display* display, Request request) {
    XSync(display, False);
    const auto previous = XSetErrorHandler(ignoreXError);
    request();
    XSync(display, False);
    XSetErrorHandler(previous);
}

// One colour channel of a true-colour pixel, given its mask, as 0 to 255.
int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    const unsigned long bits = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<int>(value * 255UL / bits);
}

// A true-colour X image as RGB pixels; null for any other kind of visual.
QImage toQImage(XImage& image) {
    if (image.red_mask == 0 || image.green_mask == 0 || image.blue_mask == 0) return {};
    QImage picture(image.width, image.height, QImage::Format_RGB32);
    if (picture.isNull()) return {};
    const bool direct =
        image.bits_per_pixel == 32 && image.red_mask == 0xff0000UL &&
        image.green_mask == 0xff00UL && image.blue_mask == 0xffUL &&
        image.byte_order == (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst);
    for (int y = 0; y < image.height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        if (direct) {
            const char* row = image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line;
            for (int x = 0; x < image.width; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
                out[x] = 0xff000000U | (pixel & 0xffffffU);
            }
            continue;
        }
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(&image, x, y);
            out[x] = qRgb(channel(pixel, image.red_mask), channel(pixel, image.green_mask),
                          channel(pixel, image.blue_mask));
        }
    }
    return picture;
}

}  // namespace

std::optional<std::string> x11DisplayProblem() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return std::string("no X display: DISPLAY is not set (Quorlane needs an X11 session)");
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::string("cannot open the X display \"") + name + "\"";
    XCloseDisplay(display);
    return std::nullopt;
}

struct QtX11Platform::X11 {
    Display* display = nullptr;  // Qt's own connection; not ours to close
    bool xtest = false;
    bool xkb = false;

    // A window's property of the given type and item size, as Xlib hands it over (32-bit items
    // as longs); none when it is missing or of another type.
    struct Property {
        std::unique_ptr<unsigned char, int (*)(void*)> data{nullptr, XFree};
        unsigned long count = 0;
    };
    std::optional<Property> property(Window window, const char* name, Atom wantedType,
                                     int wantedFormat, long maxLongs) const {
        const Atom atom = XInternAtom(display, name, True);
        if (atom == None) return std::nullopt;
        Atom type = None;
        int format = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        Property found;
        const int status = XGetWindowProperty(display, window, atom, 0, maxLongs, False, wantedType,
                                              &type, &format, &found.count, &remaining, &data);
        found.data.reset(data);
        if (status != Success || type != wantedType || format != wantedFormat || data == nullptr) {
            return std::nullopt;
        }
        return found;
    }

    // The XKB rule names of the root window; empty when they cannot be read.
    std::optional<XkbRulesNames> rulesNames() const {
        const auto names = property(DefaultRootWindow(display), "_XKB_RULES_NAMES", XA_STRING, 8,
                                    kRulesNamesMaxLongs);
        if (!names) return std::nullopt;
        return parseXkbRulesNames(
            std::string_view(reinterpret_cast<const char*>(names->data.get()), names->count));
    }

    unsigned activeGroup() const {
        XkbStateRec state{};
        if (!xkb || XkbGetState(display, XkbUseCoreKbd, &state) != Success) return 0;
        return state.group;
    }

    // The modifier that Num Lock locks.
    unsigned numLockMask() const {
        const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
        return mask != 0 ? mask : Mod2Mask;
    }

    std::optional<bool> numLockOn() const {
        XkbStateRec state{};
        if (!xkb || XkbGetState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
        return (state.locked_mods & numLockMask()) != 0;
    }

    // Turns Num Lock over as its key would, but as a lock of its modifier: no key event.
    void toggleNumLock() const {
        const std::optional<bool> on = numLockOn();
        if (!on) return;
        const unsigned mask = numLockMask();
        XkbLockModifiers(display, XkbUseCoreKbd, mask, *on ? 0 : mask);
        XSync(display, False);
    }

    // The window that holds `window` on the root window: the window manager's frame around
    // it, or the window itself where no window manager has framed it. None when it is gone.
    Window frameOf(Window window) const {
        const Window root = DefaultRootWindow(display);
        for (int level = 0; level < kMaxWindowNesting && window != None; ++level) {
            Window rootReturn = None;
            Window parent = None;
            Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(display, window, &rootReturn, &parent, &children, &count) == 0) {
                return None;
            }
            if (children != nullptr) XFree(children);
            if (parent == root) return window;
            window = parent;
        }
        return None;
    }

    // The window's rectangle on the root window, its border included; empty when it is gone.
    QRect rootRect(Window window) const {
        XWindowAttributes attr{};
        int x = 0;
        int y = 0;
        Window child = None;
        if (XGetWindowAttributes(display, window, &attr) == 0 ||
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y,
                                  &child) == 0) {
            return {};
        }
        return {x - attr.border_width, y - attr.border_width, attr.width + 2 * attr.border_width,
                attr.height + 2 * attr.border_width};
    }

    // The frame the window manager says it draws around the window (_NET_FRAME_EXTENTS); none
    // where it says nothing, or nothing that reads as such a frame.
    std::optional<FrameExtents> frameExtents(Window window) const {
        const auto extents =
            property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 32, kFrameExtentsMaxLongs);
        if (!extents) return std::nullopt;
        return frameExtentsFrom(
            std::span(reinterpret_cast<const unsigned long*>(extents->data.get()), extents->count));
    }

    // The window as the screen shows it now, border, title bar and frame included (what the
    // window manager announces as its frame, without the invisible borders and shadow a frame
    // window may hold around that), clipped to the screen, in the screen's pixels. Where another
    // window lies over it, that part is black: a capture never holds another window's pixels. A
    // null image when the window is gone, unmapped or off the screen.
    QImage captureFrame(Window window) const {
        const Window root = DefaultRootWindow(display);
        const Window frame = frameOf(window);
        XWindowAttributes rootAttr{};
        XWindowAttributes attr{};
        if (frame == None || XGetWindowAttributes(display, root, &rootAttr) == 0 ||
            XGetWindowAttributes(display, frame, &attr) == 0 || attr.map_state != IsViewable) {
            return {};
        }
        const QRect outer(attr.x, attr.y, attr.width + 2 * attr.border_width,
                          attr.height + 2 * attr.border_width);
        const QRect area = visibleFrame(outer, rootRect(window), frameExtents(window),
                                        QRect(0, 0, rootAttr.width, rootAttr.height));
        if (area.isEmpty()) return {};
        // A compositing manager keeps every window's own picture: the frame's content is read
        // from it, whatever lies over it. Otherwise the screen holds one picture for all
        // windows: it is read there, and what lies over the frame is blanked.
        if (!compositing()) return screenUnder(frame, area);
        XImage* image =
            XGetImage(display, frame, area.x() - attr.x - attr.border_width,
                      area.y() - attr.y - attr.border_width, static_cast<unsigned>(area.width()),
                      static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
        if (image == nullptr) return {};
        QImage picture = toQImage(*image);
        if (!picture.isNull() && attr.depth == kDepthWithAlpha) {
            showScreenThrough(picture, *image, frame, area);
        }
        XDestroyImage(image);
        return picture;
    }

    // The screen's rectangle `area` as the screen shows it now, black where a window stacked
    // above `frame` covers it.
    QImage screenUnder(Window frame, const QRect& area) const {
        XImage* image = XGetImage(display, DefaultRootWindow(display), area.x(), area.y(),
                                  static_cast<unsigned>(area.width()),
                                  static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
        if (image == nullptr) return {};
        QImage picture = toQImage(*image);
        XDestroyImage(image);
        if (!picture.isNull()) blankWindowsAbove(picture, frame, area);
        return picture;
    }

    // A frame with an alpha channel (the bits its colour masks leave) lets what lies below it
    // show through where it is not opaque, at its rounded corners for one: there `picture`
    // (the frame's own, of the screen's rectangle `area`) takes the screen's pixel as the
    // compositor has drawn it, black where a window stacked above the frame covers it.
    void showScreenThrough(QImage& picture, XImage& image, Window frame, const QRect& area) const {
        const unsigned long alpha =
            kPixel32 & ~(image.red_mask | image.green_mask | image.blue_mask);
        if (image.bits_per_pixel != 32 || alpha == 0) return;
        QImage screen;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if ((XGetPixel(&image, x, y) & alpha) == alpha) continue;
                if (screen.isNull()) screen = screenUnder(frame, area);
                if (screen.isNull()) return;
                picture.setPixel(x, y, screen.pixel(x, y));
            }
        }
    }

    // Whether a compositing manager runs on the default screen.
    bool compositing() const {
        const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
        const Atom selection = XInternAtom(display, name.c_str(), True);
        return selection != None && XGetSelectionOwner(display, selection) != None;
    }

    // Paints black every part of `picture` (the screen's rectangle `area`) that a viewable
    // window stacked above `frame` covers.
    void blankWindowsAbove(QImage& picture, Window frame, const QRect& area) const {
        Window rootReturn = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children,
                       &count) == 0) {
            return;
        }
        const std::unique_ptr<Window, int (*)(void*)> owned(children, XFree);
        QPainter blank(&picture);
        bool above = false;  // children come from the bottom of the stack to its top
        for (unsigned i = 0; i < count; ++i) {
            if (children[i] == frame) {
                above = true;
                continue;
            }
            XWindowAttributes attr{};
            if (!above || XGetWindowAttributes(display, children[i], &attr) == 0 ||
                attr.map_state != IsViewable || attr.c_class != InputOutput) {
                continue;
            }
            const QRect covered = QRect(attr.x, attr.y, attr.width + 2 * attr.border_width,
                                        attr.height + 2 * attr.border_width) &
                                  area;
            if (!covered.isEmpty()) blank.fillRect(covered.translated(-area.topLeft()), Qt::black);
        }
    }

    // The keys and the mouse buttons down now, whichever window has the focus.
    PhysicalInput physicalInput() const {
        PhysicalInput input;
        char keys[32] = {};
        XQueryKeymap(display, keys);
        for (int code = kXKeycodeOffset; code <= kXKeycodeOffset + kMaxEvdevCode; ++code) {
            if ((keys[code / 8] & (1 << (code % 8))) != 0) {
                input.keys.set(static_cast<std::size_t>(code - kXKeycodeOffset));
            }
        }
        Window root = None;
        Window child = None;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                      &mask);
        input.buttons.set(vk::kMouseLeft, (mask & Button1Mask) != 0);
        input.buttons.set(vk::kMouseMiddle, (mask & Button2Mask) != 0);
        input.buttons.set(vk::kMouseRight, (mask & Button3Mask) != 0);
        return input;
    }
};

QtX11Platform::QtX11Platform() : m_x(std::make_unique<X11>()) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) throw PlatformError("the desktop platform needs a QApplication");
    if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>()) {
        m_x->display = x11->display();
    }
    // The keys are read with the table of the X keyboard layout of the moment: the one at
    // start, and again after each change (setxkbmap, the desktop's layout switcher).
    const auto followLayout = [this] {
        if (const auto names = m_x->rulesNames()) {
            m_keyTable.setLayoutTable(keyTableFor(*names, m_x->activeGroup()));
        }
    };
    if (Display* display = m_x->display) {
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        m_x->xtest = XTestQueryExtension(display, &event, &error, &major, &minor) != 0;
        int opcode = 0;
        major = XkbMajorVersion;
        minor = XkbMinorVersion;
        m_x->xkb = XkbQueryExtension(display, &opcode, &event, &error, &major, &minor) != 0;
        followLayout();
        m_layoutWatch = std::make_unique<LayoutWatch>(followLayout);
    }
    m_filter.setNumLockSource([this] { return numLockOn(); });
    m_filter.setPhysicalSource([this]() -> std::optional<PhysicalInput> {
        if (m_x->display == nullptr) return std::nullopt;
        return m_x->physicalInput();
    });
    app->installEventFilter(&m_filter);
}

QtX11Platform::~QtX11Platform() = default;

double QtX11Platform::timeGetTime() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start)
        .count();
}

void QtX11Platform::pumpMessages(double deadlineMs) {
    const double remaining = deadlineMs - timeGetTime();
    if (remaining >= 1.0) {
        // Serve what is pending, or sleep until the next event; the timer ends the sleep by
        // the deadline at the latest.
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(static_cast<int>(std::min(remaining, 1.0e9)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Less than a timer's millisecond is left: sleep it away rather than spin.
    const double left = deadlineMs - timeGetTime();
    if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
}

bool QtX11Platform::GetKeyboardState(KeyStateBytes& state) {
    if (m_x->display == nullptr) return false;
    state = m_filter.snapshot();
    // A close asked for with Alt+F4 waits for this read.
    m_keyboardHold.keysRead();
    return true;
}

bool QtX11Platform::numLockOn() {
    if (m_x->display == nullptr) return false;
    return m_x->numLockOn().value_or(false);
}

void QtX11Platform::keybd_event(std::uint8_t vk, bool keyUp) {
    Display* display = m_x->display;
    if (display == nullptr) return;
    // Num Lock's press turns the lock over; what the program wants of it is the lock, and a
    // key event would only come back to be told apart from the operator's.
    if (vk == vk::kNumLock) {
        if (!keyUp) m_x->toggleNumLock();
        return;
    }
    if (!m_x->xtest) return;
    const std::optional<int> evdev = evdevFor(vk, m_filter.table());
    if (!evdev) return;
    const auto keycode = static_cast<unsigned>(*evdev + kXKeycodeOffset);
    // A press that comes back while the program holds the key is the program's own, not the
    // operator's.
    if (!keyUp) m_filter.holdOwnKey(*evdev);
    XTestFakeKeyEvent(display, keycode, keyUp ? False : True, CurrentTime);
    XSync(display, False);
    if (keyUp) m_filter.releaseOwnKey(*evdev);
}

void QtX11Platform::useKeyTable(KeyTableChoice choice) {
    m_keyTable.use(choice);
}

void QtX11Platform::beginInspection(QWidget& mainWindow) {
    m_filter.beginInspection();
    m_keyboardHold.begin(mainWindow);
}

void QtX11Platform::endInspection() {
    m_keyboardHold.end();
}

HookHandle QtX11Platform::SetWindowsHookEx(HookProc proc) {
    return m_filter.installHook(std::move(proc));
}

std::int32_t QtX11Platform::CallNextHookEx(HookHandle hook, std::int32_t nCode, std::int32_t wParam,
                                           std::int32_t lParam) {
    return m_filter.callNextHook(hook, nCode, wParam, lParam);
}

bool QtX11Platform::UnhookWindowsHookEx(HookHandle hook) {
    return m_filter.uninstallHook(hook);
}

bool QtX11Platform::foregroundIsOther(QWidget& /*mainWindow*/) {
    // Any window of this program in front is the program's own thread in front.
    return QApplication::activeWindow() == nullptr;
}

void QtX11Platform::takeForeground(QWidget& mainWindow) {
    mainWindow.raise();
    mainWindow.activateWindow();
    Display* display = m_x->display;
    if (display == nullptr || !mainWindow.isVisible()) return;
    // Without a window manager only an explicit focus request takes the focus back from
    // another client.
    const auto window = static_cast<Window>(mainWindow.winId());
    tolerantXRequest(display,
                     [&] { XSetInputFocus(display, window, RevertToParent, CurrentTime); });
}

void QtX11Platform::setTopmost(QWidget& window) {
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

QRect QtX11Platform::desktopBounds() {
    Display* display = m_x->display;
    if (display == nullptr) return {};
    // The root window's size now: Xlib's own screen size is that of the connection's start.
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border,
                     &depth) == 0) {
        return {};
    }
    // Qt's screens count device-independent pixels.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio =
        screen != nullptr && screen->devicePixelRatio() > 0.0 ? screen->devicePixelRatio() : 1.0;
    return {0, 0, static_cast<int>(std::lround(width / ratio)),
            static_cast<int>(std::lround(height / ratio))};
}

std::optional<std::uint64_t> QtX11Platform::geometryReports(QWidget& window) {
    if (m_x->display == nullptr || window.windowHandle() == nullptr) return std::nullopt;
    return m_geometryReports.of(static_cast<std::uint32_t>(window.winId()));
}

bool QtX11Platform::reportGeometry(QWidget& window) {
    if (m_x->display == nullptr || window.windowHandle() == nullptr) return false;
    return m_geometryReports.reportAgain(static_cast<std::uint32_t>(window.winId()));
}

void QtX11Platform::watchWindow(QWidget& window) {
    m_windowWatch.watch(window);
}

bool QtX11Platform::maximisedOneWay(const QWidget& window) {
    return m_windowWatch.maximisedOneWay(window);
}

std::int32_t QtX11Platform::GetUserDefaultLCID() {
    return lcidFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

void QtX11Platform::sayOnceRunning(std::string line) {
    if (!m_runs) {
        m_heldLines.push_back(std::move(line));
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

bool QtX11Platform::acquireSingleInstance() {
    if (m_instanceLock) return true;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    auto lock = std::make_unique<SingleInstanceLock>(
        QDir(folder).filePath(QStringLiteral("quorlane.lock")));
    // Only a live running instance says "already running"; a lock that cannot be had otherwise
    // proves nothing, and the program runs.
    const SingleInstanceLock::Result result = lock->acquire();
    if (result == SingleInstanceLock::Result::AnotherInstance) {
        m_heldLines.clear();
        return false;
    }
    m_runs = true;
    for (std::string& line : std::exchange(m_heldLines, {})) sayOnceRunning(std::move(line));
    if (result == SingleInstanceLock::Result::Acquired) m_instanceLock = std::move(lock);
    if (result == SingleInstanceLock::Result::NotLockable) {
        std::fprintf(stderr,
                     "quorlane: no single-instance lock (%s): a second start will not be "
                     "stopped\n",
                     lock->problem().toLocal8Bit().constData());
        std::fflush(stderr);
    }
    return true;
}

InputMethodContext QtX11Platform::detachInputMethod() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return {};
    const InputMethodContext context{focus, focus->testAttribute(Qt::WA_InputMethodEnabled)};
    focus->setAttribute(Qt::WA_InputMethodEnabled, false);
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    return context;
}

void QtX11Platform::restoreInputMethod(const InputMethodContext& context) {
    if (context.window == nullptr || !QApplication::allWidgets().contains(context.window)) return;
    context.window->setAttribute(Qt::WA_InputMethodEnabled, context.wasEnabled);
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

std::vector<KeyboardReport> QtX11Platform::queryKeyboards() {
    if (m_x->display == nullptr) throw PlatformError("no X display to ask for the keyboards");
    const std::optional<XkbRulesNames> names = m_x->rulesNames();
    if (!names) throw PlatformError("the X server's keyboard rule names cannot be read");
    m_keyTable.setLayoutTable(keyTableFor(*names, m_x->activeGroup()));
    return keyboardReportsFor(*names);
}

bool QtX11Platform::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    const auto keyboardFree = m_keyboardHold.suspend();
    return askInQuestionBox(parent, title, text,
                            [this](QWidget& box) { m_windowWatch.watch(box); });
}

void QtX11Platform::openUrl(const QString& url) {
    const auto keyboardFree = m_keyboardHold.suspend();
    QDesktopServices::openUrl(QUrl(url));
}

QImage QtX11Platform::captureForegroundWindow(QWidget& mainWindow) {
    Display* display = m_x->display;
    if (display == nullptr || !mainWindow.isVisible()) return {};
    const auto window = static_cast<Window>(mainWindow.winId());
    QImage picture;
    tolerantXRequest(display, [&] { picture = m_x->captureFrame(window); });
    if (picture.isNull()) return {};
    const QScreen* screen = mainWindow.screen();
    if (screen != nullptr && screen->devicePixelRatio() > 0.0) {
        picture.setDevicePixelRatio(screen->devicePixelRatio());
    }
    return picture;
}

bool QtX11Platform::setClipboardImage(const QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || image.isNull()) return false;
    clipboard->setImage(image);
    const QMimeData* data = clipboard->mimeData();
    return data != nullptr && data->hasImage();
}

QDateTime QtX11Platform::localNow() {
    return QDateTime::currentDateTime();
}

QByteArray QtX11Platform::programFolder() {
    // The executable as the kernel names it, byte for byte: a folder whose name is not UTF-8
    // would not survive a conversion to text.
    constexpr qsizetype kLongestPath = 1 << 16;
    QByteArray executable(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length =
            ::readlink("/proc/self/exe", executable.data(), static_cast<size_t>(executable.size()));
        if (length < 0) return {};
        if (length < executable.size()) {
            executable.truncate(length);
            break;
        }
        if (executable.size() >= kLongestPath) return {};
        executable.resize(executable.size() * 2);
    }
    const qsizetype slash = executable.lastIndexOf('/');
    if (!executable.startsWith('/') || slash < 0) return {};
    return slash == 0 ? QByteArray("/") : executable.left(slash);
}

}  // namespace quorlane

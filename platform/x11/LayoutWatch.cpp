/*
 * Opens a second Xlib connection to the display Qt is on, selects the keymap, group and root
 * property events there, and turns them into calls of the callback. The constructor hands its
 * finished state to m_x last, so a setup that stops early leaves m_x null and the watch silent.
 * After that the socket notifier runs readEvents, which empties Xlib's queue and lets
 * mayChangeLayout judge each event.
 */
#include "platform/x11/LayoutWatch.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <utility>

// X11 last: its macros clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace quorlane {

struct LayoutWatch::X11 {
    Display* display = nullptr;  // ours
    int xkbEventBase = -1;       // -1 without XKB
    Atom rulesNames = 0;
    std::unique_ptr<QSocketNotifier> notifier;

    // The notifier goes first: it watches the connection's socket, which XCloseDisplay closes.
    ~X11() {
        notifier.reset();
        if (display != nullptr) XCloseDisplay(display);
    }

    // Whether the event may have changed the layout.
    bool mayChangeLayout(XEvent& event) const {
        // X sends MappingNotify to every client, selected or not. Xlib's cached keymap is
        // refreshed for each kind, but only a keyboard mapping counts as a change.
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            return event.xmapping.request == MappingKeyboard;
        }
        if (event.type == PropertyNotify) return event.xproperty.atom == rulesNames;
        // All XKB events share this one event type; xkb_type tells them apart.
        if (xkbEventBase < 0 || event.type != xkbEventBase) return false;
        const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
        switch (xkb.any.xkb_type) {
            case XkbNewKeyboardNotify:
            case XkbMapNotify:
                return true;
            case XkbStateNotify:
                // The changed bits are a mask: a report with only modifier bits, such as Shift
                // pressed, gives false.
                return (xkb.state.changed & XkbGroupStateMask) != 0;
            default:
                return false;
        }
    }
};

namespace {

// The name of the display Qt is on, or empty.
QByteArray qtDisplayName() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return {};
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) return {};
    return QByteArray(DisplayString(x11->display()));
}

}  // namespace

LayoutWatch::LayoutWatch(std::function<void()> changed) : m_changed(std::move(changed)) {
    const QByteArray name = qtDisplayName();
    if (name.isEmpty()) return;
    auto x = std::make_unique<X11>();
    x->display = XOpenDisplay(name.constData());
    if (x->display == nullptr) {
        std::fprintf(stderr,
                     "quorlane: cannot open a second connection to the X display \"%s\"; "
                     "a later change of the keyboard layout is not followed\n",
                     name.constData());
        return;
    }
    Display* display = x->display;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(display, &opcode, &event, &error, &major, &minor) != 0) {
        x->xkbEventBase = event;
        constexpr unsigned kKeymaps = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
        XkbSelectEvents(display, XkbUseCoreKbd, kKeymaps, kKeymaps);
        XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask,
                              XkbGroupStateMask);
    }
    // False creates the atom if it does not exist yet, so a property set later still matches.
    x->rulesNames = XInternAtom(display, "_XKB_RULES_NAMES", False);
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSync(display, False);

    x->notifier =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    connect(x->notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
    m_x = std::move(x);
    // Events that the requests above read into Xlib's queue would wait for more socket data.
    QMetaObject::invokeMethod(
        this, [this] { readEvents(); }, Qt::QueuedConnection);
}

LayoutWatch::~LayoutWatch() = default;

void LayoutWatch::readEvents() {
    if (!m_x) return;
    bool changed = false;
    // Emptied completely, as the notifier sees only the socket, not events already in Xlib's
    // queue.
    while (XPending(m_x->display) > 0) {
        XEvent event{};
        XNextEvent(m_x->display, &event);
        // The call stands before the || so that it runs for every event, its refresh of the
        // mapping included.
        changed = m_x->mayChangeLayout(event) || changed;
    }
    // Three changes in one batch make one call.
    if (changed && m_changed) m_changed();
}

}  // namespace quorlane

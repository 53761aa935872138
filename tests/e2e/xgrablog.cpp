// xgrablog: prints, in the order the X server carries them out, the requests of every client
// that take part in holding the keyboard, for end-to-end tests.
//
//   xgrablog
//
// Records through the RECORD extension and prints one line per request, window ids in hex:
//   map WINDOW                 MapWindow
//   unmap WINDOW               UnmapWindow
//   grab WINDOW                GrabKeyboard
//   ungrab                     UngrabKeyboard
//   message DESTINATION MASK WINDOW ATOM FORMAT DATA0
//                              SendEvent of a client message: the destination window ("root"
//                              for the root window), the event mask (hex), the window it names,
//                              its type by name, its format and the first item of its data
// Prints "ready" once it records, and runs until it is killed. Exit status 1 when the display
// cannot be opened or has no RECORD extension.
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// The connection that names atoms and windows (the recording one is busy with the record).
Display* namer = nullptr;

std::string windowName(unsigned long window) {
    if (window == DefaultRootWindow(namer)) return "root";
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

std::string atomName(Atom atom) {
    char* name = XGetAtomName(namer, atom);
    if (name == nullptr) return "?";
    std::string text = name;
    XFree(name);
    return text;
}

void printRequest(const unsigned char* request) {
    switch (request[0]) {
        case X_MapWindow:
        case X_UnmapWindow: {
            const auto* map = reinterpret_cast<const xResourceReq*>(request);
            std::printf("%s 0x%lx\n", request[0] == X_MapWindow ? "map" : "unmap",
                        static_cast<unsigned long>(map->id));
            break;
        }
        case X_GrabKeyboard: {
            const auto* grab = reinterpret_cast<const xGrabKeyboardReq*>(request);
            std::printf("grab 0x%lx\n", static_cast<unsigned long>(grab->grabWindow));
            break;
        }
        case X_UngrabKeyboard:
            std::printf("ungrab\n");
            break;
        case X_SendEvent: {
            const auto* send = reinterpret_cast<const xSendEventReq*>(request);
            const xEvent& event = send->event;
            if ((event.u.u.type & 0x7f) != ClientMessage) break;
            std::printf("message %s 0x%lx 0x%lx %s %u %ld\n", windowName(send->destination).c_str(),
                        static_cast<unsigned long>(send->eventMask),
                        static_cast<unsigned long>(event.u.clientMessage.window),
                        atomName(event.u.clientMessage.u.l.type).c_str(),
                        static_cast<unsigned>(event.u.u.detail),
                        static_cast<long>(static_cast<INT32>(event.u.clientMessage.u.l.longs0)));
            break;
        }
        default:
            break;
    }
}

void onRecord(XPointer /*closure*/, XRecordInterceptData* data) {
    if (data->category == XRecordStartOfData) {
        std::printf("ready\n");
    } else if (data->category == XRecordFromClient && data->data != nullptr &&
               data->client_swapped == 0) {
        printRequest(data->data);
    }
    std::fflush(stdout);
    XRecordFreeData(data);
}

}  // namespace

int main() {
    const DisplayPtr control(XOpenDisplay(nullptr));
    const DisplayPtr recording(XOpenDisplay(nullptr));
    if (!control || !recording) {
        std::fprintf(stderr, "xgrablog: cannot open the X display\n");
        return 1;
    }
    int major = 0;
    int minor = 0;
    if (XRecordQueryVersion(control.get(), &major, &minor) == 0) {
        std::fprintf(stderr, "xgrablog: the X server has no RECORD extension\n");
        return 1;
    }
    namer = control.get();
    constexpr unsigned char kRequests[][2] = {{X_MapWindow, X_MapWindow},
                                              {X_UnmapWindow, X_UnmapWindow},
                                              {X_SendEvent, X_SendEvent},
                                              {X_GrabKeyboard, X_UngrabKeyboard}};
    XRecordRange* ranges[std::size(kRequests)] = {};
    for (std::size_t i = 0; i < std::size(kRequests); ++i) {
        ranges[i] = XRecordAllocRange();
        if (ranges[i] == nullptr) return 1;
        ranges[i]->core_requests.first = kRequests[i][0];
        ranges[i]->core_requests.last = kRequests[i][1];
    }
    XRecordClientSpec clients = XRecordAllClients;
    const XRecordContext context = XRecordCreateContext(control.get(), 0, &clients, 1, ranges,
                                                        static_cast<int>(std::size(kRequests)));
    for (XRecordRange* range : ranges) XFree(range);
    if (context == 0) {
        std::fprintf(stderr, "xgrablog: cannot record\n");
        return 1;
    }
    XSync(control.get(), False);
    // Blocks, calling onRecord for every request, until the context is disabled.
    XRecordEnableContext(recording.get(), context, onRecord, nullptr);
    return 0;
}

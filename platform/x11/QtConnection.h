// Qt's own connection to the X server, for the requests and events the platform adds to Qt's.
#pragma once

#include <cstdlib>
#include <memory>

struct xcb_connection_t;

namespace quorlane {

// Qt's xcb connection; null without a QGuiApplication on the xcb platform. Not ours to close.
xcb_connection_t* qtXcbConnection();

// An xcb reply, freed with it.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

}  // namespace quorlane

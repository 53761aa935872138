// Facts about the desktop that Quorlane derives from plain text and numbers: the locale
// identifier from the locale variables, the keyboards from the X server's XKB rule names, and
// the part of the screen a window shows from the frame its window manager announces. Kept apart
// from the X11 calls so they can be checked without a display.
#pragma once

#include <QRect>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InputPlatform.h"
#include "platform/common/KeyMap.h"

namespace quorlane {

// The user's locale identifier from LC_ALL, LC_MESSAGES and LANG (null for an unset variable):
// the first one that is set and not empty decides, as for POSIX message catalogues. A locale
// whose language is Japanese ("ja", "ja_JP.UTF-8" ...) gives 1041, anything else 1033.
std::int32_t lcidFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The root window property _XKB_RULES_NAMES: rules, model, layouts (comma-separated), variants
// and options, each ended by a NUL byte.
struct XkbRulesNames {
    std::string rules;
    std::string model;
    std::vector<std::string> layouts;
    std::string variants;
    std::string options;
};
XkbRulesNames parseXkbRulesNames(std::string_view property);

// One keyboard report per layout, all with status "OK", described so that the driver
// classification sees "us" as a US 101/104-key driver, "jp" as a Japanese 106/109-key driver
// and any other layout as neither. The Japanese 106-key model without a "jp" layout adds one
// Japanese report for the keyboard itself. Raw model names never appear in a description.
std::vector<KeyboardReport> keyboardReportsFor(const XkbRulesNames& names);

// The driver table for the keys: Japanese when the active layout (group `group`, the first
// one when out of range) is "jp", US otherwise.
KeyTable keyTableFor(const XkbRulesNames& names, unsigned group);

// The widths of the frame a window manager draws around a window (_NET_FRAME_EXTENTS), in
// pixels.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The extents from the property's values: exactly four (left, right, top, bottom), each one a
// screen coordinate can hold; none otherwise.
std::optional<FrameExtents> frameExtentsFrom(std::span<const unsigned long> values);

// What the screen shows of a window, frame and title bar included, in root coordinates: the
// client window's rectangle `client` grown by the frame `extents` its window manager announces,
// within the frame window `frame` around it (which may hold invisible resize borders and a
// shadow beyond what is seen); the frame window's rectangle where no extents are announced or
// the client's rectangle is not known (empty). Clipped to the screen `screen`.
QRect visibleFrame(const QRect& frame, const QRect& client,
                   const std::optional<FrameExtents>& extents, const QRect& screen);

}  // namespace quorlane

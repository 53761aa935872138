// The program's own top-level windows as the X11 platform keeps facts of them.
#pragma once

#include <cstddef>

namespace quorlane {

// How many of the program's windows the platform keeps facts of at once (the geometry reports
// counted, the windows watched). It shows a few at a time (the main window, the dialog, the title
// window, a question); this leaves room for many more.
inline constexpr std::size_t kMaxWindows = 16;

}  // namespace quorlane

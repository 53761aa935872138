#include "layouts/compact/Keysetting78.h"

namespace quorlane::Keysetting78 {

// The margins of the PC/AT, compact and PC-98 layouts.
void Set_Offset(std::int32_t& offset_x, std::int32_t& offset_y) {
    offset_x = 20;
    offset_y = 20;
}

}  // namespace quorlane::Keysetting78

#pragma once

#include "model/KeyTables.h"

namespace quorlane::Keysetting78 {

void Set_Offset(std::int32_t& offset_x, std::int32_t& offset_y);

}  // namespace quorlane::Keysetting78

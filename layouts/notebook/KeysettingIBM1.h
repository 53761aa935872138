#pragma once

#include "model/KeyTables.h"

namespace quorlane::KeysettingIBM1 {

// Type 30, the ThinkPad X60/61.
void Set_Enable_Key(LongTable& Enable_Key);
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y);
// The margins of both ThinkPad types, 30 and 31.
void Set_Offset(std::int32_t& offset_x, std::int32_t& offset_y);

}  // namespace quorlane::KeysettingIBM1

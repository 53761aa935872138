#pragma once

#include "model/KeyTables.h"

namespace quorlane::KeysettingFUJITSU1 {

// Type 140, the LIFEBOOK A5xx without numeric pad.
void Set_KeyLabel(TextTable& KeyLabel);
void Set_Enable_Key(LongTable& Enable_Key);
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y);

}  // namespace quorlane::KeysettingFUJITSU1

#pragma once

#include "model/KeyTables.h"

namespace quorlane::Keysetting9801 {

void Set_KeyLabel(TextTable& KeyLabel);
void Set_Enable_Key(LongTable& Enable_Key);
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y);
// The hook role of both PC-98 types: no key of theirs comes from the hook.
void Set_Hook_Enable(LongTable& Hook_Enable);

}  // namespace quorlane::Keysetting9801

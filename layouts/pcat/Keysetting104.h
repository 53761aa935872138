/*
 * Declares the enable-flag and key-rectangle setters with the signatures LayoutSetters expects for
 * those roles.
 */
#pragma once

#include "model/KeyTables.h"

namespace quorlane::Keysetting104 {

void Set_Enable_Key(LongTable& Enable_Key);
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y);

}  // namespace quorlane::Keysetting104

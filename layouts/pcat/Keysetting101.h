#pragma once

#include "model/KeyTables.h"

namespace quorlane::Keysetting101 {

// Writes nothing: the caption role of the US types (they keep the default captions).
void Set_KeyLabel(TextTable& KeyLabel);
// Writes nothing: the hook role of a type that takes no key from the hook.
void Set_KeyLabel(LongTable& Hook_Enable);
void Set_Enable_Key(LongTable& Enable_Key);
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y);

}  // namespace quorlane::Keysetting101

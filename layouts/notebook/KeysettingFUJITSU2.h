#pragma once

#include "model/KeyTables.h"

namespace quorlane::KeysettingFUJITSU2 {

void Set_Hook_Enable(LongTable& Hook_Enable);

}  // namespace quorlane::KeysettingFUJITSU2

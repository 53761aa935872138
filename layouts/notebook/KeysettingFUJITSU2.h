#pragma once

#include "core/db/KeyTables.h"

namespace quorlane::KeysettingFUJITSU2 {

void Set_Hook_Enable(LongTable& Hook_Enable);

}  // namespace quorlane::KeysettingFUJITSU2

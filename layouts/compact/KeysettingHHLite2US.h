#pragma once

#include "model/KeyTables.h"

namespace quorlane::KeysettingHHLite2US {

void Set_Hook_Enable(LongTable& Hook_Enable);

}  // namespace quorlane::KeysettingHHLite2US

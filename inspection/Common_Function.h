// The wait and the keyboard hook procedure.
#pragma once

#include <cstdint>

#include "model/ClassSettingDB.h"
#include "platform/InputPlatform.h"

namespace quorlane::Common_Function {

inline constexpr std::int32_t kHookCountdownMs = 50;

// Serves window messages until the millisecond clock has advanced ms beyond its first
// reading (rounded to a whole millisecond).
void Wait(InputPlatform& platform, std::int32_t ms);

// The keyboard hook procedure: a hook key's event (press or release alike) starts its
// countdown; every other event goes on to the next hook. 243 and 244 both count as 243.
std::int32_t Keyboard_Proc(InputPlatform& platform, ClassSettingDB& KeyDB,
                           HookHandle hHook_Keyboard, std::int32_t nCode, std::int32_t wParam,
                           std::int32_t lParam);

}  // namespace quorlane::Common_Function

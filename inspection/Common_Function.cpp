/*
 * Provides a wait that keeps messages flowing, and the hook procedure that turns hook-key events
 * into countdowns in KeyDB.
 */
#include "inspection/Common_Function.h"

#include "model/Rounding.h"
#include "model/VirtualKeys.h"

namespace quorlane::Common_Function {

void Wait(InputPlatform& platform, std::int32_t ms) {
    // Rounding moves the end slightly: from 1000.4, a wait of 100 ends at 1100, after 99.6 ms.
    const std::int32_t start = roundEven32(platform.timeGetTime());
    const double deadline = static_cast<double>(start) + ms;
    while (platform.timeGetTime() - start < ms) platform.pumpMessages(deadline);
}

std::int32_t Keyboard_Proc(InputPlatform& platform, ClassSettingDB& KeyDB,
                           HookHandle hHook_Keyboard, std::int32_t nCode, std::int32_t wParam,
                           std::int32_t lParam) {
    if (nCode != 0) return platform.CallNextHookEx(hHook_Keyboard, nCode, wParam, lParam);
    // Codes outside the key table stop here and are not passed on.
    if (wParam < 0 || wParam > 255) return 0;
    if (KeyDB.Hook_Enable(wParam) != 1) {
        return platform.CallNextHookEx(hHook_Keyboard, 0, wParam, lParam);
    }
    const std::int32_t counted =
        (wParam == vk::kHalfWidth || wParam == vk::kFullWidth) ? vk::kHalfWidth : wParam;
    KeyDB.Hook_KeyOn(counted, kHookCountdownMs);
    return 0;
}

}  // namespace quorlane::Common_Function

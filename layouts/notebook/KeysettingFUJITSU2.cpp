#include "layouts/notebook/KeysettingFUJITSU2.h"

namespace quorlane::KeysettingFUJITSU2 {

// Pause, the kana key and both codes of the half-width/full-width key come from the hook on
// the Japanese PC/AT and notebook types.
void Set_Hook_Enable(LongTable& Hook_Enable) {
    Hook_Enable.at(19) = 1;
    Hook_Enable.at(242) = 1;
    Hook_Enable.at(243) = 1;
    Hook_Enable.at(244) = 1;
}

}  // namespace quorlane::KeysettingFUJITSU2

#include "layouts/compact/KeysettingHHLite2US.h"

namespace quorlane::KeysettingHHLite2US {

// Pause is the only key the US and Happy Hacking types take from the hook.
void Set_Hook_Enable(LongTable& Hook_Enable) {
    Hook_Enable.at(19) = 1;
}

}  // namespace quorlane::KeysettingHHLite2US

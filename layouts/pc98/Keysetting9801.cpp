// The NEC PC-9801/9821 keyboard with its vf keys (type 9801); its hook setter serves type 9802
// as well.
#include "layouts/pc98/Keysetting9801.h"

#include "layouts/pc98/Pc98Layout.h"

namespace quorlane::Keysetting9801 {

void Set_KeyLabel(TextTable& KeyLabel) {
    pc98::writeCaptions(KeyLabel, pc98::VfKeys::Included);
}

void Set_Enable_Key(LongTable& Enable_Key) {
    pc98::writeEnableKeys(Enable_Key, pc98::VfKeys::Included);
}

void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    pc98::writeKeyPositions(start_x, start_y, width_x, width_y, pc98::VfKeys::Included);
}

// STOP (19) is read from the key state like every other key, and the kana and
// half-width/full-width codes that the Japanese types take from the hook are not hook keys here.
void Set_Hook_Enable(LongTable& Hook_Enable) {
    Hook_Enable.at(19) = 0;
    Hook_Enable.at(242) = 0;
    Hook_Enable.at(243) = 0;
    Hook_Enable.at(244) = 0;
}

}  // namespace quorlane::Keysetting9801

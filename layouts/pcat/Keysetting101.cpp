// The US 101-key keyboard (type 101). Its empty setter also fills roles that other types do
// not need.
#include "layouts/pcat/Keysetting101.h"

#include "layouts/pcat/PcatLayout.h"

namespace quorlane::Keysetting101 {

// The US types keep every default caption.
void Set_KeyLabel(TextTable& /*KeyLabel*/) {}

// A type that takes no key from the hook keeps Hook_Enable all 0.
void Set_KeyLabel(LongTable& /*Hook_Enable*/) {}

void Set_Enable_Key(LongTable& Enable_Key) {
    pcat::writeEnableKeys(Enable_Key, pcat::Model::US101, pcat::NumericPad::Included);
}

void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    pcat::writeKeyPositions(start_x, start_y, width_x, width_y, pcat::Model::US101,
                            pcat::NumericPad::Included);
}

}  // namespace quorlane::Keysetting101

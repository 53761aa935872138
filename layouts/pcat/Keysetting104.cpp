// The US 104-key keyboard (type 104): the 101-key rows with the Windows and Applications keys.
#include "layouts/pcat/Keysetting104.h"

#include "layouts/pcat/PcatLayout.h"

namespace quorlane::Keysetting104 {

void Set_Enable_Key(LongTable& Enable_Key) {
    pcat::writeEnableKeys(Enable_Key, pcat::Model::US104, pcat::NumericPad::Included);
}

void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    pcat::writeKeyPositions(start_x, start_y, width_x, width_y, pcat::Model::US104,
                            pcat::NumericPad::Included);
}

}  // namespace quorlane::Keysetting104

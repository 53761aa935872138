// The Japanese 109-key keyboard (type 109); its key positions serve type 129 as well.
#include "layouts/pcat/Keysetting109.h"

#include "layouts/pcat/PcatLayout.h"

namespace quorlane::Keysetting109 {

void Set_Enable_Key(LongTable& Enable_Key) {
    pcat::writeEnableKeys(Enable_Key, pcat::Model::JIS109, pcat::NumericPad::Included);
}

void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    pcat::writeKeyPositions(start_x, start_y, width_x, width_y, pcat::Model::JIS109,
                            pcat::NumericPad::Included);
}

}  // namespace quorlane::Keysetting109

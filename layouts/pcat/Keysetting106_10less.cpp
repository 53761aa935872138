// The Japanese 106-key keyboard without its numeric pad (type 126).
#include "layouts/pcat/Keysetting106_10less.h"

#include "layouts/pcat/PcatLayout.h"

namespace quorlane::Keysetting106_10less {

void Set_Enable_Key(LongTable& Enable_Key) {
    // Every entry is written, so the pad codes, Num Lock (144) and pad Enter (152) among them,
    // become 0.
    pcat::writeEnableKeys(Enable_Key, pcat::Model::JIS106, pcat::NumericPad::LeftOut);
}

void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    // Pad entries are not written here; they are zero only because Param_Clear empties the tables
    // first.
    pcat::writeKeyPositions(start_x, start_y, width_x, width_y, pcat::Model::JIS106,
                            pcat::NumericPad::LeftOut);
}

}  // namespace quorlane::Keysetting106_10less

// The US 101-key keyboard without its numeric pad (type 121).
#include "layouts/pcat/Keysetting101_10less.h"

#include "layouts/pcat/PcatLayout.h"

namespace quorlane::Keysetting101_10less {

// The model is the one type 101 passes; only the pad argument differs.
void Set_Enable_Key(LongTable& Enable_Key) {
    pcat::writeEnableKeys(Enable_Key, pcat::Model::US101, pcat::NumericPad::LeftOut);
}

void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    // LeftOut has to match the value given to writeEnableKeys, so that enabled codes and written
    // rectangles agree.
    pcat::writeKeyPositions(start_x, start_y, width_x, width_y, pcat::Model::US101,
                            pcat::NumericPad::LeftOut);
}

}  // namespace quorlane::Keysetting101_10less

// The Japanese 106-key keyboard (type 106); its Caps Lock hint serves type 126 as well.
#include "layouts/pcat/Keysetting106.h"

#include "layouts/pcat/PcatLayout.h"

namespace quorlane::Keysetting106 {

void Set_Enable_Key(LongTable& Enable_Key) {
    pcat::writeEnableKeys(Enable_Key, pcat::Model::JIS106, pcat::NumericPad::Included);
}

void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    pcat::writeKeyPositions(start_x, start_y, width_x, width_y, pcat::Model::JIS106,
                            pcat::NumericPad::Included);
}

// Row 0: the Caps Lock hint, ending in a blank; rows 1..5 off.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    pcat::writeCapsLockHint(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                            Comment_color, pcat::HintEnd::FinalBlank);
}

}  // namespace quorlane::Keysetting106

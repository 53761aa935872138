// The Japanese 109-key keyboard without its numeric pad (type 129), and the JIS captions and
// Caps Lock hint that the four JIS types use.
#include "layouts/pcat/Keysetting109_10less.h"

#include "layouts/JisLegends.h"
#include "layouts/pcat/PcatLayout.h"

namespace quorlane::Keysetting109_10less {

// The legends of the JIS key layout over the US default captions, in ascending code order.
void Set_KeyLabel(TextTable& KeyLabel) {
    jis::writeDigitLegends(KeyLabel, "～ 0");
    jis::writePunctuationLegends(KeyLabel, "－ へ");
}

void Set_Enable_Key(LongTable& Enable_Key) {
    pcat::writeEnableKeys(Enable_Key, pcat::Model::JIS109, pcat::NumericPad::LeftOut);
}

// Row 0: the Caps Lock hint, without a final blank; rows 1..5 off.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    pcat::writeCapsLockHint(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                            Comment_color, pcat::HintEnd::NoFinalBlank);
}

}  // namespace quorlane::Keysetting109_10less

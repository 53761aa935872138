// The Japanese 109-key keyboard without its numeric pad (type 129), and the JIS captions and
// Caps Lock hint that the four JIS types use.
#include "layouts/pcat/Keysetting109_10less.h"

#include "layouts/JisLegends.h"
#include "layouts/pcat/PcatLayout.h"

namespace quorlane::Keysetting109_10less {

// The legends of the JIS key layout over the US default captions, in ascending code order.
void Set_KeyLabel(TextTable& KeyLabel) {
    jis::Write_Digit_Legends(KeyLabel, "～ 0");
    jis::Write_Punctuation_Legends(KeyLabel, "－ へ");
}

void Set_Enable_Key(LongTable& Enable_Key) {
    pcat::Write_Enable_Keys(Enable_Key, pcat::Model::JIS109, pcat::NumericPad::Left_Out);
}

// Row 0: the Caps Lock hint, without a final blank; rows 1..5 off.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    pcat::Write_Caps_Lock_Hint(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                               Comment_color, pcat::HintEnd::No_Final_Blank);
}

}  // namespace quorlane::Keysetting109_10less

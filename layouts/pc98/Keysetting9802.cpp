// The NEC PC-9801/9821 keyboard without the vf keys (type 9802); its comment rows serve type
// 9801 as well.
#include "layouts/pc98/Keysetting9802.h"

#include "layouts/KeyRows.h"
#include "layouts/pc98/Pc98Layout.h"

namespace quorlane::Keysetting9802 {

namespace {

// CAPS, カナ and COPY have no code of their own to read: the note tells the operator so.
constexpr const char* kNotInspected = "※ CAPS、カナ、COPYキーは検査できません ";

}  // namespace

void Set_KeyLabel(TextTable& KeyLabel) {
    pc98::writeCaptions(KeyLabel, pc98::VfKeys::LeftOut);
}

void Set_Enable_Key(LongTable& Enable_Key) {
    pc98::writeEnableKeys(Enable_Key, pc98::VfKeys::LeftOut);
}

void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    pc98::writeKeyPositions(start_x, start_y, width_x, width_y, pc98::VfKeys::LeftOut);
}

// Row 0: the keys that cannot be inspected, in black below the keyboard; rows 1..5 off with an
// empty text. Writes rows 0 to 5 in turn, every entry of the six tables.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    layout::writeCommentRows(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                             Comment_color, {{1, 1, 150, 9, layout::kBlack, kNotInspected}});
}

}  // namespace quorlane::Keysetting9802

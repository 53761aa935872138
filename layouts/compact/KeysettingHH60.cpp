// The Happy Hacking 60 keyboard with US legends (type 260): 60 keys in five rows, no function
// row, arrows or Caps Lock. Its Fn key sends no code: Fn + 1 gives F1 (112), which is drawn in
// the Fn key's place at the end of the Shift row.
#include "layouts/compact/KeysettingHH60.h"

#include "layouts/KeyRows.h"
#include "layouts/compact/HappyHacking.h"

namespace quorlane::KeysettingHH60 {

void Set_KeyLabel(TextTable& KeyLabel) {
    hh::writeUsCaptions(KeyLabel);
    KeyLabel.at(13) = "Return";
}

void Set_Enable_Key(LongTable& Enable_Key) {
    hh::writeUsEnableKeys(Enable_Key, hh::UsModel::HH60);
}

// The bottom row: Alt, ◇, Space, ◇, Alt from x 42 to 344.
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    const layout::Rects r{start_x, start_y, width_x, width_y};
    hh::writeUsUpperRows(r);
    layout::Row(r, hh::kBottomRowY, hh::kHeight, hh::kGap)
        .at(42)
        .keys(hh::kKey, {164})
        .keys(39, {91})
        .keys(164, {32})
        .keys(39, {92})
        .keys(hh::kKey, {165});
}

// Row 0: how the Fn key is tested; row 1: the ◇ keys open the Start menu; rows 2..5 off.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    hh::writeUsNotes(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                     Comment_color, hh::kFnNote);
}

}  // namespace quorlane::KeysettingHH60

// The Happy Hacking Lite2 keyboard in US layout (type 261): the Happy Hacking 60 rows with an
// arrow block and a second Fn key. Both Fn keys are tested through F1 (112, what Fn + 1
// gives): the right one is 112 itself, the left one the pseudo key 153, lit with it.
//
// The hook setter serves the US PC/AT, 78-key and Happy Hacking types as well.
#include "layouts/compact/KeysettingHHLite2US.h"

#include "layouts/KeyRows.h"
#include "layouts/compact/HappyHacking.h"

namespace quorlane::KeysettingHHLite2US {

void Set_KeyLabel(TextTable& KeyLabel) {
    hh::writeUsCaptions(KeyLabel);
    KeyLabel.at(153) = hh::kFnCaption;
}

void Set_Enable_Key(LongTable& Enable_Key) {
    hh::writeUsEnableKeys(Enable_Key, hh::UsModel::Lite2);
}

// The bottom row: Fn, Alt, ◇, Space, ◇, Alt, then Up 32 after the right Alt key.
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    const layout::Rects r{start_x, start_y, width_x, width_y};
    hh::writeUsUpperRows(r);
    layout::Row bottom = hh::lite2BottomRow(r);
    bottom.keys(hh::kKey, {91}).keys(164, {32}).keys(hh::kKey, {92, 165});
    hh::writeLite2Arrows(r, bottom.rightEdge() + 32);
}

// Pause is the only key the US and Happy Hacking types take from the hook.
void Set_Hook_Enable(LongTable& Hook_Enable) {
    Hook_Enable.at(19) = 1;
}

// Row 0: how the Fn keys are tested; row 1: the ◇ keys open the Start menu; rows 2..5 off.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    hh::writeUsNotes(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                     Comment_color, hh::kFnNoteLite2);
}

}  // namespace quorlane::KeysettingHHLite2US

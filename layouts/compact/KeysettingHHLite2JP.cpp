// The Happy Hacking Lite2 keyboard in Japanese layout (type 262): JIS legends, an Enter key
// across two rows, the arrow block and a second Fn key. Both Fn keys are tested through F1
// (112, what Fn + 1 gives): the right one is 112 itself, the left one the pseudo key 153, lit
// with it. The Kana key gives the right Windows key (92); 半角 (243) is read from the key
// state like every other key.
#include "layouts/compact/KeysettingHHLite2JP.h"

#include "layouts/KeyRows.h"
#include "layouts/compact/HappyHacking.h"
#include "layouts/pcat/Keysetting109_10less.h"

namespace quorlane::KeysettingHHLite2JP {

// The legends of this keyboard over the default captions. A blank separates the upper and the
// lower legend; "&&" draws one ampersand.
void Set_KeyLabel(TextTable& KeyLabel) {
    KeyLabel.at(92) = "Kana";
    KeyLabel.at(29) = "（＼）";
    KeyLabel.at(112) = hh::kFnCaption;
    KeyLabel.at(153) = hh::kFnCaption;
    KeyLabel.at(28) = "〇";
    KeyLabel.at(8) = "BS";
    KeyLabel.at(162) = "Control";
    KeyLabel.at(243) = "|||";
    // The JIS legends of the digit and punctuation keys, as on the JIS PC/AT keyboards.
    Keysetting109_10less::Set_KeyLabel(KeyLabel);
}

void Set_Enable_Key(LongTable& Enable_Key) {
    // clang-format off
    writeEnable(Enable_Key, {
        {8, 9}, {13, 13}, {27, 29}, {32, 32}, {37, 40}, {48, 57}, {65, 90}, {92, 92}, {112, 112},
        {153, 153}, {160, 162}, {164, 165}, {186, 192}, {219, 222}, {226, 226}, {243, 243}});
    // clang-format on
}

// The Enter key spans the second and third rows, 8 after the left bracket key; the third row
// ends at x 382, 2 short of it.
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    using hh::kGap;
    using hh::kHeight;
    using hh::kKey;
    using hh::kRowPitch;
    const layout::Rects r{start_x, start_y, width_x, width_y};
    layout::Row(r, 0, kHeight, kGap)
        .keys(kKey, {27, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 222, 220, 8});
    layout::Row(r, kRowPitch, kHeight, kGap)
        .keys(40, {9})
        .keys(kKey, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 192, 219})
        .nextGap(8)
        .keys(34, 2 * kRowPitch - kGap, {13});
    layout::Row(r, 2 * kRowPitch, kHeight, kGap)
        .keys(46, {162})
        .keys(kKey, {65, 83, 68, 70, 71, 72, 74, 75, 76, 187, 186, 221});
    layout::Row(r, 3 * kRowPitch, kHeight, kGap)
        .keys(60, {160})
        .keys(kKey, {90, 88, 67, 86, 66, 78, 77, 188, 190, 191, 226})
        .keys(48, {161});
    layout::Row bottom = hh::lite2BottomRow(r);
    bottom.keys(kKey, {243}).keys(31, {29}).keys(64, {32}).keys(31, {28});
    bottom.keys(kKey, {92, 165, 112});
    hh::writeLite2Arrows(r, bottom.rightEdge() + 37);
}

// Rows 0, 2, 1 from the top: how the Fn keys are tested, that the Kana key is pressed with Fn
// and is seen as a Windows key, and that it opens the Start menu; rows 3..5 off.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    layout::writeCommentRows(
        Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size, Comment_color,
        {{1, 1, 156, 9, layout::kBlack, hh::kFnNoteLite2},
         {1, 1, 180, 9, layout::kBlack,
          "Kanaキー押下時は、スタートメニューが開きます。もう一度押して閉じてください。"},
         {1, 1, 168, 9, layout::kBlack,
          "Kanaキーは、Fnキーを押しなら押下してください。Windowsキーとして認識します。"}});
}

}  // namespace quorlane::KeysettingHHLite2JP

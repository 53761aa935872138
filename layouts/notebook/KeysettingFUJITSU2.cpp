// The FUJITSU LIFEBOOK A5xx Japanese keyboard with numeric pad (type 141). Its comment rows
// serve the LIFEBOOK without pad (type 140) as well, and its hook setter nine types.
#include "layouts/notebook/KeysettingFUJITSU2.h"

#include "layouts/notebook/NotebookLayout.h"

namespace quorlane::KeysettingFUJITSU2 {

using notebook::Row;

// The legends of the JIS keys and the short names of the small keys of the top row.
void Set_KeyLabel(TextTable& KeyLabel) {
    notebook::writeDigitCaptions(KeyLabel);
    notebook::writeEditingCaptions(KeyLabel);
    KeyLabel.at(144) = "NmLk";
    notebook::writePunctuationCaptions(KeyLabel);
}

// 108 keys, three of them pseudo keys of the pad: Enter (152), Tab (153) and 000 (154). The
// Fn key is drawn on Volume Up (175), which Fn + F9 sends.
void Set_Enable_Key(LongTable& Enable_Key) {
    // clang-format off
    writeEnable(Enable_Key, {
        {8, 9}, {13, 13}, {19, 20}, {27, 29}, {32, 40}, {45, 46}, {48, 57}, {65, 90}, {91, 91},
        {93, 93}, {96, 107}, {109, 123}, {144, 144}, {152, 154}, {160, 164}, {175, 175},
        {186, 192}, {219, 222}, {226, 226}, {242, 243}});
    // clang-format on
}

// Main keys 26 x 25, the top row 22 x 17, the pad's navigation keys 26 x 19 and the arrows
// 25 x 17, with gaps of 2 unless given. Each row's y is the row above's y plus its height
// plus 2.
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    const notebook::Rects rects{start_x, start_y, width_x, width_y};
    constexpr std::int32_t kW = 26;
    constexpr std::int32_t kH = 25;
    constexpr std::int32_t kTopW = 22;
    constexpr std::int32_t kTopH = 17;
    constexpr std::int32_t kNavigationH = 19;
    constexpr std::int32_t kArrowW = 25;
    constexpr std::int32_t kArrowH = 17;

    // The small keys of the top row stand 3 apart where 2 is not given; the navigation keys
    // follow 6 after Delete.
    std::int32_t y = 0;
    Row(rects, y, kTopH, 3)
        .keys(kTopW, {27, 112})
        .nextGap(2)
        .keys(kTopW, {113, 114})
        .nextGap(2)
        .keys(kTopW, {115, 116})
        .nextGap(2)
        .keys(kTopW, {117, 118, 119})
        .nextGap(2)
        .keys(kTopW, {120, 121, 122, 123, 144, 19, 45, 46});
    Row(rects, y, kNavigationH).at(rects.right(46) + 6).keys(kW, {36, 35, 33, 34});

    y += kNavigationH + 2;
    notebook::lifebook::digitRow(rects, y).keys(kW, {8}).nextGap(6).keys(kW, {153, 111, 106, 109});

    y += kH + 2;
    notebook::lifebook::upperLetterRow(rects, y)
        .nextGap(9)
        .keys(33, 52, {13})
        .nextGap(6)
        .keys(kW, {103, 104, 105})
        .keys(kW, 52, {107});

    y += kH + 2;
    notebook::lifebook::homeRow(rects, y).nextGap(41).keys(kW, {100, 101, 102});

    y += kH + 2;
    notebook::lifebook::lowerLetterRow(rects, y)
        .keys(47, {161})
        .nextGap(6)
        .keys(kW, {97, 98, 99})
        .keys(kW, 52, {152});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(33, {162})
        .keys(kW, {175, 91, 164})
        .keys(34, {29})
        .keys(66, {32})
        .keys(34, {28})
        .keys(kW, {242, 93, 163})
        .nextGap(30)
        .keys(kArrowW, kArrowH, {38})
        .nextGap(28)
        .keys(kW, {96, 154, 110});

    // ← is set 28 left of ↑, so ↓ stands one unit left of ↑.
    y += kArrowH + 2;
    Row(rects, y, kArrowH).at(rects.x(38) - 28).keys(kArrowW, {37, 40, 39});
}

void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    notebook::writeFnAndCapsLockNotes(Comment_Enable, Comment_sx, Comment_sy, Comment_out,
                                      Comment_size, Comment_color,
                                      "Fn キーの判定は、Fn ＋ F9 (Volume+ キー) ");
}

// Pause, the kana key and both codes of the half-width/full-width key come from the hook on
// the Japanese PC/AT and notebook types.
void Set_Hook_Enable(LongTable& Hook_Enable) {
    Hook_Enable.at(19) = 1;
    Hook_Enable.at(242) = 1;
    Hook_Enable.at(243) = 1;
    Hook_Enable.at(244) = 1;
}

}  // namespace quorlane::KeysettingFUJITSU2

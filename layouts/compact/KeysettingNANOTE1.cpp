// The Japanese keyboard of the NANOTE UMPC-01 (type 201), with the two buttons of its pointing
// device (codes 1 and 2) below the two space bars.
//
// Three keys are tested through other codes: the Fn key through Tab (9), which Fn + Q gives, so
// the key drawn as "Fn" is code 9 and Q is captioned "Tab Q"; Caps 英数 through Caps Lock (20),
// which it gives with Shift; and the right space bar, which gives Space like the left one, is
// the pseudo key 153, lit with 32.
#include "layouts/compact/KeysettingNANOTE1.h"

#include "layouts/JisLegends.h"
#include "layouts/KeyRows.h"

namespace quorlane::KeysettingNANOTE1 {

namespace {

constexpr std::int32_t kGap = 3;
constexpr std::int32_t kNarrowGap = 1;
constexpr std::int32_t kWideGap = 5;  // between the groups of the two upper rows
constexpr std::int32_t kSmallKey = 25;
constexpr std::int32_t kKey = 28;
constexpr std::int32_t kNarrowKey = 19;
constexpr std::int32_t kSpaceBar = 50;
constexpr std::int32_t kHeight = 25;
constexpr std::int32_t kLowHeight = 17;  // the two upper rows, Up and the bottom row

}  // namespace

void Set_KeyLabel(TextTable& KeyLabel) {
    KeyLabel.at(9) = "Fn";
    KeyLabel.at(20) = "Caps 英数";
    KeyLabel.at(46) = "Delete";
    KeyLabel.at(81) = "Tab Q";
    KeyLabel.at(91) = "Win";
    KeyLabel.at(160) = "Shift";
    KeyLabel.at(162) = "Ctrl";
    KeyLabel.at(164) = "Alt";
    jis::writeDigitLegends(KeyLabel, " 0");
    jis::writePunctuationLegends(KeyLabel, "～ へ");
    KeyLabel.at(153) = "";  // the right space bar carries no caption
}

void Set_Enable_Key(LongTable& Enable_Key) {
    // clang-format off
    writeEnable(Enable_Key, {
        {1, 2}, {8, 9}, {13, 13}, {20, 20}, {27, 27}, {32, 32}, {37, 40}, {46, 46}, {48, 57},
        {65, 91}, {112, 119}, {153, 153}, {160, 160}, {162, 162}, {164, 164}, {186, 192},
        {219, 222}, {226, 226}});
    // clang-format on
}

void Set_Offset(std::int32_t& offset_x, std::int32_t& offset_y) {
    offset_x = 8;
    offset_y = 8;
}

// Keys lie within x 0..338 and y 0..169.
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    const layout::Rects r{start_x, start_y, width_x, width_y};
    layout::Row(r, 0, kLowHeight, kGap)
        .keys(kSmallKey, {27, 112, 113, 114, 115})
        .nextGap(kWideGap)
        .keys(kSmallKey, {116, 117, 118, 119, 220})
        .nextGap(kWideGap)
        .keys(kSmallKey, {46});
    layout::Row(r, 20, kLowHeight, kGap)
        .keys(kSmallKey, {49, 50, 51, 52, 53})
        .nextGap(kWideGap)
        .keys(kSmallKey, {54, 55, 56, 57, 48})
        .nextGap(kWideGap)
        .keys(kSmallKey, {189, 222});
    layout::Row(r, 40, kHeight, kGap).keys(kKey, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 8});
    layout::Row(r, 68, kHeight, kGap)
        .keys(18, {20})
        .nextGap(kNarrowGap)
        .keys(kKey, {65, 83, 68, 70, 71, 72, 74, 75, 76})
        .keys(40, {13});
    layout::Row(r, 96, kHeight, kGap)
        .keys(kKey, {160, 90, 88, 67, 86, 66, 78, 77})
        .keys(kNarrowKey, {187})
        .nextGap(kNarrowGap)
        .keys(kNarrowKey, {186})
        .nextGap(kNarrowGap)
        .keys(kNarrowKey, {221})
        .keys(kKey, {219});

    // The bottom key row; Up sits in its lower part between the slash key and 192.
    layout::Row bottom(r, 124, kHeight, kGap);
    bottom.keys(18, {162}).nextGap(kNarrowGap).keys(kKey, {9, 91, 164});
    bottom.keys(kSpaceBar, {32}).nextGap(2).keys(kSpaceBar, {153});
    const std::int32_t rightSpaceX = start_x.at(153);
    bottom.keys(kNarrowKey, {188}).nextGap(kNarrowGap).keys(kNarrowKey, {190});
    bottom.nextGap(kNarrowGap).keys(kNarrowKey, {191});
    const std::int32_t upX = bottom.rightEdge() + kGap;
    bottom.at(upX + kKey + kGap).keys(kKey, {192});
    layout::Row(r, 132, kLowHeight, kGap).at(upX).keys(kKey, {38});

    // The pointing-device buttons under the space bars (the left one ends 3 before the right
    // space bar, the right one starts 1 after its left edge), then 226 under 188 and the arrows.
    const std::int32_t button = 39;
    layout::Row(r, 152, kLowHeight, kGap)
        .at(rightSpaceX - kGap - button)
        .keys(button, {1})
        .at(rightSpaceX + 1)
        .keys(button, {2})
        .at(start_x.at(188))
        .keys(kKey, {226, 37, 40, 39});
}

// Row 0: how Fn and Caps 英数 are tested; row 1: the two space bars cannot be told apart;
// row 2 off (its place and size are never used); rows 3..5 off.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    layout::writeCommentRows(
        Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size, Comment_color,
        {{1, 1, 175, 9, layout::kBlack,
          "Fn キーの判定は、Fn ＋ Ｑ（Tabキー） ／　Caps英数の判定は、Shift ＋ Caps英数 "},
         {1, 1, 189, 9, layout::kBlack, "スペースキーの左右は、判別できません。"},
         {0, 1, 199, 8, layout::kBlack, ""}});
}

}  // namespace quorlane::KeysettingNANOTE1

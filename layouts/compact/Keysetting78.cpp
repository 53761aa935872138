// The compact US 78-key keyboard (type 78), and the margins of the PC/AT, compact and PC-98
// layouts.
//
// No numeric pad and no navigation block; the arrow keys are half height at the right end of
// the bottom row. The Fn key sends no code: Fn + F9 gives Volume Up (175), which is drawn in
// the Fn key's place with its default caption "Fn".
#include "layouts/compact/Keysetting78.h"

#include "layouts/KeyRows.h"

namespace quorlane::Keysetting78 {

namespace {

constexpr std::int32_t kGap = 2;
constexpr std::int32_t kKey = 25;
constexpr std::int32_t kFunctionKey = 26;
constexpr std::int32_t kArrowHeight = 12;  // two arrow rows and a gap of 1 fill one row
constexpr std::int32_t kBottomRowY = 135;

}  // namespace

void Set_Enable_Key(LongTable& Enable_Key) {
    // clang-format off
    Write_Enable(Enable_Key, {
        {8, 9}, {13, 13}, {19, 20}, {27, 27}, {32, 32}, {37, 40}, {46, 46}, {48, 57}, {65, 91},
        {112, 121}, {144, 144}, {160, 165}, {175, 175}, {186, 192}, {219, 222}});
    // clang-format on
}

void Set_Offset(std::int32_t& offset_x, std::int32_t& offset_y) {
    offset_x = 20;
    offset_y = 20;
}

// Rows at y 0 (20 high) and 27, 54, 81, 108, 135 (25 high); every row ends at x 390.
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    const layout::Rects r{start_x, start_y, width_x, width_y};
    layout::Row(r, 0, 20, kGap)
        .Keys(kFunctionKey, {27, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 144, 19, 46});
    layout::Row(r, 27, kKey, kGap)
        .Keys(kKey, {192, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 187})
        .Keys(39, {8});
    layout::Row(r, 54, kKey, kGap)
        .Keys(39, {9})
        .Keys(kKey, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 219, 221, 220});
    layout::Row(r, 81, kKey, kGap)
        .Keys(46, {20})
        .Keys(kKey, {65, 83, 68, 70, 71, 72, 74, 75, 76, 186, 222})
        .Keys(45, {13});
    layout::Row(r, 108, kKey, kGap)
        .Keys(59, {160})
        .Keys(kKey, {90, 88, 67, 86, 66, 78, 77, 188, 190, 191})
        .Keys(59, {161});
    layout::Row bottom(r, kBottomRowY, kKey, kGap);
    bottom.Keys(kKey, {162, 175, 91}).Keys(33, {164}).Keys(129, {32}).Keys(33, {165});
    bottom.Keys(kKey, {163});

    // The arrows: an inverted T 4 after the right Ctrl key, Up in the upper half of the row.
    const std::int32_t left = bottom.Right_Edge() + 4;
    const std::int32_t middle = left + kKey + kGap;
    const std::int32_t upper = kBottomRowY;
    const std::int32_t lower = upper + kArrowHeight + 1;
    Set_Key(start_x, start_y, width_x, width_y, 37, left, lower, kKey, kArrowHeight);
    Set_Key(start_x, start_y, width_x, width_y, 38, middle, upper, kKey, kArrowHeight);
    Set_Key(start_x, start_y, width_x, width_y, 40, middle, lower, kKey, kArrowHeight);
    Set_Key(start_x, start_y, width_x, width_y, 39, middle + kKey + kGap, lower, kKey,
            kArrowHeight);
}

// Row 0: how the Fn key is tested (Fn + F9, the Volume+ key); rows 1..5 off.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    layout::Write_Comment_Rows(
        Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size, Comment_color,
        {{1, 1, 170, 9, layout::kBlack, "Fn キーの判定は、Fn ＋ F9  (Volume+ キー) "}});
}

}  // namespace quorlane::Keysetting78

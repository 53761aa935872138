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
    writeEnable(Enable_Key, {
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
        .keys(kFunctionKey, {27, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 144, 19, 46});
    layout::Row(r, 27, kKey, kGap)
        .keys(kKey, {192, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 187})
        .keys(39, {8});
    layout::Row(r, 54, kKey, kGap)
        .keys(39, {9})
        .keys(kKey, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 219, 221, 220});
    layout::Row(r, 81, kKey, kGap)
        .keys(46, {20})
        .keys(kKey, {65, 83, 68, 70, 71, 72, 74, 75, 76, 186, 222})
        .keys(45, {13});
    layout::Row(r, 108, kKey, kGap)
        .keys(59, {160})
        .keys(kKey, {90, 88, 67, 86, 66, 78, 77, 188, 190, 191})
        .keys(59, {161});
    layout::Row bottom(r, kBottomRowY, kKey, kGap);
    bottom.keys(kKey, {162, 175, 91}).keys(33, {164}).keys(129, {32}).keys(33, {165});
    bottom.keys(kKey, {163});

    // The arrows: an inverted T 4 after the right Ctrl key, Up in the upper half of the row.
    const std::int32_t left = bottom.rightEdge() + 4;
    const std::int32_t middle = left + kKey + kGap;
    const std::int32_t upper = kBottomRowY;
    const std::int32_t lower = upper + kArrowHeight + 1;
    setKey(start_x, start_y, width_x, width_y, 37, left, lower, kKey, kArrowHeight);
    setKey(start_x, start_y, width_x, width_y, 38, middle, upper, kKey, kArrowHeight);
    setKey(start_x, start_y, width_x, width_y, 40, middle, lower, kKey, kArrowHeight);
    setKey(start_x, start_y, width_x, width_y, 39, middle + kKey + kGap, lower, kKey, kArrowHeight);
}

// Row 0: how the Fn key is tested (Fn + F9, the Volume+ key); rows 1..5 off.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    layout::writeCommentRows(
        Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size, Comment_color,
        {{1, 1, 170, 9, layout::kBlack, "Fn キーの判定は、Fn ＋ F9  (Volume+ キー) "}});
}

}  // namespace quorlane::Keysetting78

// The Lenovo IdeaPad Slim 150 Japanese keyboard (type 32). Its margins serve both LIFEBOOK
// types (140, 141) as well.
#include "layouts/notebook/KeysettingLenovo1.h"

#include <array>

#include "layouts/notebook/NotebookLayout.h"

namespace quorlane::KeysettingLenovo1 {

using notebook::Row;

namespace {

// Tenths of a unit to the nearest whole unit; none of the sizes below is a half.
constexpr std::int32_t roundTenths(std::int32_t tenths) {
    return (tenths + 5) / 10;
}

}  // namespace

// The key legends. The Fn key is drawn on Home (36), which Fn + ← sends; ← says so.
void Set_KeyLabel(TextTable& KeyLabel) {
    KeyLabel.at(9) = "|← →|";
    KeyLabel.at(20) = "CapsLk 英数";
    KeyLabel.at(44) = "PrtSc";
    KeyLabel.at(36) = "Fn";
    KeyLabel.at(243) = "半角 全角";
    KeyLabel.at(37) = "← Home";
    notebook::writeDigitCaptions(KeyLabel);
    KeyLabel.at(46) = "Delde";
    notebook::writePunctuationCaptions(KeyLabel);
}

// 84 keys, no pseudo key; no Pause.
void Set_Enable_Key(LongTable& Enable_Key) {
    // clang-format off
    writeEnable(Enable_Key, {
        {8, 9}, {13, 13}, {20, 20}, {27, 29}, {32, 32}, {36, 40}, {44, 44}, {46, 46}, {48, 57},
        {65, 90}, {91, 91}, {112, 123}, {160, 165}, {186, 192}, {219, 222}, {226, 226},
        {242, 243}});
    // clang-format on
}

// Main keys 28 x 23 with gaps of 2 unless given; the top row 17 high with keys 23 wide.
// Row 2 starts at y 19; each later row's y is the row above's y plus 23 plus 2.
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    const notebook::Rects rects{start_x, start_y, width_x, width_y};
    constexpr std::int32_t kW = 28;
    constexpr std::int32_t kH = 23;
    constexpr std::int32_t kTopW = 23;
    constexpr std::int32_t kTopH = 17;
    constexpr std::int32_t kSixTenths = 17;    // 0.6 of 28 (16.8), rounded
    constexpr std::int32_t kEightTenths = 22;  // 0.8 of 28 (22.4), rounded
    constexpr std::int32_t kHalfHeight = 11;   // 28 / 2 less 3: ↑ and ↓ share one column
    static_assert(roundTenths(6 * kW) == kSixTenths && roundTenths(8 * kW) == kEightTenths);
    static_assert(kHalfHeight == kW / 2 - 3);

    Row(rects, 0, kTopH)
        .keys(kW, {27})
        .keys(kTopW, {112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 44, 46});

    // The gaps of 3 before 1 and before Back Space.
    std::int32_t y = 19;
    Row(rects, y, kH)
        .keys(kSixTenths, {243})
        .nextGap(3)
        .keys(kW, {49, 50, 51, 52, 53, 54, 55, 56, 57, 48})
        .keys(kSixTenths, {189, 222, 220})
        .nextGap(3)
        .keys(kW, {8});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(kW, {9})
        .keys(kW, notebook::kUpperLetterKeys)
        .keys(kEightTenths, {192, 219})
        .nextGap(8)
        .keys(22, 48, {13});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(34, {20})
        .keys(kW, notebook::kHomeLetterKeys)
        .keys(kW, {187})
        .keys(kEightTenths, {186, 221});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(46, {160})
        .keys(kW, notebook::kLowerLetterKeys)
        .keys(kW, {188})
        .keys(kEightTenths, {190, 191, 226})
        .keys(46, {161});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(34, {162})
        .keys(kEightTenths, {36, 91, 164})
        .keys(kW, {29})
        .keys(88, {32})
        .keys(kW, {28, 242})
        .keys(kEightTenths, {165, 163, 37})
        .keys(kEightTenths, kHalfHeight, {38})
        .keys(kEightTenths, {39});

    // ↓ under ↑ in the same column, 1 unit below it.
    Row(rects, y + 17 + 2 - 7, kHalfHeight).at(rects.x(38)).keys(kEightTenths, {40});
}

void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    // Drawn from the top down: row 3, row 2, row 0, row 1.
    const std::array<notebook::Note, 4> notes{{
        {171, "Fn キーの判定は、Fn ＋ ← (Home キー) "},
        {184, "CapsLockは、Shiftキーを押しながら押す。"},
        {158, "F1 ～ F12 キーは、Fn キーを押しながら押す。 "},
        {145, "Windowsキー押下時は、スタートメニューが開きます。もう一度押して閉じてください。"},
    }};
    notebook::writeNotes(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                         Comment_color, notes, 9);
}

void Set_Offset(std::int32_t& offset_x, std::int32_t& offset_y) {
    offset_x = 10;
    offset_y = 15;
}

}  // namespace quorlane::KeysettingLenovo1

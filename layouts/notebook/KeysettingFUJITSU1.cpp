// The FUJITSU LIFEBOOK A5xx Japanese keyboard without numeric pad (type 140).
#include "layouts/notebook/KeysettingFUJITSU1.h"

#include "layouts/notebook/NotebookLayout.h"

namespace quorlane::KeysettingFUJITSU1 {

using notebook::Row;

// The legends of the JIS keys and the short names of three keys of the top row. Pause keeps
// its default caption here.
void Set_KeyLabel(TextTable& KeyLabel) {
    notebook::writeDigitCaptions(KeyLabel);
    KeyLabel.at(45) = "Insrt";
    KeyLabel.at(46) = "Delde";
    KeyLabel.at(144) = "NmLk";
    notebook::writePunctuationCaptions(KeyLabel);
}

// 87 keys, no pseudo key. The Fn key is drawn on Volume Up (175), which Fn + F9 sends.
void Set_Enable_Key(LongTable& Enable_Key) {
    // clang-format off
    writeEnable(Enable_Key, {
        {8, 9}, {13, 13}, {19, 20}, {27, 29}, {32, 32}, {37, 40}, {45, 46}, {48, 57}, {65, 90},
        {91, 91}, {93, 93}, {112, 123}, {144, 144}, {160, 165}, {175, 175}, {186, 192},
        {219, 222}, {226, 226}, {242, 243}});
    // clang-format on
}

// Main keys 26 x 25, the top row 23 x 17 and the arrows 26 x 17, with gaps of 2 unless
// given. Row 2 starts at y 19; each later row's y is the row above's y plus its height
// plus 2.
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    const notebook::Rects rects{start_x, start_y, width_x, width_y};
    constexpr std::int32_t kW = 26;
    constexpr std::int32_t kH = 25;
    constexpr std::int32_t kTopW = 23;
    constexpr std::int32_t kTopH = 17;
    constexpr std::int32_t kArrowW = 26;
    constexpr std::int32_t kArrowH = 17;

    Row(rects, 0, kTopH)
        .keys(kTopW, {27})
        .nextGap(6)
        .keys(kTopW, {112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123})
        .nextGap(6)
        .keys(kTopW, {144, 19, 45, 46});

    std::int32_t y = 19;
    notebook::lifebook::digitRow(rects, y).keys(39, {8});

    y += kH + 2;
    notebook::lifebook::upperLetterRow(rects, y).nextGap(9).keys(46, 52, {13});

    y += kH + 2;
    notebook::lifebook::homeRow(rects, y);

    y += kH + 2;
    notebook::lifebook::lowerLetterRow(rects, y).keys(60, {161});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(34, {162})
        .keys(18, {175})
        .keys(kW, {91, 164})
        .keys(34, {29})
        .keys(73, {32})
        .keys(34, {28})
        .keys(kW, {242})
        .keys(19, {165, 93, 163})
        .nextGap(29)
        .keys(kArrowW, kArrowH, {38});

    // ← is set 27 left of ↑ (one less than the pitch), so ↓ stands one unit right of ↑ and →
    // ends one unit past the right edge of the rows above.
    y += kArrowH + 2;
    Row(rects, y, kArrowH).at(rects.x(38) - 27).keys(kArrowW, {37, 40, 39});
}

}  // namespace quorlane::KeysettingFUJITSU1

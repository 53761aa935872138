// The IBM ThinkPad X60/61 Japanese keyboard (type 30). Its margins serve the ThinkPad X2xx
// (type 31) as well.
#include "layouts/notebook/KeysettingIBM1.h"

#include "layouts/notebook/NotebookLayout.h"

namespace quorlane::KeysettingIBM1 {

using notebook::Row;

// 93 keys, no pseudo key: those of the X2xx without right Alt. The Fn key is drawn on the
// next-track code (176), which Fn + → sends.
void Set_Enable_Key(LongTable& Enable_Key) {
    notebook::writeThinkPadEnableKeys(Enable_Key, notebook::RightAlt::Absent);
}

// Main keys 25 x 25 (some 17 wide), the two top rows and the arrow block 22 x 17, with gaps
// of 2 unless given. Row 2 starts at y 19; each later row's y is the row above's y plus its
// height plus 2.
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    const notebook::Rects rects{start_x, start_y, width_x, width_y};
    constexpr std::int32_t kW = 25;
    constexpr std::int32_t kH = 25;
    constexpr std::int32_t kNarrow = 17;
    constexpr std::int32_t kSmallW = 22;
    constexpr std::int32_t kSmallH = 17;

    // Print Screen, Scroll Lock and Pause over F10 to F12; Insert, Home and Page Up over DEL,
    // End and Page Down.
    std::int32_t y = notebook::writeThinkPadTopRows(rects, kSmallW, kSmallH, 200, 5);
    Row(rects, y, kH)
        .keys(15, {243})
        .keys(kW, notebook::kDigitKeys)
        .keys(kNarrow, {189, 222, 220})
        .keys(kW, {8});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(kW, {9})
        .keys(kW, notebook::kUpperLetterKeys)
        .keys(kNarrow, {192, 219})
        .nextGap(11)
        .keys(kW, 52, {13});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(34, {20})
        .keys(kW, notebook::kHomeLetterKeys)
        .keys(kW, {187})
        .keys(kNarrow, {186, 221});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(45, {160})
        .keys(kW, notebook::kLowerLetterKeys)
        .keys(kW, {188, 190, 191, 226, 161});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(kW, {176})
        .keys(27, {162})
        .keys(18, {91})
        .keys(kW, {164})
        .keys(30, {29})
        .keys(56, {32})
        .keys(30, {28})
        .keys(kW, {242})
        .keys(18, {93})
        .keys(kW, {163})
        .keys(kSmallW, kSmallH, {166, 38, 167});

    // The lower half of the arrow block, ← under the browser back key.
    y += kSmallH + 2;
    Row(rects, y, kSmallH).at(rects.x(166)).keys(kSmallW, {37, 40, 39});
}

void Set_Offset(std::int32_t& offset_x, std::int32_t& offset_y) {
    offset_x = 10;
    offset_y = 10;
}

}  // namespace quorlane::KeysettingIBM1

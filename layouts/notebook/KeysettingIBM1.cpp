// The IBM ThinkPad X60/61 Japanese keyboard (type 30). Its margins serve the ThinkPad X2xx
// (type 31) as well.
#include "layouts/notebook/KeysettingIBM1.h"

#include "layouts/notebook/NotebookLayout.h"

namespace quorlane::KeysettingIBM1 {

using notebook::Row;

// 93 keys, no pseudo key: those of the X2xx without right Alt. The Fn key is drawn on the
// next-track code (176), which Fn + → sends.
void Set_Enable_Key(LongTable& Enable_Key) {
    notebook::Write_ThinkPad_Enable_Keys(Enable_Key, notebook::RightAlt::Absent);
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
    std::int32_t y = notebook::Write_ThinkPad_Top_Rows(rects, kSmallW, kSmallH, 200, 5);
    Row(rects, y)
        .At(0, 243, 15, kH)
        .Keys(notebook::kDigitKeys, kW, kH)
        .Keys({189, 222, 220}, kNarrow, kH)
        .Keys({8}, kW, kH);

    y += kH + 2;
    Row(rects, y)
        .At(0, 9, kW, kH)
        .Keys(notebook::kUpperLetterKeys, kW, kH)
        .Keys({192, 219}, kNarrow, kH)
        .After(11, 13, kW, 52);

    y += kH + 2;
    Row(rects, y)
        .At(0, 20, 34, kH)
        .Keys(notebook::kHomeLetterKeys, kW, kH)
        .Keys({187}, kW, kH)
        .Keys({186, 221}, kNarrow, kH);

    y += kH + 2;
    Row(rects, y)
        .At(0, 160, 45, kH)
        .Keys(notebook::kLowerLetterKeys, kW, kH)
        .Keys({188, 190, 191, 226, 161}, kW, kH);

    y += kH + 2;
    Row(rects, y)
        .At(0, 176, kW, kH)
        .Keys({162}, 27, kH)
        .Keys({91}, 18, kH)
        .Keys({164}, kW, kH)
        .Keys({29}, 30, kH)
        .Keys({32}, 56, kH)
        .Keys({28}, 30, kH)
        .Keys({242}, kW, kH)
        .Keys({93}, 18, kH)
        .Keys({163}, kW, kH)
        .Keys({166, 38, 167}, kSmallW, kSmallH);

    // The lower half of the arrow block, ← under the browser back key.
    y += kSmallH + 2;
    Row(rects, y).At(rects.X(166), 37, kSmallW, kSmallH).Keys({40, 39}, kSmallW, kSmallH);
}

void Set_Offset(std::int32_t& offset_x, std::int32_t& offset_y) {
    offset_x = 10;
    offset_y = 10;
}

}  // namespace quorlane::KeysettingIBM1

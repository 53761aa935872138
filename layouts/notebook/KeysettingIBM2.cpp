// The IBM ThinkPad X2xx Japanese keyboard (type 31). Its captions and comment rows serve the
// ThinkPad X60/61 (type 30) as well.
#include "layouts/notebook/KeysettingIBM2.h"

#include "layouts/notebook/NotebookLayout.h"

namespace quorlane::KeysettingIBM2 {

using notebook::Row;

// The legends of the JIS keys and the short names of the small keys of the two top rows.
void Set_KeyLabel(TextTable& KeyLabel) {
    notebook::writeDigitCaptions(KeyLabel);
    notebook::writeEditingCaptions(KeyLabel);
    KeyLabel.at(44) = "PtSc";
    KeyLabel.at(145) = "ScLk";
    notebook::writePunctuationCaptions(KeyLabel);
}

// 94 keys, no pseudo key. The Fn key is drawn on the next-track code (176), which Fn + →
// sends; the browser back and forward keys (166, 167) stand beside ↑.
void Set_Enable_Key(LongTable& Enable_Key) {
    notebook::writeThinkPadEnableKeys(Enable_Key, notebook::RightAlt::Present);
}

// Main keys 25 x 25, the two top rows 23 x 17 in groups 12 apart and the arrow block 24 x 17,
// with gaps of 2 unless given. Row 2 starts at y 19; each later row's y is the row above's y
// plus its height plus 2.
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y) {
    const notebook::Rects rects{start_x, start_y, width_x, width_y};
    constexpr std::int32_t kW = 25;
    constexpr std::int32_t kH = 25;
    constexpr std::int32_t kTopW = 23;
    constexpr std::int32_t kTopH = 17;
    constexpr std::int32_t kArrowW = 24;
    constexpr std::int32_t kArrowH = 17;

    // Print Screen, Scroll Lock and Pause over F10 to F12; Insert, Home and Page Up over DEL,
    // End and Page Down.
    std::int32_t y = notebook::writeThinkPadTopRows(rects, kTopW, kTopH, 222, 12);
    Row(rects, y, kH).keys(kW, {243}).keys(kW, notebook::kDigitKeys).keys(kW, {189, 222, 220, 8});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(37, {9})
        .keys(kW, notebook::kUpperLetterKeys)
        .keys(kW, {192, 219})
        .nextGap(9)
        .keys(33, 52, {13});

    y += kH + 2;
    Row(rects, y, kH).keys(44, {20}).keys(kW, notebook::kHomeLetterKeys).keys(kW, {187, 186, 221});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(54, {160})
        .keys(kW, notebook::kLowerLetterKeys)
        .keys(kW, {188, 190, 191, 226})
        .keys(50, {161});

    y += kH + 2;
    Row(rects, y, kH)
        .keys(kW, {176})
        .keys(27, {162})
        .keys(kW, {91, 164, 29})
        .keys(66, {32})
        .keys(kW, {28, 242})
        .keys(18, {165, 93})
        .keys(kW, {163})
        .keys(kArrowW, kArrowH, {166, 38, 167});

    // The lower half of the arrow block, ← under the browser back key.
    y += kArrowH + 2;
    Row(rects, y, kArrowH).at(rects.x(166)).keys(kArrowW, {37, 40, 39});
}

void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t /*Comment_Max*/) {
    notebook::writeFnAndCapsLockNotes(Comment_Enable, Comment_sx, Comment_sy, Comment_out,
                                      Comment_size, Comment_color,
                                      "Fn キーの判定は、Fn ＋ →（矢印、右） ");
}

}  // namespace quorlane::KeysettingIBM2

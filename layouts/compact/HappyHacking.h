// What the Happy Hacking layout modules share: the US key set and upper rows of the Happy
// Hacking 60 and Lite2 US keyboards, the Lite2 bottom row start and arrow block, their
// captions and notes.
//
// Internal to layouts/compact: the key database reaches these only through the Keysetting
// modules.
#pragma once

#include <cstdint>

#include "layouts/KeyRows.h"
#include "model/KeyTables.h"

namespace quorlane::hh {

// Keys are 26 wide and 25 high, 2 apart; the rows stand at y 0, 27, 54, 81 and 108.
inline constexpr std::int32_t kKey = 26;
inline constexpr std::int32_t kHeight = 25;
inline constexpr std::int32_t kGap = 2;
inline constexpr std::int32_t kRowPitch = kHeight + kGap;
inline constexpr std::int32_t kBottomRowY = 4 * kRowPitch;

// The two US keyboards: the Lite2 adds the arrow keys and a second Fn key (pseudo key 153).
enum class UsModel { HH60, Lite2 };

// Writes all 256 entries of Enable_Key in ascending code order, each 0 or 1.
void writeUsEnableKeys(LongTable& Enable_Key, UsModel model);

// The captions that both US keyboards override: the ◇ keys (91, 92), "Delete" (46), the Fn
// key on F1 (112), "Control" (162) and the grave key (192).
void writeUsCaptions(TextTable& KeyLabel);

// The four upper rows of both US keyboards (y 0 to 81, each from x 0 to 418); F1 (112) is
// the Fn key at the end of the Shift row.
void writeUsUpperRows(const layout::Rects& rects);

// The Lite2 bottom row up to the left Alt key: the left Fn key (pseudo key 153) from x 29.
// The caller continues the row.
layout::Row lite2BottomRow(const layout::Rects& rects);

// The Lite2 arrow block, 15 high: Up at upX in the bottom row, then Left 28 to its left, Down
// and Right in the row below.
void writeLite2Arrows(const layout::Rects& rects, std::int32_t upX);

inline constexpr const char* kFnCaption = "Fn";

// Comment notes. The Fn key is tested by Fn + 1, which gives F1.
inline constexpr const char* kFnNote = "Fn キーの判定は、Fn ＋ 1  (F1キー) ";
// ... and the Lite2's two Fn keys cannot be told apart.
inline constexpr const char* kFnNoteLite2 =
    "Fn キーの判定は、Fn ＋ 1  (F1キー) 。左右の識別はできません。";
// The ◇ keys open the Start menu; pressing once more closes it.
inline constexpr const char* kDiamondNote =
    "◇ キーを押すとスタートメニューが開きます。もう一度押して閉じてください。";

// The comment rows of both US keyboards: row 0 tells how the Fn key is tested (`fnNote`),
// row 1 that the ◇ keys open the Start menu, both in black at 9 points; rows 2..5 off.
void writeUsNotes(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                  CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                  CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                  const char* fnNote);

}  // namespace quorlane::hh

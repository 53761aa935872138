// What the notebook layout modules share: the key runs of the letter rows, the JIS legends that
// all four notebook caption setters write, the comment rows, the ThinkPad enable tables and the
// key rows that both LIFEBOOK keyboards have. Rows are written with the layouts' one key-row
// writer (layouts/KeyRows.h).
//
// Internal to layouts/notebook: the key database reaches these only through the Keysetting
// modules.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "layouts/KeyRows.h"
#include "model/KeyTables.h"

namespace quorlane::notebook {

// The key runs that every notebook keyboard has in its main rows, left to right.
inline constexpr std::array<int, 10> kDigitKeys{49, 50, 51, 52, 53, 54, 55, 56, 57, 48};
inline constexpr std::array<int, 10> kUpperLetterKeys{81, 87, 69, 82, 84, 89, 85, 73, 79, 80};
inline constexpr std::array<int, 9> kHomeLetterKeys{65, 83, 68, 70, 71, 72, 74, 75, 76};
inline constexpr std::array<int, 7> kLowerLetterKeys{90, 88, 67, 86, 66, 78, 77};

using layout::Rects;
using layout::Row;

// The legends of the digit keys 48..57 (" 0", "! 1", "'' 2" ... ") 9"), in that order.
void writeDigitCaptions(TextTable& KeyLabel);
// The legends of the punctuation keys 186, 187, 189, 192, 220 and 222, in that order.
void writePunctuationCaptions(TextTable& KeyLabel);
// The short captions of Pause and the editing keys on the LIFEBOOK with pad and the ThinkPads:
// 19 "Pawe", 33 "PgUp", 34 "PgDn", 45 "Insrt", 46 "Ddde", in that order.
void writeEditingCaptions(TextTable& KeyLabel);

// Fields of an enabled comment row that differ between the notebook types.
struct Note {
    std::int32_t sy;
    const char* text;
};

// Comment rows 0 to 5 in turn: the first rows hold the notes at x 1 in black at the given
// size; the remaining rows are off, with x, y, size and colour 1 and an empty text.
void writeNotes(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                std::span<const Note> notes, std::int32_t size);

// The two notes of the LIFEBOOK and ThinkPad keyboards: row 0 tells how the Fn key is
// tested, row 1 is the Caps Lock hint of the JIS keyboards; both at 8 points.
void writeFnAndCapsLockNotes(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                             CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                             CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                             const char* fnNote);

// The ThinkPad keyboards: all 256 entries in ascending code order; the X2xx has right Alt,
// the X60/61 has not.
enum class RightAlt { Present, Absent };
void writeThinkPadEnableKeys(LongTable& Enable_Key, RightAlt rightAlt);

// The two top rows of both ThinkPad keyboards, every key w x h. Row 0: Esc at x 0, then
// Print Screen, Scroll Lock and Pause from `lead` after Esc, and Insert, Home and Page Up from
// `group` after Pause. Row 1 at y 19: F1 to F12 in groups of four, each group `group` after the
// one before, then DEL, End and Page Down `group` after F12. Returns the y of the next row
// (19 + h + 2).
std::int32_t writeThinkPadTopRows(const Rects& rects, std::int32_t w, std::int32_t h,
                                  std::int32_t lead, std::int32_t group);

// The main rows that both LIFEBOOK keyboards share, left to right at the given y; keys 26 x 25
// with gaps of 2. Each returns the row so that the caller ends it with the keys of its own
// keyboard.
namespace lifebook {
// 半角, 1 to 0, -, ' and ＼.
Row digitRow(const Rects& rects, std::int32_t y);
// Tab (40 wide), Q to P, ｀ and [.
Row upperLetterRow(const Rects& rects, std::int32_t y);
// Caps Lock (47 wide), A to L, =, ; and ].
Row homeRow(const Rects& rects, std::int32_t y);
// Shift L (61 wide), Z to M, ",", ".", "/" and \.
Row lowerLetterRow(const Rects& rects, std::int32_t y);
}  // namespace lifebook

}  // namespace quorlane::notebook

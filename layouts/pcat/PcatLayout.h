// What the PC/AT layout modules share: the key rows of the four PC/AT keyboards, their enable
// tables and the Caps Lock hint of the Japanese keyboards.
//
// Internal to layouts/pcat: the key database reaches these only through the Keysetting modules.
#pragma once

#include <cstdint>

#include "model/KeyTables.h"

namespace quorlane::pcat {

// The four PC/AT keyboards. The 104 and 109 keyboards add the two Windows keys and the
// Applications key to the 101 and 106 keyboards; the JIS keyboards add their five Japanese keys.
enum class Model { US101, US104, JIS106, JIS109 };

// Whether a table includes the numeric pad block (the 17 codes 96-107, 109-111, 144 and the
// pad Enter 152) or leaves it out, as the tenkeyless forms do.
enum class NumericPad { Included, LeftOut };

// The Caps Lock hint of the JIS keyboards ends in a blank on the 106-key types only.
enum class HintEnd { FinalBlank, NoFinalBlank };

// Writes all 256 entries of Enable_Key in ascending code order, each 0 or 1.
void writeEnableKeys(LongTable& Enable_Key, Model model, NumericPad pad);

// Writes the rectangle of every key of the model row by row from the top, left to right
// within a row, each key's start_x, start_y, width_x, width_y in that order. The entries of
// other codes (and of the pad block when it is left out) are not touched.
void writeKeyPositions(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                       LongTable& width_y, Model model, NumericPad pad);

// Comment row 0 holds the Caps Lock hint in black; rows 1..5 are off with an empty text.
// Writes rows 0 to 5 in turn, every entry of the six tables.
void writeCapsLockHint(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                       CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                       CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                       HintEnd end);

}  // namespace quorlane::pcat

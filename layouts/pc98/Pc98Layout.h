// What the two PC-98 layout modules share: the key rows, the enable table and the captions of
// the PC-9801/9821 keyboard, with or without its five vf keys.
//
// Internal to layouts/pc98: the key database reaches these only through the Keysetting modules.
#pragma once

#include "model/KeyTables.h"

namespace quorlane::pc98 {

// Whether a table includes the vf keys vf・1 to vf・5 (codes 122 to 126) at the right end of the
// function row, or leaves them out.
enum class VfKeys { Included, LeftOut };

// Writes all 256 entries of Enable_Key in ascending code order, each 0 or 1. The pseudo keys
// 152 (the pad's return key) and 155 (the second SHIFT) are among the enabled codes.
void writeEnableKeys(LongTable& Enable_Key, VfKeys vf);

// Writes the captions of the PC-98 key tops over the default ones; the captions of the vf keys
// only when they are included.
void writeCaptions(TextTable& KeyLabel, VfKeys vf);

// Writes the rectangle of every key row by row from the top, left to right within a row, each
// key's start_x, start_y, width_x, width_y in that order. Other codes are not touched.
void writeKeyPositions(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                       LongTable& width_y, VfKeys vf);

}  // namespace quorlane::pc98

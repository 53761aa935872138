#pragma once

#include "model/KeyTables.h"

namespace quorlane::KeysettingLenovo1 {

// Type 32, the IdeaPad Slim 150.
void Set_KeyLabel(TextTable& KeyLabel);
void Set_Enable_Key(LongTable& Enable_Key);
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y);
// Comment_Max is not read.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t Comment_Max);
// The margins of the IdeaPad and both LIFEBOOK types (32, 140, 141).
void Set_Offset(std::int32_t& offset_x, std::int32_t& offset_y);

}  // namespace quorlane::KeysettingLenovo1

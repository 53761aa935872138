#pragma once

#include "model/KeyTables.h"

namespace quorlane::KeysettingFUJITSU2 {

// Type 141, the LIFEBOOK A5xx with numeric pad.
void Set_KeyLabel(TextTable& KeyLabel);
void Set_Enable_Key(LongTable& Enable_Key);
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y);
// The comment rows of both LIFEBOOK types, 140 and 141. Comment_Max is not read.
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t Comment_Max);
// The hook keys of the Japanese PC/AT and notebook types.
void Set_Hook_Enable(LongTable& Hook_Enable);

}  // namespace quorlane::KeysettingFUJITSU2

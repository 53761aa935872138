#pragma once

#include "model/KeyTables.h"

namespace quorlane::KeysettingHH60 {

void Set_KeyLabel(TextTable& KeyLabel);
void Set_Enable_Key(LongTable& Enable_Key);
void Set_Key_Position(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                      LongTable& width_y);
void Set_Comment(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::int32_t Comment_Max);

}  // namespace quorlane::KeysettingHH60

/*
 * Places the keys of a compact layout one after another from a moving column, and writes the
 * complete set of comment rows, padding a short list with switched-off ones.
 */
#include "layouts/compact/CompactRows.h"

#include <cstddef>

namespace quorlane::compact {

Row& Row::Keys(std::int32_t width, std::int32_t height, std::initializer_list<int> codes) {
    for (const int code : codes) {
        Set_Key(rects_.start_x, rects_.start_y, rects_.width_x, rects_.width_y, code, x_, y_, width,
                height);
        // The gap is added after the last key as well, so a further Keys() call continues the row
        // correctly and Right_Edge() has to take it off again.
        x_ += width + gap_;
    }
    return *this;
}

void Write_Comment_Rows(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                        CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                        CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                        std::initializer_list<CommentRow> rows) {
    constexpr CommentRow kOff{0, 1, 1, 1, 1, ""};
    for (std::size_t row = 0; row < kCommentRows; ++row) {
        // An initializer_list has no index operator, hence the pointer step, made only while row
        // is in range.
        const CommentRow& r = row < rows.size() ? *(rows.begin() + row) : kOff;
        Comment_Enable.at(row) = r.enable;
        Comment_sx.at(row) = r.sx;
        Comment_sy.at(row) = r.sy;
        Comment_size.at(row) = r.size;
        Comment_color.at(row) = r.color;
        Comment_out.at(row) = r.text;
    }
}

}  // namespace quorlane::compact

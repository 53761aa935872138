/*
 * Lays out one row of keys with a running cursor, and fills all comment rows from a list that may
 * be shorter, so that none keeps an earlier value.
 */
#include "layouts/KeyRows.h"

#include <cstddef>
#include <string>

namespace quorlane::layout {

Row& Row::keys(std::int32_t width, std::int32_t height, std::span<const int> codes) {
    for (const int code : codes) {
        setKey(m_rects.start_x, m_rects.start_y, m_rects.width_x, m_rects.width_y, code, m_x, m_y,
               width, height);
        // The cursor moves past the gap too: two keys of width 20 with gap 2 start at 0 and 22 and
        // leave m_x at 44, so rightEdge() gives 42.
        m_x += width + m_gap;
    }
    return *this;
}

void writeCommentRows(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                      CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                      CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                      std::span<const CommentRow> rows) {
    constexpr CommentRow kOff{0, 1, 1, 1, 1, ""};
    for (std::size_t row = 0; row < kCommentRows; ++row) {
        const CommentRow& r = row < rows.size() ? rows[row] : kOff;
        Comment_Enable.at(row) = r.enable;
        Comment_sx.at(row) = r.sx;
        Comment_sy.at(row) = r.sy;
        Comment_size.at(row) = r.size;
        Comment_color.at(row) = r.color;
        Comment_out.at(row) = std::string(r.text);
    }
}

}  // namespace quorlane::layout

// What every layout module writes the same way: rows of keys into the four geometry tables, and
// the six comment rows.
//
// Internal to layouts/: the key database reaches these only through the Keysetting modules.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "model/KeyTables.h"

namespace quorlane::layout {

// The four geometry tables that a Set_Key_Position fills.
struct Rects {
    LongTable& start_x;
    LongTable& start_y;
    LongTable& width_x;
    LongTable& width_y;

    // The x of a key already placed, and its right edge (x plus width).
    std::int32_t x(int code) const { return start_x.at(code); }
    std::int32_t right(int code) const { return start_x.at(code) + width_x.at(code); }
};

// Writes the keys of one row, left to right, each key's start_x, start_y, width_x, width_y in
// that order: always its width first, then (if it differs from the row's) its height, then the
// codes. Each key starts `gap` after the right edge of the key before it, the first one at x 0;
// at() moves to the column where the next key starts and nextGap() widens or narrows the next
// gap only. This is the one key-row writer of every layout family.
class Row {
  public:
    static constexpr std::int32_t kKeySize = 20;  // a standard key is 20 by 20
    static constexpr std::int32_t kKeyGap = 2;    // between neighbouring keys

    Row(const Rects& rects, std::int32_t y, std::int32_t height = kKeySize,
        std::int32_t gap = kKeyGap)
        : m_rects(rects), m_y(y), m_height(height), m_gap(gap) {}

    Row& at(std::int32_t x) {
        m_x = x;
        return *this;
    }

    // The next key starts `gap` after the right edge of the key before it.
    Row& nextGap(std::int32_t gap) {
        m_x += gap - m_gap;
        return *this;
    }

    Row& keys(std::int32_t width, std::initializer_list<int> codes) {
        return keys(width, m_height, codes);
    }
    Row& keys(std::int32_t width, std::span<const int> codes) {
        return keys(width, m_height, codes);
    }

    // Keys of another height than the row's (a key across two rows, a half-height arrow key),
    // from the row's top.
    Row& keys(std::int32_t width, std::int32_t height, std::initializer_list<int> codes) {
        return keys(width, height, std::span<const int>(codes.begin(), codes.size()));
    }
    Row& keys(std::int32_t width, std::int32_t height, std::span<const int> codes);

    // The right edge of the last key written.
    std::int32_t rightEdge() const { return m_x - m_gap; }

  private:
    Rects m_rects;
    std::int32_t m_y;
    std::int32_t m_height;
    std::int32_t m_gap;
    std::int32_t m_x = 0;
};

inline constexpr std::int32_t kBlack = 0;  // RGB(0, 0, 0)

// One comment row as the comment setters write it.
struct CommentRow {
    std::int32_t enable;
    std::int32_t sx;
    std::int32_t sy;
    std::int32_t size;
    std::int32_t color;
    std::string_view text;
};

// Writes rows 0 to 5 in turn, each row's Comment_Enable, Comment_sx, Comment_sy,
// Comment_size, Comment_color and then Comment_out: the given rows first, and every further
// row off, with 1 in x, y, size and colour and the empty text.
void writeCommentRows(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                      CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                      CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                      std::span<const CommentRow> rows);

inline void writeCommentRows(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                             CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                             CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                             std::initializer_list<CommentRow> rows) {
    writeCommentRows(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                     Comment_color, std::span<const CommentRow>(rows.begin(), rows.size()));
}

}  // namespace quorlane::layout

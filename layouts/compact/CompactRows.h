// What the compact layout modules share: a writer for rows of keys and one for comment rows.
//
// Internal to layouts/compact: the key database reaches these only through the Keysetting
// modules.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "model/KeyTables.h"

namespace quorlane::compact {

// The four geometry tables of the key database.
struct Rects {
    LongTable& start_x;
    LongTable& start_y;
    LongTable& width_x;
    LongTable& width_y;
};

// Writes the keys of one row, left to right, each key's start_x, start_y, width_x, width_y
// in that order. Each key starts `gap` after the right edge of the key before it; At() moves
// to the column where the next key starts and Gap() widens or narrows the next gap only.
class Row {
  public:
    Row(const Rects& rects, std::int32_t y, std::int32_t height, std::int32_t gap)
        : rects_(rects), y_(y), height_(height), gap_(gap) {}

    Row& At(std::int32_t x) {
        x_ = x;
        return *this;
    }

    // The next key starts `gap` after the right edge of the key before it.
    Row& Gap(std::int32_t gap) {
        x_ += gap - gap_;
        return *this;
    }

    Row& Keys(std::int32_t width, std::initializer_list<int> codes) {
        return Keys(width, height_, codes);
    }

    // Keys of another height than the row's (a key across two rows), from the row's top.
    Row& Keys(std::int32_t width, std::int32_t height, std::initializer_list<int> codes);

    // The right edge of the last key written.
    std::int32_t Right_Edge() const { return x_ - gap_; }

  private:
    Rects rects_;
    std::int32_t y_;
    std::int32_t height_;
    std::int32_t gap_;
    std::int32_t x_ = 0;
};

// One comment row as the comment setters write it.
struct CommentRow {
    std::int32_t enable;
    std::int32_t sx;
    std::int32_t sy;
    std::int32_t size;
    std::int32_t color;
    const char* text;
};

inline constexpr std::int32_t kBlack = 0;  // RGB(0, 0, 0)

// Writes rows 0 to 5 in turn, each row's Comment_Enable, Comment_sx, Comment_sy,
// Comment_size, Comment_color and then Comment_out: the given rows first, and every further
// row off, with 1 in x, y, size and colour and the empty text.
void Write_Comment_Rows(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                        CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                        CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                        std::initializer_list<CommentRow> rows);

}  // namespace quorlane::compact

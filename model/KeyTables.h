// The fixed tables of the key database and the signatures of the layout setters.
//
// Layout modules include only this header: they receive whole tables by reference and write
// constants into them. Texts are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace quorlane {

inline constexpr int kKeyCount = 256;   // virtual-key codes 0..255
inline constexpr int kCommentRows = 6;  // comment rows 0..5

using LongTable = std::array<std::int32_t, kKeyCount>;
using DblTable = std::array<double, kKeyCount>;
using TextTable = std::array<std::string, kKeyCount>;
using CommentLongTable = std::array<std::int32_t, kCommentRows>;
using CommentTextTable = std::array<std::string, kCommentRows>;

// The roles a layout module fills, in the order the key database calls them.
using SetKeyLabelFn = void (*)(TextTable& KeyLabel);
using SetEnableKeyFn = void (*)(LongTable& Enable_Key);
using SetOffsetFn = void (*)(std::int32_t& offset_x, std::int32_t& offset_y);
using SetKeyPositionFn = void (*)(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                                  LongTable& width_y);
using SetHookEnableFn = void (*)(LongTable& Hook_Enable);
using SetCommentFn = void (*)(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                              CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                              CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                              std::int32_t Comment_Max);

// The setters of one keyboard type. Set_Comment is null for types without comment rows.
struct LayoutSetters {
    SetKeyLabelFn Set_KeyLabel;
    SetEnableKeyFn Set_Enable_Key;
    SetOffsetFn Set_Offset;
    SetKeyPositionFn Set_Key_Position;
    SetHookEnableFn Set_Hook_Enable;
    SetCommentFn Set_Comment;
};

// Writes one key's rectangle in the order start_x, start_y, width_x, width_y.
inline void setKey(LongTable& start_x, LongTable& start_y, LongTable& width_x, LongTable& width_y,
                   int code, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    start_x.at(code) = x;
    start_y.at(code) = y;
    width_x.at(code) = w;
    width_y.at(code) = h;
}

// A run of codes first..last (inclusive) for an enable table.
struct CodeRange {
    int first;
    int last;
};

// Whether a code lies in one of the runs.
constexpr bool inRuns(int code, std::span<const CodeRange> runs) {
    for (const CodeRange& r : runs) {
        if (code >= r.first && code <= r.last) return true;
    }
    return false;
}

// Writes all 256 entries of an enable table in ascending order: 1 inside the runs, 0 elsewhere.
inline void writeEnable(LongTable& Enable_Key, std::initializer_list<CodeRange> runs) {
    for (int code = 0; code < kKeyCount; ++code) {
        Enable_Key.at(code) = inRuns(code, {runs.begin(), runs.size()}) ? 1 : 0;
    }
}

}  // namespace quorlane

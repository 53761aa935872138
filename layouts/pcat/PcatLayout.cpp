#include "layouts/pcat/PcatLayout.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "layouts/JisLegends.h"
#include "layouts/KeyRows.h"

namespace quorlane::pcat {

namespace {

// ---------------------------------------------------------------------------------------------
// Enable tables

// clang-format off
// The main and navigation keys that every PC/AT keyboard has.
constexpr std::array<CodeRange, 13> kCommonKeys{{
    {8, 9}, {13, 13}, {19, 20}, {27, 27}, {32, 40}, {44, 46}, {48, 57}, {65, 90}, {112, 123},
    {145, 145}, {160, 165}, {186, 192}, {219, 222}}};
// Left Windows, right Windows, Applications.
constexpr std::array<CodeRange, 1> kWindowsKeys{{{91, 93}}};
// Convert, NonConvert, backslash/ro, kana, half-width/full-width.
constexpr std::array<CodeRange, 3> kJapaneseKeys{{{28, 29}, {226, 226}, {242, 243}}};
// The numeric pad block, with the pseudo key 152 for its Enter.
constexpr std::array<CodeRange, 4> kPadKeys{{{96, 107}, {109, 111}, {144, 144}, {152, 152}}};
// clang-format on

bool hasWindowsKeys(Model model) {
    return model == Model::US104 || model == Model::JIS109;
}
bool isJapanese(Model model) {
    return model == Model::JIS106 || model == Model::JIS109;
}

// ---------------------------------------------------------------------------------------------
// Key rows

constexpr std::int32_t kKey = 20;     // a standard key is 20 by 20
constexpr std::int32_t kGap = 2;      // between neighbouring keys (pitch 22)
constexpr std::int32_t kDouble = 42;  // a key across two rows or two columns: 20 + 2 + 20
constexpr std::array<std::int32_t, 6> kRowY{0, 30, 52, 74, 96, 118};
constexpr std::int32_t kF1X = 44;           // the first function-key group
constexpr std::int32_t kNavigationX = 338;  // first column of the navigation block
constexpr std::int32_t kPadX = 414;         // first column of the pad block

constexpr std::int32_t kUsFunctionGroupPitch = 98;
constexpr std::int32_t kJisFunctionGroupPitch = 99;

using layout::Rects;
using layout::Row;

// The row with index `row` (0 to 5, from the top), from its left end.
Row rowAt(const Rects& r, std::size_t row) {
    return Row(r, kRowY.at(row));
}

// Ends row `row` with its part of the navigation block and, unless left out, of the pad
// block; both are the same on every PC/AT keyboard.
// clang-format off
void navigationAndPad(const Rects& r, std::size_t row, NumericPad pad) {
    Row keys = rowAt(r, row);
    switch (row) {
        case 0: keys.at(kNavigationX).keys(kKey, {44, 145, 19}); break;
        case 1: keys.at(kNavigationX).keys(kKey, {45, 36, 33}); break;
        case 2: keys.at(kNavigationX).keys(kKey, {46, 35, 34}); break;
        case 3: break;  // empty: Up stands alone in the row below
        case 4: keys.at(kNavigationX + kKey + kGap).keys(kKey, {38}); break;
        default: keys.at(kNavigationX).keys(kKey, {37, 40, 39}); break;
    }
    if (pad == NumericPad::LeftOut) return;
    switch (row) {
        case 0: break;
        case 1: keys.at(kPadX).keys(kKey, {144, 111, 106, 109}); break;
        case 2: keys.at(kPadX).keys(kKey, {103, 104, 105}).keys(kKey, kDouble, {107}); break;
        case 3: keys.at(kPadX).keys(kKey, {100, 101, 102}); break;
        case 4: keys.at(kPadX).keys(kKey, {97, 98, 99}).keys(kKey, kDouble, {152}); break;
        default: keys.at(kPadX).keys(kDouble, {96}).keys(kKey, {110}); break;
    }
}
// clang-format on

// The left parts of the rows that the US and JIS keyboards share. Each returns the row so that
// the caller continues it with the keys of its own keyboard.

void functionRow(const Rects& r, NumericPad pad, std::int32_t groupPitch) {
    Row row = rowAt(r, 0);
    row.at(0).keys(kKey, {27});
    row.at(kF1X).keys(kKey, {112, 113, 114, 115});
    row.at(kF1X + groupPitch).keys(kKey, {116, 117, 118, 119});
    row.at(kF1X + 2 * groupPitch).keys(kKey, {120, 121, 122, 123});
    navigationAndPad(r, 0, pad);
}

Row digitRow(const Rects& r, int firstCode) {
    Row row = rowAt(r, 1);
    row.keys(kKey, {firstCode, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189});
    return row;
}

Row upperLetterRow(const Rects& r) {
    Row row = rowAt(r, 2);
    row.keys(30, {9}).keys(kKey, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80});
    return row;
}

Row homeRow(const Rects& r) {
    Row row = rowAt(r, 3);
    row.keys(38, {20}).keys(kKey, {65, 83, 68, 70, 71, 72, 74, 75, 76});
    return row;
}

Row lowerLetterRow(const Rects& r) {
    Row row = rowAt(r, 4);
    row.keys(50, {160}).keys(kKey, {90, 88, 67, 86, 66, 78, 77, 188, 190, 191});
    return row;
}

void usRows(const Rects& r, Model model, NumericPad pad) {
    functionRow(r, pad, kUsFunctionGroupPitch);
    digitRow(r, 192).keys(kKey, {187}).keys(40, {8});
    navigationAndPad(r, 1, pad);
    upperLetterRow(r).keys(kKey, {219, 221}).keys(30, {220});
    navigationAndPad(r, 2, pad);
    homeRow(r).keys(kKey, {186, 222}).keys(44, {13});
    navigationAndPad(r, 3, pad);
    lowerLetterRow(r).keys(54, {161});
    navigationAndPad(r, 4, pad);

    Row bottom = rowAt(r, 5);
    bottom.keys(30, {162});
    if (hasWindowsKeys(model)) {
        // Windows and Applications keys close the gaps; Space starts 3 after left Alt.
        bottom.keys(27, {91, 164}).at(91).keys(116, {32}).keys(27, {165, 92, 93});
    } else {
        bottom.at(56).keys(32, {164}).keys(152, {32}).keys(30, {165}).at(296);
    }
    bottom.keys(30, {163});
    navigationAndPad(r, 5, pad);
}

void jisRows(const Rects& r, Model model, NumericPad pad) {
    functionRow(r, pad, kJisFunctionGroupPitch);
    digitRow(r, 243).keys(kKey, {222, 220, 8});
    navigationAndPad(r, 1, pad);
    // Enter spans this row and the next, 10 after the left bracket key.
    upperLetterRow(r).keys(kKey, {192, 219}).at(304).keys(25, kDouble, {13});
    navigationAndPad(r, 2, pad);
    homeRow(r).keys(kKey, {187, 186, 221});
    navigationAndPad(r, 3, pad);
    lowerLetterRow(r).keys(kKey, {226}).keys(35, {161});
    navigationAndPad(r, 4, pad);

    Row bottom = rowAt(r, 5);
    bottom.keys(32, {162});
    if (hasWindowsKeys(model)) {
        bottom.keys(27, {91, 164}).keys(30, {29}).keys(51, {32}).keys(30, {28}).keys(27, {242});
        bottom.keys(kKey, {165, 92, 93}).keys(25, {163});
    } else {
        bottom.at(60).keys(30, {164, 29}).keys(51, {32}).keys(30, {28, 242});
        bottom.at(242).keys(30, {165}).at(299).keys(30, {163});
    }
    navigationAndPad(r, 5, pad);
}

}  // namespace

void writeEnableKeys(LongTable& Enable_Key, Model model, NumericPad pad) {
    for (int code = 0; code < kKeyCount; ++code) {
        const bool on = inRuns(code, kCommonKeys) ||
                        (hasWindowsKeys(model) && inRuns(code, kWindowsKeys)) ||
                        (isJapanese(model) && inRuns(code, kJapaneseKeys)) ||
                        (pad == NumericPad::Included && inRuns(code, kPadKeys));
        Enable_Key.at(code) = on ? 1 : 0;
    }
}

void writeKeyPositions(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                       LongTable& width_y, Model model, NumericPad pad) {
    const Rects rects{start_x, start_y, width_x, width_y};
    if (isJapanese(model)) {
        jisRows(rects, model, pad);
    } else {
        usRows(rects, model, pad);
    }
}

void writeCapsLockHint(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                       CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                       CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                       HintEnd end) {
    const std::string text =
        std::string(jis::kCapsLockHint) + (end == HintEnd::FinalBlank ? " " : "");
    layout::writeCommentRows(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                             Comment_color, {{1, 1, 150, 9, layout::kBlack, text}});
}

}  // namespace quorlane::pcat

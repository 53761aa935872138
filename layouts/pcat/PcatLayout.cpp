#include "layouts/pcat/PcatLayout.h"

#include "layouts/JisLegends.h"
#include "layouts/KeyRows.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>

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

bool Has_Windows_Keys(Model model) {
    return model == Model::US104 || model == Model::JIS109;
}
bool Is_Japanese(Model model) {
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
Row Row_At(const Rects& r, std::size_t row) {
    return Row(r, kRowY.at(row));
}

// Ends row `row` with its part of the navigation block and, unless left out, of the pad
// block; both are the same on every PC/AT keyboard.
// clang-format off
void Navigation_And_Pad(const Rects& r, std::size_t row, NumericPad pad) {
    Row keys = Row_At(r, row);
    switch (row) {
        case 0: keys.At(kNavigationX).Keys(kKey, {44, 145, 19}); break;
        case 1: keys.At(kNavigationX).Keys(kKey, {45, 36, 33}); break;
        case 2: keys.At(kNavigationX).Keys(kKey, {46, 35, 34}); break;
        case 3: break;  // empty: Up stands alone in the row below
        case 4: keys.At(kNavigationX + kKey + kGap).Keys(kKey, {38}); break;
        default: keys.At(kNavigationX).Keys(kKey, {37, 40, 39}); break;
    }
    if (pad == NumericPad::Left_Out) return;
    switch (row) {
        case 0: break;
        case 1: keys.At(kPadX).Keys(kKey, {144, 111, 106, 109}); break;
        case 2: keys.At(kPadX).Keys(kKey, {103, 104, 105}).Keys(kKey, kDouble, {107}); break;
        case 3: keys.At(kPadX).Keys(kKey, {100, 101, 102}); break;
        case 4: keys.At(kPadX).Keys(kKey, {97, 98, 99}).Keys(kKey, kDouble, {152}); break;
        default: keys.At(kPadX).Keys(kDouble, {96}).Keys(kKey, {110}); break;
    }
}
// clang-format on

// The left parts of the rows that the US and JIS keyboards share. Each returns the row so that
// the caller continues it with the keys of its own keyboard.

void Function_Row(const Rects& r, NumericPad pad, std::int32_t group_pitch) {
    Row row = Row_At(r, 0);
    row.At(0).Keys(kKey, {27});
    row.At(kF1X).Keys(kKey, {112, 113, 114, 115});
    row.At(kF1X + group_pitch).Keys(kKey, {116, 117, 118, 119});
    row.At(kF1X + 2 * group_pitch).Keys(kKey, {120, 121, 122, 123});
    Navigation_And_Pad(r, 0, pad);
}

Row Digit_Row(const Rects& r, int first_code) {
    Row row = Row_At(r, 1);
    row.Keys(kKey, {first_code, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189});
    return row;
}

Row Upper_Letter_Row(const Rects& r) {
    Row row = Row_At(r, 2);
    row.Keys(30, {9}).Keys(kKey, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80});
    return row;
}

Row Home_Row(const Rects& r) {
    Row row = Row_At(r, 3);
    row.Keys(38, {20}).Keys(kKey, {65, 83, 68, 70, 71, 72, 74, 75, 76});
    return row;
}

Row Lower_Letter_Row(const Rects& r) {
    Row row = Row_At(r, 4);
    row.Keys(50, {160}).Keys(kKey, {90, 88, 67, 86, 66, 78, 77, 188, 190, 191});
    return row;
}

void US_Rows(const Rects& r, Model model, NumericPad pad) {
    Function_Row(r, pad, kUsFunctionGroupPitch);
    Digit_Row(r, 192).Keys(kKey, {187}).Keys(40, {8});
    Navigation_And_Pad(r, 1, pad);
    Upper_Letter_Row(r).Keys(kKey, {219, 221}).Keys(30, {220});
    Navigation_And_Pad(r, 2, pad);
    Home_Row(r).Keys(kKey, {186, 222}).Keys(44, {13});
    Navigation_And_Pad(r, 3, pad);
    Lower_Letter_Row(r).Keys(54, {161});
    Navigation_And_Pad(r, 4, pad);

    Row bottom = Row_At(r, 5);
    bottom.Keys(30, {162});
    if (Has_Windows_Keys(model)) {
        // Windows and Applications keys close the gaps; Space starts 3 after left Alt.
        bottom.Keys(27, {91, 164}).At(91).Keys(116, {32}).Keys(27, {165, 92, 93});
    } else {
        bottom.At(56).Keys(32, {164}).Keys(152, {32}).Keys(30, {165}).At(296);
    }
    bottom.Keys(30, {163});
    Navigation_And_Pad(r, 5, pad);
}

void JIS_Rows(const Rects& r, Model model, NumericPad pad) {
    Function_Row(r, pad, kJisFunctionGroupPitch);
    Digit_Row(r, 243).Keys(kKey, {222, 220, 8});
    Navigation_And_Pad(r, 1, pad);
    // Enter spans this row and the next, 10 after the left bracket key.
    Upper_Letter_Row(r).Keys(kKey, {192, 219}).At(304).Keys(25, kDouble, {13});
    Navigation_And_Pad(r, 2, pad);
    Home_Row(r).Keys(kKey, {187, 186, 221});
    Navigation_And_Pad(r, 3, pad);
    Lower_Letter_Row(r).Keys(kKey, {226}).Keys(35, {161});
    Navigation_And_Pad(r, 4, pad);

    Row bottom = Row_At(r, 5);
    bottom.Keys(32, {162});
    if (Has_Windows_Keys(model)) {
        bottom.Keys(27, {91, 164}).Keys(30, {29}).Keys(51, {32}).Keys(30, {28}).Keys(27, {242});
        bottom.Keys(kKey, {165, 92, 93}).Keys(25, {163});
    } else {
        bottom.At(60).Keys(30, {164, 29}).Keys(51, {32}).Keys(30, {28, 242});
        bottom.At(242).Keys(30, {165}).At(299).Keys(30, {163});
    }
    Navigation_And_Pad(r, 5, pad);
}

}  // namespace

void Write_Enable_Keys(LongTable& Enable_Key, Model model, NumericPad pad) {
    for (int code = 0; code < kKeyCount; ++code) {
        const bool on = In_Runs(code, kCommonKeys) ||
                        (Has_Windows_Keys(model) && In_Runs(code, kWindowsKeys)) ||
                        (Is_Japanese(model) && In_Runs(code, kJapaneseKeys)) ||
                        (pad == NumericPad::Included && In_Runs(code, kPadKeys));
        Enable_Key.at(code) = on ? 1 : 0;
    }
}

void Write_Key_Positions(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                         LongTable& width_y, Model model, NumericPad pad) {
    const Rects rects{start_x, start_y, width_x, width_y};
    if (Is_Japanese(model)) {
        JIS_Rows(rects, model, pad);
    } else {
        US_Rows(rects, model, pad);
    }
}

void Write_Caps_Lock_Hint(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                          CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                          CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                          HintEnd end) {
    const std::string text =
        std::string(jis::kCapsLockHint) + (end == HintEnd::Final_Blank ? " " : "");
    layout::Write_Comment_Rows(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                               Comment_color, {{1, 1, 150, 9, layout::kBlack, text}});
}

}  // namespace quorlane::pcat

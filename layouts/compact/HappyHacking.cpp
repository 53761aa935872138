#include "layouts/compact/HappyHacking.h"

#include <array>

namespace quorlane::hh {

namespace {

// clang-format off
// The 60 keys of the Happy Hacking 60: no Backspace, Caps Lock, arrows or F2 to F12.
constexpr std::array<CodeRange, 12> kUsKeys{{
    {9, 9}, {13, 13}, {27, 27}, {32, 32}, {46, 46}, {48, 57}, {65, 92}, {112, 112}, {160, 162},
    {164, 165}, {186, 192}, {219, 222}}};
// clang-format on
// What the Lite2 US adds: the arrows and its second Fn key.
constexpr std::array<CodeRange, 2> kLite2Keys{{{37, 40}, {153, 153}}};

constexpr std::int32_t kArrowHeight = 15;

}  // namespace

void Write_US_Enable_Keys(LongTable& Enable_Key, UsModel model) {
    for (int code = 0; code < kKeyCount; ++code) {
        const bool on =
            In_Runs(code, kUsKeys) || (model == UsModel::Lite2 && In_Runs(code, kLite2Keys));
        Enable_Key.at(code) = on ? 1 : 0;
    }
}

void Write_US_Captions(TextTable& KeyLabel) {
    KeyLabel.at(91) = "◇";
    KeyLabel.at(92) = "◇";
    KeyLabel.at(46) = "Delete";
    KeyLabel.at(112) = kFnCaption;
    KeyLabel.at(162) = "Control";
    KeyLabel.at(192) = "～ ｀";
}

void Write_US_Upper_Rows(const layout::Rects& rects) {
    layout::Row(rects, 0, kHeight, kGap)
        .Keys(kKey, {27, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 187, 220, 192});
    layout::Row(rects, kRowPitch, kHeight, kGap)
        .Keys(40, {9})
        .Keys(kKey, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 219, 221})
        .Keys(40, {46});
    layout::Row(rects, 2 * kRowPitch, kHeight, kGap)
        .Keys(46, {162})
        .Keys(kKey, {65, 83, 68, 70, 71, 72, 74, 75, 76, 186, 222})
        .Keys(62, {13});
    layout::Row(rects, 3 * kRowPitch, kHeight, kGap)
        .Keys(60, {160})
        .Keys(kKey, {90, 88, 67, 86, 66, 78, 77, 188, 190, 191})
        .Keys(48, {161})
        .Keys(kKey, {112});
}

layout::Row Lite2_Bottom_Row(const layout::Rects& rects) {
    layout::Row row(rects, kBottomRowY, kHeight, kGap);
    row.At(29).Keys(kKey, {153, 164});
    return row;
}

void Write_Lite2_Arrows(const layout::Rects& rects, std::int32_t up_x) {
    const std::int32_t lower = kBottomRowY + kHeight - 8;  // 125
    layout::Row(rects, kBottomRowY, kArrowHeight, kGap).At(up_x).Keys(kKey, {38});
    layout::Row(rects, lower, kArrowHeight, kGap).At(up_x - 28).Keys(kKey, {37, 40, 39});
}

void Write_US_Notes(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                    CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                    CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                    const char* fn_note) {
    layout::Write_Comment_Rows(
        Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size, Comment_color,
        {{1, 1, 168, 9, layout::kBlack, fn_note}, {1, 1, 180, 9, layout::kBlack, kDiamondNote}});
}

}  // namespace quorlane::hh

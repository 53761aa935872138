/*
 * Builds the parts that the US Happy Hacking models share: enabled keys, captions, key positions
 * and notes. The position helpers write different keys into the same geometry tables, so a layout
 * combines the ones it needs, and the Lite2 adds its bottom row and arrows to the common upper
 * rows.
 */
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

void writeUsEnableKeys(LongTable& Enable_Key, UsModel model) {
    // Visits each code and writes 0 as well as 1, so no key stays enabled from an earlier layout.
    // The Lite2 gets 65 keys, the 60 common ones plus five.
    for (int code = 0; code < kKeyCount; ++code) {
        const bool on =
            inRuns(code, kUsKeys) || (model == UsModel::Lite2 && inRuns(code, kLite2Keys));
        Enable_Key.at(code) = on ? 1 : 0;
    }
}

void writeUsCaptions(TextTable& KeyLabel) {
    KeyLabel.at(91) = "◇";
    KeyLabel.at(92) = "◇";
    KeyLabel.at(46) = "Delete";
    KeyLabel.at(112) = kFnCaption;
    KeyLabel.at(162) = "Control";
    KeyLabel.at(192) = "～ ｀";
}

void writeUsUpperRows(const layout::Rects& rects) {
    layout::Row(rects, 0, kHeight, kGap)
        .keys(kKey, {27, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 187, 220, 192});
    layout::Row(rects, kRowPitch, kHeight, kGap)
        .keys(40, {9})
        .keys(kKey, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 219, 221})
        .keys(40, {46});
    layout::Row(rects, 2 * kRowPitch, kHeight, kGap)
        .keys(46, {162})
        .keys(kKey, {65, 83, 68, 70, 71, 72, 74, 75, 76, 186, 222})
        .keys(62, {13});
    layout::Row(rects, 3 * kRowPitch, kHeight, kGap)
        .keys(60, {160})
        .keys(kKey, {90, 88, 67, 86, 66, 78, 77, 188, 190, 191})
        .keys(48, {161})
        .keys(kKey, {112});
}

// Returns the row by value with its cursor behind key 164, so the caller can go on adding keys.
// The copy still writes to the same tables, because Rects holds references.
layout::Row lite2BottomRow(const layout::Rects& rects) {
    layout::Row row(rects, kBottomRowY, kHeight, kGap);
    row.at(29).keys(kKey, {153, 164});
    return row;
}

void writeLite2Arrows(const layout::Rects& rects, std::int32_t upX) {
    const std::int32_t lower = kBottomRowY + kHeight - 8;  // 125
    layout::Row(rects, kBottomRowY, kArrowHeight, kGap).at(upX).keys(kKey, {38});
    // Left starts 28 before upX, so Down lies exactly under Up only while kKey + kGap is 28.
    layout::Row(rects, lower, kArrowHeight, kGap).at(upX - 28).keys(kKey, {37, 40, 39});
}

void writeUsNotes(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                  CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                  CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                  const char* fnNote) {
    // Fills rows 0 and 1; the rest are switched off. fnNote must not be null, since it becomes a
    // string_view.
    layout::writeCommentRows(
        Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size, Comment_color,
        {{1, 1, 168, 9, layout::kBlack, fnNote}, {1, 1, 180, 9, layout::kBlack, kDiamondNote}});
}

}  // namespace quorlane::hh

#include "layouts/notebook/NotebookLayout.h"

#include "layouts/JisLegends.h"

#include <algorithm>
#include <array>
#include <string>

namespace quorlane::notebook {

namespace {

// The keys of both ThinkPad keyboards (the X2xx adds right Alt, 165).
// clang-format off
constexpr CodeRange kThinkPadKeys[] = {
    {8, 9}, {13, 13}, {19, 20}, {27, 29}, {32, 40}, {44, 46}, {48, 57}, {65, 90}, {91, 91},
    {93, 93}, {112, 123}, {145, 145}, {160, 164}, {166, 167}, {176, 176}, {186, 192},
    {219, 222}, {226, 226}, {242, 243}};
// clang-format on

constexpr int kRightAlt = 165;

// The LIFEBOOK main keys.
constexpr std::int32_t kLifebookKey = 26;
constexpr std::int32_t kLifebookHeight = 25;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Captions

// A blank separates the upper and the lower legend; "&&" draws one ampersand.
void Write_Digit_Captions(TextTable& KeyLabel) {
    jis::Write_Digit_Legends(KeyLabel, " 0");
}

void Write_Punctuation_Captions(TextTable& KeyLabel) {
    jis::Write_Punctuation_Legends(KeyLabel, "～ へ");
}

void Write_Editing_Captions(TextTable& KeyLabel) {
    KeyLabel.at(19) = "Pawe";
    KeyLabel.at(33) = "PgUp";
    KeyLabel.at(34) = "PgDn";
    KeyLabel.at(45) = "Insrt";
    KeyLabel.at(46) = "Ddde";
}

// ---------------------------------------------------------------------------------------------
// Comment rows

void Write_Notes(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                 CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                 CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                 std::span<const Note> notes, std::int32_t size) {
    std::array<layout::CommentRow, kCommentRows> rows{};
    const std::size_t count = std::min(notes.size(), rows.size());
    for (std::size_t row = 0; row < count; ++row) {
        rows.at(row) = {1, 1, notes[row].sy, size, layout::kBlack, notes[row].text};
    }
    layout::Write_Comment_Rows(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                               Comment_color, std::span(rows.data(), count));
}

void Write_Fn_And_Caps_Lock_Notes(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                                  CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                                  CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                                  const char* fn_note) {
    const std::array<Note, 2> notes{{{175, fn_note}, {187, jis::kCapsLockHint}}};
    Write_Notes(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size, Comment_color,
                notes, 8);
}

// ---------------------------------------------------------------------------------------------
// ThinkPad enable tables

void Write_ThinkPad_Enable_Keys(LongTable& Enable_Key, RightAlt right_alt) {
    for (int code = 0; code < kKeyCount; ++code) {
        const bool on =
            In_Runs(code, kThinkPadKeys) || (code == kRightAlt && right_alt == RightAlt::Present);
        Enable_Key.at(code) = on ? 1 : 0;
    }
}

std::int32_t Write_ThinkPad_Top_Rows(const Rects& rects, std::int32_t w, std::int32_t h,
                                     std::int32_t lead, std::int32_t group) {
    Row(rects, 0, h)
        .Keys(w, {27})
        .Gap(lead)
        .Keys(w, {44, 145, 19})
        .Gap(group)
        .Keys(w, {45, 36, 33});

    constexpr std::int32_t kFunctionRowY = 19;
    Row(rects, kFunctionRowY, h)
        .Keys(w, {112, 113, 114, 115})
        .Gap(group)
        .Keys(w, {116, 117, 118, 119})
        .Gap(group)
        .Keys(w, {120, 121, 122, 123})
        .Gap(group)
        .Keys(w, {46, 35, 34});
    return kFunctionRowY + h + 2;
}

// ---------------------------------------------------------------------------------------------
// LIFEBOOK rows

namespace lifebook {

Row Digit_Row(const Rects& rects, std::int32_t y) {
    Row row(rects, y, kLifebookHeight);
    row.Keys(kLifebookKey, {243})
        .Keys(kLifebookKey, kDigitKeys)
        .Keys(kLifebookKey, {189, 222, 220});
    return row;
}

Row Upper_Letter_Row(const Rects& rects, std::int32_t y) {
    Row row(rects, y, kLifebookHeight);
    row.Keys(40, {9}).Keys(kLifebookKey, kUpperLetterKeys).Keys(kLifebookKey, {192, 219});
    return row;
}

Row Home_Row(const Rects& rects, std::int32_t y) {
    Row row(rects, y, kLifebookHeight);
    row.Keys(47, {20}).Keys(kLifebookKey, kHomeLetterKeys).Keys(kLifebookKey, {187, 186, 221});
    return row;
}

Row Lower_Letter_Row(const Rects& rects, std::int32_t y) {
    Row row(rects, y, kLifebookHeight);
    row.Keys(61, {160})
        .Keys(kLifebookKey, kLowerLetterKeys)
        .Keys(kLifebookKey, {188, 190, 191, 226});
    return row;
}

}  // namespace lifebook

}  // namespace quorlane::notebook

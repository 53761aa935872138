/*
 * Fills the caption, comment, enable and position tables for the notebook keyboards. Nothing is
 * kept between calls; the caller's tables carry the whole result, and a later caption written to
 * the same code replaces the earlier one. Keys are placed through Row, which remembers where its
 * next key goes: the two top ThinkPad rows are completed here, while each LIFEBOOK row is handed
 * back for its caller to continue.
 */
#include "layouts/notebook/NotebookLayout.h"

#include <algorithm>
#include <array>
#include <string>

#include "layouts/JisLegends.h"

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
void writeDigitCaptions(TextTable& KeyLabel) {
    jis::writeDigitLegends(KeyLabel, " 0");
}

void writePunctuationCaptions(TextTable& KeyLabel) {
    jis::writePunctuationLegends(KeyLabel, "～ へ");
}

void writeEditingCaptions(TextTable& KeyLabel) {
    KeyLabel.at(19) = "Pawe";
    KeyLabel.at(33) = "PgUp";
    KeyLabel.at(34) = "PgDn";
    KeyLabel.at(45) = "Insrt";
    KeyLabel.at(46) = "Ddde";
}

// ---------------------------------------------------------------------------------------------
// Comment rows

void writeNotes(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                std::span<const Note> notes, std::int32_t size) {
    std::array<layout::CommentRow, kCommentRows> rows{};
    // Notes beyond the number of table rows are dropped without notice, which keeps both index
    // accesses below in range.
    const std::size_t count = std::min(notes.size(), rows.size());
    for (std::size_t row = 0; row < count; ++row) {
        rows.at(row) = {1, 1, notes[row].sy, size, layout::kBlack, notes[row].text};
    }
    // Only the filled part goes on: the rest of the local array is zeroed, whereas an off row has
    // to carry 1 in x, y, size and colour.
    layout::writeCommentRows(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size,
                             Comment_color, std::span(rows.data(), count));
}

void writeFnAndCapsLockNotes(CommentLongTable& Comment_Enable, CommentLongTable& Comment_sx,
                             CommentLongTable& Comment_sy, CommentTextTable& Comment_out,
                             CommentLongTable& Comment_size, CommentLongTable& Comment_color,
                             const char* fnNote) {
    const std::array<Note, 2> notes{{{175, fnNote}, {187, jis::kCapsLockHint}}};
    writeNotes(Comment_Enable, Comment_sx, Comment_sy, Comment_out, Comment_size, Comment_color,
               notes, 8);
}

// ---------------------------------------------------------------------------------------------
// ThinkPad enable tables

void writeThinkPadEnableKeys(LongTable& Enable_Key, RightAlt rightAlt) {
    for (int code = 0; code < kKeyCount; ++code) {
        // The shared runs stop at 164 and resume at 166, so this test alone decides 165: 94 keys
        // with it, 93 without.
        const bool on =
            inRuns(code, kThinkPadKeys) || (code == kRightAlt && rightAlt == RightAlt::Present);
        Enable_Key.at(code) = on ? 1 : 0;
    }
}

std::int32_t writeThinkPadTopRows(const Rects& rects, std::int32_t w, std::int32_t h,
                                  std::int32_t lead, std::int32_t group) {
    // lead has to bring Print Screen over F10. On the X2xx (w 23, group 12) F10 starts at 2 * (98
    // + 12) + 25 = 245, and Esc's 23 plus lead 222 is also 245.
    Row(rects, 0, h)
        .keys(w, {27})
        .nextGap(lead)
        .keys(w, {44, 145, 19})
        .nextGap(group)
        .keys(w, {45, 36, 33});

    // Fixed, not derived from h: a height of 17 leaves the usual gap of 2, while one above 19
    // would make the two rows overlap.
    constexpr std::int32_t kFunctionRowY = 19;
    Row(rects, kFunctionRowY, h)
        .keys(w, {112, 113, 114, 115})
        .nextGap(group)
        .keys(w, {116, 117, 118, 119})
        .nextGap(group)
        .keys(w, {120, 121, 122, 123})
        .nextGap(group)
        .keys(w, {46, 35, 34});
    return kFunctionRowY + h + 2;
}

// ---------------------------------------------------------------------------------------------
// LIFEBOOK rows

namespace lifebook {

// Fourteen keys at a pitch of 28, so the caller's next key lands at x 392 unless it sets another
// gap.
Row digitRow(const Rects& rects, std::int32_t y) {
    Row row(rects, y, kLifebookHeight);
    row.keys(kLifebookKey, {243})
        .keys(kLifebookKey, kDigitKeys)
        .keys(kLifebookKey, {189, 222, 220});
    return row;
}

// Q starts at 42, and the caller continues at 378.
Row upperLetterRow(const Rects& rects, std::int32_t y) {
    Row row(rects, y, kLifebookHeight);
    row.keys(40, {9}).keys(kLifebookKey, kUpperLetterKeys).keys(kLifebookKey, {192, 219});
    return row;
}

// The wider Caps Lock puts A at 49, 7 right of Q; the caller continues at 385.
Row homeRow(const Rects& rects, std::int32_t y) {
    Row row(rects, y, kLifebookHeight);
    row.keys(47, {20}).keys(kLifebookKey, kHomeLetterKeys).keys(kLifebookKey, {187, 186, 221});
    return row;
}

// Z starts at 63, 14 right of A; the caller continues at 371.
Row lowerLetterRow(const Rects& rects, std::int32_t y) {
    Row row(rects, y, kLifebookHeight);
    row.keys(61, {160})
        .keys(kLifebookKey, kLowerLetterKeys)
        .keys(kLifebookKey, {188, 190, 191, 226});
    return row;
}

}  // namespace lifebook

}  // namespace quorlane::notebook

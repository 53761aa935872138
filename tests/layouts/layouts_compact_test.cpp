// The compact layouts (types 78, 260, 261, 262, 201) as the key database fills them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutQueries.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/VirtualKeys.h"

namespace quorlane {
namespace {

using namespace test;

// The expected content of one comment row. The codePoints field repeats the length of the text as
// a separate number, so a space or wide character lost or added in both the layout and the
// expected text still fails the row test. An edit of a text has to update this number too.
struct CommentRow {
    std::int32_t enable, sx, sy, size, color;
    std::string text;
    std::size_t codePoints;
};

// The row a compact layout leaves switched off: the position, size and color fields are 1 and the
// text is empty. This differs from the text "0" that the last sequence tests expect in the rows of
// type 101, so the two kinds of unused row are not interchangeable.
const CommentRow kOff{0, 1, 1, 1, 1, "", 0};

// The spacing is part of the expected value: two spaces stand before the bracket and one ends the
// text. That last space is code point 24, which makes the length 25.
const std::string kFnNote60 = "Fn キーの判定は、Fn ＋ 1  (F1キー) ";
// This is the text of kFnNote60 up to and including its last space at code point 24, then a second
// sentence from the ideographic full stop at 25 to the one at 37, so the length is 38.
const std::string kFnNoteLite2 = "Fn キーの判定は、Fn ＋ 1  (F1キー) 。左右の識別はできません。";
const std::string kDiamondNote =
    "◇ キーを押すとスタートメニューが開きます。もう一度押して閉じてください。";

// What the facts of the type do not say: its keys, where its rows end, its captions and
// comment rows, and the keys where a slip is likely.
struct CompactCase {
    // The type code is also the key for typeFacts(), which supplies what this struct leaves out:
    // the key count, pseudo keys, hook keys, margins and bounding box.
    std::int32_t type;
    // Pseudo keys belong in this set although Enable_count leaves them out. The size of the set is
    // therefore the enabled key count of the facts plus the number of their pseudo keys.
    std::set<int> enabled;
    // Keys are grouped by their own top edge, so half-height arrow keys form rows of their own. In
    // type 78 the up arrow starts at y 135 and ends at 338 + 25 = 363, while the right arrow
    // starts at y 148 and ends at 365 + 25 = 390. A tall key counts only where it starts: Enter of
    // type 262 covers y 27 to 79 but ends row 27 at 418, and row 54 ends at 382 with key 221.
    std::map<std::int32_t, std::int32_t> rowEnds;  // right edge of the keys starting at each y
    std::map<int, std::string> captions;  // every override; all other codes keep the default
    // The position in the array is the row number, not the order on screen: in type 262 row 1 is
    // at y 180 and row 2 at y 168. An entry left out would be filled with zeros, which does not
    // equal kOff, so unused rows have to be spelled out.
    std::array<CommentRow, kCommentRows> comments;
    // The rectangles are code, x, y, width, height. The list need not be complete, but a wrong
    // inner key that overlaps nothing and moves no row end is caught only if it is listed here.
    std::vector<Rect> keys;  // keys where a slip is likely
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CompactCase. It keeps the parameter in a failure message down to the type code instead of a
// dump of the object.
void PrintTo(const CompactCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

// The caption overrides that types 260 and 261 have in common. Each of the two adds its own
// through with(): code 13 for type 260 and code 153 for type 261.
const std::map<int, std::string> kUSCaptions = {{46, "Delete"}, {91, "◇"},        {92, "◇"},
                                                {112, "Fn"},    {162, "Control"}, {192, "～ ｀"}};

// Joins two caption maps. The base is taken by value, so the shared map stays unchanged for the
// next case.
std::map<int, std::string> with(std::map<int, std::string> base,
                                const std::map<int, std::string>& more) {
    // A map insert skips codes that are already present, so on a duplicate the caption of the base
    // wins. An entry in the second map can add a caption but cannot replace one.
    base.insert(more.begin(), more.end());
    return base;
}

const std::vector<CompactCase>& compactCases() {
    // Built once, on the first call, and then shared by the coverage test and the parameterized
    // suite. The notes and caption maps copied into it are namespace-scope objects, so they have
    // to be defined above this function in the same file to be initialized in time.
    static const std::vector<CompactCase> kCases = {
        {.type = 78,
         .enabled = codesInRuns({{8, 9},
                                 {13, 13},
                                 {19, 20},
                                 {27, 27},
                                 {32, 32},
                                 {37, 40},
                                 {46, 46},
                                 {48, 57},
                                 {65, 91},
                                 {112, 121},
                                 {144, 144},
                                 {160, 165},
                                 {175, 175},
                                 {186, 192},
                                 {219, 222}}),
         .rowEnds = {{0, 390}, {27, 390}, {54, 390}, {81, 390}, {108, 390}, {135, 363}, {148, 390}},
         .captions = {},
         .comments = {{{1, 1, 170, 9, 0, "Fn キーの判定は、Fn ＋ F9  (Volume+ キー) ", 32},
                       kOff,
                       kOff,
                       kOff,
                       kOff,
                       kOff}},
         .keys = {{27, 0, 0, 26, 20},      {144, 308, 0, 26, 20},   {19, 336, 0, 26, 20},
                  {46, 364, 0, 26, 20},    {192, 0, 27, 25, 25},    {8, 351, 27, 39, 25},
                  {9, 0, 54, 39, 25},      {220, 365, 54, 25, 25},  {20, 0, 81, 46, 25},
                  {13, 345, 81, 45, 25},   {160, 0, 108, 59, 25},   {161, 331, 108, 59, 25},
                  {175, 27, 135, 25, 25},  {164, 81, 135, 33, 25},  {32, 116, 135, 129, 25},
                  {165, 247, 135, 33, 25}, {163, 282, 135, 25, 25}, {37, 311, 148, 25, 12},
                  {38, 338, 135, 25, 12},  {40, 338, 148, 25, 12},  {39, 365, 148, 25, 12}}},
        {.type = 260,
         .enabled = codesInRuns({{9, 9},
                                 {13, 13},
                                 {27, 27},
                                 {32, 32},
                                 {46, 46},
                                 {48, 57},
                                 {65, 92},
                                 {112, 112},
                                 {160, 162},
                                 {164, 165},
                                 {186, 192},
                                 {219, 222}}),
         .rowEnds = {{0, 418}, {27, 418}, {54, 418}, {81, 418}, {108, 344}},
         .captions = with(kUSCaptions, {{13, "Return"}}),
         .comments = {{{1, 1, 168, 9, 0, kFnNote60, 25},
                       {1, 1, 180, 9, 0, kDiamondNote, 37},
                       kOff,
                       kOff,
                       kOff,
                       kOff}},
         .keys = {{192, 392, 0, 26, 25},
                  {9, 0, 27, 40, 25},
                  {46, 378, 27, 40, 25},
                  {162, 0, 54, 46, 25},
                  {13, 356, 54, 62, 25},
                  {160, 0, 81, 60, 25},
                  {161, 342, 81, 48, 25},
                  {112, 392, 81, 26, 25},
                  {164, 42, 108, 26, 25},
                  {91, 70, 108, 39, 25},
                  {32, 111, 108, 164, 25},
                  {92, 277, 108, 39, 25},
                  {165, 318, 108, 26, 25}}},
        {.type = 261,
         .enabled = codesInRuns({{9, 9},
                                 {13, 13},
                                 {27, 27},
                                 {32, 32},
                                 {37, 40},
                                 {46, 46},
                                 {48, 57},
                                 {65, 92},
                                 {112, 112},
                                 {153, 153},
                                 {160, 162},
                                 {164, 165},
                                 {186, 192},
                                 {219, 222}}),
         .rowEnds = {{0, 418}, {27, 418}, {54, 418}, {81, 418}, {108, 391}, {125, 419}},
         .captions = with(kUSCaptions, {{153, "Fn"}}),
         .comments = {{{1, 1, 168, 9, 0, kFnNoteLite2, 38},
                       {1, 1, 180, 9, 0, kDiamondNote, 37},
                       kOff,
                       kOff,
                       kOff,
                       kOff}},
         .keys = {{46, 378, 27, 40, 25},
                  {13, 356, 54, 62, 25},
                  {112, 392, 81, 26, 25},
                  {153, 29, 108, 26, 25},
                  {164, 57, 108, 26, 25},
                  {91, 85, 108, 26, 25},
                  {32, 113, 108, 164, 25},
                  {92, 279, 108, 26, 25},
                  {165, 307, 108, 26, 25},
                  {38, 365, 108, 26, 15},
                  {37, 337, 125, 26, 15},
                  {40, 365, 125, 26, 15},
                  {39, 393, 125, 26, 15}}},
        {.type = 262,
         .enabled = codesInRuns({{8, 9},
                                 {13, 13},
                                 {27, 29},
                                 {32, 32},
                                 {37, 40},
                                 {48, 57},
                                 {65, 90},
                                 {92, 92},
                                 {112, 112},
                                 {153, 153},
                                 {160, 162},
                                 {164, 165},
                                 {186, 192},
                                 {219, 222},
                                 {226, 226},
                                 {243, 243}}),
         .rowEnds = {{0, 418}, {27, 418}, {54, 382}, {81, 418}, {108, 390}, {125, 418}},
         .captions = {{92, "Kana"}, {29, "（＼）"},   {112, "Fn"},   {153, "Fn"},   {28, "〇"},
                      {8, "BS"},    {162, "Control"}, {243, "|||"},  {48, "～ 0"},  {49, "! 1"},
                      {50, "'' 2"}, {51, "# 3"},      {52, "$ 4"},   {53, "% 5"},   {54, "&& 6"},
                      {55, "' 7"},  {56, "( 8"},      {57, ") 9"},   {186, "* :"},  {187, "+ ;"},
                      {189, "= -"}, {192, "` @"},     {220, "| \\"}, {222, "－ へ"}},
         .comments =
             {{{1, 1, 156, 9, 0, kFnNoteLite2, 38},
               {1, 1, 180, 9, 0,
                "Kanaキー押下時は、スタートメニューが開きます。もう一度押して閉じてください。", 40},
               {1, 1, 168, 9, 0,
                "Kanaキーは、Fnキーを押しなら押下してください。Windowsキーとして認識します。", 44},
               kOff,
               kOff,
               kOff}},
         .keys = {{222, 336, 0, 26, 25},
                  {220, 364, 0, 26, 25},
                  {8, 392, 0, 26, 25},
                  {219, 350, 27, 26, 25},
                  {13, 384, 27, 34, 52},
                  {221, 356, 54, 26, 25},
                  {226, 342, 81, 26, 25},
                  {161, 370, 81, 48, 25},
                  {153, 29, 108, 26, 25},
                  {243, 85, 108, 26, 25},
                  {29, 113, 108, 31, 25},
                  {32, 146, 108, 64, 25},
                  {28, 212, 108, 31, 25},
                  {92, 245, 108, 26, 25},
                  {112, 301, 108, 26, 25},
                  {38, 364, 108, 26, 15},
                  {37, 336, 125, 26, 15},
                  {39, 392, 125, 26, 15}}},
        {.type = 201,
         .enabled = codesInRuns({{1, 2},
                                 {8, 9},
                                 {13, 13},
                                 {20, 20},
                                 {27, 27},
                                 {32, 32},
                                 {37, 40},
                                 {46, 46},
                                 {48, 57},
                                 {65, 91},
                                 {112, 119},
                                 {153, 153},
                                 {160, 160},
                                 {162, 162},
                                 {164, 164},
                                 {186, 192},
                                 {219, 222},
                                 {226, 226}}),
         .rowEnds = {{0, 309},
                     {20, 337},
                     {40, 338},
                     {68, 338},
                     {96, 338},
                     {124, 338},
                     {132, 307},
                     {152, 338}},
         .captions = {{9, "Fn"},    {20, "Caps 英数"}, {46, "Delete"}, {81, "Tab Q"},
                      {91, "Win"},  {160, "Shift"},    {162, "Ctrl"},  {164, "Alt"},
                      {48, " 0"},   {49, "! 1"},       {50, "'' 2"},   {51, "# 3"},
                      {52, "$ 4"},  {53, "% 5"},       {54, "&& 6"},   {55, "' 7"},
                      {56, "( 8"},  {57, ") 9"},       {186, "* :"},   {187, "+ ;"},
                      {189, "= -"}, {192, "` @"},      {220, "| \\"},  {222, "～ へ"},
                      {153, ""}},
         .comments =
             {{{1, 1, 175, 9, 0,
                "Fn キーの判定は、Fn ＋ Ｑ（Tabキー） ／　Caps英数の判定は、Shift ＋ Caps英数 ",
                52},
               {1, 1, 189, 9, 0, "スペースキーの左右は、判別できません。", 19},
               {0, 1, 199, 8, 0, "", 0},
               kOff,
               kOff,
               kOff}},
         .keys = {{27, 0, 0, 25, 17},      {115, 112, 0, 25, 17},   {116, 142, 0, 25, 17},
                  {220, 254, 0, 25, 17},   {46, 284, 0, 25, 17},    {53, 112, 20, 25, 17},
                  {54, 142, 20, 25, 17},   {189, 284, 20, 25, 17},  {222, 312, 20, 25, 17},
                  {8, 310, 40, 28, 25},    {20, 0, 68, 18, 25},     {65, 19, 68, 28, 25},
                  {13, 298, 68, 40, 25},   {187, 248, 96, 19, 25},  {186, 268, 96, 19, 25},
                  {221, 288, 96, 19, 25},  {219, 310, 96, 28, 25},  {162, 0, 124, 18, 25},
                  {9, 19, 124, 28, 25},    {32, 112, 124, 50, 25},  {153, 164, 124, 50, 25},
                  {188, 217, 124, 19, 25}, {191, 257, 124, 19, 25}, {38, 279, 132, 28, 17},
                  {192, 310, 124, 28, 25}, {1, 122, 152, 39, 17},   {2, 165, 152, 39, 17},
                  {226, 217, 152, 28, 17}, {37, 248, 152, 28, 17},  {39, 310, 152, 28, 17}}},
    };
    return kCases;
}

// Guards the table itself. Comparing sets in both directions fails for a compact type that has no
// case as well as for a case whose type belongs to another family. Without it, a new compact type
// in the facts would simply not be run.
TEST(CompactCases, OneForEachCompactTypeOfTheFacts) {
    std::set<std::int32_t> cases;
    for (const CompactCase& c : compactCases()) cases.insert(c.type);
    std::set<std::int32_t> facts;
    for (const TypeFacts& f : factsOf(Family::Compact)) facts.insert(f.code);
    EXPECT_EQ(cases, facts);
}

class CompactLayout : public ::testing::TestWithParam<CompactCase> {};

// Ties together three sources: the database, the case and the type facts. Enable_count covers the
// real keys only, while the enable flags also mark the pseudo keys, so the two are compared with
// different expectations.
TEST_P(CompactLayout, CountsEnabledAndPseudoKeys) {
    const CompactCase& c = GetParam();
    const TypeFacts& f = typeFacts(c.type);
    const ClassSettingDB db = load(c.type);
    EXPECT_EQ(db.Enable_count, f.enabledKeys);
    EXPECT_EQ(enabledCodes(db), c.enabled);
    // Checks the expected data against itself, without the database. The runs of type 260 hold 60
    // codes, for example, so its enabled key count and its number of pseudo keys have to add up to
    // 60.
    EXPECT_EQ(c.enabled.size(), static_cast<std::size_t>(f.enabledKeys) + f.pseudoKeys.size());
    std::set<int> pseudo;
    for (int code = 0; code < kKeyCount; ++code) {
        // The helper enabledCodes() accepts any nonzero flag. This loop is stricter and allows
        // only 0 and 1, which matters to code that tests the flag with == 1.
        const std::int32_t e = db.Enable_Key(code);
        EXPECT_TRUE(e == 0 || e == 1) << "code " << code;
        if (e == 1 && vk::isPseudoKey(code)) pseudo.insert(code);
    }
    EXPECT_EQ(pseudo, f.pseudoKeys);
    // The generic modifiers and the hook-only codes are never keys of these layouts.
    for (const int code : {16, 17, 18, 242, 244}) EXPECT_EQ(db.Enable_Key(code), 0) << code;
}

// A code counts as placed once any of its four geometry entries is nonzero, so key 27 at 0, 0 is
// still placed through its width. Set equality then catches both an enabled key without a
// rectangle and a rectangle set for a disabled code. Since one nonzero entry is enough for that,
// the sizes are checked separately.
TEST_P(CompactLayout, EveryEnabledKeyIsPlacedAndNothingElse) {
    const ClassSettingDB db = load(GetParam().type);
    EXPECT_EQ(placed(db), enabledCodes(db));
    EXPECT_EQ(unsized(db), std::set<int>{});
}

TEST_P(CompactLayout, KeysDoNotOverlapAndFillTheirRows) {
    const CompactCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    // The gap is the larger of the two axis distances, so keys need to be apart on one axis only.
    // In type 78 the arrows 38 and 40 share x 338 and give -25 across, but 148 - 147 = 1 down, so
    // their gap is 1. In type 262 the tall Enter overlaps key 221 vertically and is kept apart by
    // 384 - 382 = 2 across. A gap of 0 means touching and is accepted.
    for (const KeyPair& p : gaps(db)) {
        EXPECT_GE(p.gap, 0) << "codes " << p.a << " and " << p.b << " overlap";
    }
    // Absence of overlap alone would also accept keys that are shifted or too narrow. The outer
    // box fixes the four extremes and the row ends fix the last key of each row.
    EXPECT_EQ(boundingBox(db), typeFacts(c.type).box);
    EXPECT_EQ(rowEndsOf(db), c.rowEnds);
}

TEST_P(CompactLayout, KeysWhereASlipIsLikely) {
    const ClassSettingDB db = load(GetParam().type);
    for (const Rect& key : GetParam().keys) EXPECT_EQ(rectOf(db, key.code), key);
}

TEST_P(CompactLayout, HookKeysAndMargins) {
    const TypeFacts& f = typeFacts(GetParam().type);
    const ClassSettingDB db = load(f.code);
    EXPECT_EQ(hooked(db), f.hookKeys);
    EXPECT_EQ(db.offset_x, f.offsetX);
    EXPECT_EQ(db.offset_y, f.offsetY);
    // A check on the facts rather than on the database: the compact types have the same margin on
    // both axes.
    EXPECT_EQ(f.offsetX, f.offsetY);
}

// Walks all codes, not just the overridden ones, so a setter that changes a caption outside the
// expected map fails as well. The key codes have to match the defaults everywhere, since these
// layouts change captions only.
TEST_P(CompactLayout, CaptionOverridesAndDefaults) {
    const CompactCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    for (int code = 0; code < kKeyCount; ++code) {
        // Presence in the map decides, not the text. Code 153 of type 201 is listed with an empty
        // caption, so an empty label is required there and the default would fail.
        const auto it = c.captions.find(code);
        const std::string expected =
            it != c.captions.end() ? it->second : defaults().KeyLabel(code);
        EXPECT_EQ(db.KeyLabel(code), expected) << "code " << code;
        EXPECT_EQ(db.KeyCode(code), defaults().KeyCode(code)) << "code " << code;
    }
}

TEST_P(CompactLayout, CommentRowsFieldByField) {
    const CompactCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    for (int row = 0; row < kCommentRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const CommentRow& want = c.comments.at(static_cast<std::size_t>(row));
        EXPECT_EQ(db.Comment_Enable(row), want.enable);
        EXPECT_EQ(db.Comment_sx(row), want.sx);
        EXPECT_EQ(db.Comment_sy(row), want.sy);
        EXPECT_EQ(db.Comment_size(row), want.size);
        EXPECT_EQ(db.Comment_color(row), want.color);
        EXPECT_EQ(db.Comment_out(row), want.text);
        // The length is counted in code points because a byte count would depend on how many wide
        // characters the text holds: most of the Japanese characters take three bytes each in
        // UTF-8.
        EXPECT_EQ(codePoints(db.Comment_out(row)).size(), want.codePoints);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, CompactLayout, ::testing::ValuesIn(compactCases()),
                         [](const auto& type_case) {
                             // The suffix of each test name. GoogleTest requires these names to be
                             // unique and made of letters, digits and underscores, so typeName()
                             // has to return such a name for every compact type.
                             return typeName(typeFacts(type_case.param.type));
                         });

// The characters that look alike in another width: full-width forms, the ideographic space,
// the white diamond, the fullwidth tilde.
TEST(CompactTexts, CodePointsOfTheWideCharacters) {
    // One character of one text. With a row of 0 or more the code is ignored; with row -1 the
    // caption of the code is read. The index counts code points, not bytes: in the note of type 78
    // the full-width plus is code point 13 but starts at byte 27, after six ASCII and seven
    // three-byte characters.
    struct Case {
        std::int32_t type;
        int row;   // comment row, or -1 for a caption
        int code;  // the key of a caption
        std::size_t index;
        char32_t codePoint;
    };
    // The wide characters are given as escapes, so the expected value stays readable even where
    // two glyphs look the same in an editor. Plain spaces are listed too, to tell them from the
    // ideographic space U+3000 that type 201 has at index 25.
    const Case cases[] = {
        {78, 0, 0, 13, U'\uFF0B'},    {78, 0, 0, 17, U' '},         {78, 0, 0, 18, U' '},
        {78, 0, 0, 31, U' '},         {260, 0, 0, 13, U'\uFF0B'},   {260, 0, 0, 24, U' '},
        {260, 1, 0, 0, U'\u25C7'},    {260, 1, 0, 1, U' '},         {261, 0, 0, 25, U'\u3002'},
        {262, 0, 0, 13, U'\uFF0B'},   {201, 0, 0, 13, U'\uFF0B'},   {201, 0, 0, 15, U'\uFF31'},
        {201, 0, 0, 16, U'\uFF08'},   {201, 0, 0, 22, U'\uFF09'},   {201, 0, 0, 24, U'\uFF0F'},
        {201, 0, 0, 25, U'\u3000'},   {201, 0, 0, 43, U'\uFF0B'},   {201, 0, 0, 51, U' '},
        {260, -1, 91, 0, U'\u25C7'},  {260, -1, 192, 0, U'\uFF5E'}, {260, -1, 192, 2, U'\uFF40'},
        {201, -1, 222, 0, U'\uFF5E'}, {262, -1, 222, 0, U'\uFF0D'}, {262, -1, 29, 0, U'\uFF08'},
        {262, -1, 29, 1, U'\uFF3C'},  {262, -1, 28, 0, U'\u3007'},  {201, -1, 20, 4, U' '},
        {201, -1, 20, 6, U'\u6570'},
    };
    for (const Case& c : cases) {
        const ClassSettingDB db = load(c.type);
        const std::string text = c.row >= 0 ? db.Comment_out(c.row) : db.KeyLabel(c.code);
        const std::u32string points = codePoints(text);
        // Has to be an ASSERT: it leaves the test before the next statement could index past the
        // end of a text that is too short.
        ASSERT_LT(c.index, points.size()) << "type " << c.type << ": " << text;
        EXPECT_EQ(static_cast<std::uint32_t>(points[c.index]),
                  static_cast<std::uint32_t>(c.codePoint))
            << "type " << c.type << ", row " << c.row << ", code " << c.code << ", index "
            << c.index;
    }
}

// Switching types leaves nothing of the earlier ones: every table equals a fresh load of the
// last type (captions back to the defaults, comment rows cleared, margins rewritten).
TEST(CompactSequence, ParamClearLeavesNoLeftovers) {
    // Only the last type of each sequence is compared. The pairs 261 and 262 run in both
    // directions because these types share a note and part of the bottom row but differ in
    // captions, and the sequence 201, 106, 101 shows whether something survives two switches.
    const std::vector<std::vector<std::int32_t>> sequences = {
        {260, 101}, {201, 106, 101}, {101, 201}, {201, 78}, {262, 261}, {261, 262}, {78, 260}};
    for (const std::vector<std::int32_t>& sequence : sequences) {
        std::string trace;
        for (const std::int32_t type : sequence) trace += std::to_string(type) + " ";
        SCOPED_TRACE(trace);
        // One database lives through the whole sequence and gets Param_ALL_Clear() just once, as
        // in load(). Between types only Param_Clear() runs, so it alone has to remove what the
        // previous type wrote.
        ClassSettingDB db{keyboardTypes()};
        db.Param_ALL_Clear();
        for (const std::int32_t type : sequence) {
            db.Select_Keyboard = type;
            db.Param_Clear();
            // Puts inspection progress into the database after every switch, so that each later
            // switch starts from a used state rather than a clean one. This progress is not among
            // the values compared below, which are layout data.
            db.OK_Key(32, 1);  // something seen before the next switch
            db.KeyOnTimer(32, 150.0);
            db.OK_count = 3;
        }
        db.OK_Key_Clear();
        // The reference is a load of the same type into a new database. This shows that the
        // history makes no difference; whether the values themselves are right is left to the
        // parameterized tests.
        const ClassSettingDB fresh = load(sequence.back());
        for (int code = 0; code < kKeyCount; ++code) {
            EXPECT_EQ(db.KeyLabel(code), fresh.KeyLabel(code)) << code;
            EXPECT_EQ(db.Enable_Key(code), fresh.Enable_Key(code)) << code;
            EXPECT_EQ(db.Hook_Enable(code), fresh.Hook_Enable(code)) << code;
            EXPECT_EQ(rectOf(db, code), rectOf(fresh, code));
        }
        for (int row = 0; row < kCommentRows; ++row) {
            EXPECT_EQ(db.Comment_Enable(row), fresh.Comment_Enable(row)) << row;
            EXPECT_EQ(db.Comment_sx(row), fresh.Comment_sx(row)) << row;
            EXPECT_EQ(db.Comment_sy(row), fresh.Comment_sy(row)) << row;
            EXPECT_EQ(db.Comment_size(row), fresh.Comment_size(row)) << row;
            EXPECT_EQ(db.Comment_color(row), fresh.Comment_color(row)) << row;
            EXPECT_EQ(db.Comment_out(row), fresh.Comment_out(row)) << row;
        }
        // A count that carried over from the earlier type, or kept adding up across switches,
        // would differ here even if all the flags match.
        EXPECT_EQ(db.Enable_count, fresh.Enable_count);
        EXPECT_EQ(db.offset_x, fresh.offset_x);
        EXPECT_EQ(db.offset_y, fresh.offset_y);
    }
}

// The visible results of two switches that the sequence test above covers in general.
TEST(CompactSequence, SwitchingToAUsTypeRestoresWhatTheCompactTypesChanged) {
    ClassSettingDB db = load(260);
    db.Select_Keyboard = 101;
    db.Param_Clear();
    for (int row = 0; row < kCommentRows; ++row) {
        EXPECT_EQ(db.Comment_Enable(row), 0) << row;
        // The text of a cleared row is "0", not the empty text that the compact layouts write into
        // their unused rows. Type 260 had filled rows 0 and 1, so both the notes and the empty
        // texts have to be gone.
        EXPECT_EQ(db.Comment_out(row), "0") << row;
    }
    EXPECT_EQ(db.KeyLabel(13), "Enter");
    EXPECT_EQ(db.KeyLabel(91), "Win L");

    // Starts over with a new database; the switch from 260 to 101 above has no effect on what
    // follows.
    db = load(201);
    db.Select_Keyboard = 106;
    db.Param_Clear();
    EXPECT_EQ(db.offset_x, 20);
    EXPECT_EQ(db.KeyLabel(222), "－ へ");  // the JIS caption, not the NANOTE one
    EXPECT_EQ(db.KeyLabel(9), "Tab");
    EXPECT_EQ(hooked(db), (std::set<int>{19, 242, 243, 244}));
    // Continues on the same database, so two earlier types can leave traces: the hooks 242 to 244
    // of type 106 have to go, and code 153, which type 201 had blanked, has to show its default
    // caption again.
    db.Select_Keyboard = 101;
    db.Param_Clear();
    EXPECT_EQ(db.KeyLabel(222), defaults().KeyLabel(222));
    EXPECT_EQ(db.KeyLabel(153), defaults().KeyLabel(153));
    EXPECT_EQ(hooked(db), std::set<int>{19});
}

// The Happy Hacking 60 and Lite2 US share their four upper rows and their key set.
TEST(CompactShared, HappyHackingUsKeyboardsShareTheUpperRows) {
    const ClassSettingDB hh60 = load(260);
    const ClassSettingDB lite2 = load(261);
    std::set<int> expected = enabledCodes(hh60);
    // The Lite2 adds the four arrow keys and code 153 to the keys of type 260, giving 65 codes
    // instead of 60.
    expected.insert({37, 38, 39, 40, 153});
    EXPECT_EQ(enabledCodes(lite2), expected);
    int upper = 0;
    for (const int code : enabledCodes(hh60)) {
        // The bottom row starts at y 108 and is left out because it differs: key 164 is at x 42 in
        // type 260 but at 57 in type 261, where code 153 takes up room before it.
        if (hh60.start_y(code) >= 108) continue;
        EXPECT_EQ(rectOf(lite2, code), rectOf(hh60, code));
        ++upper;
    }
    // Shows that the loop really compared keys: of the 60 codes of type 260, five (164, 91, 32, 92
    // and 165) lie in the bottom row and 55 remain.
    EXPECT_EQ(upper, 55);
    // The Lite2 keyboards share the Fn note and the start of the bottom row.
    const ClassSettingDB jp = load(262);
    EXPECT_EQ(lite2.Comment_out(0), jp.Comment_out(0));
    EXPECT_EQ(lite2.Comment_out(1), hh60.Comment_out(1));
    // Both have code 153 at x 29 and code 164 at 29 + 26 + 2 = 57. The rows part after that: at x
    // 85 type 261 has code 91 and type 262 has code 243.
    for (const int code : {153, 164}) EXPECT_EQ(rectOf(lite2, code), rectOf(jp, code));
}

}  // namespace
}  // namespace quorlane

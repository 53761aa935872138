// The notebook layouts (types 141, 140, 31, 30, 32) as the key database fills them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutQueries.h"
#include "layouts/KeyboardTypes.h"
#include "layouts/notebook/KeysettingFUJITSU2.h"
#include "layouts/notebook/KeysettingIBM2.h"
#include "layouts/notebook/KeysettingLenovo1.h"
#include "model/ClassSettingDB.h"
#include "model/VirtualKeys.h"

namespace quorlane {
namespace {

using namespace test;

// ---------------------------------------------------------------------------------------------
// What the cases say

// The keys that every notebook keyboard has; each type adds its own.
const std::set<int> kEveryNotebook = codesInRuns({{8, 9},
                                                  {13, 13},
                                                  {20, 20},
                                                  {27, 29},
                                                  {32, 32},
                                                  {37, 40},
                                                  {46, 46},
                                                  {48, 57},
                                                  {65, 90},
                                                  {91, 91},
                                                  {112, 123},
                                                  {160, 164},
                                                  {186, 192},
                                                  {219, 222},
                                                  {226, 226},
                                                  {242, 243}});

struct CommentRow {
    std::int32_t enable, sx, sy, size, color;
    std::string text;
    std::size_t codePoints;
};

constexpr const char* kFnF9 = "Fn キーの判定は、Fn ＋ F9 (Volume+ キー) ";
constexpr const char* kFnRight = "Fn キーの判定は、Fn ＋ →（矢印、右） ";
constexpr const char* kFnLeft = "Fn キーの判定は、Fn ＋ ← (Home キー) ";
constexpr const char* kCapsHint =
    "「106/109 キー Ctrl＋英数」 の場合、CapsLockはShiftキーを押しながら押す";
const CommentRow kOff{0, 1, 1, 1, 1, "", 0};

const std::array<CommentRow, 6> kLifebookRows{
    {{1, 1, 175, 8, 0, kFnF9, 31}, {1, 1, 187, 8, 0, kCapsHint, 49}, kOff, kOff, kOff, kOff}};
const std::array<CommentRow, 6> kThinkPadRows{
    {{1, 1, 175, 8, 0, kFnRight, 23}, {1, 1, 187, 8, 0, kCapsHint, 49}, kOff, kOff, kOff, kOff}};
const std::array<CommentRow, 6> kIdeaPadRows{{
    {1, 1, 171, 9, 0, kFnLeft, 27},
    {1, 1, 184, 9, 0, "CapsLockは、Shiftキーを押しながら押す。", 26},
    {1, 1, 158, 9, 0, "F1 ～ F12 キーは、Fn キーを押しながら押す。 ", 28},
    {1, 1, 145, 9, 0,
     "Windowsキー押下時は、スタートメニューが開きます。もう一度押して閉じてください。", 43},
    kOff,
    kOff,
}};

// What the facts of the type do not say: its own keys, where its rows end, how close its keys
// stand, its captions and comment rows, and the keys where a slip is likely.
struct NotebookCase {
    std::int32_t type;
    std::set<int> ownKeys;                         // beyond kEveryNotebook
    std::map<std::int32_t, std::int32_t> rowEnds;  // right edge of the keys starting at each y
    std::int32_t narrowestGap;
    std::set<int> captionsWritten;
    std::vector<std::pair<int, std::string>> captions;
    std::vector<Rect> keys;
    const std::array<CommentRow, 6>* comments;
};

void PrintTo(const NotebookCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

const std::set<int> kLegends = unionOf(codesInRuns({{48, 57}}), {186, 187, 189, 192, 220, 222});

const NotebookCase kCases[] = {
    {.type = 141,
     .ownKeys = unionOf(codesInRuns({{33, 36}, {96, 107}, {109, 111}, {152, 154}}),
                        {19, 45, 93, 144, 175}),
     .rowEnds = {{0, 534}, {21, 534}, {48, 534}, {75, 506}, {102, 534}, {129, 506}, {148, 422}},
     .narrowestGap = 2,
     .captionsWritten = unionOf(kLegends, {19, 33, 34, 45, 46, 144}),
     .captions = {{48, " 0"},
                  {50, "'' 2"},
                  {54, "&& 6"},
                  {19, "Pawe"},
                  {46, "Ddde"},
                  {45, "Insrt"},
                  {144, "NmLk"},
                  {220, "| \\"},
                  {222, "～ へ"},
                  {175, "Fn"},
                  {153, "Tab"},
                  {154, "000"}},
     .keys = {{27, 0, 0, 22, 17},
              {120, 221, 0, 22, 17},
              {46, 396, 0, 22, 17},
              {36, 424, 0, 26, 19},
              {243, 0, 21, 26, 25},
              {153, 424, 21, 26, 25},
              {13, 385, 48, 33, 52},
              {107, 508, 48, 26, 52},
              {100, 424, 75, 26, 25},
              {161, 371, 102, 47, 25},
              {152, 508, 102, 26, 52},
              {175, 35, 129, 26, 25},
              {38, 371, 129, 25, 17},
              {154, 452, 129, 26, 25},
              {37, 343, 148, 25, 17},
              {40, 370, 148, 25, 17},
              {39, 397, 148, 25, 17}},
     .comments = &kLifebookRows},
    {.type = 140,
     .ownKeys = {19, 45, 93, 144, 165, 175},
     .rowEnds = {{0, 431}, {19, 431}, {46, 431}, {73, 383}, {100, 431}, {127, 403}, {146, 432}},
     .narrowestGap = 2,
     .captionsWritten = unionOf(kLegends, {45, 46, 144}),
     .captions =
         {{48, " 0"}, {46, "Delde"}, {45, "Insrt"}, {19, "Pause"}, {33, "Page Up"}, {175, "Fn"}},
     .keys = {{112, 29, 0, 23, 17},
              {144, 333, 0, 23, 17},
              {46, 408, 0, 23, 17},
              {243, 0, 19, 26, 25},
              {8, 392, 19, 39, 25},
              {13, 385, 46, 46, 52},
              {221, 357, 73, 26, 25},
              {161, 371, 100, 60, 25},
              {175, 36, 127, 18, 25},
              {32, 148, 127, 73, 25},
              {165, 287, 127, 19, 25},
              {38, 377, 127, 26, 17},
              {37, 350, 146, 26, 17},
              {40, 378, 146, 26, 17},
              {39, 406, 146, 26, 17}},
     .comments = &kLifebookRows},
    {.type = 31,
     .ownKeys = unionOf(codesInRuns({{33, 36}, {166, 167}}), {19, 44, 45, 93, 145, 165, 176}),
     .rowEnds =
         {{0, 403}, {19, 403}, {38, 403}, {65, 403}, {92, 368}, {119, 403}, {146, 402}, {165, 402}},
     .narrowestGap = 2,
     .captionsWritten = unionOf(kLegends, {19, 33, 34, 44, 45, 46, 145}),
     .captions = {{19, "Pawe"},
                  {46, "Ddde"},
                  {44, "PtSc"},
                  {145, "ScLk"},
                  {144, "Num Lock"},
                  {165, "Alt R"},
                  {176, "Fn"}},
     .keys = {{44, 245, 0, 23, 17},
              {45, 330, 0, 23, 17},
              {116, 110, 19, 23, 17},
              {46, 330, 19, 23, 17},
              {8, 378, 38, 25, 25},
              {13, 370, 65, 33, 52},
              {221, 343, 92, 25, 25},
              {161, 353, 119, 50, 25},
              {176, 0, 146, 25, 25},
              {165, 259, 146, 18, 25},
              {166, 326, 146, 24, 17},
              {167, 378, 146, 24, 17},
              {37, 326, 165, 24, 17},
              {39, 378, 165, 24, 17}},
     .comments = &kThinkPadRows},
    {.type = 30,
     .ownKeys = unionOf(codesInRuns({{33, 36}, {166, 167}}), {19, 44, 45, 93, 145, 176}),
     .rowEnds =
         {{0, 367}, {19, 367}, {38, 369}, {65, 369}, {92, 342}, {119, 369}, {146, 369}, {165, 369}},
     .narrowestGap = 2,
     .captionsWritten = unionOf(kLegends, {19, 33, 34, 44, 45, 46, 145}),
     .captions = {{19, "Pawe"}, {46, "Ddde"}, {44, "PtSc"}, {176, "Fn"}},
     .keys = {{44, 222, 0, 22, 17},
              {45, 297, 0, 22, 17},
              {120, 198, 19, 22, 17},
              {243, 0, 38, 15, 25},
              {220, 325, 38, 17, 25},
              {13, 344, 65, 25, 52},
              {221, 325, 92, 17, 25},
              {161, 344, 119, 25, 25},
              {91, 56, 146, 18, 25},
              {163, 272, 146, 25, 25},
              {166, 299, 146, 22, 17},
              {37, 299, 165, 22, 17},
              {39, 347, 165, 22, 17}},
     .comments = &kThinkPadRows},
    {.type = 32,
     .ownKeys = {36, 44, 165},
     .rowEnds = {{0, 378}, {19, 406}, {44, 406}, {69, 382}, {94, 406}, {119, 406}, {131, 382}},
     .narrowestGap = 1,
     .captionsWritten = unionOf(kLegends, {9, 20, 36, 37, 44, 46, 243}),
     .captions = {{9, "|← →|"},
                  {20, "CapsLk 英数"},
                  {36, "Fn"},
                  {37, "← Home"},
                  {243, "半角 全角"},
                  {46, "Delde"},
                  {44, "PrtSc"},
                  {45, "Insert"},
                  {144, "Num Lock"}},
     .keys = {{27, 0, 0, 28, 17},
              {46, 355, 0, 23, 17},
              {243, 0, 19, 17, 23},
              {49, 20, 19, 28, 23},
              {220, 358, 19, 17, 23},
              {8, 378, 19, 28, 23},
              {219, 354, 44, 22, 23},
              {13, 384, 44, 22, 48},
              {221, 360, 69, 22, 23},
              {161, 360, 94, 46, 23},
              {36, 36, 119, 22, 23},
              {32, 138, 119, 88, 23},
              {37, 336, 119, 22, 23},
              {38, 360, 119, 22, 11},
              {40, 360, 131, 22, 11},
              {39, 384, 119, 22, 23}},
     .comments = &kIdeaPadRows},
};

TEST(NotebookCases, OneForEachNotebookTypeOfTheFacts) {
    std::set<std::int32_t> cases;
    for (const NotebookCase& c : kCases) cases.insert(c.type);
    std::set<std::int32_t> facts;
    for (const TypeFacts& f : factsOf(Family::Notebook)) facts.insert(f.code);
    EXPECT_EQ(cases, facts);
}

class NotebookLayout : public ::testing::TestWithParam<NotebookCase> {};

TEST_P(NotebookLayout, EnabledKeysAndCount) {
    const NotebookCase& c = GetParam();
    const TypeFacts& f = typeFacts(c.type);
    const ClassSettingDB db = load(c.type);
    EXPECT_EQ(db.Enable_count, f.enabledKeys);
    EXPECT_EQ(enabledCodes(db), unionOf(kEveryNotebook, c.ownKeys));
    for (int code = 0; code < kKeyCount; ++code) {
        const std::int32_t e = db.Enable_Key(code);
        EXPECT_TRUE(e == 0 || e == 1) << "code " << code;
    }
    const std::set<int> pseudo =
        codesWhere([&](int code) { return vk::isPseudoKey(code) && db.Enable_Key(code) != 0; });
    EXPECT_EQ(pseudo, f.pseudoKeys);
    EXPECT_EQ(static_cast<std::size_t>(db.Enable_count), enabledCodes(db).size() - pseudo.size());
    // The Fn key is drawn on the code that Fn with another key sends.
    EXPECT_TRUE(enabledCodes(db).contains(f.fnKey));
    EXPECT_EQ(db.KeyLabel(f.fnKey), "Fn");
    // The second half-width/full-width code and the generic modifiers are never keys.
    for (const int code : {244, 16, 17, 18}) EXPECT_FALSE(enabledCodes(db).contains(code)) << code;
}

TEST_P(NotebookLayout, HookKeysAndMargins) {
    const NotebookCase& c = GetParam();
    const TypeFacts& f = typeFacts(c.type);
    const ClassSettingDB db = load(c.type);
    EXPECT_EQ(f.hookKeys, (std::set<int>{19, 242, 243, 244}));
    EXPECT_EQ(hooked(db), f.hookKeys);
    // Pause is a key of every notebook but the IdeaPad.
    EXPECT_EQ(enabledCodes(db).contains(19), c.type != 32);
    EXPECT_EQ(db.offset_x, f.offsetX);
    EXPECT_EQ(db.offset_y, f.offsetY);
}

TEST_P(NotebookLayout, EveryEnabledKeyIsPlacedAndNothingElse) {
    const NotebookCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    EXPECT_EQ(placed(db), enabledCodes(db));
    EXPECT_EQ(unsized(db), std::set<int>{});
    for (const int code : placed(db)) {
        EXPECT_GE(db.start_x(code), 0) << code;
        EXPECT_GE(db.start_y(code), 0) << code;
    }
}

TEST_P(NotebookLayout, KeysDoNotOverlapAndRowsEndWhereTheyShould) {
    const NotebookCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    std::int32_t narrowest = 1 << 20;
    for (const KeyPair& p : gaps(db)) {
        EXPECT_GT(p.gap, 0) << "codes " << p.a << " and " << p.b << " overlap or touch";
        narrowest = std::min(narrowest, p.gap);
    }
    EXPECT_EQ(narrowest, c.narrowestGap);
    EXPECT_EQ(rowEndsOf(db), c.rowEnds);
    EXPECT_EQ(boundingBox(db), typeFacts(c.type).box);
}

TEST_P(NotebookLayout, KeysWhereASlipIsLikely) {
    const NotebookCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    for (const Rect& key : c.keys) EXPECT_EQ(rectOf(db, key.code), key);
}

TEST_P(NotebookLayout, DigitAndLetterRowsRunLeftToRightAtOnePitch) {
    const ClassSettingDB db = load(GetParam().type);
    const std::array<std::array<int, 7>, 4> runs{{{49, 50, 51, 52, 53, 54, 55},
                                                  {81, 87, 69, 82, 84, 89, 85},
                                                  {65, 83, 68, 70, 71, 72, 74},
                                                  {90, 88, 67, 86, 66, 78, 77}}};
    for (const auto& run : runs) {
        const std::int32_t pitch = db.start_x(run[1]) - db.start_x(run[0]);
        EXPECT_EQ(pitch, db.width_x(run[0]) + 2) << run[0];
        for (std::size_t i = 1; i < run.size(); ++i) {
            EXPECT_EQ(db.start_x(run[i]) - db.start_x(run[i - 1]), pitch) << run[i];
            EXPECT_EQ(db.start_y(run[i]), db.start_y(run[0])) << run[i];
            EXPECT_EQ(db.width_x(run[i]), db.width_x(run[0])) << run[i];
        }
    }
    for (int f = 112; f < 123; ++f) {  // F1..F12 left to right in one row
        EXPECT_LT(db.start_x(f), db.start_x(f + 1)) << f;
        EXPECT_EQ(db.start_y(f), db.start_y(112)) << f;
    }
}

TEST_P(NotebookLayout, CaptionOverrides) {
    const NotebookCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    // Codes outside the written set keep their defaults.
    for (int code = 0; code < kKeyCount; ++code) {
        if (c.captionsWritten.contains(code)) continue;
        EXPECT_EQ(db.KeyLabel(code), defaults().KeyLabel(code)) << code;
    }
    for (const auto& [code, text] : c.captions) EXPECT_EQ(db.KeyLabel(code), text) << code;
    // The JIS legends that all four caption setters share.
    const std::vector<std::pair<int, std::string>> shared = {
        {48, " 0"},  {49, "! 1"},  {50, "'' 2"}, {53, "% 5"},  {54, "&& 6"}, {55, "' 7"},
        {57, ") 9"}, {186, "* :"}, {187, "+ ;"}, {189, "= -"}, {192, "` @"}, {220, "| \\"},
    };
    for (const auto& [code, text] : shared) EXPECT_EQ(db.KeyLabel(code), text) << code;
    EXPECT_EQ(codePoints(db.KeyLabel(222)), (std::u32string{0xFF5E, U' ', 0x3078}));
}

TEST_P(NotebookLayout, CommentRowsFieldByField) {
    const NotebookCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    for (int row = 0; row < kCommentRows; ++row) {
        const CommentRow& want = c.comments->at(static_cast<std::size_t>(row));
        const std::array got{db.Comment_Enable(row), db.Comment_sx(row), db.Comment_sy(row),
                             db.Comment_size(row), db.Comment_color(row)};
        EXPECT_EQ(got, (std::array{want.enable, want.sx, want.sy, want.size, want.color}))
            << "row " << row;
        EXPECT_EQ(db.Comment_out(row), want.text) << "row " << row;
        EXPECT_EQ(codePoints(db.Comment_out(row)).size(), want.codePoints) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Types, NotebookLayout, ::testing::ValuesIn(kCases),
                         [](const auto& type_case) {
                             return typeName(typeFacts(type_case.param.type));
                         });

// ---------------------------------------------------------------------------------------------
// Texts, code point by code point

TEST(NotebookTexts, FullWidthCharactersAndTrailingBlanks) {
    const ClassSettingDB fujitsu = load(141);
    const ClassSettingDB thinkpad = load(30);
    const ClassSettingDB ideapad = load(32);
    struct Case {
        const char* what;
        std::u32string text;
        std::u32string contains;
        bool trailingBlank;
    };
    const Case cases[] = {
        {"141 row 0: full-width plus, one blank before '('", codePoints(fujitsu.Comment_out(0)),
         U"Fn \uFF0B F9 (Volume+ ", true},
        {"141 row 1: corner brackets, full-width plus", codePoints(fujitsu.Comment_out(1)),
         U"\u300C106/109 \u30AD\u30FC Ctrl\uFF0B\u82F1\u6570\u300D \u306E", false},
        {"30 row 0: right arrow, full-width parentheses", codePoints(thinkpad.Comment_out(0)),
         U"Fn \uFF0B \u2192\uFF08\u77E2\u5370\u3001\u53F3\uFF09 ", true},
        {"32 row 0: left arrow", codePoints(ideapad.Comment_out(0)), U"Fn \uFF0B \u2190 (Home ",
         true},
        {"32 row 1: ends in a full stop", codePoints(ideapad.Comment_out(1)), U"\u3002", false},
        {"32 row 2: full-width tilde", codePoints(ideapad.Comment_out(2)),
         U"F1 \uFF5E F12 \u30AD\u30FC", true},
        {"32 row 3", codePoints(ideapad.Comment_out(3)), U"Windows\u30AD\u30FC\u62BC\u4E0B", false},
        {"32 Tab caption: arrows", codePoints(ideapad.KeyLabel(9)), U"|\u2190 \u2192|", false},
        {"32 Caps Lock caption", codePoints(ideapad.KeyLabel(20)), U"CapsLk \u82F1\u6570", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(c.text.find(c.contains), std::u32string::npos);
        ASSERT_FALSE(c.text.empty());
        EXPECT_EQ(c.text.back() == U' ', c.trailingBlank);
        if (c.trailingBlank) {
            EXPECT_NE(c.text.at(c.text.size() - 2), U' ');  // one blank only
        }
    }
    // The Caps Lock hint is the one of the JIS 109-key keyboards.
    EXPECT_EQ(fujitsu.Comment_out(1), load(109).Comment_out(0));
    EXPECT_EQ(thinkpad.Comment_out(1), fujitsu.Comment_out(1));
}

TEST(NotebookComments, TheUnreadArgumentChangesNothing) {
    using Setter = SetCommentFn;
    const std::pair<const char*, Setter> setters[] = {
        {"FUJITSU2", KeysettingFUJITSU2::Set_Comment},
        {"IBM2", KeysettingIBM2::Set_Comment},
        {"Lenovo1", KeysettingLenovo1::Set_Comment},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        std::array<std::string, 3> seen;
        std::size_t i = 0;
        for (const std::int32_t max : {5, 0, -7}) {
            CommentLongTable enable{}, sx{}, sy{}, size{}, color{};
            CommentTextTable out{};
            out.fill("0");
            set(enable, sx, sy, out, size, color, max);
            std::string all;
            for (std::size_t row = 0; row < kCommentRows; ++row) {
                all += std::to_string(enable.at(row)) + "," + std::to_string(sx.at(row)) + "," +
                       std::to_string(sy.at(row)) + "," + std::to_string(size.at(row)) + "," +
                       std::to_string(color.at(row)) + "," + out.at(row) + "|";
            }
            seen.at(i++) = all;
        }
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(seen[0], seen[2]);
    }
}

// ---------------------------------------------------------------------------------------------
// Shared setters

TEST(NotebookShared, ThinkPadsShareCaptionsAndCommentsAndDifferByRightAlt) {
    const ClassSettingDB x60 = load(30);
    const ClassSettingDB x200 = load(31);
    for (int code = 0; code < kKeyCount; ++code) {
        EXPECT_EQ(x60.KeyLabel(code), x200.KeyLabel(code)) << code;
    }
    for (int row = 0; row < kCommentRows; ++row) {
        EXPECT_EQ(x60.Comment_out(row), x200.Comment_out(row));
        EXPECT_EQ(x60.Comment_sy(row), x200.Comment_sy(row));
    }
    std::set<int> withRightAlt = enabledCodes(x60);
    withRightAlt.insert(165);
    EXPECT_EQ(enabledCodes(x200), withRightAlt);
}

TEST(NotebookShared, LifebooksShareTheirMainRowsAndComments) {
    const ClassSettingDB plain = load(140);
    const ClassSettingDB wide = load(141);
    // Same x and width from 半角 to ＼, Tab to [, Caps Lock to ] and Shift L to \; the rows
    // of the wide keyboard lie 2 lower.
    const std::set<int> shared =
        unionOf(codesInRuns({{48, 57}, {65, 90}}),
                {243, 189, 222, 220, 9, 192, 219, 20, 187, 186, 221, 160, 188, 190, 191, 226});
    for (const int code : shared) {
        EXPECT_EQ(plain.start_x(code), wide.start_x(code)) << code;
        EXPECT_EQ(plain.width_x(code), wide.width_x(code)) << code;
        EXPECT_EQ(plain.width_y(code), wide.width_y(code)) << code;
        EXPECT_EQ(plain.start_y(code) + 2, wide.start_y(code)) << code;
    }
    for (int row = 0; row < kCommentRows; ++row) {
        EXPECT_EQ(plain.Comment_out(row), wide.Comment_out(row));
        EXPECT_EQ(plain.Comment_Enable(row), wide.Comment_Enable(row));
    }
}

// ---------------------------------------------------------------------------------------------
// Switching types

// Everything a type's setters fill, as one comparable value.
struct Filled {
    std::vector<std::string> labels;
    std::vector<std::int32_t> longs;
    std::vector<std::string> comments;
    bool operator==(const Filled&) const = default;
};

Filled filledOf(const ClassSettingDB& db) {
    Filled f;
    for (int c = 0; c < kKeyCount; ++c) {
        f.labels.push_back(db.KeyLabel(c));
        for (const std::int32_t v :
             {db.Enable_Key(c), db.Hook_Enable(c), db.start_x(c), db.start_y(c), db.width_x(c),
              db.width_y(c), db.OK_Key(c), db.Hook_KeyOn(c)}) {
            f.longs.push_back(v);
        }
        f.longs.push_back(db.KeyOnTimer(c) == 0.0 ? 0 : 1);
    }
    for (int row = 0; row < kCommentRows; ++row) {
        for (const std::int32_t v : {db.Comment_Enable(row), db.Comment_sx(row), db.Comment_sy(row),
                                     db.Comment_size(row), db.Comment_color(row)}) {
            f.longs.push_back(v);
        }
        f.comments.push_back(db.Comment_out(row));
    }
    for (const std::int32_t v : {db.offset_x, db.offset_y, db.Enable_count, db.OK_count}) {
        f.longs.push_back(v);
    }
    return f;
}

TEST(NotebookSequence, EachParamClearLeavesNothingOfTheTypeBefore) {
    // Each step differs from the one before in margins, pseudo keys, right Alt, comment rows
    // or captions; PC/AT types before and after.
    const std::array<std::int32_t, 9> sequence{109, 141, 140, 32, 31, 30, 141, 32, 101};
    ClassSettingDB db{keyboardTypes()};
    db.Param_ALL_Clear();
    for (const std::int32_t type : sequence) {
        SCOPED_TRACE(type);
        db.OK_Key(13, 1);
        db.OK_count = 7;
        db.KeyOnTimer(65, 150.0);
        db.Hook_KeyOn(243, 50);
        db.Select_Keyboard = type;
        db.Param_Clear();
        EXPECT_TRUE(filledOf(db) == filledOf(load(type)));
    }
}

TEST(NotebookSequence, SpotChecksOfWhatMustNotSurvive) {
    ClassSettingDB db = load(32);
    ASSERT_EQ(db.offset_y, 15);
    db.Select_Keyboard = 31;
    db.Param_Clear();
    EXPECT_EQ(db.offset_x, 10);
    EXPECT_EQ(db.offset_y, 10);
    EXPECT_EQ(db.KeyLabel(36), "Home");
    EXPECT_EQ(db.KeyLabel(37), defaults().KeyLabel(37));
    EXPECT_EQ(db.Comment_Enable(2), 0);
    EXPECT_EQ(db.Comment_Enable(3), 0);

    db.Select_Keyboard = 141;
    db.Param_Clear();
    db.Select_Keyboard = 140;
    db.Param_Clear();
    EXPECT_EQ(db.offset_y, 15);
    EXPECT_EQ(db.KeyLabel(19), "Pause");
    EXPECT_EQ(db.KeyLabel(33), "Page Up");
    for (const int pseudo : {152, 153, 154}) {
        EXPECT_EQ(db.Enable_Key(pseudo), 0) << pseudo;
        EXPECT_EQ(rectOf(db, pseudo), (Rect{pseudo, 0, 0, 0, 0}));
    }

    db.Select_Keyboard = 30;
    db.Param_Clear();
    EXPECT_EQ(db.Enable_Key(165), 0);
    EXPECT_EQ(rectOf(db, 165), (Rect{165, 0, 0, 0, 0}));
    EXPECT_EQ(db.Enable_Key(175), 0);
    EXPECT_EQ(db.Enable_count, 93);

    // A PC/AT type afterwards: JIS captions of its own, margins of its own, one comment row.
    db.Select_Keyboard = 106;
    db.Param_Clear();
    EXPECT_EQ(db.KeyLabel(48), "～ 0");
    EXPECT_EQ(db.KeyLabel(222), "－ へ");
    EXPECT_EQ(db.KeyLabel(46), "DEL");
    EXPECT_EQ(db.offset_x, 20);
    EXPECT_EQ(db.Comment_Enable(1), 0);
    EXPECT_EQ(db.Comment_out(1), "");
}

}  // namespace
}  // namespace quorlane

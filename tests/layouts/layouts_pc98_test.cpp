// The PC-98 layouts (types 9801 and 9802) as the key database fills them, and their setters
// called on their own.
#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutQueries.h"
#include "layouts/KeyboardTypes.h"
#include "layouts/pc98/Keysetting9801.h"
#include "layouts/pc98/Keysetting9802.h"
#include "model/ClassSettingDB.h"

namespace quorlane {
namespace {

using namespace test;

// The codes of the PC-9801/9821 keyboard with its vf keys, by their names.
const std::set<int> k9801Codes = codesInRuns({{8, 9},
                                              {13, 13},
                                              {16, 19},
                                              {25, 25},
                                              {27, 27},
                                              {29, 29},
                                              {32, 40},
                                              {45, 46},
                                              {48, 57},
                                              {65, 90},
                                              {96, 111},
                                              {112, 126},
                                              {146, 146},
                                              {152, 152},
                                              {155, 155},
                                              {186, 192},
                                              {219, 223}});
// Codes 122 to 126 are also the codes of F11 to F15, so on type 9802 they still carry captions
// such as F11 although they are no keys there. Subtracting this set from the 9801 expectations
// gives those for 9802.
const std::set<int> kVfKeys = codesInRuns({{122, 126}});
// These codes are enabled but left out of Enable_count. The tests therefore add the size of this
// set whenever they compare the count with the number of enabled codes.
const std::set<int> kPseudoKeys = {152, 155};

// Key tops that are inspected by no code: CAPS (20, 240), カナ (21), and the Japanese codes
// that the PC/AT types take from the hook.
const std::set<int> kNeverEnabled = {20, 21, 240, 242, 243, 244, 28, 226, 160, 161, 162, 164};

// The rows start at these y; the main block ends at 335 in the four rows from y 30, the cursor
// block has two columns and the numeric pad four.
constexpr std::array<std::int32_t, 6> kRowY{0, 30, 52, 74, 96, 118};
// Two keys 20 wide with a gap of 2: 337 + 20 + 2 = 359. A wide cursor key of 42 covers both
// columns and the gap.
const std::set<std::int32_t> kCursorColumns = {337, 359};
// The columns are 22 apart, and the last one ends at 454 + 20 = 474, which is the right edge of
// the whole layout.
const std::set<std::int32_t> kPadColumns = {388, 410, 432, 454};

// Keys where a slip is likely: the ends of groups and rows, wide keys, the gaps.
const std::vector<Rect> kSpotKeys = {
    {19, 0, 0, 20, 20},     {112, 48, 0, 25, 20},    {116, 156, 0, 25, 20},
    {117, 192, 0, 25, 20},  {121, 300, 0, 25, 20},   {27, 0, 30, 23, 20},
    {48, 223, 30, 20, 20},  {220, 289, 30, 20, 20},  {8, 311, 30, 24, 20},
    {46, 359, 30, 20, 20},  {36, 388, 30, 20, 20},   {111, 454, 30, 20, 20},
    {9, 0, 52, 33, 20},     {219, 277, 52, 20, 20},  {13, 307, 52, 28, 42},
    {34, 337, 52, 20, 20},  {33, 359, 52, 20, 20},   {17, 0, 74, 20, 20},
    {65, 43, 74, 20, 20},   {221, 285, 74, 20, 20},  {38, 337, 74, 42, 20},
    {16, 0, 96, 53, 20},    {223, 275, 96, 20, 20},  {155, 297, 96, 38, 20},
    {39, 359, 96, 20, 20},  {146, 454, 96, 20, 20},  {18, 67, 118, 20, 20},
    {29, 89, 118, 30, 20},  {32, 121, 118, 143, 20}, {25, 266, 118, 30, 20},
    {40, 337, 118, 42, 20}, {108, 410, 118, 20, 20}, {152, 454, 118, 20, 20},
};
// The vf keys are kept apart from the other spot keys because type 9802 must leave them unplaced.
// They step by 27, a width of 25 and a gap of 2, and end at 444 + 25 = 469.
const std::vector<Rect> kVfKeyRects = {
    {122, 336, 0, 25, 20}, {123, 363, 0, 25, 20}, {124, 390, 0, 25, 20},
    {125, 417, 0, 25, 20}, {126, 444, 0, 25, 20},
};

// The blank at the end belongs to the expected text; the comparison is exact, so trimming it here
// makes the comment row test fail.
constexpr const char* kNote = "※ CAPS、カナ、COPYキーは検査できません ";

// What the facts of the type do not say.
struct Pc98Case {
    // Passed to load and used to look up the facts, so it must be a code that the facts know.
    std::int32_t type;
    // Decides whether codes 122 to 126 are expected as enabled, placed and captioned keys, or as
    // unplaced codes with their default captions.
    bool vfKeys;
    // With vf keys this is the end of code 126, 444 + 25 = 469; without them it is the end of code
    // 121, 300 + 25 = 325.
    std::int32_t functionRowEnd;  // right edge of the last key at y 0
    // Counts the writes, including those that repeat the default text, so it is larger than the
    // number of captions that differ from the defaults.
    std::size_t captionsWritten;  // by Set_KeyLabel alone
};

// GoogleTest finds this overload through the namespace of the argument and uses it to show the
// parameter in messages; without it the struct would be printed as raw bytes.
void PrintTo(const Pc98Case& c, std::ostream* os) {
    *os << "type " << c.type;
}

// The two types differ by the five vf keys alone, which is why the caption counts are 47 and 47 -
// 5 = 42.
const Pc98Case kCases[] = {
    {.type = 9801, .vfKeys = true, .functionRowEnd = 469, .captionsWritten = 47},
    {.type = 9802, .vfKeys = false, .functionRowEnd = 325, .captionsWritten = 42},
};

// Comparing sets fails in both directions: when the facts gain a type that has no case here, and
// when a case names a type the facts do not have.
TEST(Pc98Cases, OneForEachPc98TypeOfTheFacts) {
    std::set<std::int32_t> cases;
    for (const Pc98Case& c : kCases) cases.insert(c.type);
    std::set<std::int32_t> facts;
    for (const TypeFacts& f : factsOf(Family::Pc98)) facts.insert(f.code);
    EXPECT_EQ(cases, facts);
}

// The fixture holds no state. Each test loads its own database, so the tests can run in any order.
class Pc98Layout : public ::testing::TestWithParam<Pc98Case> {};

// The enabled codes are compared as a set as well as by number, because one missing key and one
// extra key would leave the count unchanged.
TEST_P(Pc98Layout, CountsAndEnabledKeys) {
    const Pc98Case& c = GetParam();
    const TypeFacts& f = typeFacts(c.type);
    const ClassSettingDB db = load(c.type);
    EXPECT_EQ(db.Enable_count, f.enabledKeys);
    // Works on a copy, since k9801Codes is shared by both types and the vf keys are erased for one
    // of them.
    std::set<int> expected = k9801Codes;
    if (!c.vfKeys) {
        for (const int code : kVfKeys) expected.erase(code);
    }
    EXPECT_EQ(enabledCodes(db), expected);
    // For 9801 the set has 103 codes, two of them pseudo keys, so 101 are counted. For 9802 it is
    // 98 and 96.
    EXPECT_EQ(enabledCodes(db).size(),
              static_cast<std::size_t>(f.enabledKeys) + f.pseudoKeys.size());
    EXPECT_EQ(f.pseudoKeys, kPseudoKeys);
    // Checks the raw values, because a set of codes does not show whether an entry holds something
    // other than 0 or 1.
    for (int code = 0; code < kKeyCount; ++code) {
        const std::int32_t e = db.Enable_Key(code);
        EXPECT_TRUE(e == 0 || e == 1) << "code " << code;
    }
    for (const int code : kPseudoKeys) EXPECT_EQ(db.Enable_Key(code), 1) << code;
    for (const int code : kNeverEnabled) EXPECT_EQ(db.Enable_Key(code), 0) << code;
}

TEST_P(Pc98Layout, NoHookKeyAndTheStandardMargins) {
    const Pc98Case& c = GetParam();
    const TypeFacts& f = typeFacts(c.type);
    EXPECT_EQ(f.hookKeys, std::set<int>{});
    // Also after a type whose hook takes Pause, kana and half-width/full-width keys.
    ClassSettingDB db = load(109);
    // A precondition: if type 109 had not set a hook first, finding zeros after the switch would
    // prove nothing about clearing.
    ASSERT_EQ(db.Hook_Enable(243), 1);
    // Margins that differ from the expected 20, so that the checks below fail if Param_Clear
    // leaves them alone.
    db.offset_x = 3;
    db.offset_y = 4;
    // The type has to be selected before Param_Clear, which fills the tables for the type selected
    // at that moment.
    db.Select_Keyboard = c.type;
    db.Param_Clear();
    for (int code = 0; code < kKeyCount; ++code) EXPECT_EQ(db.Hook_Enable(code), 0) << code;
    EXPECT_EQ(db.offset_x, f.offsetX);
    EXPECT_EQ(db.offset_y, f.offsetY);
    // The literal values guard the facts themselves; otherwise the same wrong margin in the facts
    // and in the layout would pass.
    EXPECT_EQ(f.offsetX, 20);
    EXPECT_EQ(f.offsetY, 20);
}

// The set comparison catches an enabled key without a rectangle and also a rectangle left on a
// code that is not enabled.
TEST_P(Pc98Layout, EveryEnabledKeyIsPlacedAndNothingElse) {
    const ClassSettingDB db = load(GetParam().type);
    EXPECT_EQ(placed(db), enabledCodes(db));
    EXPECT_EQ(unsized(db), std::set<int>{});
}

TEST_P(Pc98Layout, KeysDoNotOverlapAndStandInRowsAndColumns) {
    const Pc98Case& c = GetParam();
    const ClassSettingDB db = load(c.type);
    const std::set<int> enabled = enabledCodes(db);
    // A gap of 0 means that two keys touch, which is allowed; a negative gap is an overlap.
    for (const KeyPair& p : gaps(db)) {
        EXPECT_GE(p.gap, 0) << "codes " << p.a << " and " << p.b << " overlap";
    }

    // Starts at zero, so a row in which no main block key is found shows up as 0 in the final
    // comparison.
    std::array<std::int32_t, 6> mainRowEnds{};
    for (const int code : enabled) {
        const Rect r = rectOf(db, code);
        const auto row = std::find(kRowY.begin(), kRowY.end(), r.y);
        // Has to be fatal: for an unknown y the iterator is the end, the index would be 6, and
        // at() would throw instead of naming the code.
        ASSERT_NE(row, kRowY.end()) << "code " << code << " starts off the rows";
        const auto index = static_cast<std::size_t>(row - kRowY.begin());
        // The row at y 0 is taken whole, because the vf keys run from 336 to 469 above the cursor
        // and pad blocks and do not follow the columns of those blocks.
        if (index == 0 || r.x < 337) {
            mainRowEnds.at(index) = std::max(mainRowEnds.at(index), r.right());
        } else if (r.x < 388) {
            EXPECT_TRUE(kCursorColumns.contains(r.x)) << "code " << code << " at " << r.x;
            // The same limit fits both shapes of cursor key: 337 + 42 = 379 for a wide one and 359
            // + 20 = 379 for one in the second column.
            EXPECT_LE(r.right(), 379) << code;
        } else {
            EXPECT_TRUE(kPadColumns.contains(r.x)) << "code " << code << " at " << r.x;
        }
        // Only the return key spans two rows.
        EXPECT_EQ(r.h, code == 13 ? 42 : 20) << code;
    }
    // The right edge comes from the pad, 454 + 20 = 474, and the bottom from the last row, 118 +
    // 20 = 138, so the box is the same with and without vf keys.
    EXPECT_EQ(boundingBox(db), typeFacts(c.type).box);
    EXPECT_EQ(typeFacts(c.type).box, (Box{0, 0, 474, 138}));
    // The return key counts in the row where it starts, 307 + 28 = 335 at y 52. The row at y 74
    // therefore ends with code 221 at 285 + 20 = 305, and the bottom row with code 25 at 266 + 30
    // = 296.
    EXPECT_EQ(mainRowEnds,
              (std::array<std::int32_t, 6>{c.functionRowEnd, 335, 335, 305, 335, 296}));
}

TEST_P(Pc98Layout, KeysWhereASlipIsLikely) {
    const Pc98Case& c = GetParam();
    const ClassSettingDB db = load(c.type);
    for (const Rect& key : kSpotKeys) EXPECT_EQ(rectOf(db, key.code), key);
    for (const Rect& key : kVfKeyRects) {
        // A code that is not placed is expected to have a rectangle of zeros, not merely to be
        // disabled.
        EXPECT_EQ(rectOf(db, key.code), (c.vfKeys ? key : Rect{key.code, 0, 0, 0, 0}));
    }
    // The digits, letters and function keys left to right in their rows.
    const std::array<int, 10> digits{49, 50, 51, 52, 53, 54, 55, 56, 57, 48};
    // The 0 key stands last, after 9, so the codes are listed in key order. The tenth key is at 25
    // + 22 * 9 = 223, as in kSpotKeys.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::int32_t x = 25 + 22 * static_cast<std::int32_t>(i);
        EXPECT_EQ(rectOf(db, digits[i]), (Rect{digits[i], x, 30, 20, 20}));
    }
    // The loop below reads the key after f, so it stops one short of this code; otherwise it would
    // compare the last key with a code outside the row.
    const int lastFunction = c.vfKeys ? 126 : 121;
    for (int f = 112; f < lastFunction; ++f) {
        // The strict comparison demands a gap. Between codes 121 and 122 it is the step from 325
        // to 336.
        EXPECT_LT(db.start_x(f) + db.width_x(f), db.start_x(f + 1)) << f;
    }
}

// Texts are compared as code points, so that characters which look alike, such as the long dash of
// code 223 and a plain minus, cannot be confused.
TEST_P(Pc98Layout, CaptionsByCodePoint) {
    const Pc98Case& c = GetParam();
    const ClassSettingDB db = load(c.type);
    const std::vector<std::pair<int, std::u32string>> captions = {
        {8, U"BS"},          {9, U"TAB"},
        {13, U"\u251B"},     {152, U"\u251B"},
        {16, U"SHIFT"},      {17, U"CTRL"},
        {19, U"STOP"},       {25, U"XFER"},
        {29, U"NFER"},       {33, U"ROLL DOWN"},
        {34, U"ROLL UP"},    {35, U"HELP"},
        {36, U"HOME CLR"},   {45, U"INS"},
        {46, U"DEL"},        {112, U"f\u30FB1"},
        {121, U"f\u30FB10"}, {48, U" 0"},
        {50, U"'' 2"},       {54, U"&& 6"},
        {186, U"* :"},       {187, U"+ ;"},
        {189, U"= -"},       {192, U"` @"},
        {220, U"| \\"},      {222, U"\u30FD \u3078"},
        {223, U"\uFF0D"},
    };
    for (const auto& [code, text] : captions) {
        EXPECT_EQ(codePoints(db.KeyLabel(code)), text) << "code " << code;
    }
    // The vf keys' captions only where they are keys.
    EXPECT_EQ(codePoints(db.KeyLabel(122)), c.vfKeys ? U"vf\u30FB1" : U"F11");
    // The first and last vf codes are checked on both types; on 9802 they must show the default
    // function key captions.
    EXPECT_EQ(codePoints(db.KeyLabel(126)), c.vfKeys ? U"vf\u30FB5" : U"F15");
    // Keys without an override keep their default captions.
    for (const int code : {18, 27, 32, 37, 65, 96, 108, 146, 155, 188, 219, 221}) {
        EXPECT_EQ(db.KeyLabel(code), defaults().KeyLabel(code)) << code;
    }
    // Collects the codes whose text differs from the defaults. An override that repeats the
    // default text cannot be seen this way, hence the subtraction below: 47 - 5 = 42 and 42 - 5 =
    // 37.
    std::set<int> changed;
    for (int code = 0; code < kKeyCount; ++code) {
        if (db.KeyLabel(code) != defaults().KeyLabel(code)) changed.insert(code);
    }
    // Five overrides (46, 49, 51, 52, 53) write the default text again.
    EXPECT_EQ(changed.size(), c.captionsWritten - 5);
}

// Row 0 carries the note. The remaining rows are switched off, but the setter still writes them.
TEST_P(Pc98Layout, CommentRowTellsWhatCannotBeInspected) {
    const ClassSettingDB db = load(GetParam().type);
    EXPECT_EQ(db.Comment_Enable(0), 1);
    EXPECT_EQ(db.Comment_sx(0), 1);
    EXPECT_EQ(db.Comment_sy(0), 150);
    EXPECT_EQ(db.Comment_size(0), 9);
    EXPECT_EQ(db.Comment_color(0), 0);
    EXPECT_EQ(db.Comment_out(0), kNote);
    EXPECT_EQ(codePoints(db.Comment_out(0)).back(), U' ');
    // Drawn at (21, 170) with the margins, below the bottom row's edge at 20 + 138.
    EXPECT_GT(db.offset_y + db.Comment_sy(0), db.offset_y + 138);
    // The expected values 0, 1, 1, 1, 1 with an empty text differ from rows as cleared, which hold
    // zeros and the text "0", so this also shows that the setter reached these rows.
    for (int row = 1; row < kCommentRows; ++row) {
        const std::array got{db.Comment_Enable(row), db.Comment_sx(row), db.Comment_sy(row),
                             db.Comment_size(row), db.Comment_color(row)};
        EXPECT_EQ(got, (std::array<std::int32_t, 5>{0, 1, 1, 1, 1})) << "row " << row;
        EXPECT_EQ(db.Comment_out(row), "") << "row " << row;
    }
}

// GoogleTest requires parameter names that are unique and made of letters, digits or underscores;
// these come out as Type9801 and Type9802.
INSTANTIATE_TEST_SUITE_P(Types, Pc98Layout, ::testing::ValuesIn(kCases), [](const auto& type_case) {
    return "Type" + std::to_string(type_case.param.type);
});

// --- the setters on their own: what each writes, and nothing else ----------------------------

TEST(Pc98Setters, CaptionSettersWriteTheirOverridesAndNothingElse) {
    struct Case {
        const char* name;
        // A plain function pointer, so the setter runs on a table of the test's own without any
        // database.
        void (*set)(TextTable&);
        std::set<int> codes;
    };
    std::set<int> codes9801 = codesInRuns({{8, 9},
                                           {13, 13},
                                           {16, 17},
                                           {19, 19},
                                           {25, 25},
                                           {29, 29},
                                           {33, 36},
                                           {45, 46},
                                           {48, 57},
                                           {112, 126},
                                           {152, 152},
                                           {186, 187},
                                           {189, 189},
                                           {192, 192},
                                           {220, 220},
                                           {222, 223}});
    std::set<int> codes9802 = codes9801;
    // Erasing the five vf codes from the 47 leaves the 42 that the second setter must write.
    for (const int code : kVfKeys) codes9802.erase(code);
    const Case cases[] = {{"9801", Keysetting9801::Set_KeyLabel, codes9801},
                          {"9802", Keysetting9802::Set_KeyLabel, codes9802}};
    for (const Case& c : cases) {
        TextTable labels;
        // A marker that is no caption makes every write visible, including the five that repeat a
        // default text and that a comparison with the defaults would miss.
        labels.fill("untouched");
        c.set(labels);
        std::set<int> written;
        for (int code = 0; code < kKeyCount; ++code) {
            if (labels.at(static_cast<std::size_t>(code)) != "untouched") written.insert(code);
        }
        EXPECT_EQ(written, c.codes) << c.name;
    }
    // Ties the two lists above to the captionsWritten numbers in kCases.
    EXPECT_EQ(codes9801.size(), 47u);
    EXPECT_EQ(codes9802.size(), 42u);
}

TEST(Pc98Setters, GeometrySettersWriteOnlyTheirKeys) {
    // The counts are those of the enabled codes with the pseudo keys included: 103 with vf keys
    // and 103 - 5 = 98 without.
    const std::pair<SetKeyPositionFn, std::size_t> setters[] = {
        {Keysetting9801::Set_Key_Position, 103}, {Keysetting9802::Set_Key_Position, 98}};
    for (const auto& [set, count] : setters) {
        LongTable x;
        LongTable y;
        LongTable w;
        LongTable h;
        // Zero is a real coordinate, for example x and y of code 19, so -1 marks the entries that
        // were not written.
        for (LongTable* t : {&x, &y, &w, &h}) t->fill(-1);
        set(x, y, w, h);
        std::size_t written = 0;
        for (std::size_t code = 0; code < kKeyCount; ++code) {
            // Counts in how many of the four tables the code was left alone. Any result between 0
            // and 4 means a key with only part of its rectangle set.
            const int untouched =
                (x[code] == -1) + (y[code] == -1) + (w[code] == -1) + (h[code] == -1);
            EXPECT_TRUE(untouched == 0 || untouched == 4) << code;
            if (untouched == 0) ++written;
        }
        EXPECT_EQ(written, count);
    }
}

TEST(Pc98Setters, HookSetterClearsOnlyTheFourCodes) {
    LongTable hooks;
    // Starting from ones makes the clearing visible and shows that the other entries are left as
    // they were. The four cleared codes are the ones the Japanese PC/AT types hook.
    hooks.fill(1);
    Keysetting9801::Set_Hook_Enable(hooks);
    for (int code = 0; code < kKeyCount; ++code) {
        const bool cleared = code == 19 || code == 242 || code == 243 || code == 244;
        EXPECT_EQ(hooks.at(static_cast<std::size_t>(code)), cleared ? 0 : 1) << code;
    }
}

TEST(Pc98Setters, CommentSetterIgnoresItsLastArgumentAndWritesEveryRow) {
    struct Rows {
        CommentLongTable enable, sx, sy, size, color;
        CommentTextTable out;
    };
    std::vector<Rows> results;
    // A positive, a zero and a negative value are tried; the results are then held against those
    // of the first run.
    for (const std::int32_t last : {5, 0, -7}) {
        Rows r;
        // No expected comment value is 99, so a 99 that survives the call marks a row the setter
        // skipped. The text "0" does the same for the text table.
        for (CommentLongTable* t : {&r.enable, &r.sx, &r.sy, &r.size, &r.color}) t->fill(99);
        r.out.fill("0");
        Keysetting9802::Set_Comment(r.enable, r.sx, r.sy, r.out, r.size, r.color, last);
        results.push_back(r);
    }
    for (const Rows& r : results) {
        EXPECT_EQ(r.enable, results.front().enable);
        EXPECT_EQ(r.out, results.front().out);
        for (const CommentLongTable* t : {&r.enable, &r.sx, &r.sy, &r.size, &r.color}) {
            EXPECT_EQ(std::count(t->begin(), t->end(), 99), 0);
        }
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), "0"), 0);
    }
}

// --- switching types ---------------------------------------------------------------------------

void expectSameTables(const ClassSettingDB& db, const ClassSettingDB& fresh, std::int32_t type) {
    // Adds the target type to failures reported inside this helper, whose own line numbers do not
    // tell which switch went wrong.
    SCOPED_TRACE("after switching to type " + std::to_string(type));
    for (int code = 0; code < kKeyCount; ++code) {
        EXPECT_EQ(db.KeyLabel(code), fresh.KeyLabel(code)) << code;
        EXPECT_EQ(db.Enable_Key(code), fresh.Enable_Key(code)) << code;
        EXPECT_EQ(rectOf(db, code), rectOf(fresh, code));
        EXPECT_EQ(db.Hook_Enable(code), fresh.Hook_Enable(code)) << code;
        // The seen mark and the timer are compared with zero, not with the fresh database, because
        // a switch must reset them whatever was recorded before.
        EXPECT_EQ(db.OK_Key(code), 0) << code;
        EXPECT_EQ(db.KeyOnTimer(code), 0.0) << code;
    }
    for (int row = 0; row < kCommentRows; ++row) {
        EXPECT_EQ(db.Comment_Enable(row), fresh.Comment_Enable(row)) << row;
        EXPECT_EQ(db.Comment_sx(row), fresh.Comment_sx(row)) << row;
        EXPECT_EQ(db.Comment_sy(row), fresh.Comment_sy(row)) << row;
        EXPECT_EQ(db.Comment_out(row), fresh.Comment_out(row)) << row;
        EXPECT_EQ(db.Comment_size(row), fresh.Comment_size(row)) << row;
        EXPECT_EQ(db.Comment_color(row), fresh.Comment_color(row)) << row;
    }
    EXPECT_EQ(db.Enable_count, fresh.Enable_count);
    EXPECT_EQ(db.OK_count, 0);
    EXPECT_EQ(db.offset_x, fresh.offset_x);
    EXPECT_EQ(db.offset_y, fresh.offset_y);
}

TEST(Pc98Sequence, SwitchingFrom9801To9802To101LeavesNothingBehind) {
    ClassSettingDB db = load(9801);
    // The same database goes through both switches, so type 101 is reached with whatever the
    // change to 9802 left in it.
    for (const std::int32_t next : {9802, 101}) {
        // Some keys seen, among them a vf key and the pseudo keys.
        for (const int code : {122, 152, 155, 13, 16}) {
            db.OK_Key(code, 1);
            db.KeyOnTimer(code, 150.0);
        }
        // Any nonzero count serves here; it is there to be reset and does not have to match the
        // number of keys marked above.
        db.OK_count = 3;
        db.Select_Keyboard = next;
        db.Param_Clear();
        expectSameTables(db, load(next), next);
    }
    // Type 101 keeps the default captions and no comment rows.
    EXPECT_EQ(db.KeyLabel(13), "Enter");
    EXPECT_EQ(db.KeyLabel(122), "F11");
    EXPECT_EQ(db.KeyLabel(48), ") 0");
    EXPECT_EQ(db.Comment_Enable(0), 0);
    EXPECT_EQ(db.Comment_out(0), "0");
    EXPECT_EQ(db.Enable_Key(155), 0);
    // The PC-98 types clear this hook, so a 1 shows that the cleared value did not survive the
    // change to type 101.
    EXPECT_EQ(db.Hook_Enable(19), 1);
}

TEST(Pc98Shared, TheLayoutWithoutVfKeysIsTheOtherLessItsVfKeys) {
    const ClassSettingDB with = load(9801);
    const ClassSettingDB without = load(9802);
    for (int code = 0; code < kKeyCount; ++code) {
        // The vf codes are the one permitted difference; for the other codes the enable flag,
        // rectangle and caption must agree.
        if (kVfKeys.contains(code)) continue;
        EXPECT_EQ(without.Enable_Key(code), with.Enable_Key(code)) << code;
        EXPECT_EQ(rectOf(without, code), rectOf(with, code));
        EXPECT_EQ(without.KeyLabel(code), with.KeyLabel(code)) << code;
    }
    for (int row = 0; row < kCommentRows; ++row) {
        EXPECT_EQ(without.Comment_out(row), with.Comment_out(row)) << row;
    }
}

}  // namespace
}  // namespace quorlane

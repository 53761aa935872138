// The PC/AT layouts (types 101, 121, 104, 124, 106, 126, 109, 129) as the key database fills
// them, checked against the facts of each type and what the facts do not say.
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutQueries.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"

namespace quorlane {
namespace {

using namespace test;

// Seventeen codes. 108 is left out because no PC/AT type enables it, and 152 is the pad's Enter,
// which is enabled but not counted.
const std::set<int> kPadBlock = codesInRuns({{96, 107}, {109, 111}, {144, 144}, {152, 152}});
// The types with these keys have a different bottom row, since the three extra keys take their
// room from their neighbours.
const std::set<int> kWindowsKeys = {91, 92, 93};
// The keys that the Japanese types add. Code 244 is absent: those types hook it but do not enable
// it.
const std::set<int> kJapaneseKeys = {28, 29, 226, 242, 243};

// Ends with a blank that kHint109 does not have. The texts are compared exactly, so the two
// constants cannot be merged.
constexpr const char* kHint106 =
    "「106/109 キー Ctrl＋英数」 の場合、CapsLockはShiftキーを押しながら押す ";
constexpr const char* kHint109 =
    "「106/109 キー Ctrl＋英数」 の場合、CapsLockはShiftキーを押しながら押す";

// Keys where a slip is likely, per keyboard; the tenkeyless forms check the same keys outside
// the pad block.
const std::vector<Rect> kUS101Keys = {
    {192, 0, 30, 20, 20},    {187, 264, 30, 20, 20},  {221, 274, 52, 20, 20},
    {222, 260, 74, 20, 20},  {116, 142, 0, 20, 20},   {120, 240, 0, 20, 20},
    {8, 286, 30, 40, 20},    {220, 296, 52, 30, 20},  {13, 282, 74, 44, 20},
    {161, 272, 96, 54, 20},  {38, 360, 96, 20, 20},   {164, 56, 118, 32, 20},
    {32, 90, 118, 152, 20},  {165, 244, 118, 30, 20}, {163, 296, 118, 30, 20},
    {107, 480, 52, 20, 42},  {152, 480, 96, 20, 42},  {96, 414, 118, 42, 20},
    {110, 458, 118, 20, 20},
};
// The bottom row is checked in full, with gaps of 2 between keys: 0 + 30, 32 + 27, 61 + 27, 91 +
// 116, 209 + 27, 238 + 27, 267 + 27, and last 296 + 30 = 326.
const std::vector<Rect> kUS104Keys = {
    {162, 0, 118, 30, 20},  {91, 32, 118, 27, 20},   {164, 61, 118, 27, 20},
    {32, 91, 118, 116, 20}, {165, 209, 118, 27, 20}, {92, 238, 118, 27, 20},
    {93, 267, 118, 27, 20}, {163, 296, 118, 30, 20}, {8, 286, 30, 40, 20},
    {13, 282, 74, 44, 20},  {152, 480, 96, 20, 42},  {144, 414, 30, 20, 20},
};
// The return key here is 42 high and spans the rows at y 52 and 74, so the row at y 74 stops at
// 282 + 20 = 302, short of its left edge at 304.
const std::vector<Rect> kJIS106Keys = {
    {222, 264, 30, 20, 20},  {220, 286, 30, 20, 20},  {192, 252, 52, 20, 20},
    {219, 274, 52, 20, 20},  {187, 238, 74, 20, 20},  {186, 260, 74, 20, 20},
    {116, 143, 0, 20, 20},   {120, 242, 0, 20, 20},   {123, 308, 0, 20, 20},
    {243, 0, 30, 20, 20},    {8, 308, 30, 20, 20},    {13, 304, 52, 25, 42},
    {221, 282, 74, 20, 20},  {226, 272, 96, 20, 20},  {161, 294, 96, 35, 20},
    {162, 0, 118, 32, 20},   {164, 60, 118, 30, 20},  {32, 124, 118, 51, 20},
    {242, 209, 118, 30, 20}, {165, 242, 118, 30, 20}, {163, 299, 118, 30, 20},
    {107, 480, 52, 20, 42},  {152, 480, 96, 20, 42},
};
// Mostly the keys around the bottom row, where this layout departs from the 106 one; the return
// key and a few others are repeated as fixed points.
const std::vector<Rect> kJIS109Keys = {
    {116, 143, 0, 20, 20},   {243, 0, 30, 20, 20},    {13, 304, 52, 25, 42},
    {91, 34, 118, 27, 20},   {164, 63, 118, 27, 20},  {29, 92, 118, 30, 20},
    {242, 209, 118, 27, 20}, {165, 238, 118, 20, 20}, {93, 282, 118, 20, 20},
    {163, 304, 118, 25, 20}, {39, 382, 118, 20, 20},  {144, 414, 30, 20, 20},
    {96, 414, 118, 42, 20},  {152, 480, 96, 20, 42},
};

// What the facts of the type do not say: which key groups the layout has, where the rows of
// the main block end, the Caps Lock hint and the keys where a slip is likely.
struct PcatCase {
    // Passed to load and to typeFacts, and also used as the name of the test instance.
    std::int32_t type;
    // Whether codes 91, 92 and 93 are expected to be enabled.
    bool windowsKeys;
    // Stands for several things that go together: the extra keys, the caption overrides and the
    // three additional hook codes.
    bool japanese;
    // Also decides whether the pseudo key 152 is expected, since it belongs to the pad block.
    bool padEnabled;
    bool padPlaced;  // 129: placed by the 109 geometry, but disabled
    // Right edge of the main block's keys starting in each row (y 0, 30, 52, 74, 96, 118).
    std::array<std::int32_t, 6> mainRowEnds;
    const char* hint;  // text of comment row 0, or null
    // Points to one of the tables above, which full-size and tenkeyless types share. It is
    // dereferenced without a check and so must not be null.
    const std::vector<Rect>* keys;
};

// Lets GoogleTest name the type in its messages instead of printing the bytes of the struct.
void PrintTo(const PcatCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

// The rows of the US block end flush, for example 286 + 40, 296 + 30, 282 + 44 and 272 + 54, which
// all give 326.
constexpr std::array<std::int32_t, 6> kUSRowEnds{326, 326, 326, 326, 326, 326};
// Not flush: 308 + 20 = 328 in the upper two rows, 304 + 25 = 329 at the return key, 282 + 20 =
// 302 in the row beside its lower half, then 294 + 35 = 329.
constexpr std::array<std::int32_t, 6> kJISRowEnds{328, 328, 329, 302, 329, 329};

const PcatCase kCases[] = {
    {.type = 101,
     .windowsKeys = false,
     .japanese = false,
     .padEnabled = true,
     .padPlaced = true,
     .mainRowEnds = kUSRowEnds,
     .hint = nullptr,
     .keys = &kUS101Keys},
    {.type = 121,
     .windowsKeys = false,
     .japanese = false,
     .padEnabled = false,
     .padPlaced = false,
     .mainRowEnds = kUSRowEnds,
     .hint = nullptr,
     .keys = &kUS101Keys},
    {.type = 104,
     .windowsKeys = true,
     .japanese = false,
     .padEnabled = true,
     .padPlaced = true,
     .mainRowEnds = kUSRowEnds,
     .hint = nullptr,
     .keys = &kUS104Keys},
    {.type = 124,
     .windowsKeys = true,
     .japanese = false,
     .padEnabled = false,
     .padPlaced = false,
     .mainRowEnds = kUSRowEnds,
     .hint = nullptr,
     .keys = &kUS104Keys},
    {.type = 106,
     .windowsKeys = false,
     .japanese = true,
     .padEnabled = true,
     .padPlaced = true,
     .mainRowEnds = kJISRowEnds,
     .hint = kHint106,
     .keys = &kJIS106Keys},
    {.type = 126,
     .windowsKeys = false,
     .japanese = true,
     .padEnabled = false,
     .padPlaced = false,
     .mainRowEnds = kJISRowEnds,
     .hint = kHint106,
     .keys = &kJIS106Keys},
    {.type = 109,
     .windowsKeys = true,
     .japanese = true,
     .padEnabled = true,
     .padPlaced = true,
     .mainRowEnds = kJISRowEnds,
     .hint = kHint109,
     .keys = &kJIS109Keys},
    {.type = 129,
     .windowsKeys = true,
     .japanese = true,
     .padEnabled = false,
     .padPlaced = true,
     .mainRowEnds = kJISRowEnds,
     .hint = kHint109,
     .keys = &kJIS109Keys},
};

// Keeps the table above in step with the facts; a type present on one side alone makes the sets
// differ.
TEST(PcatCases, OneForEachPcatTypeOfTheFacts) {
    std::set<std::int32_t> cases;
    for (const PcatCase& c : kCases) cases.insert(c.type);
    std::set<std::int32_t> facts;
    for (const TypeFacts& f : factsOf(Family::PcAt)) facts.insert(f.code);
    EXPECT_EQ(cases, facts);
}

// Carries no state of its own; each test takes its type from the parameter and loads a new
// database.
class PcatLayout : public ::testing::TestWithParam<PcatCase> {};

// Checks the count against the facts and then the key groups one by one, so that a failure names
// the group and the code that is wrong.
TEST_P(PcatLayout, CountsAndEnabledKeys) {
    const PcatCase& c = GetParam();
    const TypeFacts& f = typeFacts(c.type);
    const ClassSettingDB db = load(c.type);
    EXPECT_EQ(db.Enable_count, f.enabledKeys);
    const std::set<int> enabled = enabledCodes(db);
    // The pad's Enter is the one pseudo key, there with the pad.
    EXPECT_EQ(f.pseudoKeys, (c.padEnabled ? std::set<int>{152} : std::set<int>{}));
    // Enable_count leaves the pseudo key out, so with a pad the set of enabled codes is larger
    // than the count by one, and without a pad the two are equal.
    EXPECT_EQ(enabled.size(), static_cast<std::size_t>(f.enabledKeys) + f.pseudoKeys.size());
    // The groups below are judged by membership in a set, so the raw entries are checked here for
    // values other than 0 and 1.
    for (int code = 0; code < kKeyCount; ++code) {
        const std::int32_t e = db.Enable_Key(code);
        EXPECT_TRUE(e == 0 || e == 1) << "code " << code;
    }
    for (const int code : kWindowsKeys) EXPECT_EQ(enabled.contains(code), c.windowsKeys) << code;
    for (const int code : kJapaneseKeys) EXPECT_EQ(enabled.contains(code), c.japanese) << code;
    for (const int code : kPadBlock) EXPECT_EQ(enabled.contains(code), c.padEnabled) << code;
    // The pad separator, the second half-width/full-width code and the generic modifiers.
    for (const int code : {108, 244, 16, 17, 18}) EXPECT_FALSE(enabled.contains(code)) << code;
}

TEST_P(PcatLayout, EveryEnabledKeyIsPlacedAndNothingElse) {
    const PcatCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    std::set<int> expected = enabledCodes(db);
    // Type 129 is the case meant here: its pad keys have rectangles although they are disabled, so
    // they are added to the expected codes.
    if (c.padPlaced && !c.padEnabled) expected.insert(kPadBlock.begin(), kPadBlock.end());
    EXPECT_EQ(placed(db), expected);
    EXPECT_EQ(unsized(db), std::set<int>{});
}

TEST_P(PcatLayout, EnabledKeysDoNotOverlapAndStayInTheirColumns) {
    const PcatCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    const std::set<int> enabled = enabledCodes(db);
    // Touching keys, with a gap of 0, pass; a negative gap means that the rectangles overlap.
    for (const KeyPair& p : gaps(db)) {
        EXPECT_GE(p.gap, 0) << "codes " << p.a << " and " << p.b << " overlap";
    }
    // The navigation and pad blocks stand in fixed columns.
    const std::set<std::int32_t> columns = {338, 360, 382, 414, 436, 458, 480};
    std::array<std::int32_t, 6> rowEnds{};
    const std::array<std::int32_t, 6> rowY{0, 30, 52, 74, 96, 118};
    for (const int code : enabled) {
        const Rect r = rectOf(db, code);
        const auto row = std::find(rowY.begin(), rowY.end(), r.y);
        // Stops the test at an unknown y, because the index taken from the end iterator would be
        // 6, outside rowEnds.
        ASSERT_NE(row, rowY.end()) << "code " << code << " starts off the rows";
        // 338 is the first navigation column and the main block ends at 329 at most, so the left
        // edge alone tells the blocks apart, in the function key row too.
        if (r.x >= 338) {
            EXPECT_TRUE(columns.contains(r.x)) << "code " << code << " at " << r.x;
        } else {
            auto& end = rowEnds.at(static_cast<std::size_t>(row - rowY.begin()));
            // Keeps the largest right edge found in the row. A key that spans two rows counts in
            // the row where it starts.
            end = std::max(end, r.x + r.w);
        }
    }
    EXPECT_EQ(rowEnds, c.mainRowEnds);
    // The box differs between types with and without a pad, so it is taken from the facts of the
    // type and not from a literal.
    EXPECT_EQ(boundingBox(db), typeFacts(c.type).box);
}

TEST_P(PcatLayout, KeysWhereASlipIsLikely) {
    const PcatCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    for (const Rect& key : *c.keys) {
        // Pad keys in the shared tables must have zero rectangles where the pad is not placed.
        // Type 129 takes the other branch, because its disabled pad keeps the full-size
        // rectangles.
        if (kPadBlock.contains(key.code) && !c.padPlaced) {
            EXPECT_EQ(rectOf(db, key.code), (Rect{key.code, 0, 0, 0, 0}));
        } else {
            EXPECT_EQ(rectOf(db, key.code), key);
        }
    }
}

TEST_P(PcatLayout, DigitAndFunctionKeysInOrder) {
    const ClassSettingDB db = load(GetParam().type);
    const std::array<int, 10> digits{49, 50, 51, 52, 53, 54, 55, 56, 57, 48};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The first digit is at 22 and the last, the 0 key, at 22 + 22 * 9 = 220.
        const std::int32_t x = 22 + 22 * static_cast<std::int32_t>(i);
        EXPECT_EQ(rectOf(db, digits[i]), (Rect{digits[i], x, 30, 20, 20}));
    }
    // Stops at 122 because the body reads f + 1, which is then 123, the last function key of these
    // layouts.
    for (int f = 112; f < 123; ++f) {  // F1..F12 left to right, F12 last
        EXPECT_LT(db.start_x(f), db.start_x(f + 1)) << f;
        EXPECT_EQ(db.start_y(f), 0) << f;
    }
}

TEST_P(PcatLayout, HookKeysAndMargins) {
    const PcatCase& c = GetParam();
    const TypeFacts& f = typeFacts(c.type);
    const ClassSettingDB db = load(c.type);
    // Pause on every PC/AT type; the Japanese ones add the kana and half-width/full-width keys.
    const std::set<int> expected =
        c.japanese ? std::set<int>{19, 242, 243, 244} : std::set<int>{19};
    EXPECT_EQ(f.hookKeys, expected);
    // Compares the complete set of hooked codes, so an extra hook fails as well as a missing one.
    EXPECT_EQ(hooked(db), f.hookKeys);
    EXPECT_EQ(db.offset_x, f.offsetX);
    EXPECT_EQ(db.offset_y, f.offsetY);
    // Literal values, so that an equal mistake in the facts and in the layout does not go
    // unnoticed.
    EXPECT_EQ(f.offsetX, 20);
    EXPECT_EQ(f.offsetY, 20);
}

// The US types must show the default captions throughout; the rest of the test applies to the
// Japanese types.
TEST_P(PcatLayout, CaptionOverrides) {
    const PcatCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    std::set<int> changed;
    for (int code = 0; code < kKeyCount; ++code) {
        if (db.KeyLabel(code) != defaults().KeyLabel(code)) changed.insert(code);
    }
    if (!c.japanese) {
        EXPECT_TRUE(changed.empty());
        EXPECT_EQ(db.KeyLabel(50), "@ 2");
        // Leaves before the checks of the overrides, which do not hold for a layout without them.
        return;
    }
    // 49, 51, 52 and 53 are written with their default text.
    EXPECT_EQ(changed, (std::set<int>{48, 50, 54, 55, 56, 57, 186, 187, 189, 192, 220, 222}));
    // Codes 49, 226 and 243 are read here although they are not in the changed set above: their
    // expected texts are the same as the defaults.
    const std::vector<std::pair<int, std::string>> captions = {
        {48, "～ 0"}, {49, "! 1"},   {50, "'' 2"},   {54, "&& 6"},   {55, "' 7"},
        {192, "` @"}, {220, "| \\"}, {222, "－ へ"}, {226, "－ ＼"}, {243, "半角"},
    };
    for (const auto& [code, text] : captions) EXPECT_EQ(db.KeyLabel(code), text) << code;
}

TEST_P(PcatLayout, CommentRows) {
    const PcatCase& c = GetParam();
    const ClassSettingDB db = load(c.type);
    // Ties the hint in the case table to the facts, so the branch chosen below cannot disagree
    // with what the facts say about comment rows.
    EXPECT_EQ(c.hint != nullptr, typeFacts(c.type).commentRows);
    for (int row = 0; row < kCommentRows; ++row) {
        const std::array got{db.Comment_Enable(row), db.Comment_sx(row), db.Comment_sy(row),
                             db.Comment_size(row), db.Comment_color(row)};
        if (c.hint == nullptr) {  // no comment setter: rows as cleared
            EXPECT_EQ(got, (std::array<std::int32_t, 5>{0, 0, 0, 0, 0})) << "row " << row;
            EXPECT_EQ(db.Comment_out(row), "0") << "row " << row;
        } else if (row == 0) {
            // In the order of got: enabled, x 1, y 150, size 9, color 0.
            EXPECT_EQ(got, (std::array<std::int32_t, 5>{1, 1, 150, 9, 0}));
            EXPECT_EQ(db.Comment_out(row), c.hint);
        } else {
            // Rows after the first are disabled but written by the setter, with ones and an empty
            // text. Cleared rows have zeros and the text "0", so the two states can be told apart.
            EXPECT_EQ(got, (std::array<std::int32_t, 5>{0, 1, 1, 1, 1})) << "row " << row;
            EXPECT_EQ(db.Comment_out(row), "") << "row " << row;
        }
    }
}

// The bare type number is a valid GoogleTest parameter name and is unique, because no type occurs
// twice in kCases.
INSTANTIATE_TEST_SUITE_P(Types, PcatLayout, ::testing::ValuesIn(kCases), [](const auto& type_case) {
    return std::to_string(type_case.param.type);
});

TEST(PcatHint, TextsDifferOnlyByTheFinalBlank) {
    // The text is held in a string of its own because the database returned by load is a temporary
    // that ends with this statement.
    const std::string withBlank = load(126).Comment_out(0);
    const std::string without = load(129).Comment_out(0);
    // Counted in code points; the byte length is larger, since most of these characters take
    // several bytes in UTF-8.
    EXPECT_EQ(codePoints(withBlank).size(), 50u);
    EXPECT_EQ(codePoints(without).size(), 49u);
    EXPECT_EQ(withBlank, without + " ");
}

// Pairs of types whose keys must agree.
TEST(PcatShared, TenkeylessFormsKeepTheFullSizeRectangles) {
    // Each pair names the full-size type first. The enabled keys of the second must be those of
    // the first less the pad block.
    const std::array<std::pair<std::int32_t, std::int32_t>, 4> pairs{
        {{101, 121}, {104, 124}, {106, 126}, {109, 129}}};
    for (const auto& [full, tenkeyless] : pairs) {
        const ClassSettingDB a = load(full);
        const ClassSettingDB b = load(tenkeyless);
        std::set<int> expected = enabledCodes(a);
        for (const int code : kPadBlock) expected.erase(code);
        EXPECT_EQ(enabledCodes(b), expected) << tenkeyless;
        // Goes over the placed codes, not the enabled ones, so the disabled pad of type 129 is
        // compared with that of type 109 as well.
        for (const int code : placed(b)) {
            EXPECT_EQ(rectOf(b, code), rectOf(a, code)) << "type " << tenkeyless;
        }
    }
}

TEST(PcatShared, WindowsKeysChangeOnlyTheBottomRow) {
    struct Pair {
        std::int32_t base, withWindows;
        // The codes of the base layout whose rectangle changes in any way, in position or in size.
        std::set<int> moved;
    };
    // From 101 to 104, code 164 goes from x 56, width 32, to x 61, width 27. From 106 to 109, code
    // 242 stays at x 209 and narrows from 30 to 27, which counts as moved too.
    const std::array<Pair, 2> pairs{{{101, 104, {164, 32, 165}}, {106, 109, {164, 242, 165, 163}}}};
    for (const Pair& p : pairs) {
        const ClassSettingDB a = load(p.base);
        const ClassSettingDB b = load(p.withWindows);
        std::set<int> expected = enabledCodes(a);
        // The larger layout must have the keys of the base one plus these three and nothing else.
        expected.insert(kWindowsKeys.begin(), kWindowsKeys.end());
        EXPECT_EQ(enabledCodes(b), expected) << p.withWindows;
        std::set<int> moved;
        // Only keys of the base layout are looked at; the Windows keys have no earlier rectangle
        // to compare with.
        for (const int code : enabledCodes(a)) {
            if (rectOf(a, code) != rectOf(b, code)) moved.insert(code);
        }
        EXPECT_EQ(moved, p.moved) << p.withWindows;
    }
}

TEST(PcatSequence, SwitchingTypesRestoresDefaultsAndClearsHintRows) {
    // Both sequences lead from a type with overrides and a hint to one without either, since that
    // direction shows whether something is left behind.
    const std::array<std::pair<std::int32_t, std::int32_t>, 2> sequences{{{106, 101}, {109, 121}}};
    for (const auto& [first, second] : sequences) {
        ClassSettingDB db = load(first);
        // Makes sure that there is a hint row to clear; without it the checks of the rows below
        // would pass for no reason.
        ASSERT_EQ(db.Comment_Enable(0), 1);
        db.OK_Key(13, 1);
        db.OK_count = 5;
        // Selecting comes before Param_Clear, which then resets the tables and fills them for the
        // newly selected type.
        db.Select_Keyboard = second;
        db.Param_Clear();
        const ClassSettingDB fresh = load(second);
        for (int code = 0; code < kKeyCount; ++code) {
            // Compared with the defaults directly, which is possible because neither target type
            // has caption overrides.
            EXPECT_EQ(db.KeyLabel(code), defaults().KeyLabel(code)) << code;
            EXPECT_EQ(rectOf(db, code), rectOf(fresh, code));
            EXPECT_EQ(db.Enable_Key(code), fresh.Enable_Key(code)) << code;
            EXPECT_EQ(db.Hook_Enable(code), fresh.Hook_Enable(code)) << code;
        }
        for (int row = 0; row < kCommentRows; ++row) {
            EXPECT_EQ(db.Comment_Enable(row), 0);
            EXPECT_EQ(db.Comment_sx(row), 0);
            // The text "0" is the cleared state. An empty string here would mean that a comment
            // setter had run.
            EXPECT_EQ(db.Comment_out(row), "0");
        }
        EXPECT_EQ(db.Enable_count, fresh.Enable_count);
        EXPECT_EQ(db.OK_count, 0);
        // The mark set on code 13 before the switch must be gone, just like the count.
        EXPECT_EQ(db.OK_Key(13), 0);
    }
}

}  // namespace
}  // namespace quorlane

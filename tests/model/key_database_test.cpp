// The key database: initial state, counting, fill operations, bounds checks, clearing, and
// the names and default captions.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"

namespace quorlane {
namespace {

// A database as start-up leaves it before the operator's choice.
ClassSettingDB started() {
    // The constructor alone leaves the type at 0 and the texts empty. Param_ALL_Clear selects type
    // 101 and loads its tables, so tests that rely on captions, positions or enabled keys must
    // start from here and not from a bare instance.
    ClassSettingDB db{keyboardTypes()};
    db.Param_ALL_Clear();
    return db;
}

TEST(KeyDatabase, ParamAllClearSelectsType101) {
    const ClassSettingDB db = started();
    EXPECT_EQ(db.Select_Keyboard, 101);
    EXPECT_EQ(db.Comment_Max, 5);
    EXPECT_EQ(db.Enable_count, 100);
    EXPECT_EQ(db.offset_x, 20);
    EXPECT_EQ(db.offset_y, 20);
    EXPECT_EQ(db.OK_count, 0);
    EXPECT_EQ(db.deviceType_Keyboard, 0);
    // Code 19 is the one key whose hook flag is set after start-up. The full sweep also catches a
    // flag or timer left over at a code that nobody thought to name.
    for (int code = 0; code < kKeyCount; ++code) {
        EXPECT_EQ(db.Hook_Enable(code), code == 19 ? 1 : 0) << "code " << code;
        EXPECT_EQ(db.OK_Key(code), 0) << "code " << code;
        EXPECT_EQ(db.KeyOnTimer(code), 0.0) << "code " << code;
    }
}

TEST(KeyDatabase, NewInstanceIsEmptyUntilInitialised) {
    const ClassSettingDB db{keyboardTypes()};
    EXPECT_EQ(db.Select_Keyboard, 0);
    EXPECT_EQ(db.Comment_Max, 0);
    EXPECT_EQ(db.KeyCode(65), "");
    EXPECT_EQ(db.KeyLabel(65), "");
    // A comment row is empty after construction but holds "0" once the tables have been cleared,
    // so this tells the two states apart.
    EXPECT_EQ(db.Comment_out(0), "");
}

// get_Enable_count reads the table it is given, counts the entries equal to exactly 1 outside
// codes 152 to 155, and stores the result in Enable_count.
TEST(KeyDatabase, EnableCountSkipsPseudoKeysAndValuesOtherThanOne) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::int32_t>> entries;
        std::int32_t expected;
    };
    // In the second case five entries are 1, but 152 to 155 are skipped and 13 alone remains,
    // giving 1. The last case places 151 and 156 right beside the skipped range, so a range one
    // code too wide would give 3 or less instead of 4.
    const std::vector<Case> cases = {
        {"empty table", {}, 0},
        {"Enter and the four pseudo keys", {{13, 1}, {152, 1}, {153, 1}, {154, 1}, {155, 1}}, 1},
        {"a 2 and a -1 do not count", {{13, 1}, {65, 2}, {66, -1}, {67, 1}}, 2},
        {"both ends of the table", {{0, 1}, {151, 1}, {156, 1}, {255, 1}}, 4},
    };
    for (const Case& c : cases) {
        ClassSettingDB db{keyboardTypes()};
        db.Enable_count = 77;  // replaced, not added to
        LongTable table{};
        for (const auto& [code, value] : c.entries) table.at(code) = value;
        db.get_Enable_count(table);
        EXPECT_EQ(db.Enable_count, c.expected) << c.what;
    }
}

TEST(KeyDatabase, FillOperationsStopAtTheBound) {
    LongTable longs{};
    longs.fill(-5);
    // The bound is the last index written, not a count: bound 3 fills the four entries 0 to 3 and
    // leaves 4 onwards at -5.
    ClassSettingDB::Arayy_ALL_Data_Long(3, 9, longs);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{longs[0], longs[3], longs[4], longs[255]}),
              (std::array<std::int32_t, 4>{9, 9, -5, -5}));

    DblTable dbls{};
    // Bound 0 still stores one entry, which follows from the bound being inclusive.
    ClassSettingDB::Arayy_ALL_Data_Dbl(0, 1.5, dbls);
    EXPECT_EQ(dbls[0], 1.5);
    EXPECT_EQ(dbls[1], 0.0);

    CommentTextTable texts{};
    ClassSettingDB::Arayy_ALL_Data_String(5, "0", texts);
    for (const std::string& t : texts) EXPECT_EQ(t, "0");
    texts[2] += "x";  // each entry is its own copy
    EXPECT_EQ(texts[1], "0");
}

TEST(KeyDatabase, FillOperationsWithNegativeBoundStoreNothing) {
    LongTable longs{};
    longs.fill(4);
    DblTable dbls{};
    dbls.fill(2.5);
    CommentTextTable texts{"a", "b", "c", "d", "e", "f"};
    // A negative bound is an empty range, not an error: the calls must return without throwing,
    // and entry 0 keeps its old value in all three tables.
    for (const std::int32_t bound : {-1, -256}) {
        ClassSettingDB::Arayy_ALL_Data_Long(bound, 0, longs);
        ClassSettingDB::Arayy_ALL_Data_Dbl(bound, 0.0, dbls);
        ClassSettingDB::Arayy_ALL_Data_String(bound, "0", texts);
    }
    EXPECT_EQ(longs[0], 4);
    EXPECT_EQ(dbls[0], 2.5);
    EXPECT_EQ(texts[0], "a");
}

// The bound is not rejected up front. Entries that fit are written before SubscriptOutOfRange
// leaves the call, so a caller that catches it finds a changed table: with bound 256, entries 0 to
// 255 already hold 7.
TEST(KeyDatabase, FillOperationsBeyondTheBoundFillToTheEndThenFail) {
    LongTable longs{};
    EXPECT_THROW(ClassSettingDB::Arayy_ALL_Data_Long(256, 7, longs), SubscriptOutOfRange);
    EXPECT_EQ(longs[0], 7);
    EXPECT_EQ(longs[255], 7);

    DblTable dbls{};
    EXPECT_THROW(ClassSettingDB::Arayy_ALL_Data_Dbl(1000, 3.0, dbls), SubscriptOutOfRange);
    EXPECT_EQ(dbls[255], 3.0);

    CommentLongTable rows{};
    // The same operation also takes the six-row comment table, and the limit follows the table
    // passed in: 6 is one past its last row, though it would be well inside a key table.
    EXPECT_THROW(ClassSettingDB::Arayy_ALL_Data_Long(6, 1, rows), SubscriptOutOfRange);
    EXPECT_EQ(rows[5], 1);

    CommentTextTable texts{};
    EXPECT_THROW(ClassSettingDB::Arayy_ALL_Data_String(6, "z", texts), SubscriptOutOfRange);
    EXPECT_EQ(texts[0], "z");
    EXPECT_EQ(texts[5], "z");
}

TEST(KeyDatabase, IndexedAccessOutsideTheTableFailsAndStoresNothing) {
    ClassSettingDB db = started();
    // Reads.
    EXPECT_THROW(db.KeyLabel(256), SubscriptOutOfRange);
    EXPECT_THROW(db.KeyLabel(-1), SubscriptOutOfRange);
    EXPECT_THROW(db.KeyOnTimer(256), SubscriptOutOfRange);
    EXPECT_THROW(db.Comment_out(6), SubscriptOutOfRange);
    EXPECT_THROW(db.Comment_color(-1), SubscriptOutOfRange);
    EXPECT_EQ(db.Comment_out(5), "0");  // the last row is inside

    // Writes: nothing lands at either end of the table (no wrap-around).
    struct Probe {
        const char* table;
        // The accessors are overloaded: one argument reads, two write. The lambdas pick the
        // overload and hold db by reference, so a probe's read sees what its write did.
        std::function<void(std::int32_t)> write;
        std::function<std::int32_t(std::int32_t)> read;
        std::int32_t size;
    };
    const std::vector<Probe> probes = {
        {"Enable_Key", [&](std::int32_t i) { db.Enable_Key(i, 7); },
         [&](std::int32_t i) { return db.Enable_Key(i); }, kKeyCount},
        {"Hook_KeyOn", [&](std::int32_t i) { db.Hook_KeyOn(i, 7); },
         [&](std::int32_t i) { return db.Hook_KeyOn(i); }, kKeyCount},
        {"width_y", [&](std::int32_t i) { db.width_y(i, 7); },
         [&](std::int32_t i) { return db.width_y(i); }, kKeyCount},
        {"Comment_sy", [&](std::int32_t i) { db.Comment_sy(i, 7); },
         [&](std::int32_t i) { return db.Comment_sy(i); }, kCommentRows},
    };
    for (const Probe& p : probes) {
        // The end values are read beforehand instead of being written into the table of probes,
        // because the tables start with different contents.
        const std::int32_t first = p.read(0);
        const std::int32_t last = p.read(p.size - 1);
        // For a key table these are 256, -1, 512 and -256. Taken modulo the size, -1 would land on
        // 255 and the others on 0, which is why both ends are compared afterwards. For the comment
        // rows the indices are 6, -1, 12 and -6.
        for (const std::int32_t i : {p.size, -1, p.size * 2, -p.size}) {
            EXPECT_THROW(p.write(i), SubscriptOutOfRange) << p.table << " at " << i;
        }
        EXPECT_EQ(p.read(0), first) << p.table;
        EXPECT_EQ(p.read(p.size - 1), last) << p.table;
    }

    EXPECT_THROW(db.KeyLabel(-1, "x"), SubscriptOutOfRange);
    EXPECT_THROW(db.Comment_out(6, "x"), SubscriptOutOfRange);
    // Code 255 has no caption, so an "x" stored by a wrapped write at -1 would show here.
    EXPECT_EQ(db.KeyLabel(255), "");
    EXPECT_EQ(db.Comment_out(5), "0");

    // Inside the bounds the write lands where it should.
    db.KeyOnTimer(255, 150.0);
    EXPECT_EQ(db.KeyOnTimer(255), 150.0);
    db.Comment_out(5, "row five");
    EXPECT_EQ(db.Comment_out(5), "row five");
}

TEST(KeyDatabase, OkKeyClearResetsOnlyTheSeenState) {
    ClassSettingDB db = started();
    db.OK_Key(65, 1);
    db.OK_count = 1;
    db.KeyOnTimer(65, 150.0);
    // Hook_KeyOn is set as well, because it must survive: OK_Key_Clear resets OK_Key, OK_count and
    // KeyOnTimer, and leaves the hook values and the loaded layout alone.
    db.Hook_KeyOn(19, 50);

    db.OK_Key_Clear();

    EXPECT_EQ(db.OK_Key(65), 0);
    EXPECT_EQ(db.OK_count, 0);
    EXPECT_EQ(db.KeyOnTimer(65), 0.0);
    EXPECT_EQ(db.Hook_KeyOn(19), 50);
    EXPECT_EQ(db.Enable_Key(65), 1);
    EXPECT_EQ(db.Hook_Enable(19), 1);
    EXPECT_EQ(db.start_x(65), 40);
    EXPECT_EQ(db.Enable_count, 100);
}

TEST(KeyDatabase, ParamClearForAnUnknownTypeClearsTablesButKeepsCountAndMargins) {
    ClassSettingDB db = started();
    db.Select_Keyboard = 106;
    // Assigning Select_Keyboard only names the type; Param_Clear is the step that reloads the
    // tables for it. Type 106 gives 105 enabled keys and its own caption for code 50, which makes
    // the later return to the default caption visible.
    db.Param_Clear();
    ASSERT_EQ(db.Enable_count, 105);
    ASSERT_EQ(db.KeyLabel(50), "'' 2");
    db.offset_x = 7;
    db.offset_y = 9;
    db.OK_Key(13, 1);
    db.OK_count = 3;
    db.Hook_KeyOn(243, 50);

    // No type is numbered 0, so Param_Clear empties the tables and has nothing to load.
    // Enable_count then still says 105 although Enable_Key is 0 throughout: it is renewed by
    // loading a type, not by clearing.
    db.Select_Keyboard = 0;
    db.Param_Clear();

    EXPECT_EQ(db.Enable_count, 105);
    EXPECT_EQ(db.offset_x, 7);
    EXPECT_EQ(db.offset_y, 9);
    EXPECT_EQ(db.OK_count, 0);
    EXPECT_EQ(db.OK_Key(13), 0);
    for (int code = 0; code < kKeyCount; ++code) {
        // Unlike OK_Key_Clear, this also wipes the hook values, so the 50 stored at code 243 has
        // to be gone.
        const std::array values{db.Enable_Key(code), db.Hook_Enable(code), db.Hook_KeyOn(code),
                                db.start_x(code),    db.start_y(code),     db.width_x(code),
                                db.width_y(code)};
        for (const std::int32_t v : values) EXPECT_EQ(v, 0) << "code " << code;
    }
    for (int row = 0; row < kCommentRows; ++row) {
        EXPECT_EQ(db.Comment_Enable(row), 0);
        EXPECT_EQ(db.Comment_sy(row), 0);
        EXPECT_EQ(db.Comment_size(row), 0);
        EXPECT_EQ(db.Comment_out(row), "0");
    }
    EXPECT_EQ(db.KeyLabel(50), "@ 2");  // default caption back
    EXPECT_EQ(db.KeyLabel(222), "'' '");
    EXPECT_EQ(db.KeyCode(50), "2");  // names are never touched
}

TEST(KeyDatabase, NamesAndDefaultCaptions) {
    const ClassSettingDB db = started();
    struct Text {
        int code;
        const char* name;
        const char* caption;
    };
    // Texts are compared as stored, so the ampersand of key 7 is doubled. A name does not imply a
    // caption (47 and 168 have none), and the two can differ, as for 175.
    const std::vector<Text> texts = {
        {55, "7", "&& 7"},
        {47, "Help", ""},
        {54, "6", "へ 6"},
        {222, "'", "'' '"},
        {226, "\\", "－ ＼"},
        {220, "＼", "| ＼"},
        {192, "｀", "～ ｀"},
        {168, "Web REF", ""},
        {173, "VOLUME MUTE", "VOLUME_MUTE"},
        {175, "VOLUME UP", "Fn"},
        {242, "ひら がな", "ひら がな"},
        {96, "0", "0"},
        {152, "Enter", "Enter"},
        {155, "SHIFT", "SHIFT"},
        {0, "", ""},
        {255, "", ""},
    };
    for (const Text& t : texts) {
        EXPECT_EQ(db.KeyCode(t.code), t.name) << "code " << t.code;
        EXPECT_EQ(db.KeyLabel(t.code), t.caption) << "code " << t.code;
    }
    // 226 is the ASCII reverse solidus, 220 the full-width one (U+FF3C).
    EXPECT_EQ(db.KeyCode(226), std::string(1, '\x5c'));
    // These three bytes are the UTF-8 form of the full-width character, spelled out so that the
    // check does not depend on how the source file is encoded.
    EXPECT_EQ(db.KeyCode(220), "\xef\xbc\xbc");

    // The totals cover the codes not listed above: a text added or lost anywhere in the table
    // changes one of them.
    int names = 0;
    int captions = 0;
    for (int code = 0; code < kKeyCount; ++code) {
        if (!db.KeyCode(code).empty()) ++names;
        if (!db.KeyLabel(code).empty()) ++captions;
    }
    EXPECT_EQ(names, 162);
    EXPECT_EQ(captions, 156);
}

}  // namespace
}  // namespace quorlane

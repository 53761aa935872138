// The keyboard-driver query: which descriptions count, how they classify, and that every
// failure leaves the driver kind undetermined.
#include <functional>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inspection/Common_Function2.h"
#include "layouts/KeyboardTypes.h"
#include "tests/support/FakePlatform.h"

namespace quorlane {
namespace {

namespace CF2 = Common_Function2;

KeyboardReport working(std::string description) {
    return {"OK", std::move(description)};
}

std::vector<KeyboardReport> workingKeyboards(const std::vector<std::string>& descriptions) {
    std::vector<KeyboardReport> reports;
    for (const std::string& d : descriptions) reports.push_back(working(d));
    return reports;
}

// --- classification -----------------------------------------------------------------------

struct ClassifyCase {
    const char* name;
    std::vector<std::string> descriptions;
    std::int32_t expected;
};

TEST(DriverQueryClassify, DescriptionsInOrderGiveTheDriverKind) {
    const ClassifyCase cases[] = {
        {"none", {}, 0},
        {"Japanese only", {"Japanese PS/2 Keyboard (106/109 Key)"}, 2},
        {"US only", {"Enhanced PS/2 Keyboard (101/102-Key)"}, 1},
        {"US then Japanese", {"Keyboard 101/102", "Keyboard 106/109"}, 3},
        {"Japanese then US", {"Keyboard 106/109", "Keyboard 101/102"}, 3},
        {"standard PS/2 alone", {"標準 PS/2 キーボード"}, 1},
        {"Japanese then standard PS/2", {"Keyboard 106/109", "標準 PS/2 キーボード"}, 3},
        // "101" is tried first: a description with both is US only.
        {"101 and 106 in one", {"Keyboard 101/106"}, 1},
        {"106 and 101 in one", {"Keyboard 106/101"}, 1},
        // "106" is tried before the standard PS/2 text.
        {"standard PS/2 with 106", {"標準 PS/2 キーボード (106/109 キー)"}, 2},
        {"HID keyboard", {"HID Keyboard Device"}, 0},
        {"HID then Japanese", {"HID Keyboard Device", "Keyboard 106/109"}, 2},
        {"same kind twice", {"Keyboard 106", "Keyboard 106"}, 2},
        // Matching is exact: an ideographic space, lower case or a split number do not match.
        {"ideographic space", {"標準\u3000PS/2 キーボード"}, 0},
        {"lower case ps/2", {"標準 ps/2 キーボード"}, 0},
        {"split digits", {"Keyboard 10 1 / 10-6"}, 0},
    };
    for (const ClassifyCase& c : cases) {
        EXPECT_EQ(CF2::classifyDescriptions(kDriverUnknown, c.descriptions), c.expected) << c.name;
        // Through the whole procedure the same descriptions give the same kind.
        test::FakePlatform fake;
        fake.keyboards = workingKeyboards(c.descriptions);
        ClassSettingDB db{keyboardTypes()};
        CF2::get_deviceType_Keyboard(fake, db);
        EXPECT_EQ(db.deviceType_Keyboard, c.expected) << c.name;
    }
}

TEST(DriverQueryClassify, EachRuleFromEachKindBefore) {
    // Rows: the rule that matches; columns: the kind before (0, 1, 2, 3).
    struct Row {
        const char* description;
        std::int32_t after[4];
    };
    const Row rows[] = {
        {"x101x", {1, 1, 3, 3}},
        {"x106x", {2, 3, 2, 3}},
        {"標準 PS/2", {1, 1, 3, 3}},
        {"USB Keyboard", {0, 1, 2, 3}},
    };
    for (const Row& row : rows) {
        for (std::int32_t before = 0; before < 4; ++before) {
            EXPECT_EQ(CF2::classifyDescription(before, row.description), row.after[before])
                << row.description << " from kind " << before;
        }
    }
}

TEST(DriverQueryClassify, StartsFromTheStoredKind) {
    test::FakePlatform fake;
    fake.keyboards = {working("Keyboard 101")};
    ClassSettingDB db{keyboardTypes()};
    db.deviceType_Keyboard = kDriverJapanese;
    CF2::get_deviceType_Keyboard(fake, db);
    EXPECT_EQ(db.deviceType_Keyboard, kDriverBoth);
}

// --- collection ---------------------------------------------------------------------------

TEST(DriverQueryCollect, OnlyStatusExactlyOKCounts) {
    const std::vector<KeyboardReport> reports = {
        {"ok", "Keyboard 106 lower-case ok"},   {"Ok", "Keyboard 106 mixed case"},
        {"OK ", "Keyboard 106 trailing blank"}, {"Error", "Keyboard 106 error"},
        {"", "Keyboard 106 no status"},         {"OK", "Keyboard 101 working"},
        {"Degraded", "Keyboard 106 degraded"},  {"OK", "HID Keyboard Device"},
    };
    const std::vector<std::string> expected = {"Keyboard 101 working", "HID Keyboard Device"};
    EXPECT_EQ(CF2::collectDescriptions(reports), expected);

    test::FakePlatform fake;
    fake.keyboards = reports;
    ClassSettingDB db{keyboardTypes()};
    CF2::get_deviceType_Keyboard(fake, db);
    EXPECT_EQ(db.deviceType_Keyboard, kDriverUS);  // the skipped "106" keyboards do not count
}

TEST(DriverQueryCollect, AtMost256WorkingKeyboards) {
    // 256 working keyboards fit; the last one is still classified.
    std::vector<KeyboardReport> reports(255, working("Keyboard 101"));
    reports.push_back(working("Keyboard 106"));
    // Keyboards that are not working do not take room in the list.
    reports.insert(reports.begin(), 300, KeyboardReport{"Error", "Keyboard 101"});
    ASSERT_EQ(CF2::collectDescriptions(reports).size(), 256U);

    test::FakePlatform fake;
    fake.keyboards = reports;
    ClassSettingDB db{keyboardTypes()};
    CF2::get_deviceType_Keyboard(fake, db);
    EXPECT_EQ(db.deviceType_Keyboard, kDriverBoth);

    // A 257th working keyboard is an error: the kind is 0, not the 1 the others would give.
    reports.push_back(working("Keyboard 101"));
    EXPECT_THROW(CF2::collectDescriptions(reports), std::length_error);
    fake.keyboards = reports;
    db.deviceType_Keyboard = kDriverUnknown;
    CF2::get_deviceType_Keyboard(fake, db);
    EXPECT_EQ(db.deviceType_Keyboard, kDriverUnknown);
}

// --- failures -----------------------------------------------------------------------------

// A desktop whose keyboard query fails with whatever the test throws.
class ThrowingPlatform : public test::FakePlatform {
  public:
    explicit ThrowingPlatform(std::function<void()> thrower) : m_thrower(std::move(thrower)) {}
    std::vector<KeyboardReport> queryKeyboards() override {
        m_thrower();
        return {working("Keyboard 101")};
    }

  private:
    std::function<void()> m_thrower;
};

TEST(DriverQueryFailure, AnyFailureLeavesKindZeroAndNothingEscapes) {
    struct Failure {
        const char* name;
        std::function<void()> thrower;
    };
    const Failure failures[] = {
        {"platform error", [] { throw PlatformError("no keyboard query"); }},
        {"out of memory", [] { throw std::bad_alloc(); }},
        {"runtime error", [] { throw std::runtime_error("property unreadable"); }},
        {"not an exception class", [] { throw 42; }},
    };
    for (const Failure& f : failures) {
        ThrowingPlatform platform(f.thrower);
        ClassSettingDB db{keyboardTypes()};
        db.deviceType_Keyboard = kDriverBoth;  // whatever was found before is dropped
        EXPECT_NO_THROW(CF2::get_deviceType_Keyboard(platform, db)) << f.name;
        EXPECT_EQ(db.deviceType_Keyboard, kDriverUnknown) << f.name;
    }

    // The scripted failure of the shared fake, too.
    test::FakePlatform fake;
    fake.keyboards = {working("Keyboard 106")};
    fake.failKeyboardQuery = true;
    ClassSettingDB db{keyboardTypes()};
    db.deviceType_Keyboard = kDriverJapanese;
    CF2::get_deviceType_Keyboard(fake, db);
    EXPECT_EQ(db.deviceType_Keyboard, kDriverUnknown);
}

}  // namespace
}  // namespace quorlane

// The locale identifier from the locale variables, and the keyboard reports and key table from
// the X server's XKB rule names.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "inspection/Common_Function2.h"
#include "platform/common/DesktopFacts.h"

namespace quorlane {
namespace {

TEST(LocaleIdentifier, FirstSetVariableDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::int32_t lcid;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", 1041},
        {nullptr, nullptr, "ja", 1041},
        {nullptr, nullptr, "ja_JP.eucJP@euro", 1041},
        {nullptr, nullptr, "en_US.UTF-8", 1033},
        {nullptr, nullptr, nullptr, 1033},
        {nullptr, nullptr, "C", 1033},
        {"", "", "ja_JP.UTF-8", 1041},                  // empty variables do not count
        {"en_GB.UTF-8", nullptr, "ja_JP.UTF-8", 1033},  // LC_ALL wins
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", 1041},  // then LC_MESSAGES
        {"de_DE", "ja_JP", "ja_JP", 1033},
        {nullptr, nullptr, "jam_JM", 1033},  // another language that begins with "ja"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " +
                     (c.lcMessages ? c.lcMessages : "-") + " " + (c.lang ? c.lang : "-"));
        EXPECT_EQ(lcidFromLocale(c.lcAll, c.lcMessages, c.lang), c.lcid);
    }
}

std::string rulesProperty(std::string_view model, std::string_view layouts) {
    std::string property("evdev");
    property.push_back('\0');
    property.append(model).push_back('\0');
    property.append(layouts).push_back('\0');
    property.append(",").push_back('\0');
    property.append("grp:alt_shift_toggle").push_back('\0');
    return property;
}

TEST(XkbRules, PropertyFieldsAreSplitAtNulBytes) {
    const XkbRulesNames names = parseXkbRulesNames(rulesProperty("pc105", "us, jp"));
    EXPECT_EQ(names.rules, "evdev");
    EXPECT_EQ(names.model, "pc105");
    EXPECT_EQ(names.layouts, (std::vector<std::string>{"us", "jp"}));
    EXPECT_EQ(names.variants, ",");
    EXPECT_EQ(names.options, "grp:alt_shift_toggle");

    // A short or empty property leaves the missing fields empty.
    const XkbRulesNames shortNames = parseXkbRulesNames(std::string_view("base\0pc101", 10));
    EXPECT_EQ(shortNames.model, "pc101");
    EXPECT_TRUE(shortNames.layouts.empty());
    EXPECT_TRUE(parseXkbRulesNames("").layouts.empty());
}

TEST(XkbRules, ReportsClassifyAsTheDriverKindOfTheLayouts) {
    struct Case {
        const char* model;
        const char* layouts;
        std::size_t reports;
        std::int32_t kind;
    };
    const Case cases[] = {
        {"pc105", "us", 1, kDriverUS},       {"pc101", "us", 1, kDriverUS},
        {"jp106", "jp", 1, kDriverJapanese}, {"pc105", "jp", 1, kDriverJapanese},
        {"pc105", "us,jp", 2, kDriverBoth},  {"pc105", "jp,us", 2, kDriverBoth},
        {"pc105", "de", 1, kDriverUnknown},  {"pc101", "de,fr", 2, kDriverUnknown},
        {"jp106", "us", 2, kDriverBoth},  // a Japanese keyboard mapped as US
        {"jp106", "de", 2, kDriverJapanese}, {"pc105", "", 0, kDriverUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " / " + c.layouts);
        const std::vector<KeyboardReport> reports =
            keyboardReportsFor(parseXkbRulesNames(rulesProperty(c.model, c.layouts)));
        EXPECT_EQ(reports.size(), c.reports);
        for (const KeyboardReport& report : reports) {
            EXPECT_EQ(report.status, "OK");
            EXPECT_EQ(report.description.find(c.model), std::string::npos) << report.description;
        }
        EXPECT_EQ(Common_Function2::driverKindOf(kDriverUnknown, reports), c.kind);
    }
}

TEST(XkbRules, OddLayoutNamesNeverReadAsAKeyCount) {
    const std::vector<KeyboardReport> reports =
        keyboardReportsFor(parseXkbRulesNames(rulesProperty("pc105", "x101,y106,123")));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(Common_Function2::driverKindOf(kDriverUnknown, reports), kDriverUnknown);
    EXPECT_NE(reports[0].description.find("x"), std::string::npos);
}

TEST(XkbRules, KeyTableFollowsTheActiveLayout) {
    const XkbRulesNames both = parseXkbRulesNames(rulesProperty("pc105", "us,jp"));
    EXPECT_EQ(keyTableFor(both, 0), KeyTable::US);
    EXPECT_EQ(keyTableFor(both, 1), KeyTable::Japanese);
    EXPECT_EQ(keyTableFor(both, 7), KeyTable::US);  // out of range: the first layout
    const XkbRulesNames japanese = parseXkbRulesNames(rulesProperty("jp106", "jp"));
    EXPECT_EQ(keyTableFor(japanese, 0), KeyTable::Japanese);
    EXPECT_EQ(keyTableFor(parseXkbRulesNames(""), 0), KeyTable::US);
}

}  // namespace
}  // namespace quorlane

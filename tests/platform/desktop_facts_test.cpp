// The locale identifier from the locale variables, the keyboard reports and key table from the
// X server's XKB rule names, and what the screen shows of a framed window.
#include <QRect>

#include <optional>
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
    // The first variable that is neither null nor empty settles the result even if it is not
    // Japanese: de_DE in LC_ALL gives 1033 although both others say ja_JP. The language part is
    // compared as a whole, so "ja" matches and "jam" does not, while territory, codeset and
    // modifier play no part.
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
        // A null pointer must not reach std::string, so it is shown as "-". An empty variable
        // stays blank in the trace and can be told from an unset one.
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " +
                     (c.lcMessages ? c.lcMessages : "-") + " " + (c.lang ? c.lang : "-"));
        EXPECT_EQ(lcidFromLocale(c.lcAll, c.lcMessages, c.lang), c.lcid);
    }
}

// Builds the property as five fields, each closed by a NUL: rules, model, layouts, variants,
// options. The NULs are pushed one by one because a NUL inside a literal would end the appended
// text.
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
    // The blank after the comma must be trimmed from "jp". Only the layouts are split into a list;
    // the variants stay one string, here a lone comma.
    const XkbRulesNames names = parseXkbRulesNames(rulesProperty("pc105", "us, jp"));
    EXPECT_EQ(names.rules, "evdev");
    EXPECT_EQ(names.model, "pc105");
    EXPECT_EQ(names.layouts, (std::vector<std::string>{"us", "jp"}));
    EXPECT_EQ(names.variants, ",");
    EXPECT_EQ(names.options, "grp:alt_shift_toggle");

    // A short or empty property leaves the missing fields empty.
    const XkbRulesNames shortNames = parseXkbRulesNames(std::string_view("base\0pc101", 10));
    // The length 10 is passed explicitly because a view built from the pointer alone would stop at
    // the first NUL, after "base". The model has no closing NUL here and is still read to the end.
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
    // Each layout gives one report, and a jp106 model adds a Japanese one when no layout is
    // Japanese: jp106 with "us" gives two, jp106 with "jp" stays at one. Without layouts there are
    // no reports, and the kind stays unknown.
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
            // The model must not leak into the description: names such as pc101 carry digits that
            // could be taken for a key count when the reports are classified.
            EXPECT_EQ(report.description.find(c.model), std::string::npos) << report.description;
        }
        EXPECT_EQ(Common_Function2::driverKindOf(kDriverUnknown, reports), c.kind);
    }
}

TEST(XkbRules, OddLayoutNamesNeverReadAsAKeyCount) {
    const std::vector<KeyboardReport> reports =
        keyboardReportsFor(parseXkbRulesNames(rulesProperty("pc105", "x101,y106,123")));
    // An assertion, because reports[0] is read below and must exist.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(Common_Function2::driverKindOf(kDriverUnknown, reports), kDriverUnknown);
    // The letter of "x101" must still be found, so the key count may not be avoided by leaving the
    // layout out of the description.
    EXPECT_NE(reports[0].description.find("x"), std::string::npos);
}

TEST(XkbRules, KeyTableFollowsTheActiveLayout) {
    const XkbRulesNames both = parseXkbRulesNames(rulesProperty("pc105", "us,jp"));
    // The index counts layouts from zero in the order of the property, so swapping the layouts
    // would swap the two results.
    EXPECT_EQ(keyTableFor(both, 0), KeyTable::US);
    EXPECT_EQ(keyTableFor(both, 1), KeyTable::Japanese);
    EXPECT_EQ(keyTableFor(both, 7), KeyTable::US);  // out of range: the first layout
    const XkbRulesNames japanese = parseXkbRulesNames(rulesProperty("jp106", "jp"));
    EXPECT_EQ(keyTableFor(japanese, 0), KeyTable::Japanese);
    // With no layouts even index 0 is out of range and there is no first layout to fall back on,
    // so the US table is the last resort.
    EXPECT_EQ(keyTableFor(parseXkbRulesNames(""), 0), KeyTable::US);
}

TEST(WindowFrame, ExtentsAreFourScreenSizedValues) {
    struct Case {
        std::vector<unsigned long> values;
        std::optional<FrameExtents> extents;
    };
    // The values come in the order left, right, top, bottom. Each may run from 0 to 32767, so
    // 32768 is the first one refused. Four zeros are a valid answer, distinct from nullopt: they
    // say that there is no frame, not that the frame is unknown.
    const Case cases[] = {
        {{1, 1, 20, 5}, FrameExtents{1, 1, 20, 5}},
        {{0, 0, 37, 0}, FrameExtents{0, 0, 37, 0}},
        {{0, 0, 0, 0}, FrameExtents{0, 0, 0, 0}},
        {{32767, 0, 0, 32767}, FrameExtents{32767, 0, 0, 32767}},
        {{}, std::nullopt},
        {{5, 5, 29}, std::nullopt},        // too short
        {{5, 5, 29, 5, 5}, std::nullopt},  // too long
        {{5, 5, 32768, 5}, std::nullopt},  // beyond any screen
        {{0xffffffffUL, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const unsigned long value : c.values) trace += std::to_string(value) + " ";
        SCOPED_TRACE(trace);
        const std::optional<FrameExtents> extents = frameExtentsFrom(c.values);
        // This stops the test on a mismatch, so past the next line both optionals hold a value and
        // can be dereferenced.
        ASSERT_EQ(extents.has_value(), c.extents.has_value());
        if (!extents) continue;
        EXPECT_EQ(extents->left, c.extents->left);
        EXPECT_EQ(extents->right, c.extents->right);
        EXPECT_EQ(extents->top, c.extents->top);
        EXPECT_EQ(extents->bottom, c.extents->bottom);
    }
}

TEST(WindowFrame, VisibleFrameIsTheClientGrownByItsExtents) {
    const QRect screen(0, 0, 1280, 1024);
    // A frame window with invisible borders and a shadow 26 pixels wide beside the client and
    // 29 below it, and a title bar 37 high above it.
    const QRect wideFrame(326, 301, 627, 428);
    const QRect client(352, 361, 575, 339);
    struct Case {
        const char* what;
        QRect frame;
        QRect client;
        std::optional<FrameExtents> extents;
        QRect visible;
    };
    // The client is grown by its extents, then cut to the frame window and to the screen. In the
    // first case the top moves from 361 up 37 to 324 and the height grows from 339 to 376. Moved
    // 400 to the left, the client starts at -48, so 527 of its 575 columns remain. Moved 700 down,
    // the top reaches 1024, one past the last row, and nothing remains. Without extents or a known
    // client, the frame window itself is cut to the screen.
    const Case cases[] = {
        {"title bar only", wideFrame, client, FrameExtents{0, 0, 37, 0}, {352, 324, 575, 376}},
        {"frame as announced",
         {347, 325, 585, 373},
         {352, 354, 575, 339},
         FrameExtents{5, 5, 29, 5},
         {347, 325, 585, 373}},
        {"no extents: the frame window", wideFrame, client, std::nullopt, wideFrame},
        {"client unknown: the frame window", wideFrame, QRect(), FrameExtents{0, 0, 37, 0},
         wideFrame},
        {"unframed", client, client, std::nullopt, client},
        {"no frame: zero extents", client, client, FrameExtents{0, 0, 0, 0}, client},
        {"extents beyond the frame window", client, client, FrameExtents{4, 4, 20, 4}, client},
        {"left of the screen",
         wideFrame.translated(-400, 0),
         client.translated(-400, 0),
         FrameExtents{0, 0, 37, 0},
         {0, 324, 527, 376}},
        {"below the screen",
         wideFrame.translated(0, 700),
         client.translated(0, 700),
         FrameExtents{0, 0, 37, 0},
         {352, 1024, 575, 0}},
        {"off the screen, no extents",
         {1300, 10, 100, 100},
         {1310, 20, 80, 80},
         std::nullopt,
         QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect visible = visibleFrame(c.frame, c.client, c.extents, screen);
        // QRect compares coordinates, so two empty rectangles can be unequal. When nothing is
        // visible, emptiness is all that counts, and the position in the expected value is
        // ignored.
        if (c.visible.isEmpty()) {
            EXPECT_TRUE(visible.isEmpty()) << visible.x() << " " << visible.y() << " "
                                           << visible.width() << " " << visible.height();
            continue;
        }
        EXPECT_EQ(visible, c.visible) << visible.x() << " " << visible.y() << " " << visible.width()
                                      << " " << visible.height();
    }
}

}  // namespace
}  // namespace quorlane

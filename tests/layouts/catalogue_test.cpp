// The keyboard-type catalogue against the facts of the twenty types: one row per type code, in
// the order of the listing, with the texts, Num Lock policy, driver question, dialog option,
// pseudo keys and layout setters that the design gives each type.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/VirtualKeys.h"
#include "tests/support/TypeFacts.h"

namespace quorlane {
namespace {

using test::allTypeFacts;
using test::typeFacts;
using test::TypeFacts;

// Codes that are no keyboard type.
constexpr std::int32_t kUnknownCodes[] = {0, 1, 102, 9800, -101};

TEST(Catalogue, OneRowPerTypeInTheOrderOfTheListing) {
    const KeyboardCatalogue types = keyboardTypes();
    ASSERT_EQ(types.size(), allTypeFacts().size());
    EXPECT_EQ(types.size(), kKeyboardTypeCount);
    std::set<std::int32_t> codes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const KeyboardType& type = types[i];
        EXPECT_EQ(type.code, allTypeFacts()[i].code) << "row " << i;
        EXPECT_TRUE(codes.insert(type.code).second) << type.code;
        EXPECT_EQ(findKeyboardType(type.code), &type);
    }
    for (const std::int32_t unknown : kUnknownCodes) {
        EXPECT_EQ(findKeyboardType(unknown), nullptr) << unknown;
    }
}

TEST(Catalogue, TextsOfEveryType) {
    std::set<std::string> options;
    for (const TypeFacts& f : allTypeFacts()) {
        SCOPED_TRACE(f.code);
        const KeyboardType* type = findKeyboardType(f.code);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(std::string(type->option.caption), f.optionCaption);
        EXPECT_EQ(std::string(type->captionJapanese), f.captionJapanese);
        EXPECT_EQ(std::string(type->captionEnglish), f.captionEnglish);
        EXPECT_TRUE(options.insert(type->option.caption).second);
        EXPECT_NE(std::string(type->captionJapanese), "");
        EXPECT_NE(std::string(type->captionEnglish), "");
    }
}

TEST(NumLock, PolicyOfTheTwentyTypes) {
    for (const TypeFacts& f : allTypeFacts()) {
        EXPECT_EQ(numLockPolicy(f.code), f.numLock) << f.code;
        EXPECT_EQ(findKeyboardType(f.code)->numLock, f.numLock) << f.code;
    }
    for (const std::int32_t unknown : kUnknownCodes) {
        EXPECT_EQ(numLockPolicy(unknown), NumLockPolicy::Leave) << unknown;
    }
}

TEST(Catalogue, DriverQuestionByType) {
    std::map<DriverConfirm, std::set<std::int32_t>> actual;
    std::map<DriverConfirm, std::set<std::int32_t>> expected;
    for (const KeyboardType& type : keyboardTypes()) actual[type.confirm].insert(type.code);
    for (const TypeFacts& f : allTypeFacts()) expected[f.confirm].insert(f.code);
    EXPECT_EQ(actual, expected);
}

// Option index, maker group, place in the focus order and the preselected option: as the
// design gives them, and each index and each place taken by exactly one type.
TEST(Catalogue, DialogOptionOfEveryType) {
    std::vector<int> indexes;
    std::vector<int> ranks;
    std::vector<std::int32_t> preselected;
    for (const KeyboardType& type : keyboardTypes()) {
        SCOPED_TRACE(type.code);
        const TypeFacts& f = typeFacts(type.code);
        EXPECT_EQ(type.option.index, f.option);
        EXPECT_EQ(type.option.group, f.group);
        EXPECT_EQ(type.option.tabRank, f.tabRank);
        EXPECT_EQ(type.option.preselected, f.preselected);
        indexes.push_back(type.option.index);
        ranks.push_back(type.option.tabRank);
        if (type.option.preselected) preselected.push_back(type.code);
    }
    std::vector<int> every(kKeyboardTypeCount);
    for (std::size_t i = 0; i < every.size(); ++i) every[i] = static_cast<int>(i);
    std::sort(indexes.begin(), indexes.end());
    std::sort(ranks.begin(), ranks.end());
    EXPECT_EQ(indexes, every);
    EXPECT_EQ(ranks, every);
    EXPECT_EQ(preselected, std::vector<std::int32_t>{109});

    // Every maker group holds an option.
    std::set<OptionGroup> groups;
    for (const KeyboardType& type : keyboardTypes()) groups.insert(type.option.group);
    EXPECT_EQ(groups.size(), kOptionGroupCount);
}

TEST(Catalogue, PseudoKeysPointingDeviceAndKeyTable) {
    using Rules = std::vector<std::pair<int, int>>;
    for (const KeyboardType& type : keyboardTypes()) {
        SCOPED_TRACE(type.code);
        const TypeFacts& f = typeFacts(type.code);
        Rules rules;
        for (const PseudoKeyRule& r : type.pseudoKeys) {
            rules.emplace_back(r.seen, r.pseudo);
            EXPECT_TRUE(vk::isPseudoKey(r.pseudo));
            // No key that starts an action shares its code with a pseudo key.
            EXPECT_FALSE(vk::isPseudoKey(r.seen) || r.seen == vk::kNumLock ||
                         vk::isWindowsKey(r.seen) || r.seen == vk::kEnter);
        }
        EXPECT_EQ(rules, f.twins);
        EXPECT_EQ(type.drawsPointingDevice, f.pointingDevice);
        EXPECT_EQ(type.pc98KeyTable, f.pc98KeyTable);
    }
}

// Every type has all its setter roles (the comment rows only where the layout has some), and
// the key database built from them holds the type's keys.
TEST(Dispatch, EveryTypeIsBuiltWithItsRoles) {
    for (const KeyboardType& entry : keyboardTypes()) {
        SCOPED_TRACE(entry.code);
        const TypeFacts& f = typeFacts(entry.code);
        EXPECT_EQ(findLayout(entry.code), &entry.setters);
        const LayoutSetters& s = entry.setters;
        EXPECT_TRUE(s.Set_KeyLabel && s.Set_Enable_Key && s.Set_Offset && s.Set_Key_Position &&
                    s.Set_Hook_Enable);
        EXPECT_EQ(s.Set_Comment != nullptr, f.commentRows);

        ClassSettingDB db{keyboardTypes()};
        db.Param_ALL_Clear();
        db.Select_Keyboard = entry.code;
        db.Param_Clear();
        EXPECT_EQ(db.Enable_count, f.enabledKeys);
    }
    // A code outside the list calls no setter: the count stays what it was.
    for (const std::int32_t unknown : kUnknownCodes) {
        EXPECT_EQ(findLayout(unknown), nullptr) << unknown;
        ClassSettingDB db{keyboardTypes()};
        db.Param_ALL_Clear();
        db.Enable_count = -1;
        db.Select_Keyboard = unknown;
        db.Param_Clear();
        EXPECT_EQ(db.Enable_count, -1) << unknown;
    }
}

}  // namespace
}  // namespace quorlane

// The keyboard-type catalogue against the facts of the twenty types: one row per type code, in
// the order of the listing, with the texts, Num Lock policy, driver question, dialog option,
// pseudo keys and layout setters that the design gives each type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/VirtualKeys.h"
#include "tests/support/TypeFacts.h"

namespace quorlane {
namespace {

using test::AllTypeFacts;
using test::Facts;
using test::TypeFacts;

// Codes that are no keyboard type.
constexpr std::int32_t kUnknownCodes[] = {0, 1, 102, 9800, -101};

TEST(Catalogue, OneRowPerTypeInTheOrderOfTheListing) {
    const KeyboardCatalogue types = Keyboard_Types();
    ASSERT_EQ(types.size(), AllTypeFacts().size());
    EXPECT_EQ(types.size(), kKeyboardTypeCount);
    std::set<std::int32_t> codes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const KeyboardType& type = types[i];
        EXPECT_EQ(type.code, AllTypeFacts()[i].code) << "row " << i;
        EXPECT_TRUE(codes.insert(type.code).second) << type.code;
        EXPECT_EQ(Find_Keyboard_Type(type.code), &type);
    }
    EXPECT_EQ(codes, (std::set<std::int32_t>{101, 104, 106, 109, 121, 124, 126, 129, 78,   260,
                                             261, 262, 201, 140, 141, 30,  31,  32,  9801, 9802}));
    for (const std::int32_t unknown : kUnknownCodes) {
        EXPECT_EQ(Find_Keyboard_Type(unknown), nullptr) << unknown;
    }
}

TEST(Catalogue, TextsOfEveryType) {
    std::set<std::string> options;
    for (const TypeFacts& f : AllTypeFacts()) {
        SCOPED_TRACE(f.code);
        const KeyboardType* type = Find_Keyboard_Type(f.code);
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
    for (const TypeFacts& f : AllTypeFacts()) {
        EXPECT_EQ(NumLock_Policy(f.code), f.numLock) << f.code;
        EXPECT_EQ(Find_Keyboard_Type(f.code)->numLock, f.numLock) << f.code;
    }
    // Forced on for the four full-size PC/AT types, off for the 78-key type, left alone else.
    std::map<NumLockPolicy, std::set<std::int32_t>> by_policy;
    for (const TypeFacts& f : AllTypeFacts()) by_policy[f.numLock].insert(f.code);
    EXPECT_EQ(by_policy[NumLockPolicy::ForceOn], (std::set<std::int32_t>{101, 104, 106, 109}));
    EXPECT_EQ(by_policy[NumLockPolicy::ForceOff], (std::set<std::int32_t>{78}));
    for (const std::int32_t unknown : kUnknownCodes) {
        EXPECT_EQ(NumLock_Policy(unknown), NumLockPolicy::Leave) << unknown;
    }
}

TEST(Catalogue, DriverQuestionByType) {
    const std::map<DriverConfirm, std::set<std::int32_t>> expected{
        {DriverConfirm::US, {101, 104, 78, 121, 124, 260, 261}},
        {DriverConfirm::JP, {106, 109, 126, 129, 140, 141, 262, 201}},
        {DriverConfirm::Never, {30, 31, 32, 9801, 9802}},
    };
    std::map<DriverConfirm, std::set<std::int32_t>> actual;
    std::map<DriverConfirm, std::set<std::int32_t>> facts;
    for (const KeyboardType& type : Keyboard_Types()) actual[type.confirm].insert(type.code);
    for (const TypeFacts& f : AllTypeFacts()) facts[f.confirm].insert(f.code);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(facts, expected);
}

// Option index, maker group, place in the focus order and the preselected option: as the
// design gives them, and each index and each place taken by exactly one type.
TEST(Catalogue, DialogOptionOfEveryType) {
    std::vector<int> indexes;
    std::vector<int> ranks;
    std::vector<std::int32_t> preselected;
    for (const KeyboardType& type : Keyboard_Types()) {
        SCOPED_TRACE(type.code);
        const TypeFacts& f = Facts(type.code);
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

    // The groups under their labels.
    std::map<OptionGroup, std::set<std::int32_t>> groups;
    for (const KeyboardType& type : Keyboard_Types()) groups[type.option.group].insert(type.code);
    const std::map<OptionGroup, std::set<std::int32_t>> expected{
        {OptionGroup::English, {101, 104, 78, 121, 124}},
        {OptionGroup::Japanese, {106, 109, 126, 129}},
        {OptionGroup::LenovoIbm, {30, 31, 32}},
        {OptionGroup::Fujitsu, {140, 141}},
        {OptionGroup::Pfu, {260, 261, 262}},
        {OptionGroup::Donki, {201}},
        {OptionGroup::Nec, {9801, 9802}},
    };
    EXPECT_EQ(groups, expected);
    EXPECT_EQ(groups.size(), kOptionGroupCount);
}

TEST(Catalogue, PseudoKeysPointingDeviceAndKeyTable) {
    using Rules = std::vector<std::pair<int, int>>;
    for (const KeyboardType& type : Keyboard_Types()) {
        SCOPED_TRACE(type.code);
        const TypeFacts& f = Facts(type.code);
        Rules rules;
        for (const PseudoKeyRule& r : type.pseudoKeys) {
            rules.emplace_back(r.seen, r.pseudo);
            EXPECT_TRUE(vk::Is_Pseudo_Key(r.pseudo));
            // No key that starts an action shares its code with a pseudo key.
            EXPECT_FALSE(vk::Is_Pseudo_Key(r.seen) || r.seen == vk::kNumLock ||
                         vk::Is_Windows_Key(r.seen) || r.seen == vk::kEnter);
        }
        EXPECT_EQ(rules, f.twins);
        EXPECT_EQ(type.drawsPointingDevice, f.pointingDevice);
        EXPECT_EQ(type.pc98KeyTable, f.pc98KeyTable);
    }
    // Those of the design: the second Fn key of the Lite2 keyboards, the pad's Tab and 000 of
    // the LIFEBOOK with pad, the second SHIFT of the PC-98 keyboards and the NANOTE's second
    // space bar; the NANOTE draws its pointing device, the PC-98 types read their own table.
    const std::map<std::int32_t, Rules> expected{
        {261, {{112, 153}}}, {262, {{112, 153}}}, {141, {{9, 153}, {96, 154}}},
        {9801, {{16, 155}}}, {9802, {{16, 155}}}, {201, {{32, 153}}},
    };
    for (const TypeFacts& f : AllTypeFacts()) {
        const auto it = expected.find(f.code);
        EXPECT_EQ(f.twins, it == expected.end() ? Rules{} : it->second) << f.code;
        EXPECT_EQ(f.pointingDevice, f.code == 201) << f.code;
        EXPECT_EQ(f.pc98KeyTable, f.code == 9801 || f.code == 9802) << f.code;
    }
}

// Every type has all its setter roles (the comment rows only where the layout has some), and
// the key database built from them holds the type's keys.
TEST(Dispatch, EveryTypeIsBuiltWithItsRoles) {
    for (const KeyboardType& entry : Keyboard_Types()) {
        SCOPED_TRACE(entry.code);
        const TypeFacts& f = Facts(entry.code);
        EXPECT_EQ(Find_Layout(entry.code), &entry.setters);
        const LayoutSetters& s = entry.setters;
        EXPECT_TRUE(s.Set_KeyLabel && s.Set_Enable_Key && s.Set_Offset && s.Set_Key_Position &&
                    s.Set_Hook_Enable);
        EXPECT_EQ(s.Set_Comment != nullptr, f.commentRows);

        ClassSettingDB db{Keyboard_Types()};
        db.Param_ALL_Clear();
        db.Select_Keyboard = entry.code;
        db.Param_Clear();
        EXPECT_EQ(db.Enable_count, f.enabledKeys);
    }
    // A code outside the list calls no setter: the count stays what it was.
    for (const std::int32_t unknown : kUnknownCodes) {
        EXPECT_EQ(Find_Layout(unknown), nullptr) << unknown;
        ClassSettingDB db{Keyboard_Types()};
        db.Param_ALL_Clear();
        db.Enable_count = -1;
        db.Select_Keyboard = unknown;
        db.Param_Clear();
        EXPECT_EQ(db.Enable_count, -1) << unknown;
    }
}

}  // namespace
}  // namespace quorlane

// The keyboard-type catalogue: one row per type code, and what the program keys by type.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "layouts/KeyboardTypes.h"
#include "model/VirtualKeys.h"

namespace quorlane {
namespace {

TEST(NumLock, PolicyOfTheTwentyTypes) {
    const std::pair<std::int32_t, NumLockPolicy> cases[] = {
        {101, NumLockPolicy::ForceOn}, {104, NumLockPolicy::ForceOn}, {106, NumLockPolicy::ForceOn},
        {109, NumLockPolicy::ForceOn}, {78, NumLockPolicy::ForceOff}, {121, NumLockPolicy::Leave},
        {124, NumLockPolicy::Leave},   {126, NumLockPolicy::Leave},   {129, NumLockPolicy::Leave},
        {260, NumLockPolicy::Leave},   {261, NumLockPolicy::Leave},   {262, NumLockPolicy::Leave},
        {201, NumLockPolicy::Leave},   {140, NumLockPolicy::Leave},   {141, NumLockPolicy::Leave},
        {30, NumLockPolicy::Leave},    {31, NumLockPolicy::Leave},    {32, NumLockPolicy::Leave},
        {9801, NumLockPolicy::Leave},  {9802, NumLockPolicy::Leave},
    };
    for (const auto& [type, policy] : cases) {
        EXPECT_EQ(NumLock_Policy(type), policy) << type;
    }
}

TEST(Catalogue, EveryCodeOnceWithItsTextsAndNoOtherCode) {
    std::set<std::int32_t> codes;
    std::set<std::string> options;
    for (const KeyboardType& type : Keyboard_Types()) {
        EXPECT_TRUE(codes.insert(type.code).second) << type.code;
        EXPECT_TRUE(options.insert(type.optionCaption).second) << type.code;
        EXPECT_NE(std::string(type.captionJapanese), "") << type.code;
        EXPECT_NE(std::string(type.captionEnglish), "") << type.code;
        EXPECT_EQ(Find_Keyboard_Type(type.code), &type);
    }
    EXPECT_EQ(codes, (std::set<std::int32_t>{101, 104, 106, 109, 121, 124, 126, 129, 78,   260,
                                             261, 262, 201, 140, 141, 30,  31,  32,  9801, 9802}));
    for (const std::int32_t unknown : {0, 1, 102, 9800, -101}) {
        EXPECT_EQ(Find_Keyboard_Type(unknown), nullptr) << unknown;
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
    for (const KeyboardType& type : Keyboard_Types()) actual[type.confirm].insert(type.code);
    EXPECT_EQ(actual, expected);
}

TEST(Catalogue, PseudoKeysPointingDeviceAndKeyTable) {
    using Rules = std::vector<std::pair<std::int32_t, std::int32_t>>;
    const std::map<std::int32_t, Rules> expected{
        {261, {{112, 153}}}, {262, {{112, 153}}}, {141, {{9, 153}, {96, 154}}},
        {9801, {{16, 155}}}, {9802, {{16, 155}}}, {201, {{32, 153}}},
    };
    for (const KeyboardType& type : Keyboard_Types()) {
        Rules rules;
        for (const PseudoKeyRule& r : type.pseudoKeys) {
            rules.emplace_back(r.seen, r.pseudo);
            EXPECT_TRUE(vk::Is_Pseudo_Key(r.pseudo)) << type.code;
            // No key that starts an action shares its code with a pseudo key.
            EXPECT_FALSE(vk::Is_Pseudo_Key(r.seen) || r.seen == vk::kNumLock ||
                         vk::Is_Windows_Key(r.seen) || r.seen == vk::kEnter)
                << type.code;
        }
        const auto it = expected.find(type.code);
        EXPECT_EQ(rules, it == expected.end() ? Rules{} : it->second) << type.code;
        EXPECT_EQ(type.drawsPointingDevice, type.code == 201) << type.code;
        EXPECT_EQ(type.pc98KeyTable, type.code == 9801 || type.code == 9802) << type.code;
    }
}

}  // namespace
}  // namespace quorlane

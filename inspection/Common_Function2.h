// The keyboard-driver query: which keyboard drivers the system uses (US, Japanese, both, or
// not determined). The selection dialog reads the result to question a choice that does not
// match the driver.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/ClassSettingDB.h"
#include "platform/InputPlatform.h"

namespace quorlane {

// Driver kinds, as stored in ClassSettingDB::deviceType_Keyboard. US and Japanese are two
// flags; both seen is their union.
inline constexpr std::int32_t kDriverUnknown = 0;
inline constexpr std::int32_t kDriverUS = 1;
inline constexpr std::int32_t kDriverJapanese = 2;
inline constexpr std::int32_t kDriverBoth = 3;

namespace Common_Function2 {

// At most this many working keyboards are taken; one more is an error.
inline constexpr std::size_t kMaxKeyboards = 256;

// The descriptions of the keyboards whose status is exactly "OK", in the order reported.
// Throws std::length_error for a 257th working keyboard.
std::vector<std::string> collectDescriptions(std::span<const KeyboardReport> reports);

// The kind after one description: the first of "101", "106", "標準 PS/2" that the
// description contains (case-sensitive) adds its flag to kindBefore; none leaves it.
std::int32_t classifyDescription(std::int32_t kindBefore, const std::string& description);

// The kind after every description in order, starting from kindBefore.
std::int32_t classifyDescriptions(std::int32_t kindBefore,
                                  std::span<const std::string> descriptions);

// Collect, then classify. Throws what collectDescriptions throws.
std::int32_t driverKindOf(std::int32_t kindBefore, std::span<const KeyboardReport> reports);

// Asks the platform for the keyboards and stores the driver kind in
// KeyDB.deviceType_Keyboard. Any failure stores 0; nothing escapes.
void get_deviceType_Keyboard(InputPlatform& platform, ClassSettingDB& KeyDB) noexcept;

}  // namespace Common_Function2
}  // namespace quorlane

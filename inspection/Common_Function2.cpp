/*
 * Works out the keyboard driver kind from the descriptions the platform reports and keeps it as
 * flags in KeyDB. Reports whose status is not OK are dropped, each remaining description is
 * matched against the marker rules, and the flags found are added to the kind from before. Flags
 * therefore accumulate over calls until a failure resets the kind.
 */
#include "inspection/Common_Function2.h"

#include <stdexcept>
#include <string_view>

namespace quorlane::Common_Function2 {

namespace {

constexpr std::string_view kStatusOK = "OK";

struct DriverRule {
    std::string_view marker;
    std::int32_t flag;
};

// Tried in this order; only the first match counts ("101" and "106" together count as US).
constexpr DriverRule kRules[] = {
    {"101", kDriverUS},
    {"106", kDriverJapanese},
    {"標準 PS/2", kDriverUS},
};

}  // namespace

std::vector<std::string> collectDescriptions(std::span<const KeyboardReport> reports) {
    std::vector<std::string> descriptions;
    for (const KeyboardReport& report : reports) {
        if (report.status != kStatusOK) continue;
        // Tested before adding, so exactly kMaxKeyboards working keyboards fit and one more
        // throws.
        if (descriptions.size() == kMaxKeyboards) {
            throw std::length_error("more working keyboards than the description list holds");
        }
        descriptions.push_back(report.description);
    }
    return descriptions;
}

// A description without a marker leaves the kind unchanged; one with "101" and another with "106"
// set both flags.
std::int32_t classifyDescription(std::int32_t kindBefore, const std::string& description) {
    for (const DriverRule& rule : kRules) {
        if (description.find(rule.marker) != std::string::npos) return kindBefore | rule.flag;
    }
    return kindBefore;
}

std::int32_t classifyDescriptions(std::int32_t kindBefore,
                                  std::span<const std::string> descriptions) {
    std::int32_t kind = kindBefore;
    for (const std::string& description : descriptions) {
        kind = classifyDescription(kind, description);
    }
    return kind;
}

std::int32_t driverKindOf(std::int32_t kindBefore, std::span<const KeyboardReport> reports) {
    return classifyDescriptions(kindBefore, collectDescriptions(reports));
}

void get_deviceType_Keyboard(InputPlatform& platform, ClassSettingDB& KeyDB) noexcept {
    try {
        const std::vector<KeyboardReport> reports = platform.queryKeyboards();
        // Assigned only once everything before it has succeeded; an exception, the length error
        // included, goes to the handler below.
        KeyDB.deviceType_Keyboard = driverKindOf(KeyDB.deviceType_Keyboard, reports);
    } catch (...) {
        // No driver could be determined: no choice in the selection dialog is questioned.
        KeyDB.deviceType_Keyboard = kDriverUnknown;
    }
}

}  // namespace quorlane::Common_Function2

/*
 * Turns text and numbers that the caller has already read into values, keeping nothing between
 * calls. The XKB property is split once by parseXkbRulesNames, and its result feeds both
 * keyboardReportsFor, which looks at the model and all the layouts, and keyTableFor, which looks
 * at one layout alone. frameExtentsFrom checks raw numbers, and its optional result goes to
 * visibleFrame, which has a fallback for none. lcidFromLocale stands apart from both paths.
 */
#include "platform/common/DesktopFacts.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace quorlane {

namespace {

constexpr std::string_view kModelJapanese106 = "jp106";
constexpr std::string_view kLayoutUS = "us";
constexpr std::string_view kLayoutJapanese = "jp";
constexpr std::string_view kStatusOK = "OK";
constexpr std::string_view kLanguageJapanese = "ja";
constexpr std::size_t kFrameExtentCount = 4;     // left, right, top, bottom
constexpr unsigned long kLargestExtent = 32767;  // the largest screen coordinate

std::string_view trimmed(std::string_view text) {
    // The cast matters: std::isspace is undefined for a negative char, which a byte above 127 can
    // be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Only letters, '-' and '_' of a layout name go into a description, so that no digits of an
// unexpected name can read as a driver's key count.
std::string safeLayoutName(std::string_view name) {
    std::string safe;
    for (const char c : name) {
        if (std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_') {
            safe.push_back(c);
        }
    }
    // A name with nothing left, such as "123", still gives a readable description.
    return safe.empty() ? std::string("unnamed") : safe;
}

// "ja", "ja_JP", "ja_JP.UTF-8", "ja.eucJP@euro" ...: the language part is exactly "ja".
bool isJapaneseLocale(std::string_view locale) {
    if (!locale.starts_with(kLanguageJapanese)) return false;
    const std::string_view rest = locale.substr(kLanguageJapanese.size());
    // Looking at the character after "ja" keeps out longer language codes such as "jav".
    return rest.empty() || rest.front() == '_' || rest.front() == '.' || rest.front() == '@';
}

KeyboardReport okReport(std::string description) {
    return {std::string(kStatusOK), std::move(description)};
}

}  // namespace

std::int32_t lcidFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || *value == '\0') continue;
        // The first value that is set ends the search even when it is not Japanese: LC_ALL "C"
        // with LANG "ja_JP.UTF-8" gives 1033.
        return isJapaneseLocale(value) ? kLcidJapanese : kLcidEnglishUS;
    }
    return kLcidEnglishUS;
}

XkbRulesNames parseXkbRulesNames(std::string_view property) {
    std::vector<std::string_view> fields;
    while (!property.empty()) {
        const std::size_t end = property.find('\0');
        fields.push_back(property.substr(0, end));
        // The last field may lack its NUL. Without this break, npos + 1 would wrap to 0, nothing
        // would be removed and the loop would never end.
        if (end == std::string_view::npos) break;
        property.remove_prefix(end + 1);
    }
    // Missing fields become empty views, so the fixed indexes below are valid for a short or empty
    // property; fields beyond the fifth are ignored.
    fields.resize(std::max<std::size_t>(fields.size(), 5));

    XkbRulesNames names;
    names.rules = trimmed(fields[0]);
    names.model = trimmed(fields[1]);
    std::string_view layouts = fields[2];
    while (!layouts.empty()) {
        const std::size_t comma = layouts.find(',');
        // An empty entry between commas is kept, so that positions still match group numbers:
        // "us,,jp" leaves "jp" at index 2.
        names.layouts.emplace_back(trimmed(layouts.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        layouts.remove_prefix(comma + 1);
    }
    names.variants = trimmed(fields[3]);
    names.options = trimmed(fields[4]);
    return names;
}

std::vector<KeyboardReport> keyboardReportsFor(const XkbRulesNames& names) {
    std::vector<KeyboardReport> reports;
    bool japaneseLayout = false;
    for (const std::string& layout : names.layouts) {
        if (layout.empty()) continue;
        if (layout == kLayoutUS) {
            reports.push_back(okReport("US keyboard (101/104 keys), XKB layout us"));
        } else if (layout == kLayoutJapanese) {
            japaneseLayout = true;
            reports.push_back(okReport("Japanese keyboard (106/109 keys), XKB layout jp"));
        } else {
            reports.push_back(okReport("Keyboard with XKB layout " + safeLayoutName(layout)));
        }
    }
    // The model adds a report here but has no say in keyTableFor: "jp106" with layout "us" reports
    // both keyboards, yet its keys are read with the US table.
    if (names.model == kModelJapanese106 && !japaneseLayout) {
        reports.push_back(okReport("Japanese keyboard (106/109 keys), Japanese XKB model"));
    }
    return reports;
}

KeyTable keyTableFor(const XkbRulesNames& names, unsigned group) {
    // This must come first, since front() below needs at least one layout.
    if (names.layouts.empty()) return KeyTable::US;
    const std::string& active =
        group < names.layouts.size() ? names.layouts[group] : names.layouts.front();
    return active == kLayoutJapanese ? KeyTable::Japanese : KeyTable::US;
}

std::optional<FrameExtents> frameExtentsFrom(std::span<const unsigned long> values) {
    if (values.size() != kFrameExtentCount ||
        std::ranges::any_of(values, [](unsigned long value) { return value > kLargestExtent; })) {
        // The upper bound also makes the casts to int below lossless.
        return std::nullopt;
    }
    return FrameExtents{static_cast<int>(values[0]), static_cast<int>(values[1]),
                        static_cast<int>(values[2]), static_cast<int>(values[3])};
}

QRect visibleFrame(const QRect& frame, const QRect& client,
                   const std::optional<FrameExtents>& extents, const QRect& screen) {
    if (!extents || client.isEmpty()) return frame & screen;
    const QRect framed =
        client.adjusted(-extents->left, -extents->top, extents->right, extents->bottom);
    // With a client at (100, 100) of 800x600 and extents 1, 1, 30, 1, framed is (99, 70) of
    // 802x631. Intersecting with the frame window stops announced extents from reaching beyond it.
    return framed & frame & screen;
}

}  // namespace quorlane

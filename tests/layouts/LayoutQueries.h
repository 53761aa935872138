// What the layout tests ask of a key database: a type loaded as the dialog loads it, the codes
// that are enabled, placed or hooked, key rectangles and their bounds (a Box of TypeFacts.h),
// and the code points of a caption.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "tests/support/TypeFacts.h"

namespace quorlane::test {

// The key database after the dialog chose `type`.
inline ClassSettingDB load(std::int32_t type) {
    ClassSettingDB db{keyboardTypes()};
    db.Param_ALL_Clear();
    db.Select_Keyboard = type;
    db.Param_Clear();
    return db;
}

// Captions straight from the defaults: a type code that calls no setter.
inline const ClassSettingDB& defaults() {
    static const ClassSettingDB kDb = load(0);
    return kDb;
}

// The codes of the runs first..last (inclusive).
inline std::set<int> codesInRuns(const std::vector<std::pair<int, int>>& runs) {
    std::set<int> codes;
    for (const auto& [first, last] : runs) {
        for (int c = first; c <= last; ++c) codes.insert(c);
    }
    return codes;
}

template <typename Pred>
std::set<int> codesWhere(Pred pred) {
    std::set<int> codes;
    for (int c = 0; c < kKeyCount; ++c) {
        if (pred(c)) codes.insert(c);
    }
    return codes;
}

inline std::set<int> unionOf(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

inline std::set<int> enabledCodes(const ClassSettingDB& db) {
    return codesWhere([&](int c) { return db.Enable_Key(c) != 0; });
}

inline std::set<int> hooked(const ClassSettingDB& db) {
    return codesWhere([&](int c) { return db.Hook_Enable(c) != 0; });
}

// Codes with any geometry entry written.
inline std::set<int> placed(const ClassSettingDB& db) {
    return codesWhere([&](int c) {
        return db.start_x(c) != 0 || db.start_y(c) != 0 || db.width_x(c) != 0 || db.width_y(c) != 0;
    });
}

struct Rect {
    int code;
    std::int32_t x, y, w, h;
    bool operator==(const Rect&) const = default;
    std::int32_t right() const { return x + w; }
    std::int32_t bottom() const { return y + h; }
};

inline Rect rectOf(const ClassSettingDB& db, int code) {
    return {code, db.start_x(code), db.start_y(code), db.width_x(code), db.width_y(code)};
}

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "code " << r.code << " (" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}

// The placed keys whose width or height is not positive.
inline std::set<int> unsized(const ClassSettingDB& db) {
    std::set<int> codes;
    for (const int c : placed(db)) {
        if (db.width_x(c) <= 0 || db.width_y(c) <= 0) codes.insert(c);
    }
    return codes;
}

// The gap between two keys: the larger of their horizontal and vertical distances. It is 0
// where they touch and negative where they overlap.
inline std::int32_t gap(const Rect& a, const Rect& b) {
    const std::int32_t apartX = std::max(b.x - a.right(), a.x - b.right());
    const std::int32_t apartY = std::max(b.y - a.bottom(), a.y - b.bottom());
    return std::max(apartX, apartY);
}

// Every pair of enabled keys (a < b) with the gap between them.
struct KeyPair {
    int a;
    int b;
    std::int32_t gap;
};

inline std::vector<KeyPair> gaps(const ClassSettingDB& db) {
    std::vector<KeyPair> pairs;
    const std::set<int> enabled = enabledCodes(db);
    for (const int a : enabled) {
        for (const int b : enabled) {
            if (b > a) pairs.push_back({a, b, gap(rectOf(db, a), rectOf(db, b))});
        }
    }
    return pairs;
}

// The smallest box around every enabled key.
inline Box boundingBox(const ClassSettingDB& db) {
    Box b{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const int c : enabledCodes(db)) {
        b.left = std::min(b.left, db.start_x(c));
        b.top = std::min(b.top, db.start_y(c));
        b.right = std::max(b.right, db.start_x(c) + db.width_x(c));
        b.bottom = std::max(b.bottom, db.start_y(c) + db.width_y(c));
    }
    return b;
}

// The right edge of the enabled keys starting at each y.
inline std::map<std::int32_t, std::int32_t> rowEndsOf(const ClassSettingDB& db) {
    std::map<std::int32_t, std::int32_t> ends;
    for (const int c : enabledCodes(db)) {
        std::int32_t& end = ends[db.start_y(c)];
        end = std::max(end, db.start_x(c) + db.width_x(c));
    }
    return ends;
}

// The code points of a UTF-8 text, so that look-alike characters cannot pass for each other.
// A sequence cut short at the end of the text ends the last code point early.
inline std::u32string codePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < s.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace quorlane::test

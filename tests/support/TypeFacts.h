// The twenty keyboard types as their design describes them, one entry per type: the dialog's
// option, the main window's captions, the Num Lock policy and driver question, and what the
// layout holds (keys to inspect, pseudo keys, hook keys, margins, the box around the keys).
//
// The catalogue, dialog and layout tests read these facts and check the program against them;
// nothing here is taken from the code under test. A new keyboard type needs an entry here.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/KeyboardType.h"

namespace quorlane::test {

// The layout families, each a folder of layouts/ and a layout test of its own.
enum class Family { PcAt, Compact, Notebook, Pc98 };

// A box in layout units: left and top edges, right and bottom edges (x + width, y + height).
struct Box {
    std::int32_t left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

inline void PrintTo(const Box& b, std::ostream* os) {
    *os << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

struct TypeFacts {
    std::int32_t code;
    Family family;

    // The option in the selection dialog: its index, maker group, place in the focus order
    // after "OK", caption and whether it is highlighted when the dialog opens.
    int option;
    OptionGroup group;
    int tabRank;
    const char* optionCaption;
    bool preselected = false;
    // The installed driver at which choosing it asks first.
    DriverConfirm confirm;

    // The keyboard-type line of the main window.
    const char* captionJapanese;
    const char* captionEnglish;
    NumLockPolicy numLock;

    // The layout.
    std::int32_t enabledKeys;       // keys to inspect (Enable_count), pseudo keys left out
    std::set<int> pseudoKeys = {};  // enabled pseudo keys, drawn but not counted
    // The second keys lit with a code they share (seen code, pseudo key), beyond the pad's
    // Enter (13, 152) that every type with a pad Enter has.
    std::vector<std::pair<int, int>> twins = {};
    std::set<int> hookKeys;  // seen through the hook instead of the key state
    std::int32_t offsetX, offsetY;
    Box box;           // around every enabled key
    bool commentRows;  // the layout writes comment rows
    int fnKey = 0;     // the code of the key captioned "Fn" (one that Fn with a key sends)
    bool pointingDevice = false;
    bool pc98KeyTable = false;  // read with the keyboard's own key table
};

inline std::string typeName(const TypeFacts& f) {
    return "Type" + std::to_string(f.code);
}

inline void PrintTo(const TypeFacts& f, std::ostream* os) {
    *os << typeName(f);
}

namespace facts {

using enum Family;
using enum OptionGroup;
using enum DriverConfirm;
using enum NumLockPolicy;

inline const std::set<int> kPauseOnly{19};
// Pause, the kana key and both codes of the half-width/full-width key.
inline const std::set<int> kJapaneseHookKeys{19, 242, 243, 244};
inline constexpr Box kFullPcAt{0, 0, 500, 138};
inline constexpr Box kTenkeylessPcAt{0, 0, 402, 138};
inline constexpr Box kPc98{0, 0, 474, 138};

}  // namespace facts

// In the order of the key database's listing.
inline const std::vector<TypeFacts>& allTypeFacts() {
    using namespace facts;
    static const std::vector<TypeFacts> kAll = {
        {.code = 101,
         .family = PcAt,
         .option = 0,
         .group = English,
         .tabRank = 0,
         .optionCaption = "101 (US)",
         .confirm = US,
         .captionJapanese = "101配列 英語キーボード",
         .captionEnglish = "101 Keys, US layout",
         .numLock = ForceOn,
         .enabledKeys = 100,
         .pseudoKeys = {152},
         .hookKeys = kPauseOnly,
         .offsetX = 20,
         .offsetY = 20,
         .box = kFullPcAt,
         .commentRows = false},
        {.code = 121,
         .family = PcAt,
         .option = 13,
         .group = English,
         .tabRank = 1,
         .optionCaption = "101 (US) 10Keys Less",
         .confirm = US,
         .captionJapanese = "101配列 英語キーボード テンキーレス",
         .captionEnglish = "101 Keys, US layout, 10 keyless",
         .numLock = Leave,
         .enabledKeys = 84,
         .hookKeys = kPauseOnly,
         .offsetX = 20,
         .offsetY = 20,
         .box = kTenkeylessPcAt,
         .commentRows = false},
        {.code = 104,
         .family = PcAt,
         .option = 1,
         .group = English,
         .tabRank = 2,
         .optionCaption = "104 (US)",
         .confirm = US,
         .captionJapanese = "104配列 英語キーボード",
         .captionEnglish = "104 Keys, US layout",
         .numLock = ForceOn,
         .enabledKeys = 103,
         .pseudoKeys = {152},
         .hookKeys = kPauseOnly,
         .offsetX = 20,
         .offsetY = 20,
         .box = kFullPcAt,
         .commentRows = false},
        {.code = 124,
         .family = PcAt,
         .option = 14,
         .group = English,
         .tabRank = 3,
         .optionCaption = "104 (US) 10Keys Less",
         .confirm = US,
         .captionJapanese = "104配列 英語キーボード テンキーレス",
         .captionEnglish = "104 Keys, US layout, 10 keyless",
         .numLock = Leave,
         .enabledKeys = 87,
         .hookKeys = kPauseOnly,
         .offsetX = 20,
         .offsetY = 20,
         .box = kTenkeylessPcAt,
         .commentRows = false},
        {.code = 260,
         .family = Compact,
         .option = 5,
         .group = Pfu,
         .tabRank = 15,
         .optionCaption = "Happy Hacking 60 (US)",
         .confirm = US,
         .captionJapanese = "PFU Happy Hacking 60配列 英語キーボード",
         .captionEnglish = "PFU Happy Hacking 60 Keys, US layout",
         .numLock = Leave,
         .enabledKeys = 60,
         .hookKeys = kPauseOnly,
         .offsetX = 20,
         .offsetY = 20,
         .box = {0, 0, 418, 133},
         .commentRows = true,
         .fnKey = 112},
        {.code = 261,
         .family = Compact,
         .option = 17,
         .group = Pfu,
         .tabRank = 16,
         .optionCaption = "Happy Hacking Lite2 (US)",
         .confirm = US,
         .captionJapanese = "PFU Happy Hacking Lite2 英語キーボード",
         .captionEnglish = "PFU Happy Hacking Lite2, US layout",
         .numLock = Leave,
         .enabledKeys = 64,
         .pseudoKeys = {153},
         .twins = {{112, 153}},
         .hookKeys = kPauseOnly,
         .offsetX = 20,
         .offsetY = 20,
         .box = {0, 0, 419, 140},
         .commentRows = true,
         .fnKey = 112},
        {.code = 262,
         .family = Compact,
         .option = 18,
         .group = Pfu,
         .tabRank = 17,
         .optionCaption = "Happy Hacking Lite2 (JP)",
         .confirm = JP,
         .captionJapanese = "PFU Happy Hacking Lite2 日本語キーボード",
         .captionEnglish = "PFU Happy Hacking Lite2, JP layout",
         .numLock = Leave,
         .enabledKeys = 67,
         .pseudoKeys = {153},
         .twins = {{112, 153}},
         .hookKeys = kPauseOnly,
         .offsetX = 20,
         .offsetY = 20,
         .box = {0, 0, 418, 140},
         .commentRows = true,
         .fnKey = 112},
        {.code = 78,
         .family = Compact,
         .option = 2,
         .group = English,
         .tabRank = 4,
         .optionCaption = "78 (US)",
         .confirm = US,
         .captionJapanese = "78配列 英語キーボード",
         .captionEnglish = "78 Keys, US layout",
         .numLock = ForceOff,
         .enabledKeys = 78,
         .hookKeys = kPauseOnly,
         .offsetX = 20,
         .offsetY = 20,
         .box = {0, 0, 390, 160},
         .commentRows = true,
         .fnKey = 175},
        {.code = 106,
         .family = PcAt,
         .option = 3,
         .group = Japanese,
         .tabRank = 5,
         .optionCaption = "106 (JP)",
         .confirm = JP,
         .captionJapanese = "106配列 日本語キーボード",
         .captionEnglish = "106 Keys, Japanese layout",
         .numLock = ForceOn,
         .enabledKeys = 105,
         .pseudoKeys = {152},
         .hookKeys = kJapaneseHookKeys,
         .offsetX = 20,
         .offsetY = 20,
         .box = kFullPcAt,
         .commentRows = true},
        {.code = 109,
         .family = PcAt,
         .option = 4,
         .group = Japanese,
         .tabRank = 6,
         .optionCaption = "109 (JP)",
         .preselected = true,
         .confirm = JP,
         .captionJapanese = "109配列 日本語キーボード",
         .captionEnglish = "109 Keys, Japanese layout",
         .numLock = ForceOn,
         .enabledKeys = 108,
         .pseudoKeys = {152},
         .hookKeys = kJapaneseHookKeys,
         .offsetX = 20,
         .offsetY = 20,
         .box = kFullPcAt,
         .commentRows = true},
        {.code = 126,
         .family = PcAt,
         .option = 15,
         .group = Japanese,
         .tabRank = 7,
         .optionCaption = "106 (JP) 10Keys Less",
         .confirm = JP,
         .captionJapanese = "106配列 日本語キーボード テンキーレス",
         .captionEnglish = "106 Keys, Japanese layout, 10 keyless",
         .numLock = Leave,
         .enabledKeys = 89,
         .hookKeys = kJapaneseHookKeys,
         .offsetX = 20,
         .offsetY = 20,
         .box = kTenkeylessPcAt,
         .commentRows = true},
        {.code = 129,
         .family = PcAt,
         .option = 16,
         .group = Japanese,
         .tabRank = 8,
         .optionCaption = "109 (JP) 10Keys Less",
         .confirm = JP,
         .captionJapanese = "109配列 日本語キーボード テンキーレス",
         .captionEnglish = "109 Keys, Japanese layout, 10 keyless",
         .numLock = Leave,
         .enabledKeys = 92,
         .hookKeys = kJapaneseHookKeys,
         .offsetX = 20,
         .offsetY = 20,
         .box = kTenkeylessPcAt,
         .commentRows = true},
        {.code = 30,
         .family = Notebook,
         .option = 8,
         .group = LenovoIbm,
         .tabRank = 12,
         .optionCaption = "ThinkPad X60/X61 (JP)",
         .confirm = Never,
         .captionJapanese = "IBM Thinkpad X60/61 (日本語)",
         .captionEnglish = "IBM Thinkpad X60/61 (Japanese layout)",
         .numLock = Leave,
         .enabledKeys = 93,
         .hookKeys = kJapaneseHookKeys,
         .offsetX = 10,
         .offsetY = 10,
         .box = {0, 0, 369, 182},
         .commentRows = true,
         .fnKey = 176},
        {.code = 31,
         .family = Notebook,
         .option = 9,
         .group = LenovoIbm,
         .tabRank = 11,
         .optionCaption = " ThinkPad      X200     (JP)",
         .confirm = Never,
         .captionJapanese = "IBM Thinkpad X2xx (日本語)",
         .captionEnglish = "IBM Thinkpad X2xx (Japanese layout)",
         .numLock = Leave,
         .enabledKeys = 94,
         .hookKeys = kJapaneseHookKeys,
         .offsetX = 10,
         .offsetY = 10,
         .box = {0, 0, 403, 182},
         .commentRows = true,
         .fnKey = 176},
        {.code = 32,
         .family = Notebook,
         .option = 19,
         .group = LenovoIbm,
         .tabRank = 13,
         .optionCaption = "  IdeaPad    Slim 150   (JP)",
         .confirm = Never,
         .captionJapanese = "Lenovo IdeaPad Slim 150 (日本語)",
         .captionEnglish = "Lenovo IdeaPad Slim 150 (Japanese layout)",
         .numLock = Leave,
         .enabledKeys = 84,
         .hookKeys = kJapaneseHookKeys,
         .offsetX = 10,
         .offsetY = 15,
         .box = {0, 0, 406, 142},
         .commentRows = true,
         .fnKey = 36},
        {.code = 140,
         .family = Notebook,
         .option = 6,
         .group = Fujitsu,
         .tabRank = 9,
         .optionCaption = "LIFEBOOK      A5xx     (JP)",
         .confirm = JP,
         .captionJapanese = "富士通 LIFEBOOK A5xx (日本語)",
         .captionEnglish = "FUJITSU LIFEBOOK A5xx (Japanese layout)",
         .numLock = Leave,
         .enabledKeys = 87,
         .hookKeys = kJapaneseHookKeys,
         .offsetX = 10,
         .offsetY = 15,
         .box = {0, 0, 432, 163},
         .commentRows = true,
         .fnKey = 175},
        {.code = 141,
         .family = Notebook,
         .option = 7,
         .group = Fujitsu,
         .tabRank = 10,
         .optionCaption = "LIFEBOOK A5xx Wide (JP)",
         .confirm = JP,
         // Ends in an ideographic space.
         .captionJapanese = "富士通 LIFEBOOK A5xx (日本語) テンキー付き\u3000",
         .captionEnglish = "FUJITSU LIFEBOOK A5xx (Japanese) with 10key",
         .numLock = Leave,
         .enabledKeys = 105,
         .pseudoKeys = {152, 153, 154},
         .twins = {{9, 153}, {96, 154}},
         .hookKeys = kJapaneseHookKeys,
         .offsetX = 10,
         .offsetY = 15,
         .box = {0, 0, 534, 165},
         .commentRows = true,
         .fnKey = 175},
        {.code = 201,
         .family = Compact,
         .option = 12,
         .group = Donki,
         .tabRank = 14,
         .optionCaption = "NANOTE UMPC-01",
         .confirm = JP,
         .captionJapanese = "ドンキホーテ NANOTE UMPC-01 (日本語)",
         .captionEnglish = "ドンキホーテ NANOTE UMPC-01 (Japanese)",
         .numLock = Leave,
         .enabledKeys = 73,
         .pseudoKeys = {153},
         .twins = {{32, 153}},
         .hookKeys = {},
         .offsetX = 8,
         .offsetY = 8,
         .box = {0, 0, 338, 169},
         .commentRows = true,
         .fnKey = 9,
         .pointingDevice = true},
        {.code = 9801,
         .family = Pc98,
         .option = 10,
         .group = Nec,
         .tabRank = 19,
         .optionCaption = "PC-9801",
         .confirm = Never,
         .captionJapanese = "NEC PC-9801/9821ｼﾘｰｽﾞ キーボード",
         .captionEnglish = "NEC PC-9801/9821series Keys Layout, ",
         .numLock = Leave,
         .enabledKeys = 101,
         .pseudoKeys = {152, 155},
         .twins = {{16, 155}},
         .hookKeys = {},
         .offsetX = 20,
         .offsetY = 20,
         .box = kPc98,
         .commentRows = true,
         .pc98KeyTable = true},
        {.code = 9802,
         .family = Pc98,
         .option = 11,
         .group = Nec,
         .tabRank = 18,
         .optionCaption = "PC-9801 no vf key",
         .confirm = Never,
         .captionJapanese = "NEC PC-9801/9821ｼﾘｰｽﾞ キーボード vfキーなし",
         .captionEnglish = "NEC PC-9801/9821series Keys Layout, vf keyless",
         .numLock = Leave,
         .enabledKeys = 96,
         .pseudoKeys = {152, 155},
         .twins = {{16, 155}},
         .hookKeys = {},
         .offsetX = 20,
         .offsetY = 20,
         .box = kPc98,
         .commentRows = true,
         .pc98KeyTable = true},
    };
    return kAll;
}

// The facts of a type code; a code without facts is a fault of the test.
inline const TypeFacts& typeFacts(std::int32_t code) {
    for (const TypeFacts& f : allTypeFacts()) {
        if (f.code == code) return f;
    }
    throw std::out_of_range("no facts for keyboard type " + std::to_string(code));
}

// The types of one family, in the order of the listing.
inline std::vector<TypeFacts> factsOf(Family family) {
    std::vector<TypeFacts> of;
    for (const TypeFacts& f : allTypeFacts()) {
        if (f.family == family) of.push_back(f);
    }
    return of;
}

// The option index of a type in the selection dialog.
inline int optionOf(std::int32_t code) {
    return typeFacts(code).option;
}

// The facts of the type whose option has the given index.
inline const TypeFacts& factsOfOption(int option) {
    for (const TypeFacts& f : allTypeFacts()) {
        if (f.option == option) return f;
    }
    throw std::out_of_range("no type has option " + std::to_string(option));
}

}  // namespace quorlane::test

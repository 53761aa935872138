// The keyboard-type catalogue.
#include "layouts/KeyboardTypes.h"

#include <cstddef>
#include <iterator>

#include "layouts/compact/Keysetting78.h"
#include "layouts/compact/KeysettingHH60.h"
#include "layouts/compact/KeysettingHHLite2JP.h"
#include "layouts/compact/KeysettingHHLite2US.h"
#include "layouts/compact/KeysettingNANOTE1.h"
#include "layouts/notebook/KeysettingFUJITSU1.h"
#include "layouts/notebook/KeysettingFUJITSU2.h"
#include "layouts/notebook/KeysettingIBM1.h"
#include "layouts/notebook/KeysettingIBM2.h"
#include "layouts/notebook/KeysettingLenovo1.h"
#include "layouts/pc98/Keysetting9801.h"
#include "layouts/pc98/Keysetting9802.h"
#include "layouts/pcat/Keysetting101.h"
#include "layouts/pcat/Keysetting101_10less.h"
#include "layouts/pcat/Keysetting104.h"
#include "layouts/pcat/Keysetting104_10less.h"
#include "layouts/pcat/Keysetting106.h"
#include "layouts/pcat/Keysetting106_10less.h"
#include "layouts/pcat/Keysetting109.h"
#include "layouts/pcat/Keysetting109_10less.h"
#include "model/VirtualKeys.h"

namespace quorlane {

namespace {

// Overload selectors for the empty setter that serves two roles.
constexpr SetKeyLabelFn kNoCaptions = &Keysetting101::Set_KeyLabel;
// The declared pointer type picks the overload: the same name gives a caption setter above and a
// hook setter here. With auto the line would not compile, because an overloaded name has no single
// address. Only row 201 uses it; the other rows name a real Set_Hook_Enable.
constexpr SetHookEnableFn kNoHookKeys = &Keysetting101::Set_KeyLabel;

// Pseudo keys lit with their twins, beyond the pad's Enter.
constexpr PseudoKeyRule kSecondFn[] = {{vk::kF1, vk::kSecondKey}};
// In each pair the ordinary key comes first and the pseudo key second. kSecondKey stands beside
// kTab here, beside kF1 in kSecondFn and beside kSpace in kSecondSpace, so its twin depends on the
// keyboard type and must be looked up in the type's own row. Only row 141 uses this pair of rules.
constexpr PseudoKeyRule kPadTabAndTripleZero[] = {{vk::kTab, vk::kSecondKey},
                                                  {vk::kPad0, vk::kTripleZero}};
// Shared by both PC-98 rows, 9801 and 9802, so a change here reaches the two of them.
constexpr PseudoKeyRule kSecondShift[] = {{vk::kShift, vk::kSecondShift}};
// Used by row 201 alone.
constexpr PseudoKeyRule kSecondSpace[] = {{vk::kSpace, vk::kSecondKey}};

using enum NumLockPolicy;
using enum DriverConfirm;
using enum OptionGroup;

// The twenty types, one row each: the setters that fill its tables (where two types share
// values they share a setter), its Num Lock policy and driver question, its option in the
// selection dialog (option index, maker group, place in the focus order, caption), the
// captions of the main window's keyboard-type line and its pseudo keys. Every field without a
// default is written; the checks below the table cover the option indexes and focus places.
constexpr KeyboardType kTypes[] = {
    {.code = 101,
     .setters = {.Set_KeyLabel = kNoCaptions,
                 .Set_Enable_Key = Keysetting101::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting101::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingHHLite2US::Set_Hook_Enable,
                 .Set_Comment = nullptr},
     .numLock = ForceOn,
     .confirm = US,
     .option = {.index = 0, .group = English, .tabRank = 0, .caption = "101 (US)"},
     .captionJapanese = "101配列 英語キーボード",
     .captionEnglish = "101 Keys, US layout"},
    {.code = 121,
     .setters = {.Set_KeyLabel = kNoCaptions,
                 .Set_Enable_Key = Keysetting101_10less::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting101_10less::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingHHLite2US::Set_Hook_Enable,
                 .Set_Comment = nullptr},
     .numLock = Leave,
     .confirm = US,
     .option = {.index = 13, .group = English, .tabRank = 1, .caption = "101 (US) 10Keys Less"},
     .captionJapanese = "101配列 英語キーボード テンキーレス",
     .captionEnglish = "101 Keys, US layout, 10 keyless"},
    {.code = 104,
     .setters = {.Set_KeyLabel = kNoCaptions,
                 .Set_Enable_Key = Keysetting104::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting104::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingHHLite2US::Set_Hook_Enable,
                 .Set_Comment = nullptr},
     .numLock = ForceOn,
     .confirm = US,
     .option = {.index = 1, .group = English, .tabRank = 2, .caption = "104 (US)"},
     .captionJapanese = "104配列 英語キーボード",
     .captionEnglish = "104 Keys, US layout"},
    {.code = 124,
     .setters = {.Set_KeyLabel = kNoCaptions,
                 .Set_Enable_Key = Keysetting104_10less::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting104_10less::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingHHLite2US::Set_Hook_Enable,
                 .Set_Comment = nullptr},
     .numLock = Leave,
     .confirm = US,
     .option = {.index = 14, .group = English, .tabRank = 3, .caption = "104 (US) 10Keys Less"},
     .captionJapanese = "104配列 英語キーボード テンキーレス",
     .captionEnglish = "104 Keys, US layout, 10 keyless"},
    {.code = 260,
     .setters = {.Set_KeyLabel = KeysettingHH60::Set_KeyLabel,
                 .Set_Enable_Key = KeysettingHH60::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = KeysettingHH60::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingHHLite2US::Set_Hook_Enable,
                 .Set_Comment = KeysettingHH60::Set_Comment},
     .numLock = Leave,
     .confirm = US,
     .option = {.index = 5, .group = Pfu, .tabRank = 15, .caption = "Happy Hacking 60 (US)"},
     .captionJapanese = "PFU Happy Hacking 60配列 英語キーボード",
     .captionEnglish = "PFU Happy Hacking 60 Keys, US layout"},
    {.code = 261,
     .setters = {.Set_KeyLabel = KeysettingHHLite2US::Set_KeyLabel,
                 .Set_Enable_Key = KeysettingHHLite2US::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = KeysettingHHLite2US::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingHHLite2US::Set_Hook_Enable,
                 .Set_Comment = KeysettingHHLite2US::Set_Comment},
     .numLock = Leave,
     .confirm = US,
     .option = {.index = 17, .group = Pfu, .tabRank = 16, .caption = "Happy Hacking Lite2 (US)"},
     .captionJapanese = "PFU Happy Hacking Lite2 英語キーボード",
     .captionEnglish = "PFU Happy Hacking Lite2, US layout",
     .pseudoKeys = kSecondFn},
    {.code = 262,
     .setters = {.Set_KeyLabel = KeysettingHHLite2JP::Set_KeyLabel,
                 .Set_Enable_Key = KeysettingHHLite2JP::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = KeysettingHHLite2JP::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingHHLite2US::Set_Hook_Enable,
                 .Set_Comment = KeysettingHHLite2JP::Set_Comment},
     .numLock = Leave,
     .confirm = JP,
     .option = {.index = 18, .group = Pfu, .tabRank = 17, .caption = "Happy Hacking Lite2 (JP)"},
     .captionJapanese = "PFU Happy Hacking Lite2 日本語キーボード",
     .captionEnglish = "PFU Happy Hacking Lite2, JP layout",
     .pseudoKeys = kSecondFn},
    {.code = 78,
     .setters = {.Set_KeyLabel = kNoCaptions,
                 .Set_Enable_Key = Keysetting78::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting78::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingHHLite2US::Set_Hook_Enable,
                 .Set_Comment = Keysetting78::Set_Comment},
     .numLock = ForceOff,
     .confirm = US,
     .option = {.index = 2, .group = English, .tabRank = 4, .caption = "78 (US)"},
     .captionJapanese = "78配列 英語キーボード",
     .captionEnglish = "78 Keys, US layout"},
    {.code = 106,
     .setters = {.Set_KeyLabel = Keysetting109_10less::Set_KeyLabel,
                 .Set_Enable_Key = Keysetting106::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting106::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingFUJITSU2::Set_Hook_Enable,
                 .Set_Comment = Keysetting106::Set_Comment},
     .numLock = ForceOn,
     .confirm = JP,
     .option = {.index = 3, .group = Japanese, .tabRank = 5, .caption = "106 (JP)"},
     .captionJapanese = "106配列 日本語キーボード",
     .captionEnglish = "106 Keys, Japanese layout"},
    {.code = 109,
     .setters = {.Set_KeyLabel = Keysetting109_10less::Set_KeyLabel,
                 .Set_Enable_Key = Keysetting109::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting109::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingFUJITSU2::Set_Hook_Enable,
                 .Set_Comment = Keysetting109_10less::Set_Comment},
     .numLock = ForceOn,
     .confirm = JP,
     .option =
         {.index = 4, .group = Japanese, .tabRank = 6, .caption = "109 (JP)", .preselected = true},
     .captionJapanese = "109配列 日本語キーボード",
     .captionEnglish = "109 Keys, Japanese layout"},
    {.code = 126,
     .setters = {.Set_KeyLabel = Keysetting109_10less::Set_KeyLabel,
                 .Set_Enable_Key = Keysetting106_10less::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting106_10less::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingFUJITSU2::Set_Hook_Enable,
                 .Set_Comment = Keysetting106::Set_Comment},
     .numLock = Leave,
     .confirm = JP,
     .option = {.index = 15, .group = Japanese, .tabRank = 7, .caption = "106 (JP) 10Keys Less"},
     .captionJapanese = "106配列 日本語キーボード テンキーレス",
     .captionEnglish = "106 Keys, Japanese layout, 10 keyless"},
    {.code = 129,
     .setters = {.Set_KeyLabel = Keysetting109_10less::Set_KeyLabel,
                 .Set_Enable_Key = Keysetting109_10less::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting109::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingFUJITSU2::Set_Hook_Enable,
                 .Set_Comment = Keysetting109_10less::Set_Comment},
     .numLock = Leave,
     .confirm = JP,
     .option = {.index = 16, .group = Japanese, .tabRank = 8, .caption = "109 (JP) 10Keys Less"},
     .captionJapanese = "109配列 日本語キーボード テンキーレス",
     .captionEnglish = "109 Keys, Japanese layout, 10 keyless"},
    {.code = 30,
     .setters = {.Set_KeyLabel = KeysettingIBM2::Set_KeyLabel,
                 .Set_Enable_Key = KeysettingIBM1::Set_Enable_Key,
                 .Set_Offset = KeysettingIBM1::Set_Offset,
                 .Set_Key_Position = KeysettingIBM1::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingFUJITSU2::Set_Hook_Enable,
                 .Set_Comment = KeysettingIBM2::Set_Comment},
     .numLock = Leave,
     .confirm = Never,
     .option = {.index = 8, .group = LenovoIbm, .tabRank = 12, .caption = "ThinkPad X60/X61 (JP)"},
     .captionJapanese = "IBM Thinkpad X60/61 (日本語)",
     .captionEnglish = "IBM Thinkpad X60/61 (Japanese layout)"},
    {.code = 31,
     .setters = {.Set_KeyLabel = KeysettingIBM2::Set_KeyLabel,
                 .Set_Enable_Key = KeysettingIBM2::Set_Enable_Key,
                 .Set_Offset = KeysettingIBM1::Set_Offset,
                 .Set_Key_Position = KeysettingIBM2::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingFUJITSU2::Set_Hook_Enable,
                 .Set_Comment = KeysettingIBM2::Set_Comment},
     .numLock = Leave,
     .confirm = Never,
     .option =
         {.index = 9, .group = LenovoIbm, .tabRank = 11, .caption = " ThinkPad      X200     (JP)"},
     .captionJapanese = "IBM Thinkpad X2xx (日本語)",
     .captionEnglish = "IBM Thinkpad X2xx (Japanese layout)"},
    {.code = 32,
     .setters = {.Set_KeyLabel = KeysettingLenovo1::Set_KeyLabel,
                 .Set_Enable_Key = KeysettingLenovo1::Set_Enable_Key,
                 .Set_Offset = KeysettingLenovo1::Set_Offset,
                 .Set_Key_Position = KeysettingLenovo1::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingFUJITSU2::Set_Hook_Enable,
                 .Set_Comment = KeysettingLenovo1::Set_Comment},
     .numLock = Leave,
     .confirm = Never,
     .option = {.index = 19,
                .group = LenovoIbm,
                .tabRank = 13,
                .caption = "  IdeaPad    Slim 150   (JP)"},
     .captionJapanese = "Lenovo IdeaPad Slim 150 (日本語)",
     .captionEnglish = "Lenovo IdeaPad Slim 150 (Japanese layout)"},
    {.code = 140,
     .setters = {.Set_KeyLabel = KeysettingFUJITSU1::Set_KeyLabel,
                 .Set_Enable_Key = KeysettingFUJITSU1::Set_Enable_Key,
                 .Set_Offset = KeysettingLenovo1::Set_Offset,
                 .Set_Key_Position = KeysettingFUJITSU1::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingFUJITSU2::Set_Hook_Enable,
                 .Set_Comment = KeysettingFUJITSU2::Set_Comment},
     .numLock = Leave,
     .confirm = JP,
     .option =
         {.index = 6, .group = Fujitsu, .tabRank = 9, .caption = "LIFEBOOK      A5xx     (JP)"},
     .captionJapanese = "富士通 LIFEBOOK A5xx (日本語)",
     .captionEnglish = "FUJITSU LIFEBOOK A5xx (Japanese layout)"},
    {.code = 141,
     .setters = {.Set_KeyLabel = KeysettingFUJITSU2::Set_KeyLabel,
                 .Set_Enable_Key = KeysettingFUJITSU2::Set_Enable_Key,
                 .Set_Offset = KeysettingLenovo1::Set_Offset,
                 .Set_Key_Position = KeysettingFUJITSU2::Set_Key_Position,
                 .Set_Hook_Enable = KeysettingFUJITSU2::Set_Hook_Enable,
                 .Set_Comment = KeysettingFUJITSU2::Set_Comment},
     .numLock = Leave,
     .confirm = JP,
     .option = {.index = 7, .group = Fujitsu, .tabRank = 10, .caption = "LIFEBOOK A5xx Wide (JP)"},
     .captionJapanese = "富士通 LIFEBOOK A5xx (日本語) テンキー付き　",
     .captionEnglish = "FUJITSU LIFEBOOK A5xx (Japanese) with 10key",
     .pseudoKeys = kPadTabAndTripleZero},
    {.code = 201,
     .setters = {.Set_KeyLabel = KeysettingNANOTE1::Set_KeyLabel,
                 .Set_Enable_Key = KeysettingNANOTE1::Set_Enable_Key,
                 .Set_Offset = KeysettingNANOTE1::Set_Offset,
                 .Set_Key_Position = KeysettingNANOTE1::Set_Key_Position,
                 .Set_Hook_Enable = kNoHookKeys,
                 .Set_Comment = KeysettingNANOTE1::Set_Comment},
     .numLock = Leave,
     .confirm = JP,
     .option = {.index = 12, .group = Donki, .tabRank = 14, .caption = "NANOTE UMPC-01"},
     .captionJapanese = "ドンキホーテ NANOTE UMPC-01 (日本語)",
     .captionEnglish = "ドンキホーテ NANOTE UMPC-01 (Japanese)",
     .pseudoKeys = kSecondSpace,
     .drawsPointingDevice = true},
    {.code = 9801,
     .setters = {.Set_KeyLabel = Keysetting9801::Set_KeyLabel,
                 .Set_Enable_Key = Keysetting9801::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting9801::Set_Key_Position,
                 .Set_Hook_Enable = Keysetting9801::Set_Hook_Enable,
                 .Set_Comment = Keysetting9802::Set_Comment},
     .numLock = Leave,
     .confirm = Never,
     .option = {.index = 10, .group = Nec, .tabRank = 19, .caption = "PC-9801"},
     .captionJapanese = "NEC PC-9801/9821ｼﾘｰｽﾞ キーボード",
     .captionEnglish = "NEC PC-9801/9821series Keys Layout, ",
     .pseudoKeys = kSecondShift,
     .pc98KeyTable = true},
    {.code = 9802,
     .setters = {.Set_KeyLabel = Keysetting9802::Set_KeyLabel,
                 .Set_Enable_Key = Keysetting9802::Set_Enable_Key,
                 .Set_Offset = Keysetting78::Set_Offset,
                 .Set_Key_Position = Keysetting9802::Set_Key_Position,
                 .Set_Hook_Enable = Keysetting9801::Set_Hook_Enable,
                 .Set_Comment = Keysetting9802::Set_Comment},
     .numLock = Leave,
     .confirm = Never,
     .option = {.index = 11, .group = Nec, .tabRank = 18, .caption = "PC-9801 no vf key"},
     .captionJapanese = "NEC PC-9801/9821ｼﾘｰｽﾞ キーボード vfキーなし",
     .captionEnglish = "NEC PC-9801/9821series Keys Layout, vf keyless",
     .pseudoKeys = kSecondShift,
     .pc98KeyTable = true},
};

// Whether every value 0 .. count-1 of a field occurs in exactly one row.
template <typename Field>
constexpr bool eachIndexOnce(Field field) {
    // Takes each wanted value in turn and counts the rows that hold it. There are as many values
    // as rows, so when each value is found exactly once, no row is left over that could hold a
    // value outside the range.
    for (std::size_t i = 0; i < std::size(kTypes); ++i) {
        // Starts again at 0 for each value; a count carried over from the value before would make
        // the test below fail from the second value on.
        std::size_t rows = 0;
        for (const KeyboardType& type : kTypes) {
            // The cast lets a signed field be compared with i. A negative value becomes a huge
            // number that matches no i, so it shows up as a missing value instead of passing
            // unnoticed.
            if (static_cast<std::size_t>(field(type)) == i) ++rows;
        }
        // Catches gaps and duplicates alike. If two rows had option index 13 and none had 14, the
        // count for 13 would be 2 and the check would already end there; with only 14 missing, its
        // count would be 0.
        if (rows != 1) return false;
    }
    return true;
}

// A type code is the key by which the lookups below find a row. If two rows had the same code, a
// lookup could return only one of them, and the other type could not be reached through its code.
constexpr bool codesDistinct() {
    for (std::size_t i = 0; i < std::size(kTypes); ++i) {
        // Starts after i, so that a row is not compared with itself, which would always count as a
        // duplicate, and each pair is tested once: 190 pairs for twenty rows.
        for (std::size_t j = i + 1; j < std::size(kTypes); ++j) {
            if (kTypes[i].code == kTypes[j].code) return false;
        }
    }
    return true;
}

// Walks the group numbers from 0 to kOptionGroupCount - 1 and looks for a row in each. This relies
// on the OptionGroup enumerators being numbered from 0 without holes, since a number that belongs
// to no group would have no row and fail the check. Donki has only row 201, so removing that row
// alone stops the build.
constexpr bool everyGroupUsed() {
    for (std::size_t group = 0; group < kOptionGroupCount; ++group) {
        bool used = false;
        for (const KeyboardType& type : kTypes) {
            // Once a row of the group has been found, used stays true, whatever groups the later
            // rows belong to.
            used = used || static_cast<std::size_t>(type.option.group) == group;
        }
        if (!used) return false;
    }
    return true;
}

// Returns the count and not a yes or no, so that the assertion can tell one preselected row from
// none and from several. Row 109 is the one that sets the flag; to preselect another type, move
// the flag there instead of adding a second one.
constexpr std::size_t preselectedRows() {
    std::size_t rows = 0;
    for (const KeyboardType& type : kTypes) rows += type.option.preselected ? 1 : 0;
    return rows;
}

// The count is written by hand in the header, where code that does not see this table can use it
// for its own lists. A row added or removed here without changing that number stops the build, and
// so do the index and rank checks below until the new row fits in.
static_assert(std::size(kTypes) == kKeyboardTypeCount,
              "kKeyboardTypeCount (KeyboardTypes.h) must count the rows of the catalogue");
// These checks run while compiling and cost nothing at run time. They can do so because the table
// and the helper functions are constexpr.
static_assert(codesDistinct(), "two rows have the same type code");
// The index is independent of the row order: the first three rows, 101, 121 and 104, have indexes
// 0, 13 and 1. A twenty-first type can therefore take index 20 wherever its row stands, and the
// existing indexes keep their values. Without gaps or duplicates, an index can serve directly as a
// position in a list of kKeyboardTypeCount entries.
static_assert(eachIndexOnce([](const KeyboardType& t) { return t.option.index; }),
              "the option indexes must be 0 .. kKeyboardTypeCount - 1, each once");
// Ranks, unlike indexes, run group by group: English 0 to 4, Japanese 5 to 8, Fujitsu 9 and 10,
// LenovoIbm 11 to 13, Donki 14, Pfu 15 to 17, Nec 18 and 19. A new option inside a group therefore
// pushes up all later ranks: one placed after the 78 (US) option takes 5, and each rank from 5 on
// grows by one. Within a group the ranks need not follow the rows: 31 comes before 30, and 9802
// before 9801.
static_assert(eachIndexOnce([](const KeyboardType& t) { return t.option.tabRank; }),
              "the tab ranks must be 0 .. kKeyboardTypeCount - 1, each once");
// A new OptionGroup enumerator counted in kOptionGroupCount needs at least one row here before the
// program builds.
static_assert(everyGroupUsed(), "every maker group of the dialog holds an option");
// Fails for no preselected row as well as for two.
static_assert(preselectedRows() == 1, "exactly one option is highlighted when the dialog opens");

}  // namespace

// The table is a compile-time constant that lives as long as the program. It is ready before any
// code runs, so even the initialiser of another static object may call this function.
KeyboardCatalogue keyboardTypes() {
    return kTypes;
}

const KeyboardType* findKeyboardType(std::int32_t code) {
    // Not a recursion: the two arguments select another overload, which searches the catalogue it
    // is given. This one only supplies kTypes. The two functions below build on it and on its null
    // result for an unknown code.
    return findKeyboardType(kTypes, code);
}

// Gives a policy for every number, so a caller needs no null check. Code 101 gives ForceOn, 78
// gives ForceOff, and 121 gives Leave from its row.
NumLockPolicy numLockPolicy(std::int32_t code) {
    const KeyboardType* type = findKeyboardType(code);
    // An unknown code ends in Leave too, so the result alone does not show whether the code is in
    // the catalogue; findKeyboardType tells the two cases apart. The null test must come first,
    // because the row is read only when there is one.
    return type != nullptr ? type->numLock : NumLockPolicy::Leave;
}

// Callers must check two levels for null: the returned pointer for an unknown code, and
// Set_Comment inside a found row, which is null for types 101, 121, 104 and 124. Many rows borrow
// setters from other layouts, so changing one setter can alter several types. Types 109 and 129,
// for example, share everything except Set_Enable_Key, so the enabled keys alone make the layout
// of 129 differ from that of 109.
const LayoutSetters* findLayout(std::int32_t code) {
    const KeyboardType* type = findKeyboardType(code);
    // Takes the address of the setters inside the found row and makes no copy. The caller does not
    // own them and must not free them.
    return type != nullptr ? &type->setters : nullptr;
}

}  // namespace quorlane

// One keyboard type: everything the program keys by the type code, its option in the selection
// dialog included. The catalogue of the twenty types (layouts/KeyboardTypes.h) is a table of
// these rows; the key database, the scan, the selection dialog and the main window look a type
// up there and nowhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/KeyTables.h"

namespace quorlane {

// What the program does with Num Lock for a type: force it on or off (at start and after
// each release of the operator's Num Lock key), or leave it alone.
enum class NumLockPolicy { ForceOn, ForceOff, Leave };

// Which installed keyboard driver makes the selection dialog ask before it takes the type:
// a US type under a Japanese driver, a Japanese type under a US driver, or never.
enum class DriverConfirm { US, JP, Never };

// A second physical key lit together with the key whose code it shares.
struct PseudoKeyRule {
    std::int32_t seen;    // the code the keyboard sends
    std::int32_t pseudo;  // the pseudo key lit with it, when the layout enables it
};

// The maker groups of the selection dialog, each under a label of its own ("English",
// "Japanese", "LENOVO / IBM", "FUJITSU", "PFU", "DONKI", "NEC"), in that order.
enum class OptionGroup { English, Japanese, LenovoIbm, Fujitsu, Pfu, Donki, Nec };
inline constexpr std::size_t kOptionGroupCount = 7;

// A type's option in the selection dialog. The option's place on the dialog stands in the
// dialog's design table, indexed by the option index.
struct DialogOption {
    std::int16_t index;  // the option RB_key(index), 0 .. one less than the number of types
    OptionGroup group;
    int tabRank;               // its place in the focus order after "OK", from 0
    const char* caption;       // UTF-8
    bool preselected = false;  // highlighted when the dialog opens; one type only
};

struct KeyboardType {
    std::int32_t code;
    // The layout setters, called by the key database in this order of roles.
    LayoutSetters setters;
    NumLockPolicy numLock;
    DriverConfirm confirm;
    DialogOption option;
    const char* captionJapanese;  // the keyboard-type line of the main window (UTF-8)
    const char* captionEnglish;
    // The pseudo keys of this type beyond the pad's Enter, which every type with a pad Enter
    // lights.
    std::span<const PseudoKeyRule> pseudoKeys = {};
    // The keyboard has a built-in pointing device, drawn below the space bar.
    bool drawsPointingDevice = false;
    // The keyboard is read as its own driver reads it (the PC-98 key table), whatever the
    // desktop's keyboard layout; other types are read by the layout's table.
    bool pc98KeyTable = false;
};

// The catalogue: one row per type code.
using KeyboardCatalogue = std::span<const KeyboardType>;

// The row of a type code, or null for a code that is not in the catalogue.
inline const KeyboardType* findKeyboardType(KeyboardCatalogue catalogue, std::int32_t code) {
    for (const KeyboardType& type : catalogue) {
        if (type.code == code) return &type;
    }
    return nullptr;
}

}  // namespace quorlane

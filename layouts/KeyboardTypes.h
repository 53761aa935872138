// The catalogue of the twenty keyboard types: a row per type code with its layout setters,
// Num Lock policy, driver confirmation, dialog option, captions and pseudo keys. Adding a
// keyboard type means one row here plus its layout module (CONTRIBUTING.md).
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/KeyboardType.h"

namespace quorlane {

// The number of rows; every list kept per type (the dialog's options and their places) has
// this many entries, checked where the list is written.
inline constexpr std::size_t kKeyboardTypeCount = 20;

// The rows, in the order of the key database's listing.
KeyboardCatalogue keyboardTypes();

// The row of a type code, or null for a code that is not in the catalogue.
const KeyboardType* findKeyboardType(std::int32_t code);

// The Num Lock policy of a type code; Leave for a code that is not in the catalogue.
NumLockPolicy numLockPolicy(std::int32_t code);

// The setters of a type code, or null for a code that is not in the catalogue.
const LayoutSetters* findLayout(std::int32_t code);

}  // namespace quorlane

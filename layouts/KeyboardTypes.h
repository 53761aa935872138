// The catalogue of the twenty keyboard types: a row per type code with its layout setters,
// Num Lock policy, driver confirmation, captions and pseudo keys. Adding a keyboard type
// means one row here plus its layout module.
#pragma once

#include <cstdint>

#include "model/KeyboardType.h"

namespace quorlane {

// The twenty rows, in the order of the key database's listing.
KeyboardCatalogue Keyboard_Types();

// The row of a type code, or null for a code that is not in the catalogue.
const KeyboardType* Find_Keyboard_Type(std::int32_t code);

// The Num Lock policy of a type code; Leave for a code that is not in the catalogue.
NumLockPolicy NumLock_Policy(std::int32_t code);

// The setters of a type code, or null for a code that is not listed or not built.
const LayoutSetters* Find_Layout(std::int32_t code);

}  // namespace quorlane

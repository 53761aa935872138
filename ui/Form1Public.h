// The members of the main window that other objects (the selection dialog, the hook
// procedure, the driver query) reach.
#pragma once

#include <cstdint>

#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "platform/InputPlatform.h"

namespace quorlane {

struct Form1Public {
    ClassSettingDB KeyDB{Keyboard_Types()};  // the key database, lives as long as the main window
    std::int32_t OS_language = 0;            // the user's locale identifier; 1041 selects Japanese
    std::int16_t CloseWindowflag = 0;  // set when the selection dialog is closed without a choice

    bool Japanese() const { return OS_language == kLcidJapanese; }
};

}  // namespace quorlane

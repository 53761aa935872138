// Which layout setters fill which role, for each of the twenty keyboard types.
#include <array>

#include "core/db/ClassSettingDB.h"
#include "layouts/compact/Keysetting78.h"
#include "layouts/compact/KeysettingHH60.h"
#include "layouts/compact/KeysettingHHLite2JP.h"
#include "layouts/compact/KeysettingHHLite2US.h"
#include "layouts/compact/KeysettingNANOTE1.h"
#include "layouts/notebook/KeysettingFUJITSU2.h"
#include "layouts/pcat/Keysetting101.h"
#include "layouts/pcat/Keysetting101_10less.h"
#include "layouts/pcat/Keysetting104.h"
#include "layouts/pcat/Keysetting104_10less.h"
#include "layouts/pcat/Keysetting106.h"
#include "layouts/pcat/Keysetting106_10less.h"
#include "layouts/pcat/Keysetting109.h"
#include "layouts/pcat/Keysetting109_10less.h"

namespace quorlane {

namespace {

// Overload selectors for the empty setter that serves two roles.
constexpr SetKeyLabelFn kNoCaptions = &Keysetting101::Set_KeyLabel;
// The pointer type on the left picks the overload, so it cannot become auto. Only k201 uses this
// in the hook role; the other types without Japanese hook keys of their own module share
// KeysettingHHLite2US::Set_Hook_Enable.
constexpr SetHookEnableFn kNoHookKeys = &Keysetting101::Set_KeyLabel;

// clang-format off
constexpr LayoutSetters k101{kNoCaptions, Keysetting101::Set_Enable_Key, Keysetting78::Set_Offset,
    Keysetting101::Set_Key_Position, KeysettingHHLite2US::Set_Hook_Enable, nullptr};
// Differs from k101 only in the enabled keys and their positions. The null last role means there
// is no comment setter, so it must be tested before a call.
constexpr LayoutSetters k121{kNoCaptions, Keysetting101_10less::Set_Enable_Key, Keysetting78::Set_Offset,
    Keysetting101_10less::Set_Key_Position, KeysettingHHLite2US::Set_Hook_Enable, nullptr};
// Shares captions, offset and hook keys with k101, so a change to one of those setters reaches
// both types.
constexpr LayoutSetters k104{kNoCaptions, Keysetting104::Set_Enable_Key, Keysetting78::Set_Offset,
    Keysetting104::Set_Key_Position, KeysettingHHLite2US::Set_Hook_Enable, nullptr};
constexpr LayoutSetters k124{kNoCaptions, Keysetting104_10less::Set_Enable_Key, Keysetting78::Set_Offset,
    Keysetting104_10less::Set_Key_Position, KeysettingHHLite2US::Set_Hook_Enable, nullptr};
// The caption setter of the 109 tenkeyless module serves k106, k109, k126 and k129 alike; editing
// it for one type changes all four.
constexpr LayoutSetters k106{Keysetting109_10less::Set_KeyLabel, Keysetting106::Set_Enable_Key,
    Keysetting78::Set_Offset, Keysetting106::Set_Key_Position, KeysettingFUJITSU2::Set_Hook_Enable,
    Keysetting106::Set_Comment};
// The comment setter also comes from the tenkeyless module, although enabled keys and positions
// are those of the full-size layout.
constexpr LayoutSetters k109{Keysetting109_10less::Set_KeyLabel, Keysetting109::Set_Enable_Key,
    Keysetting78::Set_Offset, Keysetting109::Set_Key_Position, KeysettingFUJITSU2::Set_Hook_Enable,
    Keysetting109_10less::Set_Comment};
// Takes its comment from the full-size 106 module, where k129 takes its own from the 109
// tenkeyless one.
constexpr LayoutSetters k126{Keysetting109_10less::Set_KeyLabel, Keysetting106_10less::Set_Enable_Key,
    Keysetting78::Set_Offset, Keysetting106_10less::Set_Key_Position,
    KeysettingFUJITSU2::Set_Hook_Enable, Keysetting106::Set_Comment};
// Positions come from the full-size Keysetting109, so moving a key there moves it here too; k121,
// k124 and k126 use the positions of their own tenkeyless modules.
constexpr LayoutSetters k129{Keysetting109_10less::Set_KeyLabel, Keysetting109_10less::Set_Enable_Key,
    Keysetting78::Set_Offset, Keysetting109::Set_Key_Position, KeysettingFUJITSU2::Set_Hook_Enable,
    Keysetting109_10less::Set_Comment};

// The compact keyboards.
constexpr LayoutSetters k78{kNoCaptions, Keysetting78::Set_Enable_Key, Keysetting78::Set_Offset,
    Keysetting78::Set_Key_Position, KeysettingHHLite2US::Set_Hook_Enable,
    Keysetting78::Set_Comment};
constexpr LayoutSetters k260{KeysettingHH60::Set_KeyLabel, KeysettingHH60::Set_Enable_Key,
    Keysetting78::Set_Offset, KeysettingHH60::Set_Key_Position,
    KeysettingHHLite2US::Set_Hook_Enable, KeysettingHH60::Set_Comment};
// The hook setter of this module also serves k101, k121, k104, k124, k78, k260 and k262, so a
// change to it touches eight types.
constexpr LayoutSetters k261{KeysettingHHLite2US::Set_KeyLabel, KeysettingHHLite2US::Set_Enable_Key,
    Keysetting78::Set_Offset, KeysettingHHLite2US::Set_Key_Position,
    KeysettingHHLite2US::Set_Hook_Enable, KeysettingHHLite2US::Set_Comment};
// Although the layout is Japanese, its hook keys come from the US module and not from
// KeysettingFUJITSU2 as for k106.
constexpr LayoutSetters k262{KeysettingHHLite2JP::Set_KeyLabel, KeysettingHHLite2JP::Set_Enable_Key,
    Keysetting78::Set_Offset, KeysettingHHLite2JP::Set_Key_Position,
    KeysettingHHLite2US::Set_Hook_Enable, KeysettingHHLite2JP::Set_Comment};
// The one layout here with an offset setter of its own; the other twelve share
// Keysetting78::Set_Offset.
constexpr LayoutSetters k201{KeysettingNANOTE1::Set_KeyLabel, KeysettingNANOTE1::Set_Enable_Key,
    KeysettingNANOTE1::Set_Offset, KeysettingNANOTE1::Set_Key_Position, kNoHookKeys,
    KeysettingNANOTE1::Set_Comment};

// The twenty types. A null entry is a type whose layout modules this build does not have yet:
// it is listed, but cannot be selected.
constexpr std::array<KeyboardTypeEntry, 20> kTypes{{
    {101, &k101}, {121, &k121}, {104, &k104}, {124, &k124},
    {260, &k260}, {261, &k261}, {262, &k262}, {78, &k78},
    {106, &k106}, {109, &k109}, {126, &k126}, {129, &k129},
    {30, nullptr}, {31, nullptr}, {32, nullptr}, {140, nullptr}, {141, nullptr},
    {201, &k201}, {9801, nullptr}, {9802, nullptr},
}};
// clang-format on

}  // namespace

// The span views a static table and stays valid. It includes the types with null setters, so a
// caller must test that pointer before using it.
std::span<const KeyboardTypeEntry> Keyboard_Types() {
    return kTypes;
}

// Null has two meanings: type 9801 is listed but has no setters, while 102 is not listed at all.
// Either way the type cannot be selected.
const LayoutSetters* Find_Layout(std::int32_t type) {
    for (const KeyboardTypeEntry& e : kTypes) {
        if (e.code == type) return e.setters;
    }
    return nullptr;
}

}  // namespace quorlane

// The keyboard-type catalogue.
#include "layouts/KeyboardTypes.h"

#include <array>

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
constexpr SetHookEnableFn kNoHookKeys = &Keysetting101::Set_KeyLabel;

// clang-format off
constexpr LayoutSetters k101{kNoCaptions, Keysetting101::Set_Enable_Key, Keysetting78::Set_Offset,
    Keysetting101::Set_Key_Position, KeysettingHHLite2US::Set_Hook_Enable, nullptr};
constexpr LayoutSetters k121{kNoCaptions, Keysetting101_10less::Set_Enable_Key, Keysetting78::Set_Offset,
    Keysetting101_10less::Set_Key_Position, KeysettingHHLite2US::Set_Hook_Enable, nullptr};
constexpr LayoutSetters k104{kNoCaptions, Keysetting104::Set_Enable_Key, Keysetting78::Set_Offset,
    Keysetting104::Set_Key_Position, KeysettingHHLite2US::Set_Hook_Enable, nullptr};
constexpr LayoutSetters k124{kNoCaptions, Keysetting104_10less::Set_Enable_Key, Keysetting78::Set_Offset,
    Keysetting104_10less::Set_Key_Position, KeysettingHHLite2US::Set_Hook_Enable, nullptr};
constexpr LayoutSetters k106{Keysetting109_10less::Set_KeyLabel, Keysetting106::Set_Enable_Key,
    Keysetting78::Set_Offset, Keysetting106::Set_Key_Position, KeysettingFUJITSU2::Set_Hook_Enable,
    Keysetting106::Set_Comment};
constexpr LayoutSetters k109{Keysetting109_10less::Set_KeyLabel, Keysetting109::Set_Enable_Key,
    Keysetting78::Set_Offset, Keysetting109::Set_Key_Position, KeysettingFUJITSU2::Set_Hook_Enable,
    Keysetting109_10less::Set_Comment};
constexpr LayoutSetters k126{Keysetting109_10less::Set_KeyLabel, Keysetting106_10less::Set_Enable_Key,
    Keysetting78::Set_Offset, Keysetting106_10less::Set_Key_Position,
    KeysettingFUJITSU2::Set_Hook_Enable, Keysetting106::Set_Comment};
constexpr LayoutSetters k129{Keysetting109_10less::Set_KeyLabel, Keysetting109_10less::Set_Enable_Key,
    Keysetting78::Set_Offset, Keysetting109::Set_Key_Position, KeysettingFUJITSU2::Set_Hook_Enable,
    Keysetting109_10less::Set_Comment};

// The compact types.
constexpr LayoutSetters k78{kNoCaptions, Keysetting78::Set_Enable_Key, Keysetting78::Set_Offset,
    Keysetting78::Set_Key_Position, KeysettingHHLite2US::Set_Hook_Enable,
    Keysetting78::Set_Comment};
constexpr LayoutSetters k260{KeysettingHH60::Set_KeyLabel, KeysettingHH60::Set_Enable_Key,
    Keysetting78::Set_Offset, KeysettingHH60::Set_Key_Position,
    KeysettingHHLite2US::Set_Hook_Enable, KeysettingHH60::Set_Comment};
constexpr LayoutSetters k261{KeysettingHHLite2US::Set_KeyLabel, KeysettingHHLite2US::Set_Enable_Key,
    Keysetting78::Set_Offset, KeysettingHHLite2US::Set_Key_Position,
    KeysettingHHLite2US::Set_Hook_Enable, KeysettingHHLite2US::Set_Comment};
constexpr LayoutSetters k262{KeysettingHHLite2JP::Set_KeyLabel, KeysettingHHLite2JP::Set_Enable_Key,
    Keysetting78::Set_Offset, KeysettingHHLite2JP::Set_Key_Position,
    KeysettingHHLite2US::Set_Hook_Enable, KeysettingHHLite2JP::Set_Comment};
constexpr LayoutSetters k201{KeysettingNANOTE1::Set_KeyLabel, KeysettingNANOTE1::Set_Enable_Key,
    KeysettingNANOTE1::Set_Offset, KeysettingNANOTE1::Set_Key_Position, kNoHookKeys,
    KeysettingNANOTE1::Set_Comment};

// The notebook types.
constexpr LayoutSetters k30{KeysettingIBM2::Set_KeyLabel, KeysettingIBM1::Set_Enable_Key,
    KeysettingIBM1::Set_Offset, KeysettingIBM1::Set_Key_Position,
    KeysettingFUJITSU2::Set_Hook_Enable, KeysettingIBM2::Set_Comment};
constexpr LayoutSetters k31{KeysettingIBM2::Set_KeyLabel, KeysettingIBM2::Set_Enable_Key,
    KeysettingIBM1::Set_Offset, KeysettingIBM2::Set_Key_Position,
    KeysettingFUJITSU2::Set_Hook_Enable, KeysettingIBM2::Set_Comment};
constexpr LayoutSetters k32{KeysettingLenovo1::Set_KeyLabel, KeysettingLenovo1::Set_Enable_Key,
    KeysettingLenovo1::Set_Offset, KeysettingLenovo1::Set_Key_Position,
    KeysettingFUJITSU2::Set_Hook_Enable, KeysettingLenovo1::Set_Comment};
constexpr LayoutSetters k140{KeysettingFUJITSU1::Set_KeyLabel, KeysettingFUJITSU1::Set_Enable_Key,
    KeysettingLenovo1::Set_Offset, KeysettingFUJITSU1::Set_Key_Position,
    KeysettingFUJITSU2::Set_Hook_Enable, KeysettingFUJITSU2::Set_Comment};
constexpr LayoutSetters k141{KeysettingFUJITSU2::Set_KeyLabel, KeysettingFUJITSU2::Set_Enable_Key,
    KeysettingLenovo1::Set_Offset, KeysettingFUJITSU2::Set_Key_Position,
    KeysettingFUJITSU2::Set_Hook_Enable, KeysettingFUJITSU2::Set_Comment};

// The PC-98 types.
constexpr LayoutSetters k9801{Keysetting9801::Set_KeyLabel, Keysetting9801::Set_Enable_Key,
    Keysetting78::Set_Offset, Keysetting9801::Set_Key_Position, Keysetting9801::Set_Hook_Enable,
    Keysetting9802::Set_Comment};
constexpr LayoutSetters k9802{Keysetting9802::Set_KeyLabel, Keysetting9802::Set_Enable_Key,
    Keysetting78::Set_Offset, Keysetting9802::Set_Key_Position, Keysetting9801::Set_Hook_Enable,
    Keysetting9802::Set_Comment};

// Pseudo keys lit with their twins, beyond the pad's Enter.
constexpr PseudoKeyRule kSecondFn[] = {{vk::kF1, vk::kSecondKey}};
constexpr PseudoKeyRule kPadTabAndTripleZero[] = {{vk::kTab, vk::kSecondKey},
                                                  {vk::kPad0, vk::kTripleZero}};
constexpr PseudoKeyRule kSecondShift[] = {{vk::kShift, vk::kSecondShift}};
constexpr PseudoKeyRule kSecondSpace[] = {{vk::kSpace, vk::kSecondKey}};

using enum NumLockPolicy;
using enum DriverConfirm;

// The twenty types. A null setter pointer is a type whose layout modules this build does not
// have yet: it is listed, but cannot be chosen.
constexpr std::array<KeyboardType, 20> kTypes{{
    {101, &k101, ForceOn, US, "101 (US)",
     "101配列 英語キーボード", "101 Keys, US layout", {}},
    {121, &k121, Leave, US, "101 (US) 10Keys Less",
     "101配列 英語キーボード テンキーレス", "101 Keys, US layout, 10 keyless", {}},
    {104, &k104, ForceOn, US, "104 (US)",
     "104配列 英語キーボード", "104 Keys, US layout", {}},
    {124, &k124, Leave, US, "104 (US) 10Keys Less",
     "104配列 英語キーボード テンキーレス", "104 Keys, US layout, 10 keyless", {}},
    {260, &k260, Leave, US, "Happy Hacking 60 (US)",
     "PFU Happy Hacking 60配列 英語キーボード", "PFU Happy Hacking 60 Keys, US layout", {}},
    {261, &k261, Leave, US, "Happy Hacking Lite2 (US)",
     "PFU Happy Hacking Lite2 英語キーボード", "PFU Happy Hacking Lite2, US layout", kSecondFn},
    {262, &k262, Leave, JP, "Happy Hacking Lite2 (JP)",
     "PFU Happy Hacking Lite2 日本語キーボード", "PFU Happy Hacking Lite2, JP layout", kSecondFn},
    {78, &k78, ForceOff, US, "78 (US)",
     "78配列 英語キーボード", "78 Keys, US layout", {}},
    {106, &k106, ForceOn, JP, "106 (JP)",
     "106配列 日本語キーボード", "106 Keys, Japanese layout", {}},
    {109, &k109, ForceOn, JP, "109 (JP)",
     "109配列 日本語キーボード", "109 Keys, Japanese layout", {}},
    {126, &k126, Leave, JP, "106 (JP) 10Keys Less",
     "106配列 日本語キーボード テンキーレス", "106 Keys, Japanese layout, 10 keyless", {}},
    {129, &k129, Leave, JP, "109 (JP) 10Keys Less",
     "109配列 日本語キーボード テンキーレス", "109 Keys, Japanese layout, 10 keyless", {}},
    {30, &k30, Leave, Never, "ThinkPad X60/X61 (JP)",
     "IBM Thinkpad X60/61 (日本語)", "IBM Thinkpad X60/61 (Japanese layout)", {}},
    {31, &k31, Leave, Never, " ThinkPad      X200     (JP)",
     "IBM Thinkpad X2xx (日本語)", "IBM Thinkpad X2xx (Japanese layout)", {}},
    {32, &k32, Leave, Never, "  IdeaPad    Slim 150   (JP)",
     "Lenovo IdeaPad Slim 150 (日本語)", "Lenovo IdeaPad Slim 150 (Japanese layout)", {}},
    {140, &k140, Leave, JP, "LIFEBOOK      A5xx     (JP)",
     "富士通 LIFEBOOK A5xx (日本語)", "FUJITSU LIFEBOOK A5xx (Japanese layout)", {}},
    {141, &k141, Leave, JP, "LIFEBOOK A5xx Wide (JP)",
     "富士通 LIFEBOOK A5xx (日本語) テンキー付き　", "FUJITSU LIFEBOOK A5xx (Japanese) with 10key",
     kPadTabAndTripleZero},
    {201, &k201, Leave, JP, "NANOTE UMPC-01",
     "ドンキホーテ NANOTE UMPC-01 (日本語)", "ドンキホーテ NANOTE UMPC-01 (Japanese)", kSecondSpace,
     true},
    {9801, &k9801, Leave, Never, "PC-9801",
     "NEC PC-9801/9821ｼﾘｰｽﾞ キーボード", "NEC PC-9801/9821series Keys Layout, ", kSecondShift,
     false, true},
    {9802, &k9802, Leave, Never, "PC-9801 no vf key",
     "NEC PC-9801/9821ｼﾘｰｽﾞ キーボード vfキーなし",
     "NEC PC-9801/9821series Keys Layout, vf keyless", kSecondShift, false, true},
}};
// clang-format on

}  // namespace

KeyboardCatalogue Keyboard_Types() {
    return kTypes;
}

const KeyboardType* Find_Keyboard_Type(std::int32_t code) {
    return Find_Keyboard_Type(kTypes, code);
}

NumLockPolicy NumLock_Policy(std::int32_t code) {
    const KeyboardType* type = Find_Keyboard_Type(code);
    return type != nullptr ? type->numLock : NumLockPolicy::Leave;
}

const LayoutSetters* Find_Layout(std::int32_t code) {
    const KeyboardType* type = Find_Keyboard_Type(code);
    return type != nullptr ? type->setters : nullptr;
}

}  // namespace quorlane

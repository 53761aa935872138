#include "platform/common/KeyMap.h"

#include <array>
#include <initializer_list>
#include <span>

#include <linux/input-event-codes.h>

namespace quorlane {

namespace {

struct KeyAssignment {
    int evdev;
    std::uint8_t vk;
};

using VkTable = std::array<std::uint8_t, kMaxEvdevCode + 1>;

// Keys that both drivers report alike.
constexpr KeyAssignment kCommonKeys[] = {
    {KEY_ESC, 27},         {KEY_1, 49},
    {KEY_2, 50},           {KEY_3, 51},
    {KEY_4, 52},           {KEY_5, 53},
    {KEY_6, 54},           {KEY_7, 55},
    {KEY_8, 56},           {KEY_9, 57},
    {KEY_0, 48},           {KEY_MINUS, 189},
    {KEY_BACKSPACE, 8},    {KEY_TAB, 9},
    {KEY_Q, 81},           {KEY_W, 87},
    {KEY_E, 69},           {KEY_R, 82},
    {KEY_T, 84},           {KEY_Y, 89},
    {KEY_U, 85},           {KEY_I, 73},
    {KEY_O, 79},           {KEY_P, 80},
    {KEY_ENTER, 13},       {KEY_LEFTCTRL, 162},
    {KEY_A, 65},           {KEY_S, 83},
    {KEY_D, 68},           {KEY_F, 70},
    {KEY_G, 71},           {KEY_H, 72},
    {KEY_J, 74},           {KEY_K, 75},
    {KEY_L, 76},           {KEY_LEFTSHIFT, 160},
    {KEY_Z, 90},           {KEY_X, 88},
    {KEY_C, 67},           {KEY_V, 86},
    {KEY_B, 66},           {KEY_N, 78},
    {KEY_M, 77},           {KEY_COMMA, 188},
    {KEY_DOT, 190},        {KEY_SLASH, 191},
    {KEY_RIGHTSHIFT, 161}, {KEY_KPASTERISK, 106},
    {KEY_LEFTALT, 164},    {KEY_SPACE, 32},
    {KEY_CAPSLOCK, 20},    {KEY_F1, 112},
    {KEY_F2, 113},         {KEY_F3, 114},
    {KEY_F4, 115},         {KEY_F5, 116},
    {KEY_F6, 117},         {KEY_F7, 118},
    {KEY_F8, 119},         {KEY_F9, 120},
    {KEY_F10, 121},        {KEY_NUMLOCK, 144},
    {KEY_SCROLLLOCK, 145}, {KEY_KPMINUS, 109},
    {KEY_KPPLUS, 107},     {KEY_102ND, 226},
    {KEY_F11, 122},        {KEY_F12, 123},
    {KEY_HENKAN, 28},      {KEY_MUHENKAN, 29},
    {KEY_KPENTER, 13},  // the pad's Enter is Enter; the scan lights pseudo key 152 with it
    {KEY_RIGHTCTRL, 163},  {KEY_KPSLASH, 111},
    {KEY_SYSRQ, 44},       {KEY_RIGHTALT, 165},
    {KEY_HOME, 36},        {KEY_UP, 38},
    {KEY_PAGEUP, 33},      {KEY_LEFT, 37},
    {KEY_RIGHT, 39},       {KEY_END, 35},
    {KEY_DOWN, 40},        {KEY_PAGEDOWN, 34},
    {KEY_INSERT, 45},      {KEY_DELETE, 46},
    {KEY_MUTE, 173},       {KEY_VOLUMEDOWN, 174},
    {KEY_VOLUMEUP, 175},   {KEY_KPEQUAL, 146},
    {KEY_PAUSE, 19},       {KEY_HANGEUL, 21},
    {KEY_HANJA, 25},       {KEY_LEFTMETA, 91},
    {KEY_RIGHTMETA, 92},   {KEY_COMPOSE, 93},
    {KEY_STOP, 169},       {KEY_HELP, 47},
    {KEY_MENU, 93},        {KEY_CALC, 183},
    {KEY_SLEEP, 95},       {KEY_FILE, 182},
    {KEY_MAIL, 180},       {KEY_BOOKMARKS, 171},
    {KEY_COMPUTER, 182},   {KEY_BACK, 166},
    {KEY_FORWARD, 167},    {KEY_NEXTSONG, 176},
    {KEY_PLAYPAUSE, 179},  {KEY_PREVIOUSSONG, 177},
    {KEY_STOPCD, 178},     {KEY_HOMEPAGE, 172},
    {KEY_REFRESH, 168},    {KEY_CONFIG, 181},
    {KEY_F13, 124},        {KEY_F14, 125},
    {KEY_F15, 126},        {KEY_F16, 127},
    {KEY_F17, 128},        {KEY_F18, 129},
    {KEY_F19, 130},        {KEY_F20, 131},
    {KEY_F21, 132},        {KEY_F22, 133},
    {KEY_F23, 134},        {KEY_F24, 135},
    {KEY_PRINT, 42},       {KEY_EMAIL, 180},
    {KEY_SEARCH, 170},     {KEY_MEDIA, 181},
};

// The US driver: the OEM keys by their US legends; the Brazilian keys (ro, pad comma) as the
// ABNT codes. The yen, kana and half-width/full-width keys give nothing.
constexpr KeyAssignment kUSKeys[] = {
    {KEY_EQUAL, 187},     {KEY_LEFTBRACE, 219},  {KEY_RIGHTBRACE, 221},
    {KEY_SEMICOLON, 186}, {KEY_APOSTROPHE, 222}, {KEY_GRAVE, 192},
    {KEY_BACKSLASH, 220}, {KEY_RO, 193},         {KEY_KPCOMMA, 194},
};

// The Japanese 106/109 driver: the same physical keys under their JIS legends, and the
// Japanese keys.
constexpr KeyAssignment kJapaneseKeys[] = {
    {KEY_EQUAL, 222},       // ^
    {KEY_LEFTBRACE, 192},   // @
    {KEY_RIGHTBRACE, 219},  // [
    {KEY_SEMICOLON, 187},   // ;
    {KEY_APOSTROPHE, 186},  // :
    {KEY_GRAVE, 243},       // 半角/全角 (the driver alternates 243 and 244; both count as 243)
    {KEY_BACKSLASH, 221},   // ]
    {KEY_ZENKAKUHANKAKU, 243},    // 半角/全角 on keyboards that report it as such
    {KEY_RO, 226},                // \ ろ
    {KEY_KATAKANA, 242},          // カタカナ
    {KEY_HIRAGANA, 242},          // ひらがな
    {KEY_KATAKANAHIRAGANA, 242},  // カタカナ/ひらがな
    {KEY_YEN, 220},               // ￥
    {KEY_KPCOMMA, 108},           // the PC-98 pad's comma: the separator
    {KEY_CAPSLOCK, 240},          // 英数; Shift + Caps Lock gives 20 (see virtualKeyFor)
};

// The PC-98 driver: the Japanese keys (over which these are laid) with the PC-98 keys' own
// codes. The two SHIFT, CTRL and GRPH keys of either side give one code each.
constexpr KeyAssignment kPc98Keys[] = {
    {KEY_HENKAN, 25},                           // XFER
    {KEY_RO, 223},                              // _
    {KEY_HELP, 35},                             // HELP (also the End key of a PC keyboard)
    {KEY_STOP, 19},                             // STOP (also the Pause key)
    {KEY_LEFTSHIFT, 16}, {KEY_RIGHTSHIFT, 16},  // SHIFT
    {KEY_LEFTCTRL, 17},  {KEY_RIGHTCTRL, 17},   // CTRL
    {KEY_LEFTALT, 18},   {KEY_RIGHTALT, 18},    // GRPH
};

// The numeric pad: the code with Num Lock on, and the navigation code that the same key
// gives with Num Lock off (or with Shift held).
struct PadKey {
    int evdev;
    std::uint8_t digitVk;
    std::uint8_t navigationVk;
};

constexpr PadKey kPadKeys[] = {
    {KEY_KP7, 103, 36}, {KEY_KP8, 104, 38}, {KEY_KP9, 105, 33},   {KEY_KP4, 100, 37},
    {KEY_KP5, 101, 12}, {KEY_KP6, 102, 39}, {KEY_KP1, 97, 35},    {KEY_KP2, 98, 40},
    {KEY_KP3, 99, 34},  {KEY_KP0, 96, 45},  {KEY_KPDOT, 110, 46},
};

constexpr void assign(VkTable& table, std::span<const KeyAssignment> keys) {
    for (const KeyAssignment& key : keys) table[static_cast<std::size_t>(key.evdev)] = key.vk;
}

// The common keys, then the driver's own (which replace common ones), then the keys in which a
// derived driver differs. The pad keys are looked up apart, by Num Lock and Shift.
constexpr VkTable makeTable(std::span<const KeyAssignment> driverKeys,
                            std::span<const KeyAssignment> differences = {}) {
    VkTable table{};
    assign(table, kCommonKeys);
    assign(table, driverKeys);
    assign(table, differences);
    return table;
}

constexpr VkTable kUSTable = makeTable(kUSKeys);
constexpr VkTable kJapaneseTable = makeTable(kJapaneseKeys);
constexpr VkTable kPc98Table = makeTable(kJapaneseKeys, kPc98Keys);

constexpr bool hasNoPseudoKey(const VkTable& table) {
    for (const std::uint8_t vk : table) {
        if (vk >= 152 && vk <= 155) return false;
    }
    return true;
}
static_assert(hasNoPseudoKey(kUSTable) && hasNoPseudoKey(kJapaneseTable) &&
              hasNoPseudoKey(kPc98Table));

const VkTable& tableOf(KeyTable table) {
    switch (table) {
        case KeyTable::Japanese:
            return kJapaneseTable;
        case KeyTable::Pc98:
            return kPc98Table;
        case KeyTable::US:
            break;
    }
    return kUSTable;
}

const PadKey* findPadKey(int evdev) {
    for (const PadKey& pad : kPadKeys) {
        if (pad.evdev == evdev) return &pad;
    }
    return nullptr;
}

}  // namespace

std::uint8_t virtualKeyFor(int evdev, KeyTable table, bool shiftDown, bool numLockOn) {
    if (evdev < 0 || evdev > kMaxEvdevCode) return 0;
    if (const PadKey* pad = findPadKey(evdev)) {
        const bool digits = table == KeyTable::Pc98 || (numLockOn && !shiftDown);
        return digits ? pad->digitVk : pad->navigationVk;
    }
    if (table != KeyTable::US && evdev == KEY_CAPSLOCK && shiftDown) return 20;
    return tableOf(table)[static_cast<std::size_t>(evdev)];
}

std::optional<int> evdevFor(std::uint8_t vk, KeyTable table) {
    switch (vk) {
        case 16:
            return KEY_LEFTSHIFT;
        case 17:
            return KEY_LEFTCTRL;
        case 18:
            return KEY_LEFTALT;
        default:
            break;
    }
    if (vk == 0) return std::nullopt;
    for (const bool numLockOn : {true, false}) {
        for (int evdev = 0; evdev <= kMaxEvdevCode; ++evdev) {
            if (virtualKeyFor(evdev, table, false, numLockOn) == vk) return evdev;
        }
    }
    return std::nullopt;
}

}  // namespace quorlane

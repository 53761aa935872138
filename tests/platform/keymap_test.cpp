// Physical keys to virtual-key codes, and the key state and hook kept from Qt's events.
//
// The events are real QKeyEvents with native scan codes (X key code = kernel code + 8), sent
// to a shown window as the xcb platform delivers them.
#include "platform/common/KeyMap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/VirtualKeys.h"
#include "platform/common/DesktopFacts.h"
#include "platform/common/KeyEventFilter.h"
#include "platform/common/KeyTableSelection.h"

namespace quorlane {
namespace {

// Counts the key events that get through to a window.
class Delivered : public QObject {
  public:
    int keys = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) ++keys;
        return QObject::eventFilter(watched, event);
    }
};

class KeyFilterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_widget.resize(200, 100);
        m_widget.show();
        m_window = m_widget.windowHandle();
        ASSERT_NE(m_window, nullptr);
        m_window->installEventFilter(&m_delivered);
        qApp->installEventFilter(&m_filter);
        m_filter.setNumLockSource([this] { return m_numLock; });
    }

    // Sends a key event as xcb delivers it; true when it got through to the window.
    bool key(QEvent::Type type, int evdev, Qt::KeyboardModifiers mods = Qt::NoModifier,
             bool autoRepeat = false, QObject* receiver = nullptr) {
        const int before = m_delivered.keys;
        QKeyEvent event(type, Qt::Key_unknown, mods, static_cast<quint32>(evdev + kXKeycodeOffset),
                        0, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(receiver != nullptr ? receiver : m_window, &event);
        return m_delivered.keys > before;
    }
    bool press(int evdev, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return key(QEvent::KeyPress, evdev, mods);
    }
    bool release(int evdev, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return key(QEvent::KeyRelease, evdev, mods);
    }
    void mouse(QEvent::Type type, Qt::MouseButton button) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, QPointF(10, 10), QPointF(10, 10), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &event);
    }

    bool isDown(int vk) const {
        return (m_filter.state()[static_cast<std::size_t>(vk)] & kKeyDown) != 0;
    }
    std::set<int> downCodes() const {
        std::set<int> codes;
        for (int vk = 0; vk < 256; ++vk) {
            if (isDown(vk)) codes.insert(vk);
        }
        return codes;
    }

    QWidget m_widget;
    QWindow* m_window = nullptr;
    Delivered m_delivered;
    KeyEventFilter m_filter;
    bool m_numLock = true;
};

struct KeyCase {
    const char* what;
    int evdev;
    KeyTable table;
    bool shift;
    bool numLock;
    int vk;
};

constexpr KeyTable kUs = KeyTable::US;
constexpr KeyTable kJp = KeyTable::Japanese;
constexpr KeyTable kPc98 = KeyTable::Pc98;

const KeyCase kKeyCases[] = {
    {"A", KEY_A, kUs, false, true, 65},
    {"A (JP)", KEY_A, kJp, false, true, 65},
    {"digit 0", KEY_0, kUs, false, true, 48},
    {"Enter", KEY_ENTER, kUs, false, true, 13},
    {"pad Enter is Enter", KEY_KPENTER, kJp, false, true, 13},
    {"right Ctrl", KEY_RIGHTCTRL, kUs, false, true, 163},
    {"right Alt (JP)", KEY_RIGHTALT, kJp, false, true, 165},
    {"left Windows", KEY_LEFTMETA, kUs, false, true, 91},
    {"Applications", KEY_COMPOSE, kJp, false, true, 93},
    {"Pause", KEY_PAUSE, kUs, false, true, 19},
    {"Print Screen", KEY_SYSRQ, kUs, false, true, 44},
    {"equal", KEY_EQUAL, kUs, false, true, 187},
    {"equal is ^ (JP)", KEY_EQUAL, kJp, false, true, 222},
    {"grave", KEY_GRAVE, kUs, false, true, 192},
    {"grave is 半角/全角 (JP)", KEY_GRAVE, kJp, false, true, 243},
    {"left brace is @ (JP)", KEY_LEFTBRACE, kJp, false, true, 192},
    {"right brace is [ (JP)", KEY_RIGHTBRACE, kJp, false, true, 219},
    {"backslash", KEY_BACKSLASH, kUs, false, true, 220},
    {"backslash is ] (JP)", KEY_BACKSLASH, kJp, false, true, 221},
    {"semicolon is ; (JP)", KEY_SEMICOLON, kJp, false, true, 187},
    {"apostrophe", KEY_APOSTROPHE, kUs, false, true, 222},
    {"apostrophe is : (JP)", KEY_APOSTROPHE, kJp, false, true, 186},
    {"yen (JP)", KEY_YEN, kJp, false, true, 220},
    {"ro (JP)", KEY_RO, kJp, false, true, 226},
    {"henkan", KEY_HENKAN, kJp, false, true, 28},
    {"muhenkan", KEY_MUHENKAN, kJp, false, true, 29},
    {"katakana/hiragana", KEY_KATAKANAHIRAGANA, kJp, false, true, 242},
    {"Caps Lock", KEY_CAPSLOCK, kUs, false, true, 20},
    {"Caps Lock alone is 英数 (JP)", KEY_CAPSLOCK, kJp, false, true, 240},
    {"Shift + Caps Lock (JP)", KEY_CAPSLOCK, kJp, true, true, 20},
    {"pad 7, Num Lock on", KEY_KP7, kUs, false, true, 103},
    {"pad 7, Num Lock off", KEY_KP7, kUs, false, false, 36},
    {"pad 7 with Shift, Num Lock on", KEY_KP7, kJp, true, true, 36},
    {"pad 5, Num Lock off", KEY_KP5, kJp, false, false, 12},
    {"pad 0, Num Lock off", KEY_KP0, kUs, false, false, 45},
    {"pad 0, Num Lock on", KEY_KP0, kUs, false, true, 96},
    {"pad ., Num Lock off", KEY_KPDOT, kUs, false, false, 46},
    {"pad ., Num Lock on", KEY_KPDOT, kUs, false, true, 110},
    {"pad 3, Num Lock off", KEY_KP3, kUs, false, false, 34},
    {"pad /, Num Lock off", KEY_KPSLASH, kUs, false, false, 111},
    {"Num Lock", KEY_NUMLOCK, kJp, false, false, 144},
    {"mute", KEY_MUTE, kUs, false, true, 173},
    {"volume down", KEY_VOLUMEDOWN, kUs, false, true, 174},
    {"volume up", KEY_VOLUMEUP, kJp, false, true, 175},
    {"next track", KEY_NEXTSONG, kJp, false, true, 176},
    {"previous track", KEY_PREVIOUSSONG, kUs, false, true, 177},
    {"play/pause", KEY_PLAYPAUSE, kUs, false, true, 179},
    {"browser back", KEY_BACK, kJp, false, true, 166},
    {"browser forward", KEY_FORWARD, kJp, false, true, 167},
    {"browser home", KEY_HOMEPAGE, kUs, false, true, 172},
    {"mail", KEY_MAIL, kUs, false, true, 180},
    {"calculator", KEY_CALC, kUs, false, true, 183},
    {"sleep", KEY_SLEEP, kUs, false, true, 95},
    {"F13", KEY_F13, kJp, false, true, 124},
    {"F15", KEY_F15, kJp, false, true, 126},
    // The PC-98 table: the keys of a PC-98 keyboard as its converter reports them.
    {"XFER is henkan (PC-98)", KEY_HENKAN, kPc98, false, true, 25},
    {"NFER is muhenkan (PC-98)", KEY_MUHENKAN, kPc98, false, true, 29},
    {"_ is ro (PC-98)", KEY_RO, kPc98, false, true, 223},
    {"yen (PC-98)", KEY_YEN, kPc98, false, true, 220},
    {"HELP is help (PC-98)", KEY_HELP, kPc98, false, true, 35},
    {"HELP is end (PC-98)", KEY_END, kPc98, false, true, 35},
    {"HOME CLR is home (PC-98)", KEY_HOME, kPc98, false, true, 36},
    {"ROLL UP is page down (PC-98)", KEY_PAGEDOWN, kPc98, false, true, 34},
    {"ROLL DOWN is page up (PC-98)", KEY_PAGEUP, kPc98, false, true, 33},
    {"STOP is stop (PC-98)", KEY_STOP, kPc98, false, true, 19},
    {"STOP is pause (PC-98)", KEY_PAUSE, kPc98, false, true, 19},
    {"vf1 is F11 (PC-98)", KEY_F11, kPc98, false, true, 122},
    {"vf2 is F12 (PC-98)", KEY_F12, kPc98, false, true, 123},
    {"vf3 is F13 (PC-98)", KEY_F13, kPc98, false, true, 124},
    {"vf4 is F14 (PC-98)", KEY_F14, kPc98, false, true, 125},
    {"vf5 is F15 (PC-98)", KEY_F15, kPc98, false, true, 126},
    {"GRPH is left Alt (PC-98)", KEY_LEFTALT, kPc98, false, true, 18},
    {"GRPH is right Alt (PC-98)", KEY_RIGHTALT, kPc98, false, true, 18},
    {"left SHIFT (PC-98)", KEY_LEFTSHIFT, kPc98, false, true, 16},
    {"right SHIFT (PC-98)", KEY_RIGHTSHIFT, kPc98, false, true, 16},
    {"left CTRL (PC-98)", KEY_LEFTCTRL, kPc98, false, true, 17},
    {"right CTRL (PC-98)", KEY_RIGHTCTRL, kPc98, false, true, 17},
    {"pad = (PC-98)", KEY_KPEQUAL, kPc98, false, true, 146},
    {"pad , (PC-98)", KEY_KPCOMMA, kPc98, false, true, 108},
    {"pad Enter is Enter (PC-98)", KEY_KPENTER, kPc98, false, true, 13},
    {"pad 7, Num Lock off (PC-98)", KEY_KP7, kPc98, false, false, 103},
    {"pad 0 with Shift (PC-98)", KEY_KP0, kPc98, true, true, 96},
    {"Caps Lock alone (PC-98)", KEY_CAPSLOCK, kPc98, false, true, 240},
};

TEST_F(KeyFilterTest, KeysGiveTheDriversCodesWhileDown) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        m_filter.setTable(c.table);
        m_numLock = c.numLock;
        const Qt::KeyboardModifiers mods = c.shift ? Qt::ShiftModifier : Qt::NoModifier;
        EXPECT_EQ(virtualKeyFor(c.evdev, c.table, c.shift, c.numLock), c.vk);

        press(c.evdev, mods);
        std::set<int> expected{c.vk};
        if (c.vk >= 160 && c.vk <= 165) expected.insert(16 + (c.vk - 160) / 2);  // generic
        EXPECT_EQ(downCodes(), expected);
        release(c.evdev, mods);
        EXPECT_TRUE(downCodes().empty());
    }
}

TEST_F(KeyFilterTest, SidedModifiersHoldTheGenericCodeWhileEitherSideIsDown) {
    struct Pair {
        int left;
        int right;
        int leftVk;
        int rightVk;
        int generic;
    };
    const Pair pairs[] = {{KEY_LEFTSHIFT, KEY_RIGHTSHIFT, 160, 161, 16},
                          {KEY_LEFTCTRL, KEY_RIGHTCTRL, 162, 163, 17},
                          {KEY_LEFTALT, KEY_RIGHTALT, 164, 165, 18}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.generic);
        press(p.left);
        EXPECT_EQ(downCodes(), (std::set<int>{p.generic, p.leftVk}));
        press(p.right);
        EXPECT_EQ(downCodes(), (std::set<int>{p.generic, p.leftVk, p.rightVk}));
        release(p.left);
        EXPECT_EQ(downCodes(), (std::set<int>{p.generic, p.rightVk}));
        release(p.right);
        EXPECT_TRUE(downCodes().empty());
    }
}

TEST_F(KeyFilterTest, PcNineEightTableGivesOnlyTheGenericModifierCodesFromEitherSide) {
    m_filter.setTable(KeyTable::Pc98);
    const std::pair<int, int> keys[] = {{KEY_LEFTSHIFT, 16}, {KEY_RIGHTSHIFT, 16},
                                        {KEY_LEFTCTRL, 17},  {KEY_RIGHTCTRL, 17},
                                        {KEY_LEFTALT, 18},   {KEY_RIGHTALT, 18}};
    for (const auto& [evdev, generic] : keys) {
        SCOPED_TRACE(evdev);
        press(evdev);
        EXPECT_EQ(downCodes(), std::set<int>{generic});
        release(evdev);
        EXPECT_TRUE(downCodes().empty());
    }
    // The held SHIFT still makes Shift + Caps Lock 20.
    press(KEY_RIGHTSHIFT);
    press(KEY_CAPSLOCK);
    EXPECT_EQ(downCodes(), (std::set<int>{16, 20}));
}

TEST_F(KeyFilterTest, ShiftKeyDownMakesCapsLockTwentyOnTheJapaneseTable) {
    m_filter.setTable(KeyTable::Japanese);
    press(KEY_RIGHTSHIFT);  // no Shift in the event's modifiers: the state alone says so
    press(KEY_CAPSLOCK);
    EXPECT_TRUE(isDown(20));
    EXPECT_FALSE(isDown(240));
}

TEST_F(KeyFilterTest, ReleaseClearsTheCodeGivenAtThePress) {
    m_filter.setTable(KeyTable::Japanese);
    press(KEY_CAPSLOCK, Qt::ShiftModifier);
    release(KEY_CAPSLOCK);  // Shift let go first: alone the key would be 240
    EXPECT_TRUE(downCodes().empty());

    m_numLock = true;
    press(KEY_KP7);
    m_numLock = false;
    EXPECT_TRUE(isDown(103));
    release(KEY_KP7);
    EXPECT_TRUE(downCodes().empty());
}

TEST_F(KeyFilterTest, EventsWithoutAScanCodeOrOutsideAWindowAreNotCounted) {
    int calls = 0;
    m_filter.installHook([&](std::int32_t, std::int32_t, std::int32_t) {
        ++calls;
        return 0;
    });
    QKeyEvent noScanCode(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 0, 0, 0, "a");
    QCoreApplication::sendEvent(m_window, &noScanCode);
    key(QEvent::KeyPress, KEY_B, Qt::NoModifier, false, &m_widget);  // a widget, not a window
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(downCodes().empty());

    // A window hands its key events on to the focus widget: still one event.
    m_widget.setFocus();
    press(KEY_C);
    EXPECT_EQ(calls, 1);
}

struct HookCall {
    std::int32_t nCode;
    std::int32_t vk;
    std::int32_t lParam;
    bool downWhenCalled;
};

TEST_F(KeyFilterTest, HookSeesEachEventBeforeTheStateAndCanTakeIt) {
    std::vector<HookCall> calls;
    std::int32_t answer = 0;
    m_filter.installHook([&](std::int32_t nCode, std::int32_t vk, std::int32_t lParam) {
        calls.push_back({nCode, vk, lParam, isDown(vk)});
        return answer;
    });

    EXPECT_TRUE(press(KEY_A));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].nCode, 0);
    EXPECT_EQ(calls[0].vk, 65);
    EXPECT_FALSE(calls[0].downWhenCalled);
    EXPECT_EQ(calls[0].lParam & 0xFFFF, 1);  // repeat count
    EXPECT_EQ((calls[0].lParam >> 16) & 0xFF, KEY_A);
    EXPECT_GE(calls[0].lParam, 0);  // not a release
    EXPECT_TRUE(isDown(65));

    EXPECT_TRUE(release(KEY_A));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].vk, 65);
    EXPECT_TRUE(calls[1].downWhenCalled);
    EXPECT_LT(calls[1].lParam, 0);  // transition bit: a release
    EXPECT_FALSE(isDown(65));

    answer = 1;  // the hook takes the key: the window never gets it
    EXPECT_FALSE(press(KEY_PAUSE));
    EXPECT_EQ(calls.back().vk, 19);
    EXPECT_TRUE(isDown(19));
    EXPECT_FALSE(release(KEY_PAUSE));
    EXPECT_FALSE(isDown(19));
}

TEST_F(KeyFilterTest, AutoRepeatIsOneMoreKeyDown) {
    std::vector<HookCall> calls;
    m_filter.installHook([&](std::int32_t nCode, std::int32_t vk, std::int32_t lParam) {
        calls.push_back({nCode, vk, lParam, isDown(vk)});
        return 0;
    });
    press(KEY_Z);
    key(QEvent::KeyRelease, KEY_Z, Qt::NoModifier, true);
    EXPECT_TRUE(isDown(90));
    key(QEvent::KeyPress, KEY_Z, Qt::NoModifier, true);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].vk, 90);
    EXPECT_NE(calls[1].lParam & (1 << 30), 0);  // was down before
    EXPECT_TRUE(isDown(90));
    release(KEY_Z);
    EXPECT_FALSE(isDown(90));
}

TEST_F(KeyFilterTest, HooksFormAChainEndingInTheNormalDelivery) {
    std::vector<std::string> order;
    HookHandle first = 0;
    HookHandle second = 0;
    first = m_filter.installHook([&](std::int32_t nCode, std::int32_t vk, std::int32_t lParam) {
        order.push_back("first");
        return m_filter.callNextHook(first, nCode, vk, lParam);
    });
    second = m_filter.installHook([&](std::int32_t nCode, std::int32_t vk, std::int32_t lParam) {
        order.push_back("second");
        return m_filter.callNextHook(second, nCode, vk, lParam);
    });
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);

    EXPECT_TRUE(press(KEY_Q));
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(m_filter.nextHookCalls(), 2);

    EXPECT_TRUE(m_filter.uninstallHook(second));
    EXPECT_FALSE(m_filter.uninstallHook(second));
    order.clear();
    release(KEY_Q);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_TRUE(m_filter.uninstallHook(first));
    EXPECT_EQ(m_filter.installHook(HookProc{}), 0);
}

TEST_F(KeyFilterTest, LosingActivationReleasesEverything) {
    press(KEY_A);
    press(KEY_LEFTSHIFT);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    ASSERT_EQ(downCodes(), (std::set<int>{1, 16, 65, 160}));

    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QCoreApplication::sendEvent(qApp, &active);
    EXPECT_EQ(downCodes().size(), 4u);

    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &inactive);
    EXPECT_TRUE(downCodes().empty());

    press(KEY_B);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_TRUE(downCodes().empty());
    // The release that follows focus loss finds nothing stuck, and a new press counts again.
    release(KEY_B);
    press(KEY_B);
    EXPECT_EQ(downCodes(), std::set<int>{66});
}

TEST_F(KeyFilterTest, MouseButtonsAreCodesOneTwoAndFour) {
    const std::pair<Qt::MouseButton, int> buttons[] = {
        {Qt::LeftButton, 1}, {Qt::RightButton, 2}, {Qt::MiddleButton, 4}};
    for (const auto& [button, vk] : buttons) {
        SCOPED_TRACE(vk);
        mouse(QEvent::MouseButtonPress, button);
        EXPECT_EQ(downCodes(), std::set<int>{vk});
        mouse(QEvent::MouseButtonRelease, button);
        EXPECT_TRUE(downCodes().empty());
    }
}

// The compact keyboards test their Fn keys through the code that Fn with another key sends:
// Volume Up (Fn + F9 on the 78-key keyboard), F1 (Fn + 1 on the Happy Hacking keyboards) and
// Tab (Fn + Q on the NANOTE). Each arrives from its own key under either driver's table.
TEST_F(KeyFilterTest, FnCodesOfTheCompactKeyboardsUnderBothTables) {
    const std::pair<int, int> fnKeys[] = {{KEY_VOLUMEUP, 175}, {KEY_F1, 112}, {KEY_TAB, 9}};
    for (const KeyTable table : {KeyTable::US, KeyTable::Japanese}) {
        m_filter.setTable(table);
        for (const auto& [evdev, vk] : fnKeys) {
            SCOPED_TRACE(vk);
            press(evdev);
            EXPECT_EQ(downCodes(), std::set<int>{vk});
            release(evdev);
            EXPECT_TRUE(downCodes().empty());
            EXPECT_EQ(evdevFor(static_cast<std::uint8_t>(vk), table), evdev);
        }
    }
}

// --- the tables themselves ---

// Every code each table can give, over every key, Shift and Num Lock.
std::set<int> producibleCodes(KeyTable table) {
    std::set<int> codes;
    for (int evdev = 0; evdev <= kMaxEvdevCode; ++evdev) {
        for (const bool shift : {false, true}) {
            for (const bool numLockOn : {false, true}) {
                if (const int vk = virtualKeyFor(evdev, table, shift, numLockOn)) codes.insert(vk);
            }
        }
    }
    // The key state adds the generic modifiers to the sided ones, and the mouse buttons.
    for (const int vk : {16, 17, 18, 1, 2, 4}) codes.insert(vk);
    return codes;
}

constexpr KeyTable kTables[] = {KeyTable::US, KeyTable::Japanese, KeyTable::Pc98};

TEST(KeyMap, NoKeyGivesAPseudoCode) {
    for (const KeyTable table : kTables) {
        for (const int vk : producibleCodes(table)) EXPECT_FALSE(vk::isPseudoKey(vk)) << vk;
    }
}

TEST(KeyMap, OutOfRangeKeysGiveNothing) {
    for (const int evdev : {-1, 0, kMaxEvdevCode + 1, 100000}) {
        EXPECT_EQ(virtualKeyFor(evdev, KeyTable::US, false, true), 0) << evdev;
    }
}

TEST(KeyMap, SynthesisFindsAKeyThatGivesTheCode) {
    for (const KeyTable table : kTables) {
        EXPECT_EQ(evdevFor(144, table), KEY_NUMLOCK);
        EXPECT_EQ(evdevFor(91, table), KEY_LEFTMETA);
        EXPECT_EQ(evdevFor(16, table), KEY_LEFTSHIFT);
        EXPECT_FALSE(evdevFor(0, table).has_value());
        EXPECT_FALSE(evdevFor(152, table).has_value());
        int found = 0;
        for (int vk = 1; vk < 256; ++vk) {
            const std::optional<int> evdev = evdevFor(static_cast<std::uint8_t>(vk), table);
            if (!evdev || (vk >= 16 && vk <= 18)) continue;
            ++found;
            EXPECT_TRUE(virtualKeyFor(*evdev, table, false, true) == vk ||
                        virtualKeyFor(*evdev, table, false, false) == vk)
                << vk;
        }
        EXPECT_GT(found, 100);
    }
    // Clear comes only from the pad with Num Lock off, which the PC-98 pad never is.
    EXPECT_EQ(evdevFor(12, KeyTable::US), KEY_KP5);
    EXPECT_EQ(evdevFor(12, KeyTable::Japanese), KEY_KP5);
    EXPECT_FALSE(evdevFor(12, KeyTable::Pc98).has_value());
    EXPECT_EQ(evdevFor(223, KeyTable::Pc98), KEY_RO);
    EXPECT_EQ(evdevFor(25, KeyTable::Pc98), KEY_HENKAN);
    // The Japanese table gives Caps Lock only with Shift: no plain key to synthesize.
    EXPECT_EQ(evdevFor(20, KeyTable::US), KEY_CAPSLOCK);
    EXPECT_FALSE(evdevFor(20, KeyTable::Japanese).has_value());
    EXPECT_EQ(evdevFor(240, KeyTable::Japanese), KEY_CAPSLOCK);
}

// The PC-98 table is the Japanese one except for these keys (any Shift and Num Lock state),
// and a numeric pad that gives its digits also with Num Lock off or Shift held.
TEST(KeyMap, PcNineEightTableIsTheJapaneseOneWithItsOwnKeys) {
    const std::map<int, int> own = {{KEY_HENKAN, 25},   {KEY_RO, 223},       {KEY_HELP, 35},
                                    {KEY_STOP, 19},     {KEY_LEFTSHIFT, 16}, {KEY_RIGHTSHIFT, 16},
                                    {KEY_LEFTCTRL, 17}, {KEY_RIGHTCTRL, 17}, {KEY_LEFTALT, 18},
                                    {KEY_RIGHTALT, 18}};
    const std::set<int> pad = {KEY_KP0, KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4,  KEY_KP5,
                               KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9, KEY_KPDOT};
    for (int evdev = 0; evdev <= kMaxEvdevCode; ++evdev) {
        for (const bool shift : {false, true}) {
            for (const bool numLockOn : {false, true}) {
                const int japanese = virtualKeyFor(evdev, kJp, shift, numLockOn);
                const int pc98 = virtualKeyFor(evdev, kPc98, shift, numLockOn);
                if (own.contains(evdev)) {
                    EXPECT_EQ(pc98, own.at(evdev)) << evdev;
                } else if (pad.contains(evdev)) {
                    EXPECT_EQ(pc98, virtualKeyFor(evdev, kJp, false, true)) << evdev;
                } else {
                    EXPECT_EQ(pc98, japanese) << evdev;
                }
            }
        }
    }
    // Only the PC-98 table reaches 223.
    EXPECT_TRUE(producibleCodes(kPc98).contains(223));
    EXPECT_FALSE(producibleCodes(kJp).contains(223));
    EXPECT_FALSE(producibleCodes(kUs).contains(223));
}

// Codes that a layout enables but no key of its driver can give, with the reason. None today:
// the PC-98 '_' key (223), which neither the US nor the Japanese driver gives, is read with the
// PC-98 table.
struct Unreachable {
    KeyTable table;
    int vk;
    const char* reason;
};
const std::vector<Unreachable> kUnreachable = {};

KeyTable tableOfType(std::int32_t type) {
    static const std::map<std::int32_t, KeyTable> kTypeTables = {
        {101, kUs}, {104, kUs}, {121, kUs}, {124, kUs}, {78, kUs},     {260, kUs},   {261, kUs},
        {106, kJp}, {109, kJp}, {126, kJp}, {129, kJp}, {30, kJp},     {31, kJp},    {32, kJp},
        {140, kJp}, {141, kJp}, {201, kJp}, {262, kJp}, {9801, kPc98}, {9802, kPc98}};
    const auto it = kTypeTables.find(type);
    if (it == kTypeTables.end()) throw std::out_of_range("keyboard type " + std::to_string(type));
    return it->second;
}

TEST(KeyMap, UnreachableListHoldsOnlyUnreachableCodes) {
    for (const Unreachable& u : kUnreachable) {
        EXPECT_FALSE(producibleCodes(u.table).contains(u.vk)) << u.vk << ": " << u.reason;
    }
}

TEST(KeyMap, EveryEnabledKeyOfEveryBuiltTypeCanBePressed) {
    const std::map<KeyTable, std::set<int>> producible = {
        {kUs, producibleCodes(kUs)}, {kJp, producibleCodes(kJp)}, {kPc98, producibleCodes(kPc98)}};
    int typesChecked = 0;
    for (const KeyboardType& entry : keyboardTypes()) {
        SCOPED_TRACE(entry.code);
        const KeyTable table = tableOfType(entry.code);
        ClassSettingDB db{keyboardTypes()};
        db.Param_ALL_Clear();
        db.Select_Keyboard = entry.code;
        db.Param_Clear();
        int enabled = 0;
        for (int vk = 0; vk < 256; ++vk) {
            if (db.Enable_Key(vk) != 1 || vk::isPseudoKey(vk)) continue;
            ++enabled;
            const bool listed =
                std::any_of(kUnreachable.begin(), kUnreachable.end(),
                            [&](const Unreachable& u) { return u.table == table && u.vk == vk; });
            EXPECT_TRUE(producible.at(table).contains(vk) || listed)
                << "code " << vk << " cannot be pressed";
        }
        EXPECT_EQ(enabled, db.Enable_count);
        ++typesChecked;
    }
    EXPECT_GT(typesChecked, 0);
    // Both PC-98 types are among them, read with the PC-98 table.
    EXPECT_NE(findLayout(9801), nullptr);
    EXPECT_NE(findLayout(9802), nullptr);
}

// --- which table the filter reads with ---

TEST_F(KeyFilterTest, PcNineEightChoiceOverridesTheLayoutUntilTheLayoutsTableIsChosenAgain) {
    KeyTableSelection selection(m_filter);
    EXPECT_EQ(m_filter.table(), KeyTable::US);
    selection.setLayoutTable(KeyTable::Japanese);
    EXPECT_EQ(m_filter.table(), KeyTable::Japanese);
    press(KEY_RO);
    EXPECT_EQ(downCodes(), std::set<int>{226});
    release(KEY_RO);

    selection.use(KeyTableChoice::Pc98);
    EXPECT_EQ(m_filter.table(), KeyTable::Pc98);
    press(KEY_RO);
    EXPECT_EQ(downCodes(), std::set<int>{223});
    // A key down while the choice changes is released by the code it went down with.
    press(KEY_HENKAN);
    selection.use(KeyTableChoice::Layout);
    release(KEY_HENKAN);
    release(KEY_RO);
    EXPECT_TRUE(downCodes().empty());
    EXPECT_EQ(m_filter.table(), KeyTable::Japanese);
    press(KEY_HENKAN);
    EXPECT_EQ(downCodes(), std::set<int>{28});
    release(KEY_HENKAN);

    // The layout changing under a PC-98 keyboard keeps the PC-98 table; choosing the layout's
    // table again gives the layout's table of now.
    selection.use(KeyTableChoice::Pc98);
    selection.setLayoutTable(KeyTable::US);
    EXPECT_EQ(m_filter.table(), KeyTable::Pc98);
    selection.use(KeyTableChoice::Layout);
    EXPECT_EQ(m_filter.table(), KeyTable::US);
    press(KEY_RO);
    EXPECT_EQ(downCodes(), std::set<int>{193});
}

// The X keyboard layout changed while the program runs (setxkbmap, a layout switcher locking
// another group): the keys are read with the table of the new layout from then on, as the
// platform learns it from the rule names and the active group. A key held across the change
// is released by the code it went down with. A PC-98 keyboard keeps its table.
TEST_F(KeyFilterTest, ALayoutChangedDuringTheInspectionIsFollowedUnlessAPcNineEightIsUnderTest) {
    KeyTableSelection selection(m_filter);
    const auto layouts = [](std::vector<std::string> names) {
        XkbRulesNames rules;
        rules.layouts = std::move(names);
        return rules;
    };
    const auto follow = [&](const XkbRulesNames& rules, unsigned group) {
        selection.setLayoutTable(keyTableFor(rules, group));
    };
    follow(layouts({"us"}), 0);
    selection.use(KeyTableChoice::Layout);
    press(KEY_GRAVE);
    EXPECT_EQ(downCodes(), std::set<int>{192});

    follow(layouts({"jp"}), 0);  // setxkbmap jp
    release(KEY_GRAVE);
    EXPECT_TRUE(downCodes().empty()) << "released by the code it went down with";
    press(KEY_YEN);
    press(KEY_GRAVE);
    EXPECT_EQ(downCodes(), (std::set<int>{220, 243}));
    release(KEY_YEN);
    release(KEY_GRAVE);

    // Two layouts, the first active, then the second locked.
    follow(layouts({"us", "jp"}), 0);
    press(KEY_GRAVE);
    EXPECT_EQ(downCodes(), std::set<int>{192});
    release(KEY_GRAVE);
    follow(layouts({"us", "jp"}), 1);
    press(KEY_GRAVE);
    EXPECT_EQ(downCodes(), std::set<int>{243});
    release(KEY_GRAVE);

    // Under a PC-98 keyboard the table stays the PC-98 one, whatever the layout does.
    selection.use(KeyTableChoice::Pc98);
    for (const auto& [rules, group] :
         {std::pair{layouts({"us"}), 0U}, std::pair{layouts({"us", "jp"}), 1U},
          std::pair{layouts({"de"}), 0U}}) {
        follow(rules, group);
        EXPECT_EQ(m_filter.table(), KeyTable::Pc98);
        press(KEY_RO);
        EXPECT_EQ(downCodes(), std::set<int>{223});
        release(KEY_RO);
    }
}

// The notebook keyboards' keys without a code of their own are inspected through what Fn with
// another key sends: Volume Up (LIFEBOOK), next track (ThinkPad) and Home (IdeaPad); the
// ThinkPads' browser keys are keys of their own. Each has a key of the Japanese table that
// gives it, and that key is the one synthesized for the code.
TEST(KeyMap, NotebookFnAndBrowserCodesComeFromTheirKeys) {
    const std::pair<int, int> keys[] = {{KEY_VOLUMEUP, 175},
                                        {KEY_NEXTSONG, 176},
                                        {KEY_HOME, 36},
                                        {KEY_BACK, 166},
                                        {KEY_FORWARD, 167}};
    for (const auto& [evdev, vk] : keys) {
        SCOPED_TRACE(vk);
        for (const bool numLockOn : {false, true}) {
            EXPECT_EQ(virtualKeyFor(evdev, KeyTable::Japanese, false, numLockOn), vk);
        }
        EXPECT_EQ(evdevFor(static_cast<std::uint8_t>(vk), KeyTable::Japanese), evdev);
    }
    // The LIFEBOOK pad's 0, which also lights the 000 key, is 96 only with Num Lock on, and the
    // notebook types leave Num Lock as the operator sets it.
    EXPECT_EQ(virtualKeyFor(KEY_KP0, KeyTable::Japanese, false, true), 96);
    EXPECT_EQ(virtualKeyFor(KEY_KP0, KeyTable::Japanese, false, false), 45);
}

}  // namespace
}  // namespace quorlane

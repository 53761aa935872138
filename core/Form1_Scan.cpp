// The 10 ms key scan, the verdict, and the two synthesized-key actions.
#include <QLineEdit>
#include <QLabel>

#include <string>

#include "core/Common_Function.h"
#include "core/Form1.h"
#include "core/Rounding.h"
#include "core/Texts.h"
#include "core/WidgetColours.h"

namespace quorlane {

namespace {

constexpr std::int32_t kNumLock = 144;
constexpr std::int32_t kLeftWindows = 91;
constexpr std::int32_t kRightWindows = 92;

struct PseudoKeyRule {
    std::int32_t seen;
    std::int32_t pseudo;
    std::int32_t typeA;  // 0: any type
    std::int32_t typeB;
};

// A second physical key that sends the same code as another is lit with it.
constexpr PseudoKeyRule kPseudoKeyRules[] = {
    {112, 153, 262, 261}, {13, 152, 0, 0},       {9, 153, 141, 141},
    {96, 154, 141, 141},  {16, 155, 9801, 9802}, {32, 153, 201, 201},
};

void AppendEntry(std::string& list, const std::string& name, std::int32_t vk) {
    list += name;
    list += ' ';
    list += std::to_string(vk);
    list += ", ";
}

}  // namespace

void Form1::TimerMain_Timer() {
    // A tick that starts while another one is inside a wait does nothing.
    if (m_tickRunning || m_unloaded) return;
    m_tickRunning = true;
    {
        BusyScope busy(*this);
        Time_Now = m_platform.timeGetTime();
        Scan_Keys();
    }
    m_tickRunning = false;
}

// A key seen in this tick: listed, counted the first time, highlighted.
void Form1::Mark_Seen(std::int32_t vk, std::string& list) {
    AppendEntry(list, KeyDB.KeyCode(vk), vk);
    if (KeyDB.OK_Key(vk) == 0) {
        ++KeyDB.OK_count;
        KeyDB.OK_Key(vk, 1);
    }
    KeyDB.KeyOnTimer(vk, m_KeyOn_Time);
}

// Lights the pseudo key that shares the code vk, where the type has one. True when vk is the
// code of a pseudo-key rule, whether or not the rule's type and pseudo key match.
bool Form1::Light_Pseudo_Key(std::int32_t vk) {
    const std::int32_t type = KeyDB.Select_Keyboard;
    for (const PseudoKeyRule& rule : kPseudoKeyRules) {
        if (rule.seen != vk) continue;
        const bool typeMatches = rule.typeA == 0 || type == rule.typeA || type == rule.typeB;
        if (typeMatches && KeyDB.Enable_Key(rule.pseudo) == 1) {
            KeyDB.OK_Key(rule.pseudo, 1);
            KeyDB.KeyOnTimer(rule.pseudo, m_KeyOn_Time);
        }
        return true;
    }
    return false;
}

void Form1::Scan_Keys() {
    if (m_platform.foregroundIsOther(*this)) m_platform.takeForeground(*this);

    KeyStateBytes snapshot{};
    if (!m_platform.GetKeyboardState(snapshot)) return;

    std::string list;
    std::int32_t tickCount = 0;
    bool anySeen = false;
    // A hook key's countdown drops by the time since the last redraw, in whole milliseconds.
    const std::int64_t elapsed = RoundEven32(Time_Now - Time_Old);

    for (std::int32_t vk = 0; vk <= 255; ++vk) {
        const bool enabled = KeyDB.Enable_Key(vk) == 1;
        const bool hookKey = KeyDB.Hook_Enable(vk) == 1;
        const bool down = (snapshot[static_cast<std::size_t>(vk)] & 0x80) != 0;

        if (enabled && down && !hookKey) {
            Mark_Seen(vk, list);
            KeyDB.Hook_KeyOn(vk, 0);
            if (!Light_Pseudo_Key(vk)) {
                if (vk == kNumLock) m_NumLock_Pressed = 1;
                if (vk == kLeftWindows || vk == kRightWindows) m_WinKey_Pressed = 1;
            }
            ++tickCount;
            anySeen = true;
        } else if (hookKey && enabled && KeyDB.Hook_KeyOn(vk) >= 1) {
            const std::int64_t left = KeyDB.Hook_KeyOn(vk) - elapsed;
            KeyDB.Hook_KeyOn(vk, left > 0 ? static_cast<std::int32_t>(left) : 0);
            Mark_Seen(vk, list);
            ++tickCount;
            anySeen = true;
        } else if (vk == kNumLock && m_NumLock_Pressed == 1) {
            Set_NumLock();
            m_NumLock_Pressed = 0;
        } else if (KeyDB.KeyOnTimer(vk) == 0.0 && (vk == kLeftWindows || vk == kRightWindows) &&
                   m_WinKey_Pressed == 1) {
            Press_Windows_Key();
            m_WinKey_Pressed = 0;
        }
    }

    if (anySeen) {
        m_TB_Msg->setText(QString::fromStdString(list));
        m_TB_Msg->setCursorPosition(0);  // a list longer than the box shows its beginning
        m_LB_Multi->setText(QString::number(tickCount));
        m_LB_OK_Count->setText(QString::number(KeyDB.OK_count) + QLatin1Char('/') +
                               QString::number(KeyDB.Enable_count));
    }

    Draw_Keyboard();

    if (KeyDB.OK_count == KeyDB.Enable_count && m_Inspection_Complete == 0) {
        m_TB_status->setText(TextsFor(Japanese()).statusComplete);
        SetColours(m_TB_status, QColor(30, 255, 100));
        m_Inspection_Complete = 1;
    }
}

NumLockPolicy NumLock_Policy(std::int32_t type) {
    switch (type) {
        case 101:
        case 104:
        case 106:
        case 109:
            return NumLockPolicy::ForceOn;
        case 78:
            return NumLockPolicy::ForceOff;
        default:
            return NumLockPolicy::Leave;
    }
}

void Form1::Set_NumLock() {
    const NumLockPolicy policy = NumLock_Policy(KeyDB.Select_Keyboard);
    if (policy == NumLockPolicy::Leave) return;
    const bool wantOn = policy == NumLockPolicy::ForceOn;
    if (m_platform.numLockOn() != wantOn) {
        m_platform.keybd_event(kNumLock, false);
        m_platform.keybd_event(kNumLock, true);
    }
    Wait(100);
}

void Form1::Press_Windows_Key() {
    Wait(100);
    m_platform.keybd_event(kLeftWindows, false);
    Wait(100);
    m_platform.keybd_event(kLeftWindows, true);
}

}  // namespace quorlane

// The 10 ms tick of the main window: the clock, the foreground, the key-state snapshot, then
// the inspection engine's scan; this window writes what the tick leaves for the displays and
// paints the keyboard. Also the two actions that synthesize keys.
#include <QLabel>
#include <QLineEdit>

#include "layouts/KeyboardTypes.h"
#include "model/VirtualKeys.h"
#include "ui/Form1.h"
#include "ui/Texts.h"
#include "ui/WidgetColours.h"

namespace quorlane {

void Form1::TimerMain_Timer() {
    // A tick that starts while another one is inside a wait does nothing.
    if (m_engine.Running() || Unloaded()) return;
    BusyScope busy(*this);
    Scan_Keys();
}

void Form1::Scan_Keys() {
    const double now = m_platform.timeGetTime();
    if (m_platform.foregroundIsOther(*this)) m_platform.takeForeground(*this);

    KeyStateBytes snapshot{};
    const bool read = m_platform.GetKeyboardState(snapshot);
    const TickResult tick =
        m_engine.Tick(now, read ? &snapshot : nullptr, [this](const TickResult& scanned) {
            Show_Tick(scanned);
            Draw_Keyboard();
        });
    if (tick.verdict) {
        m_TB_status->setText(TextsFor(Japanese()).statusComplete);
        SetColours(m_TB_status, kVerdictColour);
    }
}

// The displays change only in a tick that saw a key.
void Form1::Show_Tick(const TickResult& tick) {
    if (!tick.anySeen) return;
    // A key held down is seen on every tick with the same list: the box is set again (and
    // repainted) only for a new list or when text in it is selected.
    const QString list = QString::fromStdString(tick.list);
    if (m_TB_Msg->text() != list || m_TB_Msg->hasSelectedText()) m_TB_Msg->setText(list);
    // A list longer than the box shows its beginning.
    if (m_TB_Msg->cursorPosition() != 0) m_TB_Msg->setCursorPosition(0);
    m_LB_Multi->setText(QString::number(tick.tickCount));
    m_LB_OK_Count->setText(QString::number(tick.okCount) + QLatin1Char('/') +
                           QString::number(tick.enableCount));
}

void Form1::Set_NumLock() {
    const NumLockPolicy policy = NumLock_Policy(KeyDB.Select_Keyboard);
    if (policy == NumLockPolicy::Leave) return;
    const bool wantOn = policy == NumLockPolicy::ForceOn;
    if (m_platform.numLockOn() != wantOn) {
        m_platform.keybd_event(vk::kNumLock, false);
        m_platform.keybd_event(vk::kNumLock, true);
    }
    Wait(100);
}

void Form1::Press_Windows_Key() {
    Wait(100);
    m_platform.keybd_event(vk::kLeftWindows, false);
    Wait(100);
    m_platform.keybd_event(vk::kLeftWindows, true);
}

}  // namespace quorlane

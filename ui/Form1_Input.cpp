// The main window's small input handlers: keys never act on a control, the focus stays on
// Bt_dummy, the HiSpd switch, and the maker's web page.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "ui/Capture.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/MakerPage.h"
#include "ui/PicKeyWidget.h"
#include "ui/WidgetColours.h"

namespace quorlane {

// The button has already toggled when clicked arrives, so isChecked() is the new state. Switching
// off takes the face colour from the application's palette, because the button's own still holds
// the HiSpd colour.
void Form1::CB_HS_Click() {
    QPalette p = m_CB_HS->palette();
    if (m_CB_HS->isChecked()) {
        m_session.setKeyOnTime(kHiSpdHighlightMs);
        p.setColor(QPalette::Button, kHiSpdColour);
    } else {
        m_session.setKeyOnTime(kHighlightMs);
        p.setColor(QPalette::Button, QApplication::palette().color(QPalette::Button));
    }
    m_CB_HS->setPalette(p);
}

void Form1::Lb_URL_Click() {
    openMakerPage(m_desktop, m_makerAddress);
}

void Form1::RB_Capture_Click() {
    // Held until the handler returns, so that a close requested during the capture waits for its
    // end.
    const InspectionSession::BusyScope busy(m_session);
    m_RB_Capture->setEnabled(false);
    captureWindow(m_session.input(), m_desktop, *this);
    m_Bt_dummy->setFocus();
    m_RB_Capture->setEnabled(true);
}

// Sees events before their widgets do, since loadWindows installs it on the window and its
// children; returning true stops delivery.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            // Form_KeyDown: keys under test act on no control.
            event->accept();
            return true;
        case QEvent::FocusIn:
            // Bt_dummy is not in this list, so the focus event it gets in turn does not come back
            // here.
            if (watched == m_TB_Msg || watched == m_TB_status || watched == m_PicKey) {
                m_Bt_dummy->setFocus();
                return false;
            }
            break;
        case QEvent::MouseButtonRelease:
            // A QLabel has no clicked signal, so the left button's release serves as the click.
            if (watched == m_Lb_URL &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                Lb_URL_Click();
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorlane

/*
 * Builds the start-up splash at a fixed size and advances it step by step. The constructor creates
 * the child widgets that showStep later moves and relabels. The bar's position is kept in twips
 * and turned into pixels only to move it.
 */
#include "ui/FormTitle.h"

#include <QLabel>
#include <QPalette>

#include "model/Rounding.h"
#include "platform/DesktopPlatform.h"
#include "ui/Texts.h"
#include "ui/Twips.h"
#include "ui/WidgetColours.h"

namespace quorlane {

FormTitle::FormTitle(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormTitle"));
    setWindowTitle(QString());
    setWindowIcon(QIcon(QStringLiteral(":/assets/quorlane-icon.png")));
    // A thin border of one pixel around a 2835 x 915 twip client area.
    setFixedSize(twipsToPixels(2835) + 2, twipsToPixels(915) + 2);
    setColours(this, Qt::black, Qt::white);

    m_Image1 = new QLabel(this);
    m_Image1->setGeometry(twipsRect(15, 15, 2805, 465).translated(1, 1));
    m_Image1->setPixmap(QPixmap(QStringLiteral(":/assets/quorlane-title.png")));

    m_Lb_msg = new QLabel(QStringLiteral("Label1"), this);
    m_Lb_msg->setGeometry(twipsRect(180, 510, 2430, 255).translated(1, 1));
    setColours(m_Lb_msg, Qt::black, Qt::white);

    m_Pic_ProgressBar[0] = new QWidget(this);
    m_Pic_ProgressBar[0]->setGeometry(
        twipsRect(555, 720, kProgressWidthTwips, 150).translated(1, 1));
    setColours(m_Pic_ProgressBar[0], kProgressTrackColour);
    m_Pic_ProgressBar[1] = new QWidget(m_Pic_ProgressBar[0]);
    // Placed relative to the track, its parent, so it needs no border shift and is clipped at the
    // track's edges.
    m_Pic_ProgressBar[1]->setGeometry(twipsRect(0, 0, kProgressWidthTwips, 150));
    setColours(m_Pic_ProgressBar[1], kProgressBarColour);
}

void FormTitle::setProgressLeftTwips(std::int32_t twips) {
    m_progressLeftTwips = twips;
    m_Pic_ProgressBar[1]->move(twipsToPixels(twips), 0);
}

void FormTitle::showStep(int step, const RunTimeTexts& texts) {
    // Paints at once, without waiting for the event loop; the changes below show at a later paint.
    repaint();
    // Step 5 gives 885 twips, half the track; from step 10 (1770) the bar lies wholly outside it.
    setProgressLeftTwips(roundEven32(step * 0.1 * kProgressWidthTwips));
    if (step == 4) {
        m_Lb_msg->setText(texts.titleAfterFive);
    } else if (step == 9) {
        m_Lb_msg->setText(texts.titleAfterTen);
    }
}

// Only hidden: the start-up's steps go on, and its end unloads the window as ever.
bool FormTitle::event(QEvent* event) {
    if (event->type() == kNativeWindowDestroyed) {
        hide();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace quorlane

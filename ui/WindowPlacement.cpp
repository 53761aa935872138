/*
 * Centres a window by halving the space its framed size leaves in the screen's available area.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quorlane {

void Centre_On_Screen(QWidget& window) {
    const QScreen* target =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (target == nullptr) return;
    const QRect area = target->availableGeometry();
    const QSize outer = window.frameGeometry().size();
    // Adding the origin keeps the window on its own screen: 1920 + (1920 - 800) / 2 = 2480.
    window.move(area.x() + (area.width() - outer.width()) / 2,
                area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace quorlane

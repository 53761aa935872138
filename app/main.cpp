// Quorlane: start-up of the keyboard inspection on the X11 desktop.
#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/Fonts.h"
#include "ui/Form1.h"
#include "platform/x11/QtX11Platform.h"

int main(int argc, char** argv) {
    // Key synthesis and Num Lock need X11; under Wayland, run through XWayland.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (const auto problem = quorlane::x11DisplayProblem()) {
        std::fprintf(stderr, "quorlane: %s\n", problem->c_str());
        return 1;
    }

    QApplication app(argc, argv);
    Q_INIT_RESOURCE(assets);
    QApplication::setApplicationName(QStringLiteral("quorlane"));
    quorlane::InstallFontSubstitutions();

    quorlane::QtX11Platform platform;
    quorlane::Form1 form(platform);
    QObject::connect(&form, &quorlane::Form1::unloaded, &app, &QCoreApplication::quit);
    if (!form.Form_Load()) return 0;

    // Centred on the screen when first shown; showing it completes start-up.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        form.move(area.center() - QPoint(form.width() / 2, form.height() / 2));
    }
    form.show();
    return QApplication::exec();
}

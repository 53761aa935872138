// Quorlane: start-up of the keyboard inspection on the X11 desktop.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/common/QtPlatformPlugins.h"
#include "platform/common/QtTranslations.h"
#include "platform/common/SessionEnd.h"
#include "platform/common/StandardStreams.h"
#include "platform/x11/QtX11Platform.h"
#include "render/Fonts.h"
#include "ui/Centring.h"
#include "ui/Form1.h"

int main(int argc, char** argv) {
    // First of all: a closed standard stream must not become the X connection or a file, and
    // a line on standard error that cannot be written must not end the program.
    if (!quorlane::openClosedStandardStreams()) {
        std::fprintf(stderr, "quorlane: cannot open /dev/null for a closed standard stream\n");
        return 1;
    }
    quorlane::ignoreBrokenPipes();

    // Key synthesis and Num Lock need X11; under Wayland, run through XWayland. A platform that
    // is not installed would abort the program: X11 stands in for it.
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    const std::string requested = chosen != nullptr ? chosen : "";
    const bool notInstalled = !requested.empty() && !quorlane::anyQtPlatformInstalled(
                                                        QString::fromLocal8Bit(requested.c_str()));
    if (requested.empty() || notInstalled) setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (const auto problem = quorlane::x11DisplayProblem()) {
        std::fprintf(stderr, "quorlane: %s\n", problem->c_str());
        return 1;
    }

    QApplication app(argc, argv);
    Q_INIT_RESOURCE(assets);
    QApplication::setApplicationName(QStringLiteral("quorlane"));
    quorlane::installFontSubstitutions();

    // From here on, the end of the session (SIGTERM, SIGHUP, SIGINT) ends the program as a close
    // of the main window does, with status 0. The signals stay caught until the process exits:
    // more of them while the program ends (the lock given back, the windows gone) change nothing.
    quorlane::SessionEnd sessionEnd;
    sessionEnd.holdUntilExit();
    quorlane::QtX11Platform platform;
    // Said by the run only: a second start leaves at the single-instance check without a word.
    if (notInstalled) {
        platform.sayOnceRunning("quorlane: the Qt platform \"" + requested +
                                "\" is not installed; running on X11");
    }
    // Qt's own texts (the Yes and No of the questions) in the program's language.
    const auto qtTexts = quorlane::installQtTranslations(platform.GetUserDefaultLCID());
    // The session owns the run; the main window shows it.
    quorlane::InspectionSession session(platform);
    quorlane::Form1 form(session, platform);
    QObject::connect(&sessionEnd, &quorlane::SessionEnd::requested, &form,
                     [&session] { session.endSession(); });
    // Queued: an unload that happens before the event loop runs still ends it at once.
    QObject::connect(&form, &quorlane::Form1::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!session.Form_Load()) return 0;

    // Centred on the screen when first shown, frame included; showing it completes start-up.
    quorlane::centreWhenShown(form, platform);
    form.show();
    return QApplication::exec();
}

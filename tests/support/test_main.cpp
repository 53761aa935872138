// Test entry point: one QApplication for the whole run, on the offscreen platform (with the
// test screen) unless the environment chooses another. Settings and other standard locations
// are the test ones (test mode) inside a home folder of this process's own, removed at the
// end: no test reads or writes the user's own configuration, and test processes running side
// by side never share a settings file.
#include <QApplication>
#include <QFont>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Fonts.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", QUORLANE_TEST_QPA, 1);
    const QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot make a home folder for the tests\n");
        return 1;
    }
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    quorlane::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

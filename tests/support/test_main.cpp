// Test entry point: one QApplication for the whole run, on the offscreen platform (with the
// test screen) unless the environment chooses another. Settings and other standard locations
// are the test ones: no test reads or writes the user's own configuration.
#include <QApplication>
#include <QFont>
#include <QStandardPaths>

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/Fonts.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", QUORLANE_TEST_QPA, 1);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    quorlane::InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Test entry point: one QApplication for the whole run, on the offscreen platform unless the
// environment chooses another.
#include <QApplication>
#include <QFont>

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/Fonts.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    quorlane::InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

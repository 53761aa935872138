// What the program takes from Qt's installation: the platform plugins there are, and Qt's own
// standard texts in Japanese.
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/common/DesktopFacts.h"
#include "platform/common/QtPlatformPlugins.h"
#include "platform/common/QtTranslations.h"

namespace quorlane {
namespace {

TEST(QtPlatformPlugins, InstalledPlatformsByKey) {
    EXPECT_TRUE(Qt_Platform_Installed(QStringLiteral("offscreen")));  // the tests run on it
    EXPECT_TRUE(Qt_Platform_Installed(QStringLiteral("xcb")));
    EXPECT_TRUE(Qt_Platform_Installed(QStringLiteral("XCB")));
    EXPECT_TRUE(Qt_Platform_Installed(QStringLiteral("xcb:nograb")));  // arguments ignored
    EXPECT_FALSE(Qt_Platform_Installed(QStringLiteral("no-such-platform")));
    EXPECT_FALSE(Qt_Platform_Installed(QString()));
    EXPECT_FALSE(Qt_Platform_Installed(QStringLiteral(":xcb")));

    EXPECT_TRUE(Any_Qt_Platform_Installed(QStringLiteral("no-such-platform;offscreen")));
    EXPECT_FALSE(Any_Qt_Platform_Installed(QStringLiteral("no-such-platform;nor-this")));
    EXPECT_FALSE(Any_Qt_Platform_Installed(QStringLiteral(";;")));
}

struct ButtonTexts {
    QString yes;
    QString no;
};

ButtonTexts QuestionButtons() {
    const QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("?"),
                          QMessageBox::Yes | QMessageBox::No);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text()};
}

TEST(QtTranslations, JapaneseLocaleGivesQtsJapaneseButtons) {
    const ButtonTexts english = QuestionButtons();
    ASSERT_EQ(english.yes, QStringLiteral("&Yes"));
    {
        const auto japanese = Install_Qt_Translations(kLcidJapanese);
        ASSERT_NE(japanese, nullptr) << "Qt's translations are not installed";
        const ButtonTexts texts = QuestionButtons();
        EXPECT_EQ(texts.yes, QStringLiteral("はい(&Y)"));
        EXPECT_EQ(texts.no, QStringLiteral("いいえ(&N)"));
    }
    // Gone with the translator; and English asks for none.
    EXPECT_EQ(QuestionButtons().yes, english.yes);
    EXPECT_EQ(Install_Qt_Translations(kLcidEnglishUS), nullptr);
    EXPECT_EQ(Install_Qt_Translations(1036), nullptr);
    EXPECT_EQ(QuestionButtons().no, QStringLiteral("&No"));
}

}  // namespace
}  // namespace quorlane

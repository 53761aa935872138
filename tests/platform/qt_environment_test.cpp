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

// Looks up platform plugins by key, singly and in semicolon-separated lists, then reads message
// box captions before, during and after the life of the object that installQtTranslations returns.
// The captions stand in for the translator's state. Both tests depend on the Qt installed on the
// machine, so the xcb plugin and the Japanese translations must be there.
TEST(QtPlatformPlugins, InstalledPlatformsByKey) {
    EXPECT_TRUE(qtPlatformInstalled(QStringLiteral("offscreen")));  // the tests run on it
    EXPECT_TRUE(qtPlatformInstalled(QStringLiteral("xcb")));
    EXPECT_TRUE(qtPlatformInstalled(QStringLiteral("XCB")));
    EXPECT_TRUE(qtPlatformInstalled(QStringLiteral("xcb:nograb")));  // arguments ignored
    EXPECT_FALSE(qtPlatformInstalled(QStringLiteral("no-such-platform")));
    EXPECT_FALSE(qtPlatformInstalled(QString()));
    // Without its arguments this key is empty, so it fails like the empty string above.
    EXPECT_FALSE(qtPlatformInstalled(QStringLiteral(":xcb")));

    // One installed entry is enough, even after an unknown one.
    EXPECT_TRUE(anyQtPlatformInstalled(QStringLiteral("no-such-platform;offscreen")));
    EXPECT_FALSE(anyQtPlatformInstalled(QStringLiteral("no-such-platform;nor-this")));
    EXPECT_FALSE(anyQtPlatformInstalled(QStringLiteral(";;")));
}

struct ButtonTexts {
    QString yes;
    QString no;
};

// Builds a new box on each call, so the captions come from the translators installed at that
// moment.
ButtonTexts questionButtons() {
    const QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("?"),
                          QMessageBox::Yes | QMessageBox::No);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text()};
}

TEST(QtTranslations, JapaneseLocaleGivesQtsJapaneseButtons) {
    const ButtonTexts english = questionButtons();
    ASSERT_EQ(english.yes, QStringLiteral("&Yes"));
    {
        // Must stay in scope while the captions are read.
        const auto japanese = installQtTranslations(kLcidJapanese);
        ASSERT_NE(japanese, nullptr) << "Qt's translations are not installed";
        const ButtonTexts texts = questionButtons();
        EXPECT_EQ(texts.yes, QStringLiteral("はい(&Y)"));
        EXPECT_EQ(texts.no, QStringLiteral("いいえ(&N)"));
    }
    // Gone with the translator; and English asks for none.
    EXPECT_EQ(questionButtons().yes, english.yes);
    EXPECT_EQ(installQtTranslations(kLcidEnglishUS), nullptr);
    EXPECT_EQ(installQtTranslations(1036), nullptr);
    // Read after both null results, so it also shows that those calls left the English captions in
    // place.
    EXPECT_EQ(questionButtons().no, QStringLiteral("&No"));
}

}  // namespace
}  // namespace quorlane

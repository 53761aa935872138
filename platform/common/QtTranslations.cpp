/*
 * Loads Qt's base catalogue for Japanese and hands it to the application, which does not own it.
 */
#include "platform/common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "platform/InputPlatform.h"

namespace quorlane {

std::unique_ptr<QTranslator> installQtTranslations(std::int32_t lcid) {
    if (lcid != kLcidJapanese) return nullptr;
    auto translator = std::make_unique<QTranslator>();
    // The install is tried only after a successful load; if either fails, the translator is
    // destroyed on return.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return nullptr;
    }
    return translator;
}

}  // namespace quorlane

// Qt's own standard texts (the Yes and No buttons of a question, the titles Qt gives its
// message boxes) in the program's language.
#pragma once

#include <QTranslator>

#include <cstdint>
#include <memory>

namespace quorlane {

// For the Japanese locale identifier (1041), installs Qt's Japanese translations (Debian
// package qt6-translations-l10n) into the application and returns them: they stay in force
// until the returned object is destroyed. Null for any other language, and when the
// translations are not installed (Qt's English texts then stay).
std::unique_ptr<QTranslator> installQtTranslations(std::int32_t lcid);

}  // namespace quorlane

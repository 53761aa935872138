#include "core/Fonts.h"

#include <QFont>
#include <QStringList>

namespace quorlane {

void InstallFontSubstitutions() {
    QFont::insertSubstitutions(
        QStringLiteral("ＭＳ Ｐゴシック"),
        {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
}

}  // namespace quorlane

/*
 * Fills Qt's application-wide substitution table, which fonts from makeFont rely on where a design
 * family is missing.
 */
#include "render/Fonts.h"

#include <QStringList>

namespace quorlane {

void installFontSubstitutions() {
    // Earlier names are preferred; Qt skips names already listed, so a repeated call adds nothing.
    QFont::insertSubstitutions(
        kUiFontFamily,
        {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(kLatinFontFamily, {QStringLiteral("DejaVu Sans")});
}

QFont makeFont(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace quorlane

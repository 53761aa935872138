// The fonts the windows and the keyboard picture are designed with, and the fonts of this
// desktop that stand in for them.
#pragma once

#include <QFont>
#include <QString>

namespace quorlane {

// The Japanese proportional Gothic of the windows and the key captions; drawn with
// IPAPGothic (then IPAGothic, then DejaVu Sans).
inline const QString kUiFontFamily = QStringLiteral("ＭＳ Ｐゴシック");
// The Latin font of buttons, options and labels; drawn with DejaVu Sans.
inline const QString kLatinFontFamily = QStringLiteral("Verdana");

// Registers the stand-ins. Call once, after the QApplication exists.
void installFontSubstitutions();

// A font of the family at the size in points.
QFont makeFont(const QString& family, double points, bool bold = false);

}  // namespace quorlane

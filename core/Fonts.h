// The fonts the windows are designed with, and the fonts of this desktop that stand in for them.
#pragma once

namespace quorlane {

// "ＭＳ Ｐゴシック" is drawn with IPAPGothic, Verdana with DejaVu Sans.
void InstallFontSubstitutions();

}  // namespace quorlane

// What the Japanese (JIS) key layouts share: the Caps Lock note, and the legends of the digit
// row and the punctuation keys. The keyboards differ only in the upper legend of 0 and of the ^
// key, which the caller gives. A blank separates the upper and the lower legend; "&&" draws one
// ampersand.
#pragma once

#include "model/KeyTables.h"

namespace quorlane::jis {

// The note of the JIS layouts: Caps Lock is pressed with Shift when the keyboard is set up as
// 106/109 keys with Ctrl + 英数.
inline constexpr const char* kCapsLockHint =
    "「106/109 キー Ctrl＋英数」 の場合、CapsLockはShiftキーを押しながら押す";

// 0 gets `zero`; 1 to 9 get "! 1", "'' 2", "# 3", "$ 4", "% 5", "&& 6", "' 7", "( 8", ") 9".
void writeDigitLegends(TextTable& KeyLabel, const char* zero);

// The punctuation keys in ascending code order: "* :", "+ ;", "= -", "` @", "| \" and, on
// the ^ key (222), `caret`.
void writePunctuationLegends(TextTable& KeyLabel, const char* caret);

}  // namespace quorlane::jis

/*
 * Overwrites the captions of the digit and punctuation keys in the caller's table and leaves the
 * other entries alone, so a layout can add its own captions before or after the call.
 */
#include "layouts/JisLegends.h"

namespace quorlane::jis {

void writeDigitLegends(TextTable& KeyLabel, const char* zero) {
    KeyLabel.at(48) = zero;
    KeyLabel.at(49) = "! 1";
    KeyLabel.at(50) = "'' 2";
    KeyLabel.at(51) = "# 3";
    KeyLabel.at(52) = "$ 4";
    KeyLabel.at(53) = "% 5";
    KeyLabel.at(54) = "&& 6";
    KeyLabel.at(55) = "' 7";
    KeyLabel.at(56) = "( 8";
    KeyLabel.at(57) = ") 9";
}

void writePunctuationLegends(TextTable& KeyLabel, const char* caret) {
    KeyLabel.at(186) = "* :";
    KeyLabel.at(187) = "+ ;";
    KeyLabel.at(189) = "= -";
    KeyLabel.at(192) = "` @";
    KeyLabel.at(220) = "| \\";
    KeyLabel.at(222) = caret;
}

}  // namespace quorlane::jis

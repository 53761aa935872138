#include "layouts/pc98/Pc98Layout.h"

#include <array>
#include <initializer_list>
#include <span>

#include "layouts/JisLegends.h"
#include "layouts/KeyRows.h"

namespace quorlane::pc98 {

namespace {

// ---------------------------------------------------------------------------------------------
// Enable table

// clang-format off
// Everything but the function row's right end: BS, TAB, ┛, SHIFT, CTRL, GRPH, STOP, XFER, ESC,
// NFER, SPACE, the roll, HELP, HOME CLR and arrow keys, INS, DEL, the digits and letters, the
// numeric pad with its = and its return key (152), f・1 to f・10, the second SHIFT (155) and
// the sign keys.
constexpr std::array<CodeRange, 17> kMainKeys{{
    {8, 9}, {13, 13}, {16, 19}, {25, 25}, {27, 27}, {29, 29}, {32, 40}, {45, 46}, {48, 57},
    {65, 90}, {96, 111}, {112, 121}, {146, 146}, {152, 152}, {155, 155}, {186, 192}, {219, 223}}};
// vf・1 to vf・5.
constexpr std::array<CodeRange, 1> kVfKeys{{{122, 126}}};
// clang-format on

// ---------------------------------------------------------------------------------------------
// Key rows

constexpr std::int32_t kKey = 20;       // a standard key is 20 by 20
constexpr std::int32_t kGap = 2;        // between neighbouring keys (pitch 22)
constexpr std::int32_t kFunction = 25;  // the function keys are 25 by 20 (pitch 27)
constexpr std::int32_t kPadGap = 9;     // from the cursor block to the numeric pad

using layout::Rects;
using layout::Row;

// clang-format off
void functionRow(const Rects& r, VfKeys vf) {
    Row row(r, 0);
    row.at(0).keys(kKey, {19})                                    // STOP; COPY is not drawn
        .nextGap(28).keys(kFunction, {112, 113, 114, 115, 116})    // f・1 .. f・5
        .nextGap(11).keys(kFunction, {117, 118, 119, 120, 121});   // f・6 .. f・10
    if (vf == VfKeys::Included) {
        row.nextGap(11).keys(kFunction, {122, 123, 124, 125, 126});  // vf・1 .. vf・5
    }
}

void digitRow(const Rects& r) {
    Row(r, 30).at(0).keys(23, {27})
        .keys(kKey, {49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 222, 220})
        .keys(24, {8})                                            // BS, ending at 335
        .keys(kKey, {45, 46})                                     // INS, DEL
        .nextGap(kPadGap).keys(kKey, {36, 35, 109, 111});           // HOME CLR, HELP, pad - /
}

void upperLetterRow(const Rects& r) {
    Row(r, 52).at(0).keys(33, {9})
        .keys(kKey, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 192, 219})
        .nextGap(10).keys(28, kKey + kGap + kKey, {13})             // ┛ across two rows
        .keys(kKey, {34, 33})                                     // ROLL UP, ROLL DOWN
        .nextGap(kPadGap).keys(kKey, {103, 104, 105, 106});
}

void homeRow(const Rects& r) {
    Row(r, 74).at(0).keys(kKey, {17})                             // CTRL
        .nextGap(23).keys(kKey, {65, 83, 68, 70, 71, 72, 74, 75, 76, 187, 186, 221})
        .nextGap(32).keys(42, {38})                                 // past ┛: ↑ over two columns
        .nextGap(kPadGap).keys(kKey, {100, 101, 102, 107});
}

void lowerLetterRow(const Rects& r) {
    Row(r, 96).at(0).keys(53, {16})
        .keys(kKey, {90, 88, 67, 86, 66, 78, 77, 188, 190, 191, 223})
        .keys(38, {155})                                          // the second SHIFT, to 335
        .keys(kKey, {37, 39})
        .nextGap(kPadGap).keys(kKey, {97, 98, 99, 146});
}

void bottomRow(const Rects& r) {
    Row(r, 118).at(67).keys(kKey, {18})                           // GRPH; CAPS, カナ not drawn
        .keys(30, {29}).keys(143, {32}).keys(30, {25})            // NFER, SPACE, XFER
        .nextGap(41).keys(42, {40})                                 // ↓ over two columns
        .nextGap(kPadGap).keys(kKey, {96, 108, 110, 152});          // pad 0 , . and its ┛
}
// clang-format on

}  // namespace

void writeEnableKeys(LongTable& Enable_Key, VfKeys vf) {
    for (int code = 0; code < kKeyCount; ++code) {
        const bool on =
            inRuns(code, kMainKeys) || (vf == VfKeys::Included && inRuns(code, kVfKeys));
        Enable_Key.at(code) = on ? 1 : 0;
    }
}

void writeCaptions(TextTable& KeyLabel, VfKeys vf) {
    KeyLabel.at(8) = "BS";
    KeyLabel.at(9) = "TAB";
    KeyLabel.at(13) = "┛";  // U+251B
    KeyLabel.at(16) = "SHIFT";
    KeyLabel.at(17) = "CTRL";
    KeyLabel.at(19) = "STOP";
    KeyLabel.at(25) = "XFER";
    KeyLabel.at(29) = "NFER";
    KeyLabel.at(33) = "ROLL DOWN";
    KeyLabel.at(34) = "ROLL UP";
    KeyLabel.at(35) = "HELP";
    KeyLabel.at(36) = "HOME CLR";
    KeyLabel.at(45) = "INS";
    KeyLabel.at(46) = "DEL";
    // The point in the function keys' legends is U+30FB.
    KeyLabel.at(112) = "f・1";
    KeyLabel.at(113) = "f・2";
    KeyLabel.at(114) = "f・3";
    KeyLabel.at(115) = "f・4";
    KeyLabel.at(116) = "f・5";
    KeyLabel.at(117) = "f・6";
    KeyLabel.at(118) = "f・7";
    KeyLabel.at(119) = "f・8";
    KeyLabel.at(120) = "f・9";
    KeyLabel.at(121) = "f・10";
    if (vf == VfKeys::Included) {
        KeyLabel.at(122) = "vf・1";
        KeyLabel.at(123) = "vf・2";
        KeyLabel.at(124) = "vf・3";
        KeyLabel.at(125) = "vf・4";
        KeyLabel.at(126) = "vf・5";
    }
    KeyLabel.at(152) = "┛";
    // The digit row: no legend above 0, so its caption begins with the blank (an empty line).
    jis::writeDigitLegends(KeyLabel, " 0");
    jis::writePunctuationLegends(KeyLabel, "ヽ へ");  // U+30FD, U+3078
    KeyLabel.at(223) = "－";                          // U+FF0D
}

void writeKeyPositions(LongTable& start_x, LongTable& start_y, LongTable& width_x,
                       LongTable& width_y, VfKeys vf) {
    const Rects rects{start_x, start_y, width_x, width_y};
    functionRow(rects, vf);
    digitRow(rects);
    upperLetterRow(rects);
    homeRow(rects);
    lowerLetterRow(rects);
    bottomRow(rects);
}

}  // namespace quorlane::pc98

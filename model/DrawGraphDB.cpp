/*
 * Records the window's design sizes, rounded to whole twips, as the reference for later rescaling,
 * and starts both scale factors at 1.
 */
#include "model/DrawGraphDB.h"

#include "model/Rounding.h"

namespace quorlane {

void DrawGraphDB::Param_ALL_Clear(const WindowDesign& design) {
    kadomaru_x = 3;
    kadomaru_y = 3;
    Form_default_width = roundEven32(design.formWidth);
    Form_default_height = roundEven32(design.formHeight);
    Form_old_width = Form_default_width;
    Form_old_height = Form_default_height;
    magnification_Form_xy =
        static_cast<double>(Form_default_width) / static_cast<double>(Form_default_height);
    PicKey_default_width = roundEven32(design.picKeyWidth);
    PicKey_default_height = roundEven32(design.picKeyHeight);
    // Subtracts the already rounded height: with frame top 160, picture top 100 and height 50.5
    // (rounded to 50), the gap is 10.
    Frame_under_default_offset =
        roundEven32(design.frameUnderTop - design.picKeyTop - PicKey_default_height);
    magnification_KeyTop = 1.0;
    magnification_Font = 1.0;
}

}  // namespace quorlane

// Drawing parameters of the main window: key corner size, the design sizes the rescaling
// refers to, and the two scale factors. Plain data beside the key database: the inspection
// keeps one for the run, the rescaling of the main window writes it, the drawing reads it.
// Standard C++ only.
#pragma once

#include <cstdint>

namespace quorlane {

class DrawGraphDB {
  public:
    std::int32_t kadomaru_x = 0;
    std::int32_t kadomaru_y = 0;
    std::int32_t Form_default_width = 0;   // twips
    std::int32_t Form_default_height = 0;  // twips
    std::int32_t Form_old_width = 0;
    std::int32_t Form_old_height = 0;
    std::int32_t PicKey_default_width = 0;
    std::int32_t PicKey_default_height = 0;
    std::int32_t Frame_under_default_offset = 0;
    double magnification_KeyTop = 0.0;
    double magnification_Font = 0.0;
    double magnification_Form_xy = 0.0;

    // Sizes and positions in twips, as the window and its controls have them now.
    struct WindowDesign {
        double formWidth;
        double formHeight;
        double picKeyTop;
        double picKeyWidth;
        double picKeyHeight;
        double frameUnderTop;
    };
    void Param_ALL_Clear(const WindowDesign& design);
};

}  // namespace quorlane

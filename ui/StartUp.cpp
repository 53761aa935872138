/*
 * Holds the caller in a loop during start-up, either pumping window messages until a dialog is
 * hidden or walking the title window through its timed steps.
 */
#include "ui/StartUp.h"

#include <QLabel>
#include <QWidget>

#include "model/Rounding.h"
#include "ui/FormTitle.h"
#include "ui/Texts.h"

namespace quorlane::StartUp {

void Pump_While_Visible(InputPlatform& platform, const QWidget& dialog) {
    // The deadline passed to the pump is an absolute time, so it is computed afresh on each pass.
    constexpr double kPassMs = 50.0;
    while (dialog.isVisible()) platform.pumpMessages(platform.timeGetTime() + kPassMs);
}

bool Run_Title_Steps(FormTitle& title, const RunTimeTexts& texts,
                     const std::function<void(std::int32_t ms)>& wait,
                     const std::function<void()>& eachStep, const std::function<bool()>& stop) {
    std::int32_t waitMs = 120;
    for (int i = 0; i <= 14; ++i) {
        wait(waitMs);
        if (stop()) return false;
        title.repaint();
        title.SetProgressLeftTwips(RoundEven32(i * 0.1 * FormTitle::kProgressWidthTwips));
        eachStep();
        // Changed at the end of step i = 4, the wait is first 40 ms at i = 5.
        if (i == 4) {
            title.Lb_msg()->setText(texts.titleAfterFive);
            waitMs = 40;
        } else if (i == 9) {
            title.Lb_msg()->setText(texts.titleAfterTen);
            waitMs = 250;
        }
    }
    return true;
}

}  // namespace quorlane::StartUp

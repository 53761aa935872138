// The parts of the main window's start-up that wait: the selection dialog's message loop
// and the title window's fifteen progress steps. Form1::Form_Load runs them in its order.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/InputPlatform.h"

class QWidget;

namespace quorlane {

class FormTitle;
struct RunTimeTexts;

namespace StartUp {

// Serves window messages until the (modeless) dialog is hidden again: it hides itself on a
// confirmed choice, and sets the main window's close flag when it is closed instead.
void Pump_While_Visible(InputPlatform& platform, const QWidget& dialog);

// The title window's fifteen steps: wait (120 ms five times, then 40 ms five times, then
// 250 ms five times), repaint, move the progress bar on by a tenth of its width, then
// `eachStep`; the message changes after the fifth and the tenth step. When `stop` says so after
// a wait, the steps end there. True when all fifteen ran.
bool Run_Title_Steps(FormTitle& title, const RunTimeTexts& texts,
                     const std::function<void(std::int32_t ms)>& wait,
                     const std::function<void()>& eachStep, const std::function<bool()>& stop);

}  // namespace StartUp
}  // namespace quorlane

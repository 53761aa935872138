// A session and its main window started on the fake desktop: the dialog answered with a chosen
// option, the title window's steps waited out, and start-up completed. Ticks are driven by the
// test.
#pragma once

#include <QPushButton>

#include <memory>

#include "tests/support/FakePlatform.h"
#include "ui/Form1.h"
#include "ui/Form2.h"

namespace quorlane::test {

// Index of a type's option in the selection dialog.
int optionIndexOf(std::int32_t type);

struct FormHarness {
    FakePlatform fake;
    InspectionSession session{fake};
    std::unique_ptr<Form1> form;

    FormHarness() : form(std::make_unique<Form1>(session, fake)) {}

    // Runs start-up choosing the option of the given type. Returns Form_Load's result.
    bool load(std::int32_t type);
    // Load, then the first resize's completion; the 10 ms timer is left to the test.
    void start(std::int32_t type);
    // Start with Num Lock on, on a desktop of the given bounds, then show the main window. False
    // when it is never exposed.
    bool startShown(std::int32_t type, const QRect& desktop);
    // One tick, dt milliseconds after the previous clock reading.
    void tick(double dt = 10.0);

    ClassSettingDB& db() { return session.KeyDB; }

    // What the three displays show: the key list (TB_Msg), the keys of the last tick that saw
    // one (LB_Multi) and the count (LB_OK_Count).
    QString msg() const;
    QString multi() const;
    QString count() const;
};

}  // namespace quorlane::test

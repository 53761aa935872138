/*
 * Drives a session through start-up and then by hand-made ticks, reading results back from the
 * main window's widgets. Start-up must succeed before the later steps run.
 */
#include "tests/support/FormHarness.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "layouts/KeyboardTypes.h"

namespace quorlane::test {

int optionIndexOf(std::int32_t type) {
    const KeyboardType* row = findKeyboardType(type);
    return row != nullptr ? row->option.index : -1;
}

bool FormHarness::load(std::int32_t type) {
    const int index = optionIndexOf(type);
    // Queued before Form_Load, which pumps messages itself; being due at the current reading, the
    // clicks run in the first pass.
    fake.at(fake.now, [this, index] {
        form->dialog()->RB_key(index)->click();
        form->dialog()->Bt()->click();
    });
    return session.Form_Load();
}

void FormHarness::start(std::int32_t type) {
    if (!load(type)) return;
    session.form_load_EndProcess();
    // Stopped so that real time adds no ticks between those the test makes.
    form->TimerMain().stop();
}

bool FormHarness::startShown(std::int32_t type, const QRect& desktop) {
    fake.numLock = true;
    fake.desktop = desktop;
    start(type);
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
}

void FormHarness::tick(double dt) {
    // The clock moves first, so the handler already sees the new time.
    fake.now += dt;
    form->TimerMain_Timer();
}

QString FormHarness::msg() const {
    return form->TB_Msg()->text();
}

QString FormHarness::multi() const {
    return form->LB_Multi()->text();
}

QString FormHarness::count() const {
    return form->LB_OK_Count()->text();
}

}  // namespace quorlane::test

#include "tests/support/FormHarness.h"

#include <QLabel>
#include <QLineEdit>

#include "layouts/KeyboardTypes.h"

namespace quorlane::test {

int OptionIndexOf(std::int32_t type) {
    const KeyboardType* row = Find_Keyboard_Type(type);
    return row != nullptr ? row->option.index : -1;
}

bool FormHarness::Load(std::int32_t type) {
    const int index = OptionIndexOf(type);
    fake.at(fake.now, [this, index] {
        form->dialog()->RB_key(index)->click();
        form->dialog()->Bt()->click();
    });
    return session.Form_Load();
}

void FormHarness::Start(std::int32_t type) {
    if (!Load(type)) return;
    session.form_load_EndProcess();
    form->TimerMain().stop();
}

void FormHarness::Tick(double dt) {
    fake.now += dt;
    form->TimerMain_Timer();
}

QString FormHarness::Msg() const {
    return form->TB_Msg()->text();
}

QString FormHarness::Multi() const {
    return form->LB_Multi()->text();
}

QString FormHarness::Count() const {
    return form->LB_OK_Count()->text();
}

}  // namespace quorlane::test

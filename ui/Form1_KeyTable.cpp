// Which key table reads the keyboard under test.
#include "layouts/KeyboardTypes.h"
#include "ui/Form1.h"

namespace quorlane {

// A PC-98 keyboard is read as the PC-98 driver read it, whatever the X keyboard layout: only
// then do its XFER, `_`, HELP, STOP and GRPH keys give the codes its layout inspects.
KeyTableChoice Key_Table_Choice(std::int32_t type) {
    const KeyboardType* row = Find_Keyboard_Type(type);
    return row != nullptr && row->pc98KeyTable ? KeyTableChoice::Pc98 : KeyTableChoice::Layout;
}

}  // namespace quorlane

// Which key table reads the keyboard under test.
#include "core/Form1.h"

namespace quorlane {

// A PC-98 keyboard is read as the PC-98 driver read it, whatever the X keyboard layout: only
// then do its XFER, `_`, HELP, STOP and GRPH keys give the codes its layout inspects.
KeyTableChoice Key_Table_Choice(std::int32_t type) {
    switch (type) {
        case 9801:
        case 9802:
            return KeyTableChoice::Pc98;
        default:
            return KeyTableChoice::Layout;
    }
}

}  // namespace quorlane

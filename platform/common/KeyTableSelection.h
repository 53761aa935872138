// Which driver table the key filter reads the keys with.
//
// The X keyboard layout chooses between the US and the Japanese table; while a PC-98 keyboard
// is under test the program asks for the PC-98 table instead, whatever the layout. The layout's
// table is still followed meanwhile, so that asking for it again restores the table the layout
// has by then.
#pragma once

#include "platform/InputPlatform.h"
#include "platform/common/KeyEventFilter.h"
#include "platform/common/KeyMap.h"

namespace quorlane {

class KeyTableSelection {
  public:
    // Sets the filter to the US table until told otherwise.
    explicit KeyTableSelection(KeyEventFilter& filter);

    // The table of the X keyboard layout, as learnt from the server.
    void setLayoutTable(KeyTable table);
    // The program's choice.
    void use(KeyTableChoice choice);

    KeyTable layoutTable() const { return m_layout; }
    KeyTableChoice choice() const { return m_choice; }

  private:
    void apply();

    KeyEventFilter& m_filter;
    KeyTable m_layout = KeyTable::US;
    KeyTableChoice m_choice = KeyTableChoice::Layout;
};

}  // namespace quorlane

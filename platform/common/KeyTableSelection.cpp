/*
 * Works out the filter's table from both stored values on every change, so the order in which
 * layout and choice arrive does not matter.
 */
#include "platform/common/KeyTableSelection.h"

namespace quorlane {

KeyTableSelection::KeyTableSelection(KeyEventFilter& filter) : m_filter(filter) {
    apply();
}

void KeyTableSelection::setLayoutTable(KeyTable table) {
    m_layout = table;
    apply();
}

void KeyTableSelection::use(KeyTableChoice choice) {
    m_choice = choice;
    apply();
}

void KeyTableSelection::apply() {
    m_filter.setTable(m_choice == KeyTableChoice::Pc98 ? KeyTable::Pc98 : m_layout);
}

}  // namespace quorlane

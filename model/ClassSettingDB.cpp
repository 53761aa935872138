/*
 * Resets the keyboard tables to defaults, then lets the layout setters of the selected type write
 * over them. A full reset selects type 101 and runs the per-type reset, which looks the type up in
 * the catalogue, applies its setters and ends by dropping the test progress. That progress can
 * also be cleared alone, leaving the layout in place.
 */
#include "model/ClassSettingDB.h"

#include <algorithm>

#include "model/VirtualKeys.h"

namespace quorlane {

namespace {

template <typename T>
void fillTo(std::int32_t Arayy_MAX, const T& value, std::span<T> Arayy) {
    // A negative bound writes nothing. One that is too large fills the table before throwing: 300
    // on 256 entries sets 0 to 255, then raises error 9.
    if (Arayy_MAX < 0) return;
    const auto last = static_cast<std::size_t>(Arayy_MAX);
    const std::size_t end = std::min(last + 1, Arayy.size());
    for (std::size_t i = 0; i < end; ++i) Arayy[i] = value;
    if (last >= Arayy.size()) throw SubscriptOutOfRange();
}

}  // namespace

void ClassSettingDB::Arayy_ALL_Data_Long(std::int32_t Arayy_MAX, std::int32_t Data_i,
                                         std::span<std::int32_t> Arayy) {
    fillTo(Arayy_MAX, Data_i, Arayy);
}

void ClassSettingDB::Arayy_ALL_Data_Dbl(std::int32_t Arayy_MAX, double Data_i,
                                        std::span<double> Arayy) {
    fillTo(Arayy_MAX, Data_i, Arayy);
}

void ClassSettingDB::Arayy_ALL_Data_String(std::int32_t Arayy_MAX, const std::string& Data_s,
                                           std::span<std::string> Arayy) {
    fillTo(Arayy_MAX, Data_s, Arayy);
}

void ClassSettingDB::Param_ALL_Clear() {
    KeyCode_Name_Set();
    // Must be set before Param_Clear, which finds the setters by this code.
    Select_Keyboard = 101;
    Comment_Max = 5;
    Param_Clear();
}

void ClassSettingDB::Param_Clear() {
    KeyLabel_Default_Set();
    // Position setters write only their own keys, so without this clearing the rectangles of the
    // previous type would remain.
    for (LongTable* t : {&m_Hook_Enable, &m_Hook_KeyOn, &m_Enable_Key, &m_start_x, &m_start_y,
                         &m_width_x, &m_width_y}) {
        Arayy_ALL_Data_Long(255, 0, *t);
    }
    for (CommentLongTable* t : {&m_Comment_Enable, &m_Comment_sx, &m_Comment_sy}) {
        Arayy_ALL_Data_Long(5, 0, *t);
    }
    Arayy_ALL_Data_String(5, "0", m_Comment_out);
    for (CommentLongTable* t : {&m_Comment_size, &m_Comment_color}) {
        Arayy_ALL_Data_Long(5, 0, *t);
    }

    const KeyboardType* type = selectedType();
    // For a code outside the catalogue no setter runs and the tables keep their defaults.
    if (type != nullptr) {
        const LayoutSetters& s = type->setters;
        s.Set_KeyLabel(m_KeyLabel);
        s.Set_Enable_Key(m_Enable_Key);
        get_Enable_count(m_Enable_Key);
        s.Set_Offset(offset_x, offset_y);
        s.Set_Key_Position(m_start_x, m_start_y, m_width_x, m_width_y);
        s.Set_Hook_Enable(m_Hook_Enable);
        if (s.Set_Comment != nullptr) {
            s.Set_Comment(m_Comment_Enable, m_Comment_sx, m_Comment_sy, m_Comment_out,
                          m_Comment_size, m_Comment_color, 5);
        }
    }
    OK_Key_Clear();
}

void ClassSettingDB::OK_Key_Clear() {
    Arayy_ALL_Data_Long(255, 0, m_OK_Key);
    Arayy_ALL_Data_Dbl(255, 0.0, m_KeyOnTimer);
    OK_count = 0;
}

void ClassSettingDB::get_Enable_count(const LongTable& cls_Enable_Key) {
    Enable_count = 0;
    for (int i = 0; i < kKeyCount; ++i) {
        // Pad Enter sends the main Enter's code, so 152 is not counted: the 106-key table with its
        // pad enables 106 codes but counts 105.
        if (cls_Enable_Key[static_cast<std::size_t>(i)] == 1 && !vk::isPseudoKey(i)) ++Enable_count;
    }
}

}  // namespace quorlane

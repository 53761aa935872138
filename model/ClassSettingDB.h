// The key database: everything the inspection knows about the keyboard under test.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "model/KeyTables.h"
#include "model/KeyboardType.h"

namespace quorlane {

// Run-time error 9: an index outside a table's bounds. Nothing is stored.
class SubscriptOutOfRange : public std::out_of_range {
  public:
    SubscriptOutOfRange() : std::out_of_range("Subscript out of range (error 9)") {}
};

class ClassSettingDB {
  public:
    // The key database fills its tables from the layout setters that the catalogue names for
    // the selected type (layouts/KeyboardTypes.h has the program's catalogue).
    explicit ClassSettingDB(KeyboardCatalogue types) : m_types(types) {}

    KeyboardCatalogue catalogue() const { return m_types; }
    // The catalogue row of the selected type, or null when the code is not in the catalogue.
    const KeyboardType* selectedType() const { return findKeyboardType(m_types, Select_Keyboard); }

    // Settings.
    std::int32_t Select_Keyboard = 0;
    std::int32_t deviceType_Keyboard = 0;
    std::int32_t Enable_count = 0;
    std::int32_t OK_count = 0;
    std::int32_t offset_x = 0;
    std::int32_t offset_y = 0;
    std::int32_t Comment_Max = 0;

    void Param_ALL_Clear();
    void Param_Clear();
    void OK_Key_Clear();
    void get_Enable_count(const LongTable& cls_Enable_Key);

    // Fill operations: entries 0..Arayy_MAX get the value; beyond the table's last index
    // they fill to the end and then raise error 9.
    static void Arayy_ALL_Data_Long(std::int32_t Arayy_MAX, std::int32_t Data_i,
                                    std::span<std::int32_t> Arayy);
    static void Arayy_ALL_Data_Dbl(std::int32_t Arayy_MAX, double Data_i, std::span<double> Arayy);
    static void Arayy_ALL_Data_String(std::int32_t Arayy_MAX, const std::string& Data_s,
                                      std::span<std::string> Arayy);

    // Indexed accessors: read with (i), write with (i, Data). Out of range: error 9.
#define QUORLANE_INDEXED(Name, Type)              \
    Type Name(std::int32_t i) const {             \
        return checked(m_##Name, i);              \
    }                                             \
    void Name(std::int32_t i, const Type& Data) { \
        checked(m_##Name, i) = Data;              \
    }
    QUORLANE_INDEXED(KeyLabel, std::string)
    QUORLANE_INDEXED(KeyCode, std::string)
    QUORLANE_INDEXED(Enable_Key, std::int32_t)
    QUORLANE_INDEXED(OK_Key, std::int32_t)
    QUORLANE_INDEXED(KeyOnTimer, double)
    QUORLANE_INDEXED(start_x, std::int32_t)
    QUORLANE_INDEXED(start_y, std::int32_t)
    QUORLANE_INDEXED(width_x, std::int32_t)
    QUORLANE_INDEXED(width_y, std::int32_t)
    QUORLANE_INDEXED(Hook_Enable, std::int32_t)
    QUORLANE_INDEXED(Hook_KeyOn, std::int32_t)
    QUORLANE_INDEXED(Comment_Enable, std::int32_t)
    QUORLANE_INDEXED(Comment_sx, std::int32_t)
    QUORLANE_INDEXED(Comment_sy, std::int32_t)
    QUORLANE_INDEXED(Comment_out, std::string)
    QUORLANE_INDEXED(Comment_size, std::int32_t)
    QUORLANE_INDEXED(Comment_color, std::int32_t)
#undef QUORLANE_INDEXED

    // Whole-table views for the scan, the drawing and tests (read only).
    const LongTable& enableKeyTable() const {
        return m_Enable_Key;
    }
    const TextTable& keyLabelTable() const {
        return m_KeyLabel;
    }
    const CommentTextTable& commentOutTable() const {
        return m_Comment_out;
    }

  private:
    void KeyCode_Name_Set();

    KeyboardCatalogue m_types;
    void KeyLabel_Default_Set();

    template <typename Table>
    static auto checked(Table& t, std::int32_t i) -> decltype(t[0]) {
        if (static_cast<std::uint32_t>(i) >= t.size()) throw SubscriptOutOfRange();
        return t[static_cast<std::size_t>(i)];
    }

    TextTable m_KeyLabel{};
    TextTable m_KeyCode{};
    LongTable m_Enable_Key{};
    LongTable m_OK_Key{};
    DblTable m_KeyOnTimer{};
    LongTable m_start_x{};
    LongTable m_start_y{};
    LongTable m_width_x{};
    LongTable m_width_y{};
    LongTable m_Hook_Enable{};
    LongTable m_Hook_KeyOn{};
    CommentLongTable m_Comment_Enable{};
    CommentLongTable m_Comment_sx{};
    CommentLongTable m_Comment_sy{};
    CommentTextTable m_Comment_out{};
    CommentLongTable m_Comment_size{};
    CommentLongTable m_Comment_color{};
};

}  // namespace quorlane

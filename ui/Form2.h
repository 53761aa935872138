// The keyboard-type selection dialog: twenty options in maker groups, a prompt and "OK".
//
// The start-up sets its caption, shows it (not modal) and serves window messages until it is
// hidden. "OK" stores the highlighted type in KeyDB.Select_Keyboard and hides the dialog,
// after asking the operator when the type contradicts the installed keyboard driver. Closing
// the dialog in any other way (close button, Alt+F4, Escape, the window manager) sets
// CloseWindowflag, and the start-up then ends the program. Only the main window's own
// shut-down (Unload_From_Main) closes it without setting the flag.
#pragma once

#include <QColor>
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

#include "layouts/KeyboardTypes.h"
#include "ui/Form1Public.h"
#include "ui/WidgetColours.h"
#include "platform/Platform.h"

class QButtonGroup;
class QFrame;
class QHideEvent;
class QLabel;
class QPushButton;
class QShowEvent;

namespace quorlane {

class Form2 : public QDialog {
    Q_OBJECT

  public:
    // One option per keyboard type of the catalogue: its caption, maker group, place in the
    // focus order and type stand in the type's row, its place on the dialog in the dialog's
    // design table.
    static constexpr int kOptionCount = static_cast<int>(kKeyboardTypeCount);

    // Whether a keyboard type can be chosen. By default: every type of the catalogue.
    using Selectable = std::function<bool(std::int32_t type)>;

    Form2(Platform& platform, Form1Public& form1, QWidget* parent = nullptr,
          Selectable selectable = {});

    // The questions asked before a choice that contradicts the driver: 1 declined, 0 Yes.
    std::int32_t Msg_Select_Confirm_us();
    std::int32_t Msg_Select_Confirm_jp();

    // Event handlers of the dialog's controls.
    void Bt_Click();
    void RB_key_Click(std::int16_t Index);

    // Closes the dialog from the main window (at its shut-down, or when the session ends)
    // without setting CloseWindowflag; a question it is asking is answered No.
    void Unload_From_Main();

    std::int16_t Select_Index() const { return m_Select_Index; }
    QPushButton* RB_key(int index) const;
    QPushButton* Bt() const { return m_Bt; }
    QLabel* Label1() const { return m_Label1; }
    QFrame* Line1() const { return m_Line1; }
    QLabel* Group_Label(OptionGroup group) const;

    static QColor Highlight_Color() { return kChosenOptionColour; }

    // Shown centred on the screen, whoever the parent is.
    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Build_Controls();
    void Set_Tab_Order();
    void Form_Load();
    void Form_QueryUnload();
    bool Is_Selectable(int index) const;
    void Set_Option_Color(int index, const QColor& color);

    Platform& m_platform;
    Form1Public& m_form1;
    Selectable m_selectable;
    QColor m_buttonFace;

    std::int16_t m_Select_Index = 0;
    bool m_choiceConfirmed = false;  // "OK" stored a type and hid the dialog
    bool m_unloadingFromMain = false;

    std::array<QPushButton*, kOptionCount> m_RB_key{};
    QButtonGroup* m_group = nullptr;
    QPushButton* m_Bt = nullptr;
    QLabel* m_Label1 = nullptr;
    QFrame* m_Line1 = nullptr;
    std::array<QLabel*, kOptionGroupCount> m_groupLabels{};
};

}  // namespace quorlane

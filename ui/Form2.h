// The keyboard-type selection dialog: twenty options in maker groups, a prompt and "OK".
//
// The start-up sets its caption, shows it (not modal) and serves window messages until it is
// hidden. "OK" (or Return) confirms the highlighted type and hides the dialog, after asking the
// operator when the type contradicts the installed keyboard driver; the dialog then returns that
// type (chosenType). Closing the dialog in any other way (close button, Alt+F4, the window
// manager, the main window's shut-down) leaves it without a chosen type, and the start-up then
// ends the program. Escape does nothing: the dialog has no cancel button.
//
// By keyboard, the option that has the focus is always the highlighted one: Tab (or Shift+Tab)
// from "OK" enters the options at the highlighted one; Tab and Shift+Tab move on to the next
// and the previous option in the focus order, the arrow keys to the nearest option in their
// direction, and the option they reach is selected; Tab past the last option and Shift+Tab
// before the first return to "OK".
#pragma once

#include <QColor>
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "inspection/Common_Function2.h"
#include "layouts/KeyboardTypes.h"
#include "platform/DesktopPlatform.h"
#include "ui/WidgetColours.h"

class QButtonGroup;
class QFrame;
class QKeyEvent;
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

    // The dialog in Japanese or in English.
    Form2(DesktopPlatform& platform, bool japanese, QWidget* parent = nullptr,
          Selectable selectable = {});

    // The installed keyboard driver's kind (kDriverUnknown until set): "OK" questions a type
    // that contradicts it.
    void setDriverKind(std::int32_t kind) { m_driverKind = kind; }
    // The type confirmed with "OK" since the dialog was last shown; none while the operator has
    // not confirmed one (also when the dialog was closed without a choice).
    std::optional<std::int32_t> chosenType() const { return m_chosenType; }

    // The questions asked before a choice that contradicts the driver: 1 declined, 0 Yes.
    std::int32_t Msg_Select_Confirm_us();
    std::int32_t Msg_Select_Confirm_jp();

    // Event handlers of the dialog's controls.
    void Bt_Click();
    void RB_key_Click(std::int16_t index);

    // Closes the dialog from the main window (at its shut-down, or when the session ends); a
    // question it is asking is answered No.
    void unloadFromMain();

    std::int16_t Select_Index() const { return m_Select_Index; }
    QPushButton* RB_key(int index) const;
    QPushButton* Bt() const { return m_Bt; }
    QLabel* Label1() const { return m_Label1; }
    QFrame* Line1() const { return m_Line1; }
    QLabel* groupLabel(OptionGroup group) const;

    static QColor highlightColor() { return kChosenOptionColour; }

    // Shown centred on the screen, whoever the parent is.
    void setVisible(bool visible) override;

  signals:
    // Another program destroyed the dialog's window, shown or hidden: it can never show again.
    // Whoever shows the dialog decides what that ends.
    void destroyedFromOutside();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void buildControls();
    void applyTabOrder();
    void Form_Load();
    bool isSelectable(int index) const;
    int optionIndexOf(const QWidget* widget) const;
    void selectByKeyboard(std::int16_t index, Qt::FocusReason reason);
    void setOptionColor(int index, const QColor& color);

    DesktopPlatform& m_platform;
    const bool m_japanese;
    Selectable m_selectable;
    QColor m_buttonFace;
    std::int32_t m_driverKind = kDriverUnknown;

    std::int16_t m_Select_Index = 0;
    std::optional<std::int32_t> m_chosenType;  // "OK" confirmed it and hid the dialog

    std::array<QPushButton*, kOptionCount> m_RB_key{};
    QButtonGroup* m_group = nullptr;
    QPushButton* m_Bt = nullptr;
    QLabel* m_Label1 = nullptr;
    QFrame* m_Line1 = nullptr;
    std::array<QLabel*, kOptionGroupCount> m_groupLabels{};
};

}  // namespace quorlane

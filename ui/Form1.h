// The main window: its controls and their handlers, and what the inspection session says it
// should show (the status box, the key list, the two counts, the keyboard type, the keyboard
// picture). The session owns the run; the main window shows it, hands it the timer's ticks and
// the first resize, and rescales the picture when its size changes.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "inspection/InspectionSession.h"
#include "platform/DesktopPlatform.h"
#include "render/KeyboardDrawing.h"
#include "ui/DesktopBounds.h"
#include "ui/MakerPage.h"
#include "ui/Rescaling.h"
#include "ui/SizeDecisions.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorlane {

class Form2;
class FormTitle;
class PicKeyWidget;

// The main window's client area as designed, in twips, and the frame it was designed with
// (11 x 41 pixels): the rescaling works on the outer size, client area plus this frame.
inline constexpr double kFormDesignWidthTwips = 8625.0;
inline constexpr double kFormDesignHeightTwips = 5085.0;
inline constexpr double kFormFrameWidthTwips = 165.0;
inline constexpr double kFormFrameHeightTwips = 615.0;

class Form1 : public QWidget, private SessionWindows {
    Q_OBJECT

  public:
    // The main window of the session, which it shows until either goes.
    Form1(InspectionSession& session, DesktopPlatform& desktop, QWidget* parent = nullptr);
    ~Form1() override;

    void Bt_Reset_Click() {}
    void CB_HS_Click();
    void Lb_URL_Click();
    void RB_Capture_Click();

    // The tick of TimerMain: the session's scan.
    void TimerMain_Timer();

    // Resize handling: start-up completion on the first resize, then rescaling.
    void Form_Resize();
    // Whether nothing about the window's size is due: no answer of the window manager awaited,
    // no layout pending after sizes from outside.
    bool sizeSettled() const { return !m_sizing.isActive() && !m_decisions.awaiting(); }

    // The selection dialog and the title window (null until start-up makes them), and the
    // controls, for the tests and the tools.
    Form2* dialog() const { return m_form2.get(); }
    FormTitle* titleWindow() const { return m_title.get(); }
    QLineEdit* TB_status() const { return m_TB_status; }
    QLineEdit* TB_Msg() const { return m_TB_Msg; }
    QLabel* LB_Multi() const { return m_LB_Multi; }
    QLabel* LB_OK_Count() const { return m_LB_OK_Count; }
    QLabel* LB_Keyboard_Type() const { return m_LB_Keyboard_Type; }
    QLabel* Lb_free() const { return m_Lb_free; }
    QLabel* Lb_URL() const { return m_Lb_URL; }
    QPushButton* Bt_dummy() const { return m_Bt_dummy; }
    QPushButton* Bt_Reset() const { return m_Bt_Reset; }
    QPushButton* CB_HS() const { return m_CB_HS; }
    QPushButton* RB_Capture() const { return m_RB_Capture; }
    PicKeyWidget* PicKey() const { return m_PicKey; }
    QFrame* Frame_under() const { return m_Frame_under; }
    QTimer& TimerMain() { return m_TimerMain; }
    // The keyboard picture, in the screen's pixels (its device pixel ratio set).
    const QImage& PicKeyBG() const { return m_PicKeyBG; }

  signals:
    // The main window has unloaded: the program ends.
    void unloaded();

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // SessionWindows: what the session asks of the windows.
    DrawGraphDB::WindowDesign windowDesign() const override;
    void loadWindows(bool japanese) override;
    void makeTopmost() override;
    void showDialog(std::int32_t driverKind) override;
    bool dialogOpen() const override;
    std::optional<std::int32_t> chosenType() const override;
    void showTitle() override;
    void showTitleStep(int step) override;
    void hideTitle() override;
    void showStatus(bool complete) override;
    void Select_Keyboard_Type() override;
    void showKeyList(const std::string& list) override;
    void showCounts(std::int32_t tickCount, std::int32_t okCount,
                    std::int32_t enableCount) override;
    void Draw_Key_Outline() override;
    void Draw_Keyboard() override;
    void beginInspection() override;
    void keepForeground() override;
    void endInspection() override;
    void unloadDialog() override;
    void closeMainWindow() override;
    void closeMainWindowLater() override;
    void unloadTitle() override;

    void buildControls();
    void nativeWindowDestroyed();
    // The maker's address read from the settings, shown in the footer and kept for its click.
    void showMakerAddress();
    // Resize handling (Form1_Resize.cpp). A size from the window system is one the window manager
    // answers to a size the program asked for, or one from outside (the operator's drag, the
    // window manager laying out its windows, a script); SizeDecisions tells which, and what to
    // do about it.
    void sizeFromWindowSystem(const QSize& size);
    // Clamps the window at once when it has, or is about to be told, a size larger than the
    // whole desktop; false when neither size is.
    bool clampBeyondDesktop(const QSize& coming);
    // Carries out what the size decisions say, and looks again when they say.
    void carryOut(const SizeDecisions::Decision& decision);
    void scheduleSizing();
    void sizingDue();
    // The sizes have stopped: cut to the window's own limit, laid out, moved within the desktop.
    void settleSize();
    // An answer of the window manager: the drawing fitted to the window as it is.
    void fitAnswer();
    // The widget is told the size the window system reports for the window, and fitted to it.
    void imposeSize(const QSize& size);
    void keptByWindowManager();
    // The window manager changed the window's state (Qt's window state, or maximised in one
    // direction alone).
    void windowStateChanged();
    // The window state as the rescaling sees it.
    WindowState rescaleState() const;
    double elapsedMs() const;
    // The largest client size the program gives the window.
    QSize ownLimit() const;
    // The whole desktop's size: nothing sized from the window is ever larger.
    QSize desktopLimit() const;
    void resizePicKeyBg(const QSize& size);
    void followDevicePixelRatio();
    void handOverPicture();
    // The outer size the rescaling works with: the client area and the designed frame.
    double outerWidthTwips() const;
    double outerHeightTwips() const;
    class ResizeAdapter;

    InspectionSession& m_session;
    DesktopPlatform& m_desktop;
    // Every window of the program stays within the desktop while the main window lives.
    DesktopKeeper m_desktopKeeper{m_desktop};
    // The input method detached from the window that had the focus when the inspection began.
    InputMethodContext m_ime{};

    // Controls (owned by the window through Qt parenting).
    QLineEdit* m_TB_status = nullptr;
    PicKeyWidget* m_PicKey = nullptr;
    QFrame* m_Frame1 = nullptr;
    QLabel* m_LB_Keyboard_Type = nullptr;
    QLineEdit* m_TB_Msg = nullptr;
    QLabel* m_LB_Multi = nullptr;
    QLabel* m_LB_OK_Count = nullptr;
    QPushButton* m_Bt_Reset = nullptr;
    QPushButton* m_Bt_dummy = nullptr;
    QPushButton* m_CB_HS = nullptr;
    QPushButton* m_RB_Capture = nullptr;
    QFrame* m_Frame_under = nullptr;
    QLabel* m_Picture1 = nullptr;
    QLabel* m_Lb_free = nullptr;
    QLabel* m_Lb_URL = nullptr;
    // The maker's address, read once when the window loads (after the single-instance check):
    // the footer shows it and a click opens it, whatever the settings file says later.
    MakerAddress m_makerAddress;
    QTimer m_TimerMain;

    QImage m_PicKeyBG;     // in the screen's pixels, with its device pixel ratio
    QSize m_picKeyBgSize;  // the same in the window's units
    KeyboardRenderer m_renderer;
    Rescaler m_rescaler;
    // When the window asks the window manager for a size (and the timer of what it has due), the
    // clock it goes by, the client size the last layout pass asked for, whether a resize event is
    // being handled, whether the widget is being told of a size.
    SizeDecisions m_decisions;
    QTimer m_sizing;
    QElapsedTimer m_clock;
    QSize m_sizeSet;
    bool m_resizing = false;
    bool m_tellingSize = false;
    // The size of the last layout pass in the normal state (Form_old_width and Form_old_height)
    // when the window manager began to hold the window's size, until it lets go.
    struct LastPass {
        std::int32_t width;
        std::int32_t height;
    };
    std::optional<LastPass> m_passBeforeHold;

    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<FormTitle> m_title;
};

}  // namespace quorlane

// The main window: start-up, the 10 ms key scan, the keyboard picture, and shut-down.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/DrawGraphDB.h"
#include "inspection/InspectionEngine.h"
#include "ui/Rescaling.h"
#include "platform/DesktopPlatform.h"
#include "platform/InputPlatform.h"
#include "render/KeyboardDrawing.h"
#include "ui/DesktopBounds.h"
#include "ui/Form1Public.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorlane {

class Form2;
class FormTitle;
class PicKeyWidget;

// The table the keys of a keyboard type are read with: the PC-98 table for the PC-98 types,
// the X keyboard layout's for every other type.
KeyTableChoice Key_Table_Choice(std::int32_t type);

// The main window's client area as designed, in twips, and the frame it was designed with
// (11 x 41 pixels): the rescaling works on the outer size, client area plus this frame.
inline constexpr double kFormDesignWidthTwips = 8625.0;
inline constexpr double kFormDesignHeightTwips = 5085.0;
inline constexpr double kFormFrameWidthTwips = 165.0;
inline constexpr double kFormFrameHeightTwips = 615.0;

class Form1 : public QWidget, public Form1Public, private KeyActions {
    Q_OBJECT

  public:
    Form1(InputPlatform& input, DesktopPlatform& desktop, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up up to the moment the window is shown. False when the program ends instead
    // (another instance runs, or the selection dialog was closed without a choice).
    bool Form_Load();
    // Completes start-up; runs once, on the first resize.
    void form_load_EndProcess();
    void Select_Keyboard_Type();
    void Bt_Reset_Click() {}
    void CB_HS_Click();
    void Lb_URL_Click();
    void RB_Capture_Click();
    // Shut-down: input method back, hook removed, dialog and title window unloaded.
    void Form_Unload();
    // The session ends (the desktop or the operator asks the program to end from outside): the
    // program ends as a close of the main window ends it, whatever it is doing. During start-up
    // the selection dialog (and a question it asks) is closed, the title steps stop, and
    // Form_Load returns false; later the window is closed, after a running tick, wait or capture
    // has finished. Asking again changes nothing.
    void End_Session();

    // The tick of TimerMain: the clock, then the scan.
    void TimerMain_Timer();

    // Resize handling: start-up completion on the first resize, then rescaling.
    void Form_Resize();

    // Drawing.
    void Draw_Key_Outline();
    void Draw_Keyboard();

    // Controls and state, for the dialog, the tests and the tools.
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
    const DrawGraphDB& GraphDB() const { return m_GraphDB; }
    KeyboardRenderer& Renderer() { return m_renderer; }
    std::int32_t KeyOn_Time() const { return m_engine.KeyOn_Time(); }
    bool Load_End_Flag() const { return m_Load_End_Flag != 0; }
    bool Inspection_Complete() const { return m_engine.Inspection_Complete(); }
    const InspectionEngine& Engine() const { return m_engine; }
    HookHandle hHook_Keyboard() const { return m_hHook_Keyboard; }

    // The hook procedure installed for the program's own thread.
    std::int32_t Keyboard_Proc(std::int32_t nCode, std::int32_t wParam, std::int32_t lParam);

  signals:
    // The main window has unloaded: the program ends.
    void unloaded();

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void Reset_Inspection();
    void Read_Keystate();
    void Scan_Keys();
    void Show_Tick(const TickResult& tick);
    void Resize_PicKeyBG(const QSize& size);
    void Follow_Device_Pixel_Ratio();
    void Set_NumLock() override;
    void Press_Windows_Key() override;
    void Wait(std::int32_t ms);
    void UnloadEarly();
    void HandOverPicture();
    // The outer size the rescaling works with: the client area and the designed frame.
    double OuterWidthTwips() const;
    double OuterHeightTwips() const;
    class ResizeAdapter;

    // Marks a running tick, wait or capture, so that a close request waits for it to finish.
    class BusyScope {
      public:
        explicit BusyScope(Form1& form) : m_form(form) { ++m_form.m_busyDepth; }
        ~BusyScope() {
            if (--m_form.m_busyDepth == 0) m_form.FinishDeferredClose();
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        Form1& m_form;
    };
    void FinishDeferredClose();

    InputPlatform& m_input;
    DesktopPlatform& m_desktop;
    // Every window of the program stays within the desktop while the main window lives.
    DesktopKeeper m_desktopKeeper{m_desktop};

    // Where the window is in its life: built, loaded (start-up done up to the first resize),
    // running (start-up completed by the first resize; the timer ticks), unloaded.
    enum class Phase { Created, Loaded, Running, Unloaded };
    bool Unloaded() const { return m_phase == Phase::Unloaded; }

    // Members of the main window.
    InputMethodContext m_IME{};
    DrawGraphDB m_GraphDB;
    InspectionEngine m_engine{KeyDB, *this};
    std::int32_t m_Load_End_Flag = 0;
    HookHandle m_hHook_Keyboard = 0;

    Phase m_phase = Phase::Created;
    int m_busyDepth = 0;
    bool m_closeDeferred = false;
    bool m_sessionEnding = false;  // End_Session was asked for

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
    QTimer m_TimerMain;

    QImage m_PicKeyBG;     // in the screen's pixels, with its device pixel ratio
    QSize m_PicKeyBGSize;  // the same in the window's units
    KeyboardRenderer m_renderer;
    Rescaler m_rescaler;

    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<FormTitle> m_title;
};

}  // namespace quorlane

#include "ui/Form1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "model/Rounding.h"
#include "render/Fonts.h"
#include "ui/Centring.h"
#include "ui/FlatStyle.h"
#include "ui/Form2.h"
#include "ui/FormTitle.h"
#include "ui/MakerPage.h"
#include "ui/PicKeyWidget.h"
#include "ui/SettledRepaint.h"
#include "ui/Texts.h"
#include "ui/Twips.h"
#include "ui/WidgetColours.h"

namespace quorlane {

namespace {

template <typename W, typename... Args>
W* place(QWidget* parent, const QRect& twipsPixels, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setGeometry(twipsPixels);
    return w;
}

}  // namespace

Form1::Form1(InspectionSession& session, DesktopPlatform& desktop, QWidget* parent)
    : QWidget(parent), m_session(session), m_desktop(desktop) {
    setObjectName(QStringLiteral("Form1"));
    // Its resize handling clamps a size beyond the desktop itself (Form1_Resize.cpp).
    clampsItself(*this);
    buildControls();
    m_TimerMain.setInterval(10);
    m_TimerMain.setTimerType(Qt::PreciseTimer);
    connect(&m_TimerMain, &QTimer::timeout, this, &Form1::TimerMain_Timer);
    m_clock.start();
    m_sizing.setSingleShot(true);
    connect(&m_sizing, &QTimer::timeout, this, &Form1::sizingDue);
    // Watched from the creation of its native window: start-up completes in the first resize,
    // before the window is mapped, and another program may destroy it meanwhile.
    m_desktop.watchWindow(*this);
    // Repainted whole once its size has settled, so that a compositing window manager shows
    // the window as it is drawn (owned by the window).
    new SettledRepaint(*this);
    m_session.attachWindows(this);
}

Form1::~Form1() {
    m_TimerMain.stop();
    m_session.Form_Unload();
    m_session.attachWindows(nullptr);
}

void Form1::buildControls() {
    setWindowIcon(QIcon(QStringLiteral(":/assets/quorlane-icon.png")));
    setWindowTitle(QStringLiteral("Form1"));
    // Close and maximise buttons; no minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(makeFont(kUiFontFamily, 9));
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::white);
    setPalette(back);
    setAutoFillBackground(true);
    resize(twipsToPixels(kFormDesignWidthTwips), twipsToPixels(kFormDesignHeightTwips));

    m_TB_status = place<QLineEdit>(this, twipsRect(105, 120, 5760, 405));
    m_TB_status->setStyle(flatStyle());  // the verdict's green exactly as set
    m_TB_status->setFont(makeFont(kUiFontFamily, 15.75, true));
    m_TB_status->setText(QStringLiteral("検査中　キーを入力してください"));

    m_PicKey = place<PicKeyWidget>(this, twipsRect(90, 1425, 8430, 3345));
    m_PicKey->setFocusPolicy(Qt::StrongFocus);

    m_Frame1 = place<QFrame>(this, twipsRect(90, 1020, 7095, 330));
    m_Frame1->setFont(makeFont(kLatinFontFamily, 9));
    setColours(m_Frame1, kDesignGrey);
    m_LB_Keyboard_Type =
        place<QLabel>(m_Frame1, twipsRect(90, 45, 7665, 270), QStringLiteral("Label1"));
    m_LB_Keyboard_Type->setFont(makeFont(kUiFontFamily, 12));

    m_TB_Msg = place<QLineEdit>(this, twipsRect(90, 630, 6255, 315));
    // The program writes both text boxes; nothing typed or pasted reaches them.
    m_TB_Msg->setReadOnly(true);
    m_TB_status->setReadOnly(true);
    m_LB_Multi = place<QLabel>(this, twipsRect(6045, 75, 990, 225));
    setColours(m_LB_Multi, Qt::white);
    m_LB_OK_Count = place<QLabel>(this, twipsRect(6045, 345, 990, 225));
    setColours(m_LB_OK_Count, Qt::white);

    m_Bt_Reset = place<QPushButton>(this, twipsRect(7560, 120, 960, 660), QStringLiteral("Reset"));
    m_Bt_Reset->setFont(makeFont(kLatinFontFamily, 12));
    connect(m_Bt_Reset, &QPushButton::clicked, this, [this] { Bt_Reset_Click(); });

    m_Bt_dummy = place<QPushButton>(this, twipsRect(7800, 480, 360, 180));
    m_Bt_dummy->setFlat(true);
    setColours(m_Bt_dummy, Qt::white);
    m_Bt_dummy->raise();

    m_CB_HS = place<QPushButton>(this, twipsRect(6480, 600, 735, 375), QStringLiteral("HiSpd"));
    m_CB_HS->setCheckable(true);
    m_CB_HS->setStyle(flatStyle());  // the HiSpd yellow exactly as set
    connect(m_CB_HS, &QPushButton::clicked, this, [this] { CB_HS_Click(); });

    m_RB_Capture =
        place<QPushButton>(this, twipsRect(7530, 960, 975, 375), QStringLiteral("Capture"));
    m_RB_Capture->setFont(makeFont(kLatinFontFamily, 8.25));
    connect(m_RB_Capture, &QPushButton::clicked, this, [this] { RB_Capture_Click(); });

    m_Frame_under = place<QFrame>(this, twipsRect(120, 4800, 8420, 300));
    setColours(m_Frame_under, Qt::white);
    m_Picture1 = place<QLabel>(m_Frame_under, twipsRect(0, 0, 1665, 300));
    m_Picture1->setPixmap(QPixmap(QStringLiteral(":/assets/quorlane-logo.png")));
    m_Lb_free =
        place<QLabel>(m_Frame_under, twipsRect(1935, 60, 1110, 300), QStringLiteral("Standard版"));
    setColours(m_Lb_free, Qt::white);
    m_Lb_URL = place<QLabel>(m_Frame_under, twipsRect(3255, 60, 5145, 210));
    m_Lb_URL->setFont(makeFont(kLatinFontFamily, 8.25));
    setColours(m_Lb_URL, kDesignGrey, kUrlForeDesign);
    m_Lb_URL->setTextFormat(Qt::PlainText);  // the address is a setting: never markup
    m_Lb_URL->setCursor(Qt::PointingHandCursor);

    // Tab order of the design.
    setTabOrder(m_TB_status, m_PicKey);
    setTabOrder(m_PicKey, m_TB_Msg);
    setTabOrder(m_TB_Msg, m_Bt_Reset);
    setTabOrder(m_Bt_Reset, m_Bt_dummy);
    setTabOrder(m_Bt_dummy, m_RB_Capture);
    setTabOrder(m_RB_Capture, m_CB_HS);
}

// --- start-up --------------------------------------------------------------------------------

DrawGraphDB::WindowDesign Form1::windowDesign() const {
    return {outerWidthTwips(),
            outerHeightTwips(),
            pixelsToTwips(m_PicKey->y()),
            pixelsToTwips(m_PicKey->width()),
            pixelsToTwips(m_PicKey->height()),
            pixelsToTwips(m_Frame_under->y())};
}

void Form1::loadWindows(bool japanese) {
    const RunTimeTexts& texts = textsFor(japanese);
    setWindowTitle(texts.mainCaption);
    m_form2 = std::make_unique<Form2>(m_desktop, japanese);
    m_form2->setWindowTitle(texts.dialogCaption);
    connect(m_form2.get(), &Form2::destroyedFromOutside, this, &Form1::nativeWindowDestroyed);
    if (!texts.editionLabel.isEmpty()) m_Lb_free->setText(texts.editionLabel);

    // Keys under test never act on a control: every key event of the window is previewed.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);

    resizePicKeyBg(m_PicKey->size());

    setColours(m_Frame1, kTypeLineColour);
    setColours(m_Lb_URL, kUrlBackColour, Qt::white);
    showMakerAddress();
}

// Read here, once the single-instance check has let the run go on, not when the controls are
// built: a second start reads no settings and so has nothing to say about them.
void Form1::showMakerAddress() {
    m_makerAddress = makerUrl();
    m_Lb_URL->setText(QStringLiteral("Quorlane  ") + m_makerAddress.text());
}

void Form1::makeTopmost() {
    m_desktop.setTopmost(*this);
}

void Form1::showDialog(std::int32_t driverKind) {
    m_form2->setDriverKind(driverKind);
    m_form2->show();
}

bool Form1::dialogOpen() const {
    return m_form2 && m_form2->isVisible();
}

std::optional<std::int32_t> Form1::chosenType() const {
    return m_form2 ? m_form2->chosenType() : std::nullopt;
}

void Form1::showTitle() {
    m_title = std::make_unique<FormTitle>();
    m_title->Lb_msg()->setText(textsFor(m_session.japanese()).titleStart);
    centreWhenShown(*m_title, m_desktop);
    m_desktop.watchWindow(*m_title);
    m_title->show();
    m_title->repaint();
}

void Form1::showTitleStep(int step) {
    m_title->showStep(step, textsFor(m_session.japanese()));
}

void Form1::hideTitle() {
    m_title->hide();
}

// --- what the inspection shows ---------------------------------------------------------------

void Form1::showStatus(bool complete) {
    const RunTimeTexts& texts = textsFor(m_session.japanese());
    m_TB_status->setText(complete ? texts.statusComplete : texts.statusInspecting);
    setColours(m_TB_status, complete ? kVerdictColour : QColor(Qt::white));
}

void Form1::Select_Keyboard_Type() {
    const QString caption =
        keyboardTypeCaption(m_session.KeyDB.Select_Keyboard, m_session.japanese());
    if (!caption.isNull()) m_LB_Keyboard_Type->setText(caption);
}

void Form1::showKeyList(const std::string& list) {
    // A key held down is seen on every tick with the same list: the box is set again (and
    // repainted) only for a new list or when text in it is selected.
    const QString text = QString::fromStdString(list);
    if (m_TB_Msg->text() != text || m_TB_Msg->hasSelectedText()) m_TB_Msg->setText(text);
    // A list longer than the box shows its beginning.
    if (m_TB_Msg->cursorPosition() != 0) m_TB_Msg->setCursorPosition(0);
}

void Form1::showCounts(std::int32_t tickCount, std::int32_t okCount, std::int32_t enableCount) {
    m_LB_Multi->setText(QString::number(tickCount));
    m_LB_OK_Count->setText(QString::number(okCount) + QLatin1Char('/') +
                           QString::number(enableCount));
}

void Form1::Draw_Key_Outline() {
    quorlane::Draw_Key_Outline(m_PicKeyBG, m_session.KeyDB, m_session.GraphDB);
    m_renderer.invalidate();
    handOverPicture();
}

void Form1::Draw_Keyboard() {
    followDevicePixelRatio();
    // The picture is repainted in place, and the picture box repaints only what changed.
    PicKeyWidget::InPlaceRepaint shown(*m_PicKey, m_PicKeyBG);
    if (m_renderer.Draw_Keyboard(m_PicKeyBG, m_session.KeyDB, m_session.GraphDB)) {
        shown.changed(m_renderer.changedArea());
    }
}

// The hidden drawing surface takes the picture box's size in the screen's pixels, with the
// screen's device pixel ratio: a new white image, so the next redraw paints in full. The box is
// never larger than the desktop, and so neither is the surface.
void Form1::resizePicKeyBg(const QSize& size) {
    const double ratio = devicePixelRatioF();
    const auto pixels = [ratio](int length) {
        return static_cast<int>(std::ceil(static_cast<double>(length) * ratio - 1e-9));
    };
    const QSize device(pixels(size.width()), pixels(size.height()));
    if (m_picKeyBgSize == size && m_PicKeyBG.size() == device &&
        m_PicKeyBG.devicePixelRatio() == ratio) {
        return;
    }
    m_picKeyBgSize = size;
    m_PicKeyBG = QImage(device, QImage::Format_RGB32);
    m_PicKeyBG.setDevicePixelRatio(ratio);
    m_PicKeyBG.fill(Qt::white);
    m_renderer.invalidate();
}

// On a screen with another device pixel ratio the surface is made again at that ratio, and the
// picture drawn again: by the next tick while the inspection runs, at once before it.
void Form1::followDevicePixelRatio() {
    if (m_PicKeyBG.isNull() || m_PicKeyBG.devicePixelRatio() == devicePixelRatioF()) return;
    resizePicKeyBg(m_picKeyBgSize);
    if (m_session.state() == SessionState::Loaded) Draw_Key_Outline();
}

bool Form1::event(QEvent* event) {
    if (event->type() == kWindowManagerStateChanged) {
        windowStateChanged();
        return true;
    }
    if (event->type() == kNativeWindowDestroyed) {
        nativeWindowDestroyed();
        return true;
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal) followDevicePixelRatio();
    // A size from the window system (a restore, a maximise, a drag) may have made the drawing
    // surface anew. The keyboard is drawn on it now, not at the next tick, so that the window's
    // first paint for the size, which follows, shows it: the picture box would paint the picture
    // from before (the maximised keyboard, cut to the restored window), and a compositing window
    // manager may show that first paint alone.
    if (event->type() == QEvent::Resize && event->spontaneous() &&
        m_session.state() == SessionState::Running &&
        m_PicKey->picture().cacheKey() != m_PicKeyBG.cacheKey()) {
        Draw_Keyboard();
    }
    return handled;
}

// Another program destroyed the main window, at any moment from the creation of its native window
// on, or the dialog (on X11, by putting it into a window of its own and destroying that): the
// program ends as when the window is closed. During start-up the session ends at its next step;
// in the first resize, once its wait is over.
void Form1::nativeWindowDestroyed() {
    m_session.endSession();
}

void Form1::handOverPicture() {
    m_PicKey->setPicture(m_PicKeyBG);
}

// --- the inspection --------------------------------------------------------------------------

void Form1::beginInspection() {
    m_ime = m_desktop.detachInputMethod();
    m_Bt_dummy->setFocus();
    m_desktop.beginInspection(*this);
    m_TimerMain.start();
}

void Form1::keepForeground() {
    if (m_desktop.foregroundIsOther(*this)) m_desktop.takeForeground(*this);
}

void Form1::endInspection() {
    m_TimerMain.stop();
    m_desktop.endInspection();
    m_desktop.restoreInputMethod(m_ime);
    m_ime = {};
}

void Form1::TimerMain_Timer() {
    m_session.Scan_Keys();
}

// --- shut-down -------------------------------------------------------------------------------

void Form1::unloadDialog() {
    if (m_form2) m_form2->unloadFromMain();
}

void Form1::unloadTitle() {
    if (m_title) m_title->close();
    emit unloaded();
}

void Form1::closeMainWindow() {
    close();
}

void Form1::closeMainWindowLater() {
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void Form1::closeEvent(QCloseEvent* event) {
    m_TimerMain.stop();
    // A running tick, wait or capture finishes first; the session closes the window again then.
    if (m_session.closeRequested()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace quorlane

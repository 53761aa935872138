#include "ui/Form2.h"

#include <QButtonGroup>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

#include "inspection/Common_Function2.h"
#include "layouts/KeyboardTypes.h"
#include "render/Fonts.h"
#include "ui/Centring.h"
#include "ui/FlatStyle.h"
#include "ui/Texts.h"
#include "ui/Twips.h"

namespace quorlane {

namespace {

constexpr int kClientWidth = 9075;   // twips
constexpr int kClientHeight = 4125;  // twips

const QColor kWhite(255, 255, 255);
const QColor& kLineColor = kDesignGrey;

constexpr double kOptionPointSize = 9.0;
constexpr double kGroupPointSize = 9.75;

struct GroupLabel {
    const char* name;
    const char* text;
    int left, top, width, height;  // twips
};

// The maker groups' labels, in the order of OptionGroup.
constexpr GroupLabel kGroupLabels[] = {
    {"Label3", "English", 120, 0, 975, 255},        {"Label2", "Japanese", 120, 1680, 1335, 255},
    {"Label5", "LENOVO / IBM", 3120, 0, 1575, 255}, {"Label4", "FUJITSU", 3120, 1080, 975, 255},
    {"Label7", "PFU", 3120, 2320, 975, 255},        {"Label6", "DONKI", 6840, 0, 975, 255},
    {"Label8", "NEC", 6840, 2280, 615, 255},
};
static_assert(std::size(kGroupLabels) == kOptionGroupCount, "one label per maker group");

// An option's place in the client area, in twips.
struct OptionPlace {
    int left, top, width, height;
};

// The options' places by option index (the type of each stands in the catalogue).
// clang-format off
constexpr OptionPlace kOptionPlaces[] = {
    {  120,  240, 1200, 480},  // 0
    {  120,  720, 1200, 480},  // 1
    {  120, 1200, 1200, 480},  // 2
    {  105, 1920, 1200, 480},  // 3
    {  120, 2400, 1200, 480},  // 4
    { 3120, 2560, 1200, 780},  // 5
    { 3120, 1320, 1185, 780},  // 6
    { 4320, 1320, 1200, 780},  // 7
    { 4320,  240, 1200, 780},  // 8
    { 3120,  240, 1200, 780},  // 9
    { 6840, 3000, 2025, 435},  // 10
    { 6840, 2520, 2025, 435},  // 11
    { 6840,  240, 1200, 580},  // 12
    { 1320,  240, 1455, 650},  // 13
    { 1320,  880, 1455, 650},  // 14
    { 1320, 1920, 1455, 650},  // 15
    { 1320, 2560, 1455, 650},  // 16
    { 4320, 2560, 1200, 780},  // 17
    { 5520, 2560, 1200, 780},  // 18
    { 5520,  240, 1200, 780},  // 19
};
// clang-format on
static_assert(std::size(kOptionPlaces) == Form2::kOptionCount,
              "one place per option: the catalogue has kKeyboardTypeCount types");

void setBackground(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// 1 when the operator answers anything but Yes, 0 for Yes.
std::int32_t ask(DesktopPlatform& platform, QWidget* parent, const QString& title,
                 const QString& text) {
    return platform.askYesNo(parent, title, text) ? 0 : 1;
}

enum class Direction { Up, Down, Left, Right };

std::optional<Direction> directionOf(int key) {
    switch (key) {
        case Qt::Key_Up:
            return Direction::Up;
        case Qt::Key_Down:
            return Direction::Down;
        case Qt::Key_Left:
            return Direction::Left;
        case Qt::Key_Right:
            return Direction::Right;
        default:
            return std::nullopt;
    }
}

// The option an arrow key moves to from option `from`, as the options stand on the dialog: of
// the options that can be chosen and whose centre lies that way, the nearest one in the same
// column (Up, Down) or row (Left, Right), else the nearest one at all; -1 when there is none.
template <typename Selectable>
int nearestOption(int from, Direction direction, const Selectable& selectable) {
    // Centres in doubled twips, whole numbers.
    const auto centre = [](const OptionPlace& p) {
        return std::pair{2 * p.left + p.width, 2 * p.top + p.height};
    };
    const auto overlap = [](int a, int aLength, int b, int bLength) {
        return a < b + bLength && b < a + aLength;
    };
    const OptionPlace& here = kOptionPlaces[from];
    const auto [hx, hy] = centre(here);
    const bool vertical = direction == Direction::Up || direction == Direction::Down;

    // (not in the same column or row, distance that way or squared distance, distance across)
    using Score = std::tuple<bool, long long, long long>;
    int best = -1;
    Score bestScore{};
    for (int i = 0; i < static_cast<int>(std::size(kOptionPlaces)); ++i) {
        if (i == from || !selectable(i)) continue;
        const OptionPlace& there = kOptionPlaces[i];
        const auto [x, y] = centre(there);
        const long long dx = x - hx;
        const long long dy = y - hy;
        const long long along = direction == Direction::Up     ? -dy
                                : direction == Direction::Down ? dy
                                : direction == Direction::Left ? -dx
                                                               : dx;
        if (along <= 0) continue;
        const bool sameLine = vertical ? overlap(here.left, here.width, there.left, there.width)
                                       : overlap(here.top, here.height, there.top, there.height);
        const Score score = sameLine ? Score{false, along, vertical ? std::abs(dx) : std::abs(dy)}
                                     : Score{true, dx * dx + dy * dy, 0};
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

// An option in push-button style whose caption wraps at blanks, as the captions with runs of
// blanks ("LIFEBOOK      A5xx     (JP)") are laid out to do. Its arrow keys go on to the
// dialog, which moves the focus and the highlight together. A press that ends without a click
// (released off the option) gives the focus back to the highlighted option.
class OptionButton : public QPushButton {
  public:
    OptionButton(const QString& caption, Form2& dialog)
        : QPushButton(caption, &dialog), m_dialog(dialog) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
                event->ignore();  // on to the dialog
                return;
            default:
                QPushButton::keyPressEvent(event);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QPushButton::mouseReleaseEvent(event);
        QPushButton* highlighted = m_dialog.RB_key(m_dialog.Select_Index());
        if (window()->focusWidget() == this && highlighted != this && highlighted->isEnabled()) {
            highlighted->setFocus(Qt::OtherFocusReason);
        }
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);

        QRect textRect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
            textRect.translate(
                style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        }
        style()->drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextWordWrap,
                              option.palette, isEnabled(), caption, QPalette::ButtonText);
    }

  private:
    Form2& m_dialog;
};

// The catalogue row of an option. The catalogue gives every option index to one type.
const KeyboardType& typeOf(int index) {
    for (const KeyboardType& type : keyboardTypes()) {
        if (type.option.index == index) return type;
    }
    Q_UNREACHABLE();
}

// The option indexes in the focus order after "OK". The catalogue gives every place in it to
// one type.
std::array<std::int16_t, Form2::kOptionCount> tabOrder() {
    std::array<std::int16_t, Form2::kOptionCount> order{};
    for (const KeyboardType& type : keyboardTypes()) {
        order.at(static_cast<std::size_t>(type.option.tabRank)) = type.option.index;
    }
    return order;
}

// The option highlighted when the dialog opens.
std::int16_t preselectedIndex() {
    for (const KeyboardType& type : keyboardTypes()) {
        if (type.option.preselected) return type.option.index;
    }
    Q_UNREACHABLE();
}

}  // namespace

Form2::Form2(DesktopPlatform& platform, bool japanese, QWidget* parent, Selectable selectable)
    : QDialog(parent),
      m_platform(platform),
      m_japanese(japanese),
      m_selectable(std::move(selectable)),
      m_buttonFace(palette().color(QPalette::Button)) {
    if (!m_selectable) {
        m_selectable = [](std::int32_t type) { return findLayout(type) != nullptr; };
    }
    buildControls();
    applyTabOrder();
    Form_Load();
    // Watched from the creation of its window, which is destroyed by another program at any
    // moment from then on.
    m_platform.watchWindow(*this);
}

void Form2::buildControls() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setBackground(*this, kWhite);

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    for (int i = 0; i < kOptionCount; ++i) {
        const OptionPlace& place = kOptionPlaces[i];
        const KeyboardType& type = typeOf(i);
        auto* button = new OptionButton(QString::fromUtf8(type.option.caption), *this);
        button->setObjectName(QStringLiteral("RB_key_%1").arg(i));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setStyle(flatStyle());  // the colours exactly as set, not shaded
        button->setFont(makeFont(kLatinFontFamily, kOptionPointSize));
        button->setGeometry(twipsRect(place.left, place.top, place.width, place.height));
        // Types that cannot be chosen are listed all the same.
        button->setEnabled(m_selectable(type.code));
        m_group->addButton(button, i);
        m_RB_key[static_cast<std::size_t>(i)] = button;
    }
    connect(m_group, &QButtonGroup::idClicked, this,
            [this](int id) { RB_key_Click(static_cast<std::int16_t>(id)); });

    for (std::size_t g = 0; g < kOptionGroupCount; ++g) {
        const GroupLabel& group = kGroupLabels[g];
        auto* label = new QLabel(QString::fromUtf8(group.text), this);
        m_groupLabels.at(g) = label;
        label->setObjectName(QString::fromLatin1(group.name));
        label->setFont(makeFont(kLatinFontFamily, kGroupPointSize));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(twipsRect(group.left, group.top, group.width, group.height));
        setBackground(*label, kWhite);
    }

    // A vertical line from (3000, 120) to (3000, 3360), its end point not drawn.
    m_Line1 = new QFrame(this);
    m_Line1->setObjectName(QStringLiteral("Line1"));
    m_Line1->setFrameShape(QFrame::NoFrame);
    m_Line1->setGeometry(twipsToPixels(3000), twipsToPixels(120), 1,
                         twipsToPixels(3360) - twipsToPixels(120));
    setBackground(*m_Line1, kLineColor);

    m_Label1 = new QLabel(textsFor(true).dialogPrompt, this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_Label1->setGeometry(twipsRect(360, 3720, 3495, 255));
    setBackground(*m_Label1, kWhite);

    m_Bt = new QPushButton(QStringLiteral("OK"), this);
    m_Bt->setObjectName(QStringLiteral("Bt"));
    m_Bt->setFont(makeFont(kLatinFontFamily, kOptionPointSize));
    m_Bt->setGeometry(twipsRect(4080, 3600, 1485, 435));
    // Return confirms the highlighted option wherever the focus is.
    m_Bt->setDefault(true);
    connect(m_Bt, &QPushButton::clicked, this, [this] { Bt_Click(); });
}

void Form2::applyTabOrder() {
    QWidget* previous = m_Bt;
    for (const std::int16_t index : tabOrder()) {
        QWidget* next = m_RB_key[static_cast<std::size_t>(index)];
        setTabOrder(previous, next);
        previous = next;
    }
    m_Bt->setFocus();
}

void Form2::Form_Load() {
    if (!m_japanese) m_Label1->setText(textsFor(false).dialogPrompt);

    // The catalogue's preselected option ("109 (JP)") starts highlighted; should its type not
    // be selectable, the first selectable option in focus order takes its place.
    m_Select_Index = preselectedIndex();
    if (!isSelectable(m_Select_Index)) {
        const auto order = tabOrder();
        const auto found = std::find_if(order.begin(), order.end(),
                                        [this](std::int16_t i) { return isSelectable(i); });
        if (found != order.end()) m_Select_Index = *found;
    }
    RB_key_Click(m_Select_Index);
}

bool Form2::isSelectable(int index) const {
    return index >= 0 && index < kOptionCount && m_selectable(typeOf(index).code);
}

// A move to an option by keyboard selects it, so that the focused option is the highlighted one.
void Form2::selectByKeyboard(std::int16_t index, Qt::FocusReason reason) {
    RB_key_Click(index);
    RB_key(index)->setFocus(reason);
}

// The option index of one of the options, -1 for any other widget.
int Form2::optionIndexOf(const QWidget* widget) const {
    const auto found = std::find(m_RB_key.begin(), m_RB_key.end(), widget);
    return found == m_RB_key.end() ? -1 : static_cast<int>(std::distance(m_RB_key.begin(), found));
}

QPushButton* Form2::RB_key(int index) const {
    return m_RB_key.at(static_cast<std::size_t>(index));
}

QLabel* Form2::groupLabel(OptionGroup group) const {
    return m_groupLabels.at(static_cast<std::size_t>(group));
}

void Form2::setOptionColor(int index, const QColor& color) {
    QPushButton* button = RB_key(index);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, color);
    button->setPalette(palette);
}

void Form2::RB_key_Click(std::int16_t index) {
    if (!isSelectable(index)) return;
    RB_key(index)->setChecked(true);
    setOptionColor(index, highlightColor());
    if (index != m_Select_Index) {
        setOptionColor(m_Select_Index, m_buttonFace);
        m_Select_Index = index;
    }
}

void Form2::Bt_Click() {
    if (!isSelectable(m_Select_Index)) return;
    const KeyboardType& type = typeOf(m_Select_Index);
    const DriverConfirm confirm = type.confirm;

    std::int32_t declined = 0;
    if (confirm == DriverConfirm::US && m_driverKind == kDriverJapanese) {
        declined = Msg_Select_Confirm_us();
    } else if (confirm == DriverConfirm::JP && m_driverKind == kDriverUS) {
        declined = Msg_Select_Confirm_jp();
    }
    if (declined == 1) return;

    m_chosenType = type.code;
    hide();
}

std::int32_t Form2::Msg_Select_Confirm_us() {
    const RunTimeTexts& texts = textsFor(m_japanese);
    return ask(m_platform, this, texts.confirmTitle, texts.confirmUS);
}

std::int32_t Form2::Msg_Select_Confirm_jp() {
    const RunTimeTexts& texts = textsFor(m_japanese);
    return ask(m_platform, this, texts.confirmTitle, texts.confirmJP);
}

void Form2::unloadFromMain() {
    // A question still open is answered No: its message loop ends, and no type is chosen.
    for (QDialog* question : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (question->isVisible()) question->reject();
    }
    close();
}

void Form2::keyPressEvent(QKeyEvent* event) {
    // No cancel button, so no cancel key: only a close from the window frame ends the dialog
    // without a choice.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    // An arrow key on an option: the nearest option that way is selected and takes the focus.
    const int current = optionIndexOf(focusWidget());
    const std::optional<Direction> direction = directionOf(event->key());
    if (current >= 0 && direction) {
        const int target =
            nearestOption(current, *direction, [this](int i) { return isSelectable(i); });
        if (target >= 0) {
            const bool back = *direction == Direction::Up || *direction == Direction::Left;
            selectByKeyboard(static_cast<std::int16_t>(target),
                             back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        }
        event->accept();  // at the edge of the dialog, nothing
        return;
    }
    QDialog::keyPressEvent(event);
}

// Tab and Shift+Tab. From "OK" into the options at the highlighted one, so that entering them
// changes no choice. From an option on to the next (or previous) one in the focus order that
// can be chosen, which is then selected; past the last option (or before the first), to "OK".
bool Form2::focusNextPrevChild(bool next) {
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const int current = optionIndexOf(focusWidget());
    if (current < 0) {
        if (!isSelectable(m_Select_Index)) return QDialog::focusNextPrevChild(next);
        RB_key(m_Select_Index)->setFocus(reason);
        return true;
    }
    const auto order = tabOrder();
    const auto at = std::find(order.begin(), order.end(), current);
    const std::ptrdiff_t step = next ? 1 : -1;
    for (std::ptrdiff_t rank = std::distance(order.begin(), at) + step;
         rank >= 0 && rank < static_cast<std::ptrdiff_t>(order.size()); rank += step) {
        const std::int16_t index = order.at(static_cast<std::size_t>(rank));
        if (!isSelectable(index)) continue;
        selectByKeyboard(index, reason);
        return true;
    }
    m_Bt->setFocus(reason);
    return true;
}

void Form2::setVisible(bool visible) {
    if (visible && !isVisible()) centreWhenShown(*this, m_platform);
    QDialog::setVisible(visible);
}

bool Form2::event(QEvent* event) {
    if (event->type() == kNativeWindowDestroyed) {
        emit destroyedFromOutside();
        return true;
    }
    return QDialog::event(event);
}

// Each showing asks anew: a type is chosen only by an "OK" while the dialog is shown. Every
// other way the dialog disappears (close button, Alt+F4, reject(), the window manager,
// the main window's shut-down) leaves no type chosen.
void Form2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) m_chosenType.reset();
}

}  // namespace quorlane

// The keyboard-type selection dialog: options, highlight, confirmations by driver kind,
// texts by language, design values, focus order and the ways it closes.
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "inspection/Common_Function2.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/FormHarness.h"
#include "tests/support/TypeFacts.h"
#include "ui/Form2.h"
#include "ui/Texts.h"

namespace quorlane {
namespace {

using test::allTypeFacts;
using test::factsOfOption;
using test::optionOf;
using test::TypeFacts;

enum class Asked { Nothing, US, JP };

const QString kTitleJapanese = QStringLiteral("キーボード選択エラー");
const QString kTitleEnglish = QStringLiteral("Select Error");
const QString kUSQuestionEnglish = QStringLiteral(
    "You selected US layout.\nThe device driver is setting 106/109 Japanese layout.\n"
    "Are you really sure?");
const QString kJPQuestionEnglish = QStringLiteral(
    "You selected Japanese layout.\nThe device driver is setting 101/104 US layout.\n"
    "Are you really sure?");
const QString kUSQuestionJapanese = QStringLiteral(
    "英語キーボードが選択されました。\nデバイスドライバは、106/109日本語環境です。\n"
    "よろしいですか？");
const QString kJPQuestionJapanese = QStringLiteral(
    "日本語キーボードが選択されました。\nデバイスドライバは、101/104英語環境です。\n"
    "よろしいですか？");

const Form2::Selectable kEveryType = [](std::int32_t) { return true; };

// A type the dialog returns, and none.
std::optional<std::int32_t> chosen(std::int32_t type) {
    return type;
}
constexpr std::optional<std::int32_t> kNone = std::nullopt;

// One dialog on the fake desktop, as the start-up makes it: in the user's language, told the
// driver kind, shown.
struct Dialog {
    test::FakePlatform fake;
    std::unique_ptr<Form2> dialog;

    explicit Dialog(std::int32_t lcid = 1033, std::int32_t driverKind = kDriverUnknown,
                    Form2::Selectable selectable = {}) {
        dialog =
            std::make_unique<Form2>(fake, lcid == kLcidJapanese, nullptr, std::move(selectable));
        dialog->setDriverKind(driverKind);
        dialog->show();
    }

    // Gone without a confirmed type: the start-up would end the program.
    bool closedWithoutChoice() const { return !dialog->isVisible() && !dialog->chosenType(); }

    Asked asked() const {
        if (fake.questions.empty()) return Asked::Nothing;
        const QString& text = fake.questions.back().text;
        if (text == kUSQuestionEnglish || text == kUSQuestionJapanese) return Asked::US;
        if (text == kJPQuestionEnglish || text == kJPQuestionJapanese) return Asked::JP;
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return Asked::Nothing;
    }
};

QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}
QColor backgroundOf(const QPushButton* button) {
    return button->palette().color(QPalette::Button);
}

// --- choosing and confirming ----------------------------------------------------------------

// The question a choice asks at a driver kind: a US type under a Japanese driver (kind 2) and a
// Japanese type under a US driver (kind 1); nothing at kinds 0 and 3.
Asked questionAt(const TypeFacts& f, std::int32_t kind) {
    if (kind == kDriverUS && f.confirm == DriverConfirm::JP) return Asked::JP;
    if (kind == kDriverJapanese && f.confirm == DriverConfirm::US) return Asked::US;
    return Asked::Nothing;
}

TEST(SelectionDialog, EveryOptionAtEveryDriverKind) {
    for (const TypeFacts& o : allTypeFacts()) {
        for (std::int32_t kind = 0; kind <= 3; ++kind) {
            const Asked expected = questionAt(o, kind);
            for (const bool yes : {false, true}) {
                Dialog d(1033, kind, kEveryType);
                d.fake.answers = {yes};
                d.dialog->RB_key(o.option)->click();
                ASSERT_EQ(d.dialog->Select_Index(), o.option);
                d.dialog->Bt()->click();

                const std::string where = "option " + std::to_string(o.option) + " kind " +
                                          std::to_string(kind) + (yes ? " Yes" : " No");
                EXPECT_EQ(d.asked(), expected) << where;
                EXPECT_LE(d.fake.questions.size(), 1U) << where;
                const bool stored = expected == Asked::Nothing || yes;
                EXPECT_EQ(d.dialog->chosenType(), stored ? chosen(o.code) : kNone) << where;
                EXPECT_EQ(d.dialog->isVisible(), !stored) << where;
                EXPECT_FALSE(d.closedWithoutChoice()) << where;
                if (expected == Asked::Nothing) break;  // the answer plays no part
            }
        }
    }
}

TEST(SelectionDialog, OKAtOnceStores109AndAsksWithAUSDriver) {
    {
        Dialog d(1033, kDriverUnknown);
        EXPECT_EQ(d.dialog->Select_Index(), optionOf(109));
        EXPECT_TRUE(test::typeFacts(109).preselected);
        d.dialog->Bt()->click();
        EXPECT_TRUE(d.fake.questions.empty());
        EXPECT_EQ(d.dialog->chosenType(), chosen(109));
        EXPECT_FALSE(d.dialog->isVisible());
        EXPECT_FALSE(d.closedWithoutChoice());
    }
    {
        Dialog d(1033, kDriverUS);
        d.fake.answers = {true};
        d.dialog->Bt()->click();
        EXPECT_EQ(d.asked(), Asked::JP);
        EXPECT_EQ(d.dialog->chosenType(), chosen(109));
    }
}

TEST(SelectionDialog, DeclinedChoiceStaysOpenAndAsksAgain) {
    Dialog d(1033, kDriverJapanese, kEveryType);
    d.fake.answers = {false, false, true};
    const int lite2 = optionOf(261);  // "Happy Hacking Lite2 (US)"
    d.dialog->RB_key(lite2)->click();

    d.dialog->Bt()->click();
    EXPECT_EQ(d.asked(), Asked::US);
    EXPECT_TRUE(d.dialog->isVisible());
    EXPECT_EQ(d.dialog->chosenType(), kNone);
    EXPECT_EQ(d.dialog->Select_Index(), lite2);
    EXPECT_EQ(backgroundOf(d.dialog->RB_key(lite2)), Form2::highlightColor());

    d.dialog->Bt()->click();
    EXPECT_EQ(d.fake.questions.size(), 2U);
    EXPECT_TRUE(d.dialog->isVisible());

    d.dialog->Bt()->click();
    EXPECT_EQ(d.fake.questions.size(), 3U);
    EXPECT_EQ(d.dialog->chosenType(), chosen(261));
    EXPECT_FALSE(d.dialog->isVisible());
    EXPECT_FALSE(d.closedWithoutChoice());
}

TEST(SelectionDialog, QuestionTitlesAndTextsByLanguage) {
    struct Case {
        std::int32_t lcid;
        std::int32_t kind;
        std::int32_t type;
        QString title;
        QString text;
    };
    const Case cases[] = {
        {1033, kDriverJapanese, 101, kTitleEnglish, kUSQuestionEnglish},
        {1033, kDriverUS, 106, kTitleEnglish, kJPQuestionEnglish},
        {1041, kDriverJapanese, 101, kTitleJapanese, kUSQuestionJapanese},
        {1041, kDriverUS, 106, kTitleJapanese, kJPQuestionJapanese},
        {2057, kDriverUS, 106, kTitleEnglish, kJPQuestionEnglish},  // any other locale: English
    };
    for (const Case& c : cases) {
        Dialog d(c.lcid, c.kind);
        d.fake.answers = {false};
        d.dialog->RB_key(optionOf(c.type))->click();
        d.dialog->Bt()->click();
        ASSERT_EQ(d.fake.questions.size(), 1U) << c.lcid;
        EXPECT_EQ(d.fake.questions[0].title, c.title) << c.lcid;
        EXPECT_EQ(d.fake.questions[0].text, c.text) << c.lcid;
    }
}

TEST(SelectionDialog, ConfirmFunctionsReturnOneUnlessYes) {
    Dialog d;
    d.fake.answers = {true, false, true, false};
    EXPECT_EQ(d.dialog->Msg_Select_Confirm_us(), 0);
    EXPECT_EQ(d.dialog->Msg_Select_Confirm_us(), 1);
    EXPECT_EQ(d.dialog->Msg_Select_Confirm_jp(), 0);
    EXPECT_EQ(d.dialog->Msg_Select_Confirm_jp(), 1);
    ASSERT_EQ(d.fake.questions.size(), 4U);
    EXPECT_EQ(d.fake.questions[0].text, kUSQuestionEnglish);
    EXPECT_EQ(d.fake.questions[2].text, kJPQuestionEnglish);
    EXPECT_EQ(d.dialog->chosenType(), kNone);  // asking alone stores nothing
}

// --- highlight ------------------------------------------------------------------------------

void expectOnlyHighlighted(const Form2& dialog, int index) {
    for (int i = 0; i < Form2::kOptionCount; ++i) {
        const QPushButton* button = dialog.RB_key(i);
        EXPECT_EQ(backgroundOf(button), i == index ? Form2::highlightColor() : buttonFace())
            << "option " << i << " with " << index << " highlighted";
        EXPECT_EQ(button->isChecked(), i == index) << "option " << i;
    }
    EXPECT_EQ(dialog.Select_Index(), index);
}

TEST(SelectionDialog, HighlightFollowsTheClickedOption) {
    Dialog d(1033, kDriverUnknown, kEveryType);
    EXPECT_EQ(Form2::highlightColor(), QColor(163, 255, 117));
    expectOnlyHighlighted(*d.dialog, optionOf(109));

    const int nanote = optionOf(201);
    d.dialog->RB_key(nanote)->click();
    expectOnlyHighlighted(*d.dialog, nanote);
    d.dialog->RB_key(nanote)->click();  // the same option again
    expectOnlyHighlighted(*d.dialog, nanote);
    d.dialog->RB_key(optionOf(101))->click();
    expectOnlyHighlighted(*d.dialog, optionOf(101));

    const int ideapad = optionOf(32);
    d.dialog->RB_key_Click(static_cast<std::int16_t>(ideapad));  // selected by keyboard
    expectOnlyHighlighted(*d.dialog, ideapad);
    d.dialog->Bt()->click();
    EXPECT_EQ(d.dialog->chosenType(), chosen(32));
}

// --- types this build cannot inspect -------------------------------------------------------

TEST(SelectionDialog, TypesThatCannotBeChosenAreListedButNotSelectable) {
    const int preselected = optionOf(109);
    {
        Dialog d;  // selectable by default: every type of the catalogue
        for (int i = 0; i < Form2::kOptionCount; ++i) {
            EXPECT_TRUE(d.dialog->RB_key(i)->isVisible()) << i;
            EXPECT_TRUE(d.dialog->RB_key(i)->isEnabled()) << i;
            EXPECT_NE(findLayout(factsOfOption(i).code), nullptr) << i;
        }
        expectOnlyHighlighted(*d.dialog, preselected);
    }

    // Only the PC/AT types: the others are listed, but cannot be chosen.
    std::set<int> enabled;
    Dialog d(1033, kDriverUnknown,
             [](std::int32_t type) { return test::typeFacts(type).family == test::Family::PcAt; });
    for (int i = 0; i < Form2::kOptionCount; ++i) {
        EXPECT_TRUE(d.dialog->RB_key(i)->isVisible()) << i;
        if (d.dialog->RB_key(i)->isEnabled()) enabled.insert(i);
        EXPECT_EQ(d.dialog->RB_key(i)->isEnabled(), factsOfOption(i).family == test::Family::PcAt)
            << i;
    }
    ASSERT_TRUE(enabled.count(preselected));
    ASSERT_EQ(enabled.size(), test::factsOf(test::Family::PcAt).size());
    expectOnlyHighlighted(*d.dialog, preselected);

    // Neither a click nor a direct call selects an option that cannot be chosen.
    for (int i = 0; i < Form2::kOptionCount; ++i) {
        if (enabled.count(i)) continue;
        d.dialog->RB_key(i)->click();
        d.dialog->RB_key_Click(static_cast<std::int16_t>(i));
        expectOnlyHighlighted(*d.dialog, preselected);
    }
    d.dialog->RB_key_Click(-1);
    d.dialog->RB_key_Click(static_cast<std::int16_t>(Form2::kOptionCount));
    expectOnlyHighlighted(*d.dialog, preselected);
}

TEST(SelectionDialog, WithoutType109TheFirstSelectableOptionInFocusOrderStarts) {
    // Only the two Japanese tenkeyless types: 126 comes before 129 in the focus order.
    ASSERT_LT(test::typeFacts(126).tabRank, test::typeFacts(129).tabRank);
    Dialog some(1033, kDriverUnknown, [](std::int32_t t) { return t == 129 || t == 126; });
    expectOnlyHighlighted(*some.dialog, optionOf(126));
    some.dialog->Bt()->click();
    EXPECT_EQ(some.dialog->chosenType(), chosen(126));

    // Nothing selectable: "OK" stores nothing and does not hide the dialog.
    Dialog none(1033, kDriverUS, [](std::int32_t) { return false; });
    EXPECT_EQ(none.dialog->Select_Index(), optionOf(109));
    none.dialog->Bt()->click();
    EXPECT_TRUE(none.fake.questions.empty());
    EXPECT_EQ(none.dialog->chosenType(), kNone);
    EXPECT_TRUE(none.dialog->isVisible());
}

// --- texts, design, focus -------------------------------------------------------------------

TEST(SelectionDialog, PromptByLanguage) {
    EXPECT_EQ(Dialog(1041).dialog->Label1()->text(),
              QStringLiteral("キーボード種別を選択してください"));
    EXPECT_EQ(Dialog(1033).dialog->Label1()->text(),
              QStringLiteral("Please select keyboard type."));
    EXPECT_EQ(Dialog(0).dialog->Label1()->text(), QStringLiteral("Please select keyboard type."));
}

TEST(SelectionDialog, CaptionsWithRunsOfBlanks) {
    Dialog d;
    const auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
    const auto caption = [&d](std::int32_t type) {
        return d.dialog->RB_key(optionOf(type))->text();
    };
    EXPECT_EQ(caption(140), "LIFEBOOK" + blanks(6) + "A5xx" + blanks(5) + "(JP)");
    EXPECT_EQ(caption(31), blanks(1) + "ThinkPad" + blanks(6) + "X200" + blanks(5) + "(JP)");
    EXPECT_EQ(caption(32), blanks(2) + "IdeaPad" + blanks(4) + "Slim 150" + blanks(3) + "(JP)");
    EXPECT_EQ(caption(201), QStringLiteral("NANOTE UMPC-01"));
    EXPECT_EQ(caption(9802), QStringLiteral("PC-9801 no vf key"));
    EXPECT_EQ(d.dialog->Bt()->text(), QStringLiteral("OK"));
    // Every option its caption, the same in both languages.
    Dialog japanese(1041);
    for (const TypeFacts& f : allTypeFacts()) {
        EXPECT_EQ(d.dialog->RB_key(f.option)->text(), QString::fromUtf8(f.optionCaption)) << f.code;
        EXPECT_EQ(japanese.dialog->RB_key(f.option)->text(), QString::fromUtf8(f.optionCaption))
            << f.code;
    }
}

TEST(SelectionDialog, DesignInPixels) {
    Dialog d;
    Form2& f = *d.dialog;
    EXPECT_EQ(f.size(), QSize(605, 275));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_TRUE(f.autoFillBackground());

    struct Place {
        const QWidget* widget;
        QRect rect;
    };
    const auto label = [&f](const char* name) { return f.findChild<QLabel*>(name); };
    const auto option = [&f](std::int32_t type) { return f.RB_key(optionOf(type)); };
    const Place places[] = {
        {option(101), {8, 16, 80, 32}},        {option(106), {7, 128, 80, 32}},
        {option(140), {208, 88, 79, 52}},      {option(201), {456, 16, 80, 39}},
        {option(124), {88, 59, 97, 43}},       {option(129), {88, 171, 97, 43}},
        {option(9801), {456, 200, 135, 29}},   {f.Bt(), {272, 240, 99, 29}},
        {f.Label1(), {24, 248, 233, 17}},      {f.Line1(), {200, 8, 1, 216}},
        {label("Label2"), {8, 112, 89, 17}},   {label("Label7"), {208, 155, 65, 17}},
        {label("Label8"), {456, 152, 41, 17}},
    };
    for (const Place& p : places) {
        ASSERT_NE(p.widget, nullptr);
        EXPECT_EQ(p.widget->geometry(), p.rect) << p.widget->objectName().toStdString();
    }
    EXPECT_EQ(f.Line1()->palette().color(QPalette::Window), QColor(224, 224, 224));

    // Fonts: options and "OK" Verdana 9 pt, group labels Verdana 9.75 pt.
    for (const QWidget* w :
         {static_cast<const QWidget*>(option(101)), static_cast<const QWidget*>(option(32)),
          static_cast<const QWidget*>(f.Bt())}) {
        EXPECT_EQ(w->font().family(), QStringLiteral("Verdana"));
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 9.0);
    }
    const struct {
        const char* name;
        const char* text;
    } groups[] = {{"Label3", "English"}, {"Label2", "Japanese"}, {"Label5", "LENOVO / IBM"},
                  {"Label4", "FUJITSU"}, {"Label7", "PFU"},      {"Label6", "DONKI"},
                  {"Label8", "NEC"}};
    for (const auto& g : groups) {
        const QLabel* l = label(g.name);
        ASSERT_NE(l, nullptr) << g.name;
        EXPECT_EQ(l->text(), QString::fromUtf8(g.text));
        EXPECT_EQ(l->font().family(), QStringLiteral("Verdana"));
        EXPECT_DOUBLE_EQ(l->font().pointSizeF(), 9.75);
        EXPECT_EQ(l->palette().color(QPalette::Window), QColor(255, 255, 255));
    }
}

TEST(SelectionDialog, CentredOnTheScreenWhateverTheParent) {
    // A parent window in the screen's corner: the dialog still centres on the screen.
    QWidget corner;
    corner.setGeometry(0, 0, 160, 120);
    corner.show();
    test::FakePlatform fake;
    for (QWidget* parent : {static_cast<QWidget*>(nullptr), &corner}) {
        Form2 dialog(fake, false, parent);
        dialog.show();
        const QRect area = dialog.screen()->availableGeometry();
        const QRect outer = dialog.frameGeometry();
        // The window frame is not known before the first show: allow its thickness.
        const int slackX = (outer.width() - dialog.width()) / 2 + 1;
        const int slackY = (outer.height() - dialog.height()) / 2 + 1;
        EXPECT_LE(std::abs(outer.center().x() - area.center().x()), slackX) << parent;
        EXPECT_LE(std::abs(outer.center().y() - area.center().y()), slackY) << parent;
        dialog.unloadFromMain();
    }
}

TEST(SelectionDialog, FocusOrder) {
    Dialog d(1033, kDriverUnknown, kEveryType);
    Form2& f = *d.dialog;
    EXPECT_EQ(f.focusWidget(), f.Bt());

    // The options in the order of their places in the focus order.
    std::vector<int> options(allTypeFacts().size(), -1);
    for (const TypeFacts& t : allTypeFacts()) {
        options.at(static_cast<std::size_t>(t.tabRank)) = t.option;
    }
    std::vector<const QWidget*> expected{f.Bt()};
    for (const int i : options) expected.push_back(f.RB_key(i));
    expected.push_back(f.Bt());  // and round again

    std::vector<const QWidget*> chain{f.Bt()};
    for (QWidget* w = f.Bt()->nextInFocusChain(); chain.size() < expected.size();
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
    }
    EXPECT_EQ(chain, expected);

    for (const QLabel* l : f.findChildren<QLabel*>()) {
        EXPECT_EQ(l->focusPolicy(), Qt::NoFocus) << l->objectName().toStdString();
    }
}

TEST(SelectionDialog, EveryOptionStandsUnderItsGroupsLabel) {
    Dialog d;
    const Form2& f = *d.dialog;
    const std::pair<OptionGroup, const char*> labels[] = {
        {OptionGroup::English, "English"},
        {OptionGroup::Japanese, "Japanese"},
        {OptionGroup::LenovoIbm, "LENOVO / IBM"},
        {OptionGroup::Fujitsu, "FUJITSU"},
        {OptionGroup::Pfu, "PFU"},
        {OptionGroup::Donki, "DONKI"},
        {OptionGroup::Nec, "NEC"},
    };
    for (const auto& [group, text] : labels) {
        ASSERT_NE(f.groupLabel(group), nullptr) << text;
        EXPECT_EQ(f.groupLabel(group)->text(), QString::fromUtf8(text));
    }
    // An option belongs to the label of its column (the rightmost one starting at most a pixel
    // right of the option) that stands last above it.
    for (const TypeFacts& t : allTypeFacts()) {
        const QRect option = f.RB_key(t.option)->geometry();
        const QLabel* nearest = nullptr;
        for (const auto& [group, text] : labels) {
            const QLabel* label = f.groupLabel(group);
            const QRect r = label->geometry();
            if (r.left() > option.left() + 1 || r.top() > option.top()) continue;
            if (nearest == nullptr || r.left() > nearest->x() ||
                (r.left() == nearest->x() && r.top() > nearest->y())) {
                nearest = label;
            }
        }
        EXPECT_EQ(nearest, f.groupLabel(t.group)) << t.code;
        EXPECT_EQ(nearest, f.groupLabel(findKeyboardType(t.code)->option.group)) << t.code;
    }
}

// Every type of the catalogue has an option of its own that chooses it, a place of its own in
// the focus order, captions in both languages, a layout built from its setters, and the facts
// the tests check it against.
TEST(KeyboardTypes, EachHasAnOptionATabRankCaptionsAndABuiltLayout) {
    ASSERT_EQ(keyboardTypes().size(), static_cast<std::size_t>(Form2::kOptionCount));
    Dialog shown(1033, kDriverUnknown, kEveryType);
    const Form2& f = *shown.dialog;
    std::vector<const QWidget*> chain;  // the focus order after "OK"
    for (QWidget* w = f.Bt()->nextInFocusChain(); w != f.Bt() && chain.size() < 100;
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
    }
    EXPECT_EQ(chain.size(), keyboardTypes().size());

    std::set<const QWidget*> options;
    for (const KeyboardType& type : keyboardTypes()) {
        SCOPED_TRACE(type.code);
        EXPECT_NO_THROW(test::typeFacts(type.code));

        ASSERT_GE(type.option.index, 0);
        ASSERT_LT(type.option.index, Form2::kOptionCount);
        const QPushButton* option = f.RB_key(type.option.index);
        EXPECT_TRUE(options.insert(option).second);
        EXPECT_EQ(option->text(), QString::fromUtf8(type.option.caption));
        EXPECT_FALSE(option->text().trimmed().isEmpty());
        EXPECT_TRUE(option->isVisible() && option->isEnabled());
        Dialog d(1033, kDriverUnknown);
        d.dialog->RB_key(type.option.index)->click();
        d.dialog->Bt()->click();
        EXPECT_EQ(d.dialog->chosenType(), chosen(type.code));

        ASSERT_GE(type.option.tabRank, 0);
        ASSERT_LT(static_cast<std::size_t>(type.option.tabRank), chain.size());
        EXPECT_EQ(chain.at(static_cast<std::size_t>(type.option.tabRank)), option);

        EXPECT_FALSE(keyboardTypeCaption(type.code, true).trimmed().isEmpty());
        EXPECT_FALSE(keyboardTypeCaption(type.code, false).trimmed().isEmpty());

        ClassSettingDB db{keyboardTypes()};
        db.Param_ALL_Clear();
        db.Select_Keyboard = type.code;
        db.Param_Clear();
        EXPECT_GT(db.Enable_count, 0);
        EXPECT_GT(db.offset_x, 0);
        EXPECT_GT(db.offset_y, 0);
        for (int code = 0; code < kKeyCount; ++code) {
            if (db.Enable_Key(code) != 1) continue;
            EXPECT_GT(db.width_x(code), 0) << code;
            EXPECT_GT(db.width_y(code), 0) << code;
            EXPECT_GE(db.start_x(code), 0) << code;
            EXPECT_GE(db.start_y(code), 0) << code;
        }
    }
}

// --- by keyboard ----------------------------------------------------------------------------

// A key as the operator types it (Shift+Tab arrives as Backtab with Shift held).
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
const Key kTab{Qt::Key_Tab};
const Key kShiftTab{Qt::Key_Backtab, Qt::ShiftModifier};
const Key kUp{Qt::Key_Up};
const Key kDown{Qt::Key_Down};
const Key kLeft{Qt::Key_Left};
const Key kRight{Qt::Key_Right};
const Key kSpace{Qt::Key_Space};
const Key kReturn{Qt::Key_Return};
const Key kEnter{Qt::Key_Enter, Qt::KeypadModifier};
const Key kEscape{Qt::Key_Escape};

// The focus on "OK", in place of a type.
constexpr std::int32_t kOK = 0;

// The dialog as the active window: the keys typed reach the widget that has the focus.
bool activate(Form2& dialog) {
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// The type of the option that has the dialog's focus, kOK for "OK", -1 for anything else.
std::int32_t focusOf(const Form2& dialog) {
    const QWidget* focus = dialog.focusWidget();
    if (focus == dialog.Bt()) return kOK;
    for (const TypeFacts& f : allTypeFacts()) {
        if (focus == dialog.RB_key(f.option)) return f.code;
    }
    return -1;
}

// Types the keys one by one into the widget that has the dialog's focus, as the window system
// hands them on (also to a dialog that is not the active window, as on an X server without a
// window manager). After each, an option that has the focus is the highlighted one.
void type(const Form2& dialog, const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        QWidget* target = dialog.focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k.key, k.modifiers);
        if (!dialog.isVisible()) return;
        const std::int32_t focus = focusOf(dialog);
        ASSERT_NE(focus, -1) << "the focus left the dialog's controls";
        if (focus != kOK) {
            ASSERT_EQ(dialog.Select_Index(), optionOf(focus)) << "focus and highlight parted";
        }
    }
}

TEST(SelectionDialog, EscapeKeepsTheDialogOpen) {
    Dialog d(1033, kDriverUS);
    ASSERT_TRUE(activate(*d.dialog));
    const struct {
        const char* where;
        std::vector<Key> before;
        std::int32_t focus;
    } cases[] = {{"on OK", {}, kOK}, {"on an option", {kTab, kUp}, 106}};
    for (const auto& c : cases) {
        type(*d.dialog, c.before);
        type(*d.dialog, {kEscape});
        QTest::keyClick(d.dialog.get(), Qt::Key_Escape);  // the dialog's own, too
        EXPECT_TRUE(d.dialog->isVisible()) << c.where;
        EXPECT_EQ(d.dialog->chosenType(), kNone) << c.where;
        EXPECT_FALSE(d.closedWithoutChoice()) << c.where;
        EXPECT_TRUE(d.fake.questions.empty()) << c.where;
        EXPECT_EQ(focusOf(*d.dialog), c.focus) << c.where;
        expectOnlyHighlighted(*d.dialog, c.focus == kOK ? optionOf(109) : optionOf(c.focus));
    }
    // The close button still ends it without a choice.
    d.dialog->windowHandle()->close();
    EXPECT_TRUE(d.closedWithoutChoice());
}

// Shown by the main window at start-up, which watches it for its window being destroyed by
// another program, the dialog takes its keys as when it is alone: Tab, Up and Return choose
// "106 (JP)".
TEST(SelectionDialog, KeysChooseWhenTheMainWindowShowsTheDialog) {
    test::FormHarness h;
    h.fake.at(h.fake.now + 5, [&h] { type(*h.form->dialog(), {kTab, kUp, kReturn}); });
    // A dialog still open two seconds later fails the test instead of hanging it.
    h.fake.at(h.fake.now + 2000, [&h] {
        if (!h.form->dialog()->isVisible()) return;
        ADD_FAILURE() << "the keys chose nothing";
        h.form->dialog()->close();
    });
    ASSERT_TRUE(h.session.Form_Load());
    EXPECT_EQ(h.db().Select_Keyboard, 106);
}

TEST(SelectionDialog, KeyboardMovesTheFocusAndTheHighlightTogether) {
    const Form2::Selectable pcAtOnly = [](std::int32_t type) {
        return test::typeFacts(type).family == test::Family::PcAt;
    };
    const std::vector<Key> up4{kTab, kUp, kUp, kUp, kUp};  // to "101 (US)"
    const auto then = [](std::vector<Key> keys, std::initializer_list<Key> more) {
        keys.insert(keys.end(), more);
        return keys;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::int32_t focus;        // type of the focused option, or kOK
        std::int32_t highlighted;  // type
        Form2::Selectable selectable = kEveryType;
        std::int32_t clickedFirst = 0;  // type of an option clicked before the keys
    };
    const Case cases[] = {
        {"opened", {}, kOK, 109},
        {"Tab from OK enters at the highlighted option", {kTab}, 109, 109},
        {"so does Shift+Tab", {kShiftTab}, 109, 109},
        {"and Right", {kRight}, 109, 109},
        {"Up: the option above", {kTab, kUp}, 106, 106},
        {"up to the column's top and no further", then(up4, {kUp}), 101, 101},
        {"Down: the option below", {kTab, kUp, kUp, kDown}, 106, 106},
        {"Right: the option beside", {kTab, kRight}, 129, 129},
        {"Left: back", {kTab, kRight, kLeft}, 109, 109},
        {"Right from the top of the first column", then(up4, {kRight}), 121, 121},
        {"Tab: the next option in the design's order", {kTab, kTab}, 126, 126},
        {"Shift+Tab: the one before", {kTab, kShiftTab}, 106, 106},
        {"Shift+Tab from the first option: OK", then(up4, {kShiftTab}), kOK, 101},
        {"Tab from OK back to it", then(up4, {kShiftTab, kTab}), 101, 101},
        {"Space keeps the focused option", {kTab, kUp, kSpace}, 106, 106},
        {"Escape changes nothing", {kTab, kUp, kEscape}, 106, 106},
        {"Tab from a clicked option", {kTab}, 260, 260, kEveryType, 201},
        {"Tab from the last option: OK", {kTab}, kOK, 9801, kEveryType, 9801},
        {"Shift+Tab skips what cannot be chosen", {kTab, kShiftTab, kShiftTab}, 124, 124, pcAtOnly},
        {"so does Up", {kTab, kUp, kUp}, 104, 104, pcAtOnly},
        {"Tab from the last that can be chosen: OK", {kTab, kTab, kTab, kTab}, kOK, 129, pcAtOnly},
    };
    // The dialog as the active window, and with another window active while the keys reach the
    // dialog all the same (an X server without a window manager gives the keys to the window
    // under the pointer, and Qt never sees the dialog activated).
    QWidget other;
    other.setGeometry(0, 0, 160, 120);
    for (const bool active : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (active ? "" : ", not the active window"));
            Dialog d(1033, kDriverUnknown, c.selectable);
            if (active) {
                ASSERT_TRUE(activate(*d.dialog));
            } else {
                other.show();
                other.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            }
            if (c.clickedFirst != 0) {
                QTest::mouseClick(d.dialog->RB_key(optionOf(c.clickedFirst)), Qt::LeftButton);
                if (!active) {
                    other.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
                }
            }
            type(*d.dialog, c.keys);
            EXPECT_EQ(focusOf(*d.dialog), c.focus);
            expectOnlyHighlighted(*d.dialog, optionOf(c.highlighted));
            EXPECT_TRUE(d.dialog->isVisible());
            EXPECT_EQ(d.dialog->chosenType(), kNone);
            EXPECT_EQ(QApplication::activeWindow() == d.dialog.get(), active);
        }
    }
}

TEST(SelectionDialog, AClickSelectsAndAPressReleasedOffAnOptionLeavesTheFocusOnTheHighlight) {
    Dialog d(1033, kDriverUnknown, kEveryType);
    ASSERT_TRUE(activate(*d.dialog));
    QPushButton* nanote = d.dialog->RB_key(optionOf(201));
    QPushButton* us101 = d.dialog->RB_key(optionOf(101));
    QTest::mouseClick(nanote, Qt::LeftButton);
    EXPECT_EQ(focusOf(*d.dialog), 201);
    expectOnlyHighlighted(*d.dialog, optionOf(201));

    // Pressed on "101 (US)", released beside it: no click, and the focus back on NANOTE.
    QTest::mousePress(us101, Qt::LeftButton);
    QTest::mouseRelease(us101, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(focusOf(*d.dialog), 201);
    expectOnlyHighlighted(*d.dialog, optionOf(201));

    type(*d.dialog, {kReturn});
    EXPECT_EQ(d.dialog->chosenType(), chosen(201));
}

TEST(SelectionDialog, TabWalksEveryOptionInTheDesignsOrderBothWays) {
    std::vector<std::int32_t> order(allTypeFacts().size());  // types by place in the order
    for (const TypeFacts& t : allTypeFacts()) {
        order.at(static_cast<std::size_t>(t.tabRank)) = t.code;
    }
    const std::size_t last = order.size() - 1;

    Dialog d(1033, kDriverUnknown, kEveryType);
    ASSERT_TRUE(activate(*d.dialog));
    type(*d.dialog, {kTab});
    ASSERT_EQ(focusOf(*d.dialog), 109);
    for (auto rank = static_cast<std::size_t>(test::typeFacts(109).tabRank) + 1; rank <= last;
         ++rank) {
        type(*d.dialog, {kTab});
        EXPECT_EQ(focusOf(*d.dialog), order[rank]) << "Tab to place " << rank;
        EXPECT_EQ(d.dialog->Select_Index(), optionOf(order[rank])) << "Tab to place " << rank;
    }
    type(*d.dialog, {kTab});
    EXPECT_EQ(focusOf(*d.dialog), kOK);
    type(*d.dialog, {kTab});
    EXPECT_EQ(focusOf(*d.dialog), order[last]);
    for (std::size_t rank = last; rank-- > 0;) {
        type(*d.dialog, {kShiftTab});
        EXPECT_EQ(focusOf(*d.dialog), order[rank]) << "Shift+Tab to place " << rank;
        EXPECT_EQ(d.dialog->Select_Index(), optionOf(order[rank])) << "Shift+Tab to place " << rank;
    }
    type(*d.dialog, {kShiftTab});
    EXPECT_EQ(focusOf(*d.dialog), kOK);
    expectOnlyHighlighted(*d.dialog, optionOf(order[0]));
}

TEST(SelectionDialog, ReturnConfirmsTheHighlightedOption) {
    const struct {
        const char* name;
        std::vector<Key> keys;
        std::int32_t type;
    } cases[] = {
        {"Return at once", {kReturn}, 109},
        {"Escape, Tab, Up, Return", {kEscape, kTab, kUp, kReturn}, 106},
        {"keypad Enter on an option", {kTab, kRight, kEnter}, 129},
        {"Return on OK after Shift+Tab", {kTab, kUp, kUp, kUp, kUp, kShiftTab, kReturn}, 101},
    };
    for (const auto& c : cases) {
        Dialog d(1033, kDriverUnknown);
        ASSERT_TRUE(activate(*d.dialog)) << c.name;
        type(*d.dialog, c.keys);
        EXPECT_EQ(d.dialog->chosenType(), chosen(c.type)) << c.name;
        EXPECT_FALSE(d.dialog->isVisible()) << c.name;
    }

    // A question first: declined, the dialog stays with the focus and the highlight on 106.
    Dialog d(1033, kDriverUS);
    d.fake.answers = {false, true};
    ASSERT_TRUE(activate(*d.dialog));
    type(*d.dialog, {kTab, kUp, kReturn});
    EXPECT_EQ(d.asked(), Asked::JP);
    EXPECT_TRUE(d.dialog->isVisible());
    EXPECT_EQ(focusOf(*d.dialog), 106);
    expectOnlyHighlighted(*d.dialog, optionOf(106));
    type(*d.dialog, {kReturn});
    EXPECT_EQ(d.fake.questions.size(), 2U);
    EXPECT_EQ(d.dialog->chosenType(), chosen(106));
}

// --- closing --------------------------------------------------------------------------------

TEST(SelectionDialog, EveryCloseWithoutAChoiceEndsTheProgram) {
    struct Way {
        const char* name;
        std::function<void(Form2&)> close;
    };
    const Way ways[] = {
        {"close()", [](Form2& f) { f.close(); }},
        {"reject()", [](Form2& f) { f.reject(); }},
        {"window manager", [](Form2& f) { f.windowHandle()->close(); }},
    };
    for (const Way& way : ways) {
        Dialog d(1033, kDriverUS);
        d.dialog->RB_key(0)->click();
        way.close(*d.dialog);
        EXPECT_FALSE(d.dialog->isVisible()) << way.name;
        EXPECT_TRUE(d.closedWithoutChoice()) << way.name;
        EXPECT_EQ(d.dialog->chosenType(), kNone) << way.name;
        EXPECT_TRUE(d.fake.questions.empty()) << way.name;
    }
}

TEST(SelectionDialog, MainWindowShutDownClosesTheDialogAndKeepsAConfirmedChoice) {
    {
        Dialog d;  // after a confirmed choice the dialog waits hidden
        d.dialog->Bt()->click();
        ASSERT_FALSE(d.dialog->isVisible());
        d.dialog->unloadFromMain();
        EXPECT_FALSE(d.closedWithoutChoice());
        d.dialog->close();  // a later close of the hidden dialog changes nothing either
        EXPECT_FALSE(d.closedWithoutChoice());
        EXPECT_EQ(d.dialog->chosenType(), chosen(109));
    }
    {
        // Still open when the main window goes: closed with no type chosen. That the program
        // then ends as the session's end, not as the operator's close, is the session's to
        // tell (session_test, session_end_test).
        Dialog d;
        d.dialog->unloadFromMain();
        EXPECT_FALSE(d.dialog->isVisible());
        EXPECT_EQ(d.dialog->chosenType(), kNone);
    }
}

}  // namespace
}  // namespace quorlane

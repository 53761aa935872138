/*
 * Supplies the program's run-time wording in Japanese or English. Two constant tables hold the
 * fixed texts and textsFor hands out one of them by reference, while keyboard captions are looked
 * up by type number and converted on each call. The tables are built during static initialisation,
 * so another file's static initialiser must not rely on them.
 */
#include "ui/Texts.h"

#include "layouts/KeyboardTypes.h"

namespace quorlane {

namespace {

// Entries are matched to the fields of RunTimeTexts by position, so both tables must keep the same
// order; two swapped strings would still compile and show the wrong text.
const RunTimeTexts kJapanese{
    QStringLiteral("Quorlane Ver") + kVersion +
        QStringLiteral(" - キーボード検査ソフト Quorlane -"),
    QStringLiteral("Quorlane Ver") + kVersion + QStringLiteral(" - キーボード検査ソフト Quorlane"),
    QString(),
    QStringLiteral("デバイスの初期処理中"),
    QStringLiteral("デバイスデータ 更新中"),
    QStringLiteral("最終処理中"),
    QStringLiteral("検査中　キーを入力してください"),
    QStringLiteral("検査ＯＫ"),
    QStringLiteral("キーボード種別を選択してください"),
    QStringLiteral("キーボード選択エラー"),
    QStringLiteral("英語キーボードが選択されました。\nデバイスドライバは、106/109日本語環境です。\n"
                   "よろしいですか？"),
    QStringLiteral("日本語キーボードが選択されました。\nデバイスドライバは、101/104英語環境です。\n"
                   "よろしいですか？"),
};

const RunTimeTexts kEnglish{
    QStringLiteral("Quorlane Ver") + kVersion + QStringLiteral(" - Quorlane -"),
    QStringLiteral("Quorlane Ver") + kVersion + QStringLiteral(" - Quorlane -"),
    QStringLiteral("Std ed."),
    QStringLiteral("initializing device"),
    QStringLiteral("updating device data"),
    QStringLiteral("final processing"),
    QStringLiteral("Under inspection. Enter all keys."),
    QStringLiteral("Complete. Good state."),
    QStringLiteral("Please select keyboard type."),
    QStringLiteral("Select Error"),
    QStringLiteral(
        "You selected US layout.\nThe device driver is setting 106/109 Japanese layout.\n"
        "Are you really sure?"),
    QStringLiteral(
        "You selected Japanese layout.\nThe device driver is setting 101/104 US layout.\n"
        "Are you really sure?"),
};

}  // namespace

const RunTimeTexts& textsFor(bool japanese) {
    return japanese ? kJapanese : kEnglish;
}

QString keyboardTypeCaption(std::int32_t type, bool japanese) {
    const KeyboardType* row = findKeyboardType(type);
    // An unknown type gives a null QString, which also tests as empty.
    if (row == nullptr) return QString();
    return QString::fromUtf8(japanese ? row->captionJapanese : row->captionEnglish);
}

}  // namespace quorlane

/*
 * Supplies the window texts and keyboard captions in the language the caller asks for. The
 * run-time texts are two complete tables built once, and the captions are a list searched by type
 * code. Neither lookup remembers a language, so the caller passes it on each call and must fetch
 * the texts again after a switch.
 */
#include "core/Texts.h"

#include <array>

namespace quorlane {

namespace {

// The values are matched to the members of RunTimeTexts by position, and since all of them are
// QString, a swapped pair still compiles. kVersion is defined earlier, in the header, so it is
// ready when this table is built.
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
};

// Both captions are the same here, while the Japanese dialog caption lacks the closing dash of the
// main one.
const RunTimeTexts kEnglish{
    QStringLiteral("Quorlane Ver") + kVersion + QStringLiteral(" - Quorlane -"),
    QStringLiteral("Quorlane Ver") + kVersion + QStringLiteral(" - Quorlane -"),
    QStringLiteral("Std ed."),
    QStringLiteral("initializing device"),
    QStringLiteral("updating device data"),
    QStringLiteral("final processing"),
    QStringLiteral("Under inspection. Enter all keys."),
    QStringLiteral("Complete. Good state."),
};

// Plain pointers let the table be constexpr; a QString is made only for the caption asked for,
// from UTF-8 bytes.
struct TypeCaption {
    std::int32_t type;
    const char* japanese;
    const char* english;
};

// In the order the caption lookup tests the codes.
constexpr std::array<TypeCaption, 20> kTypeCaptions{{
    {101, "101配列 英語キーボード", "101 Keys, US layout"},
    {121, "101配列 英語キーボード テンキーレス", "101 Keys, US layout, 10 keyless"},
    {104, "104配列 英語キーボード", "104 Keys, US layout"},
    {124, "104配列 英語キーボード テンキーレス", "104 Keys, US layout, 10 keyless"},
    {78, "78配列 英語キーボード", "78 Keys, US layout"},
    {106, "106配列 日本語キーボード", "106 Keys, Japanese layout"},
    {109, "109配列 日本語キーボード", "109 Keys, Japanese layout"},
    {126, "106配列 日本語キーボード テンキーレス", "106 Keys, Japanese layout, 10 keyless"},
    {129, "109配列 日本語キーボード テンキーレス", "109 Keys, Japanese layout, 10 keyless"},
    {30, "IBM Thinkpad X60/61 (日本語)", "IBM Thinkpad X60/61 (Japanese layout)"},
    {31, "IBM Thinkpad X2xx (日本語)", "IBM Thinkpad X2xx (Japanese layout)"},
    {32, "Lenovo IdeaPad Slim 150 (日本語)", "Lenovo IdeaPad Slim 150 (Japanese layout)"},
    {140, "富士通 LIFEBOOK A5xx (日本語)", "FUJITSU LIFEBOOK A5xx (Japanese layout)"},
    {141, "富士通 LIFEBOOK A5xx (日本語) テンキー付き　",
     "FUJITSU LIFEBOOK A5xx (Japanese) with 10key"},
    {201, "ドンキホーテ NANOTE UMPC-01 (日本語)", "ドンキホーテ NANOTE UMPC-01 (Japanese)"},
    {260, "PFU Happy Hacking 60配列 英語キーボード", "PFU Happy Hacking 60 Keys, US layout"},
    {261, "PFU Happy Hacking Lite2 英語キーボード", "PFU Happy Hacking Lite2, US layout"},
    {262, "PFU Happy Hacking Lite2 日本語キーボード", "PFU Happy Hacking Lite2, JP layout"},
    {9801, "NEC PC-9801/9821ｼﾘｰｽﾞ キーボード", "NEC PC-9801/9821series Keys Layout, "},
    {9802, "NEC PC-9801/9821ｼﾘｰｽﾞ キーボード vfキーなし",
     "NEC PC-9801/9821series Keys Layout, vf keyless"},
}};

}  // namespace

// The reference is to a table that lives as long as the program, so callers may keep it.
const RunTimeTexts& TextsFor(bool japanese) {
    return japanese ? kJapanese : kEnglish;
}

QString KeyboardTypeCaption(std::int32_t type, bool japanese) {
    for (const TypeCaption& c : kTypeCaptions) {
        if (c.type == type) return QString::fromUtf8(japanese ? c.japanese : c.english);
    }
    return QString();
}

}  // namespace quorlane

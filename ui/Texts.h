// Every text the program shows that depends on the language, in Japanese and English. The
// texts of a keyboard type (its option and its caption) stand in its catalogue row.
#pragma once

#include <QString>

#include <cstdint>

namespace quorlane {

inline const QString kVersion = QStringLiteral("1.15");

struct RunTimeTexts {
    QString mainCaption;
    QString dialogCaption;
    QString editionLabel;  // empty: keep the design text
    QString titleStart;
    QString titleAfterFive;
    QString titleAfterTen;
    QString statusInspecting;
    QString statusComplete;
    QString dialogPrompt;
    // The question before a choice that contradicts the keyboard driver: its title, and its
    // three lines (joined by line feeds) for a US type and for a Japanese type.
    QString confirmTitle;
    QString confirmUS;
    QString confirmJP;
};

const RunTimeTexts& textsFor(bool japanese);

// The caption of a keyboard type, or a null QString for a code not in the list.
QString keyboardTypeCaption(std::int32_t type, bool japanese);

}  // namespace quorlane

// The texts the program sets at run time, in Japanese and English.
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
};

const RunTimeTexts& TextsFor(bool japanese);

// The caption of a keyboard type, or a null QString for a code not in the list.
QString KeyboardTypeCaption(std::int32_t type, bool japanese);

}  // namespace quorlane

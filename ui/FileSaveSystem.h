// The capture file: a Windows bitmap in the program's folder, named after the local date and
// hour and the first free counter of that hour.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

#include <cstdint>

#include "platform/DesktopPlatform.h"
#include "platform/InputPlatform.h"

namespace quorlane::FileSaveSystem {

// The counters tried within one hour: 001 to 999, then 1000.
inline constexpr std::int32_t kFirstCounter = 1;
inline constexpr std::int32_t kLastCounter = 1000;

// The local date and hour as "yymmddhh".
QString captureStamp(const QDateTime& localTime);

// The counter with leading zeros to three digits: 1 -> "001", 100 -> "100", 1000 -> "1000".
QString counterText(std::int32_t counter);

// The file name (no folder): "ql", the stamp, "-", the counter text, ".bmp".
QString captureFileName(const QString& stamp, std::int32_t counter);

// Writes the picture as a bitmap file under the first name of the current hour that does not
// exist yet. Files are created exclusively: an existing file is never replaced, whoever made
// it and however recently. Messages are pumped after each name found taken. Returns 0 when the
// file was written, -1 otherwise; a failure is reported in one line on standard error and
// leaves no partial file behind.
std::int32_t Save_Bmp(InputPlatform& input, DesktopPlatform& desktop,
                      const QImage& picture) noexcept;

}  // namespace quorlane::FileSaveSystem

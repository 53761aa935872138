// The capture file: a Windows bitmap in the program's folder, named after the local date and
// hour and the first free counter of that hour.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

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

// A capture file is first written under a temporary name of this form in the same folder:
// the prefix, kTemporaryRandomChars letters or digits, the suffix. It is no capture file and
// never holds a capture's name; one left behind by a run that ended on its way (killed, a
// crash, power lost) is removed by the next capture.
inline constexpr const char* kTemporaryPrefix = ".ql-capture-";
inline constexpr const char* kTemporarySuffix = ".tmp";
inline constexpr int kTemporaryRandomChars = 8;

// True for a name of the temporary form (the name alone, no folder).
bool isTemporaryName(const QByteArray& name);

// The system calls that write a capture file, in the order they are made: the folder is
// opened and the temporaries that runs before left behind are removed; a temporary is
// created, locked (so that no other run takes it for a stale one), filled with the bitmap and
// synced; only then does it get its numbered name, in one step that never replaces a file, or
// where the file system cannot do that, as a second name (a link, which never replaces
// either) that is then taken from the temporary; last the folder is synced, so that the name
// is on the disk too.
enum class WriteStep {
    OpenFolder,
    RemoveStaleTemporary,
    CreateTemporary,
    LockTemporary,
    WriteBitmap,
    SyncBitmap,
    Publish,
    LinkName,
    UnlinkTemporary,
    SyncFolder,
};

// What becomes of a step: it runs; it fails with `error`, as its system call would; or the
// process ends just before it, as if killed (what was open is closed, nothing is tidied away
// and nothing more is said).
struct StepOutcome {
    enum class Kind { Run, Fail, End };
    Kind kind = Kind::Run;
    int error = 0;
};

// Asked before each step. Tests use it to make a step fail or the process end there.
using StepWatch = std::function<StepOutcome(WriteStep)>;

// Writes the picture as a bitmap file under the first name of the current hour that does not
// exist yet, in the program's folder. The file appears under its name whole and synced, or
// not at all; an existing file is never replaced, whoever made it and however recently.
// Messages are pumped after each name found taken. Returns 0 when the file was written (also
// when only the sync of its folder failed afterwards, which is said in one line on standard
// error), -1 otherwise; a failure is reported in one line on standard error. When the
// program's folder cannot be found, nothing is written anywhere.
std::int32_t Save_Bmp(InputPlatform& input, DesktopPlatform& desktop,
                      const QImage& picture) noexcept;

// Save_Bmp with each step shown to `watch` before it runs.
std::int32_t saveBmpWatched(InputPlatform& input, DesktopPlatform& desktop, const QImage& picture,
                            const StepWatch& watch) noexcept;

}  // namespace quorlane::FileSaveSystem

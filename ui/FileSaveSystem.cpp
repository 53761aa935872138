#include "ui/FileSaveSystem.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <exception>

namespace quorlane::FileSaveSystem {
namespace {

void ReportLine(const QString& text) {
    std::fprintf(stderr, "quorlane: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void ReportWriteFailure(const QString& path, const QString& reason) {
    ReportLine(QStringLiteral("cannot write capture file %1: %2")
                   .arg(QDir::toNativeSeparators(path), reason));
}

// True when something already holds the name (a file, a directory, or a link, dangling or
// not): exclusive creation refuses all of them.
bool NameTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The picture as the bytes of a bitmap file; empty when it cannot be encoded.
QByteArray EncodeBmp(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP")) return {};
    return bytes;
}

// Writes every byte. A short write is followed by another, so that the call that fails is the
// one that sets the reason.
bool WriteAll(QFile& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += written;
    }
    return true;
}

enum class CreateResult { Written, Taken, Failed };

// Creates the file exclusively and writes the bitmap into it. A file that this call created
// but could not fill is removed again.
CreateResult WriteNew(const QString& path, const QByteArray& bmp) {
    QFile file(path);
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (NameTaken(path)) return CreateResult::Taken;
        ReportWriteFailure(path, file.errorString());
        return CreateResult::Failed;
    }
    if (!WriteAll(file, bmp)) {
        const QString reason = file.errorString();
        file.remove();
        ReportWriteFailure(path, reason);
        return CreateResult::Failed;
    }
    file.close();
    return CreateResult::Written;
}

std::int32_t SaveUnderFreeName(InputPlatform& input, DesktopPlatform& desktop,
                               const QImage& picture) {
    const QByteArray bmp = picture.isNull() ? QByteArray() : EncodeBmp(picture);
    if (bmp.isEmpty()) {
        ReportLine(
            QStringLiteral("no capture file written: the picture cannot be encoded as a "
                           "bitmap"));
        return -1;
    }
    // The hour is read once: a search that runs into the next hour keeps its stamp.
    const QString stamp = Capture_Stamp(desktop.localNow());
    const QDir folder(desktop.programFolder());
    for (std::int32_t i = kFirstCounter;; ++i) {
        const QString path = folder.filePath(Capture_File_Name(stamp, i));
        switch (WriteNew(path, bmp)) {
            case CreateResult::Written:
                return 0;
            case CreateResult::Failed:
                return -1;
            case CreateResult::Taken:
                break;
        }
        if (i >= kLastCounter) {
            ReportLine(QStringLiteral("no capture file written: all %1 names %2 to %3 in %4 "
                                      "are taken")
                           .arg(QString::number(kLastCounter),
                                Capture_File_Name(stamp, kFirstCounter),
                                Capture_File_Name(stamp, kLastCounter),
                                QDir::toNativeSeparators(folder.path())));
            return -1;
        }
        input.pumpMessages(input.timeGetTime());
    }
}

}  // namespace

QString Capture_Stamp(const QDateTime& localTime) {
    return QLocale::c().toString(localTime, QStringLiteral("yyMMddHH"));
}

QString Counter_Text(std::int32_t counter) {
    return QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0'));
}

QString Capture_File_Name(const QString& stamp, std::int32_t counter) {
    return QStringLiteral("ql") + stamp + QLatin1Char('-') + Counter_Text(counter) +
           QStringLiteral(".bmp");
}

std::int32_t Save_Bmp(InputPlatform& input, DesktopPlatform& desktop,
                      const QImage& picture) noexcept {
    try {
        return SaveUnderFreeName(input, desktop, picture);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorlane: no capture file written: %s\n", e.what());
        return -1;
    } catch (...) {
        std::fprintf(stderr, "quorlane: no capture file written: unexpected failure\n");
        return -1;
    }
}

}  // namespace quorlane::FileSaveSystem

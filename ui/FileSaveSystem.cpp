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

void reportLine(const QString& text) {
    std::fprintf(stderr, "quorlane: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void reportWriteFailure(const QString& path, const QString& reason) {
    reportLine(QStringLiteral("cannot write capture file %1: %2")
                   .arg(QDir::toNativeSeparators(path), reason));
}

// True when something already holds the name (a file, a directory, or a link, dangling or
// not): exclusive creation refuses all of them.
bool nameTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The picture as the bytes of a bitmap file; empty when it cannot be encoded.
QByteArray encodeBmp(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP")) return {};
    return bytes;
}

// Writes every byte. A short write is followed by another, so that the call that fails is the
// one that sets the reason.
bool writeAll(QFile& file, const QByteArray& bytes) {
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
CreateResult writeNew(const QString& path, const QByteArray& bmp) {
    QFile file(path);
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (nameTaken(path)) return CreateResult::Taken;
        reportWriteFailure(path, file.errorString());
        return CreateResult::Failed;
    }
    if (!writeAll(file, bmp)) {
        const QString reason = file.errorString();
        file.remove();
        reportWriteFailure(path, reason);
        return CreateResult::Failed;
    }
    file.close();
    return CreateResult::Written;
}

std::int32_t saveUnderFreeName(InputPlatform& input, DesktopPlatform& desktop,
                               const QImage& picture) {
    const QByteArray bmp = picture.isNull() ? QByteArray() : encodeBmp(picture);
    if (bmp.isEmpty()) {
        reportLine(
            QStringLiteral("no capture file written: the picture cannot be encoded as a "
                           "bitmap"));
        return -1;
    }
    // The hour is read once: a search that runs into the next hour keeps its stamp.
    const QString stamp = captureStamp(desktop.localNow());
    const QDir folder(desktop.programFolder());
    for (std::int32_t i = kFirstCounter;; ++i) {
        const QString path = folder.filePath(captureFileName(stamp, i));
        switch (writeNew(path, bmp)) {
            case CreateResult::Written:
                return 0;
            case CreateResult::Failed:
                return -1;
            case CreateResult::Taken:
                break;
        }
        if (i >= kLastCounter) {
            reportLine(QStringLiteral("no capture file written: all %1 names %2 to %3 in %4 "
                                      "are taken")
                           .arg(QString::number(kLastCounter),
                                captureFileName(stamp, kFirstCounter),
                                captureFileName(stamp, kLastCounter),
                                QDir::toNativeSeparators(folder.path())));
            return -1;
        }
        input.pumpMessages(input.timeGetTime());
    }
}

}  // namespace

QString captureStamp(const QDateTime& localTime) {
    return QLocale::c().toString(localTime, QStringLiteral("yyMMddHH"));
}

QString counterText(std::int32_t counter) {
    return QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0'));
}

QString captureFileName(const QString& stamp, std::int32_t counter) {
    return QStringLiteral("ql") + stamp + QLatin1Char('-') + counterText(counter) +
           QStringLiteral(".bmp");
}

std::int32_t Save_Bmp(InputPlatform& input, DesktopPlatform& desktop,
                      const QImage& picture) noexcept {
    try {
        return saveUnderFreeName(input, desktop, picture);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorlane: no capture file written: %s\n", e.what());
        return -1;
    } catch (...) {
        std::fprintf(stderr, "quorlane: no capture file written: unexpected failure\n");
        return -1;
    }
}

}  // namespace quorlane::FileSaveSystem

#include "ui/MakerPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>

namespace quorlane {

namespace {

// A configuration file is a few lines; more than this is not one.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;
// How much of an address the error line repeats.
constexpr qsizetype kMaxShownChars = 200;

const QString kSettingsFile = QStringLiteral("quorlane/quorlane.conf");

bool isGeneralSection(const QByteArray& header) {
    return header == "[General]";
}

// The address as one line of plain characters: control characters become '?', and a long one
// is cut.
QByteArray printable(const QString& address) {
    QString shown = address.left(kMaxShownChars);
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph) {
            c = QLatin1Char('?');
        }
    }
    if (address.size() > kMaxShownChars) shown += QStringLiteral("...");
    return shown.toUtf8();
}

}  // namespace

std::optional<MakerAddress> makerUrlSetting(QByteArrayView text, bool textCut) {
    std::optional<MakerAddress> value;
    bool general = true;  // keys before the first section belong to [General]
    const QList<QByteArray> lines = QByteArray(text.data(), text.size()).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            general = isGeneralSection(line);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!general || equals < 0 || line.left(equals).trimmed() != "MakerUrl") continue;
        QByteArray raw = line.mid(equals + 1).trimmed();
        if (raw.size() >= 2 && raw.startsWith('"') && raw.endsWith('"'))
            raw = raw.mid(1, raw.size() - 2);
        // The last line of a cut text goes on beyond it.
        value = MakerAddress{raw, textCut && i == lines.size() - 1};
    }
    return value;
}

MakerAddress makerUrl() {
    // The user's file first, then the system's. Only a regular file is read, and no more of it
    // than a configuration file can sensibly hold: a named pipe or a device in its place would
    // block or never end.
    const QString path =
        QStandardPaths::locate(QStandardPaths::GenericConfigLocation, kSettingsFile);
    const MakerAddress fallback{QByteArray(kDefaultMakerUrl)};
    if (path.isEmpty() || !QFileInfo(path).isFile()) return fallback;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fallback;
    const QByteArray text = file.read(kMaxSettingsBytes);
    const bool cut = !file.atEnd();
    if (cut) {
        std::fprintf(stderr,
                     "quorlane: the settings file %s is larger than %lld KiB: only its first "
                     "%lld KiB are read\n",
                     printable(QDir::toNativeSeparators(path)).constData(),
                     static_cast<long long>(kMaxSettingsBytes / 1024),
                     static_cast<long long>(kMaxSettingsBytes / 1024));
        std::fflush(stderr);
    }
    return makerUrlSetting(text, cut).value_or(fallback);
}

bool isWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString refusalOf(const MakerAddress& address) {
    if (address.cut || address.bytes.size() > kMaxMakerUrlBytes) {
        return QStringLiteral("is longer than %1 bytes").arg(kMaxMakerUrlBytes);
    }
    if (!QByteArrayView(address.bytes).isValidUtf8()) return QStringLiteral("is not valid UTF-8");
    if (!isWebAddress(address.text())) {
        return QStringLiteral("is not an absolute http or https address");
    }
    return {};
}

void openMakerPage(DesktopPlatform& platform, const MakerAddress& address) {
    const QString refusal = refusalOf(address);
    if (refusal.isEmpty()) {
        platform.openUrl(address.text());
        return;
    }
    std::fprintf(stderr, "quorlane: not opened: the maker's address \"%s\" (setting MakerUrl) %s\n",
                 printable(address.text()).constData(), refusal.toUtf8().constData());
    std::fflush(stderr);
}

}  // namespace quorlane

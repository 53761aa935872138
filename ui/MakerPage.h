// The maker's web page that the footer label shows and opens.
//
// Its address is the setting "MakerUrl" of the user's configuration file
// (~/.config/quorlane/quorlane.conf, or the system's /etc/xdg/quorlane/quorlane.conf), read as
// one string whatever it contains, or the project's page when there is no such setting. The
// label shows it as plain text. Only an absolute http or https address of at most
// kMaxMakerUrlBytes bytes of UTF-8 is opened, exactly as written; anything else opens nothing
// and says why in one line on standard error.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

#include "platform/DesktopPlatform.h"

namespace quorlane {

// The project's page, when there is no setting.
inline constexpr const char* kDefaultMakerUrl = "https://quorlane.example.org/";

// The longest address that is opened, in bytes. Browsers and servers take far longer ones, but
// no maker's page needs more.
inline constexpr qsizetype kMaxMakerUrlBytes = 2048;

// The maker's address as the setting gives it: its bytes as written, and whether the
// configuration file was too large to be read to the value's end.
struct MakerAddress {
    QByteArray bytes;
    bool cut = false;

    // As the footer shows it (bytes that are not UTF-8 shown as replacement characters).
    QString text() const { return QString::fromUtf8(bytes); }
};

// The maker's address: the setting MakerUrl, or kDefaultMakerUrl. The file is read anew on
// each call; the main window reads it once, when it loads, so that a click opens what the
// footer shows. A file larger than what is read of it is reported in one line on standard
// error.
MakerAddress makerUrl();

// The value of MakerUrl in the text of a configuration file in the INI form: the last
// "MakerUrl=" line before any section or in the [General] section, blanks around the value
// and one pair of enclosing double quotes taken away, and nothing else interpreted (no lists,
// no escapes, no typed values). Empty when the text has no such line. `textCut`: the text is
// the beginning of a longer file, so its last line may not be whole.
std::optional<MakerAddress> makerUrlSetting(QByteArrayView text, bool textCut = false);

// True for an absolute http or https address with a host that is a valid address as written.
bool isWebAddress(const QString& address);

// Why the address is not opened, or an empty text when it may be: too long (or cut), not
// UTF-8, or no absolute http or https address.
QString refusalOf(const MakerAddress& address);

// Opens the address in the desktop's browser if it may be opened; otherwise writes one line on
// standard error that says why and opens nothing.
void openMakerPage(DesktopPlatform& platform, const MakerAddress& address);

}  // namespace quorlane

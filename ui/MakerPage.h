// The maker's web page that the footer label shows and opens.
//
// Its address is the setting "MakerUrl" of the user's configuration file
// (~/.config/quorlane/quorlane.conf, or the system's /etc/xdg/quorlane/quorlane.conf), read as
// one string whatever it contains, or the project's page when there is no such setting. The
// label shows it as plain text. Only an absolute http or https address is opened, exactly as
// written; anything else opens nothing and says so in one line on standard error.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

#include "platform/Platform.h"

namespace quorlane {

// The project's page, when there is no setting.
inline constexpr const char* kDefaultMakerUrl = "https://quorlane.example.org/";

// The maker's address: the setting MakerUrl, or kDefaultMakerUrl.
QString Maker_Url();

// The value of MakerUrl in the text of a configuration file in the INI form: the last
// "MakerUrl=" line before any section or in the [General] section, blanks around the value
// and one pair of enclosing double quotes taken away, and nothing else interpreted (no lists,
// no escapes, no typed values). Empty when the text has no such line.
std::optional<QString> Maker_Url_Setting(QByteArrayView text);

// True for an absolute http or https address with a host that is a valid address as written.
bool Is_Web_Address(const QString& address);

// Opens the address in the desktop's browser if it is a web address; otherwise writes one line
// on standard error and opens nothing.
void Open_Maker_Page(Platform& platform, const QString& address);

}  // namespace quorlane

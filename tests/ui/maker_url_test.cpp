// The maker's address (setting MakerUrl): what the footer shows and what it opens, for values
// a user or an intruder may write. The settings are the test location's (test mode), never the
// user's own configuration.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/FormHarness.h"
#include "ui/MakerPage.h"

namespace quorlane::test {
namespace {

const QString kDefault = QString::fromLatin1(kDefaultMakerUrl);

// The configuration file of the test location, written for one test and removed after it.
class SettingsFile {
  public:
    SettingsFile() {
        EXPECT_TRUE(QStandardPaths::isTestModeEnabled());
        m_path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/quorlane/quorlane.conf");
        QDir().mkpath(QFileInfo(m_path).path());
        QFile::remove(m_path);
    }
    ~SettingsFile() { QFile::remove(m_path); }
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    void write(const QByteArray& text) const {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    const QString& path() const { return m_path; }

  private:
    QString m_path;
};

struct UrlCase {
    const char* name;
    const char* file;    // the configuration file's text; null: no file at all
    const char* shown;   // the address as the footer shows it
    const char* opened;  // what a click hands to the browser; null: nothing
};

// clang-format off
const UrlCase kUrlCases[] = {
    {"NoFile", nullptr, kDefaultMakerUrl, kDefaultMakerUrl},
    {"NoSetting", "[General]\nOther=1\n", kDefaultMakerUrl, kDefaultMakerUrl},
    {"Plain", "MakerUrl=https://maker.example.com/keyboards\n",
     "https://maker.example.com/keyboards", "https://maker.example.com/keyboards"},
    {"CommaInside", "[General]\nMakerUrl=https://maker.example.com/a,b?c=1,2\n",
     "https://maker.example.com/a,b?c=1,2", "https://maker.example.com/a,b?c=1,2"},
    {"Quoted", "MakerUrl = \"http://maker.example.com/x,y\"\r\n",
     "http://maker.example.com/x,y", "http://maker.example.com/x,y"},
    {"UpperCaseScheme", "MakerUrl=HTTPS://Maker.Example.com/\n",
     "HTTPS://Maker.Example.com/", "HTTPS://Maker.Example.com/"},
    {"LastLineWins", "MakerUrl=https://a.example.com/\nMakerUrl=https://b.example.com/\n",
     "https://b.example.com/", "https://b.example.com/"},
    {"OtherSection", "[Other]\nMakerUrl=https://other.example.com/\n",
     kDefaultMakerUrl, kDefaultMakerUrl},
    {"OptionLike", "MakerUrl=--help\n", "--help", nullptr},
    {"Javascript", "MakerUrl=javascript:alert(1)\n", "javascript:alert(1)", nullptr},
    {"FileScheme", "MakerUrl=file:///etc/passwd\n", "file:///etc/passwd", nullptr},
    {"Markup", "MakerUrl=<img src=\"/dev/zero\"><b>bold</b>\n",
     "<img src=\"/dev/zero\"><b>bold</b>", nullptr},
    {"Empty", "MakerUrl=\n", "", nullptr},
    {"NoHost", "MakerUrl=https:///path\n", "https:///path", nullptr},
    {"Blank", "MakerUrl=https://maker.example.com/a b\n", "https://maker.example.com/a b", nullptr},
    {"TypedValue", "MakerUrl=@Variant(\\0\\0\\0\\x7f)\n", "@Variant(\\0\\0\\0\\x7f)", nullptr},
};
// clang-format on

void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.name;
}

class MakerUrlTable : public ::testing::TestWithParam<UrlCase> {};

TEST_P(MakerUrlTable, WhatTheFooterShowsAndWhatItOpens) {
    const UrlCase& c = GetParam();
    SettingsFile settings;
    if (c.file != nullptr) settings.write(c.file);

    FormHarness h;
    h.fake.numLock = true;
    h.start(101);
    QLabel& label = *h.form->Lb_URL();
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text().toStdString(), std::string("Quorlane  ") + c.shown);

    ::testing::internal::CaptureStderr();
    h.form->Lb_URL_Click();
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (c.opened != nullptr) {
        ASSERT_EQ(h.fake.openedUrls.size(), 1u);
        EXPECT_EQ(h.fake.openedUrls[0].toStdString(), c.opened);
        EXPECT_EQ(err.find("quorlane:"), std::string::npos) << err;
    } else {
        EXPECT_TRUE(h.fake.openedUrls.empty());
        // One line that says why.
        const std::size_t start = err.find("quorlane: not opened");
        ASSERT_NE(start, std::string::npos) << err;
        const std::string line = err.substr(start);
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, MakerUrlTable, ::testing::ValuesIn(kUrlCases),
                         [](const ::testing::TestParamInfo<UrlCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(MakerUrl, TheClickOpensTheAddressShownWhateverTheFileSaysLater) {
    const QByteArray shown = "https://shown.example.com/keyboards";
    // What the file holds when the click comes: another address, one that would be refused,
    // nothing, or no file at all.
    const struct {
        const char* name;
        const char* later;  // null: the file is removed
    } cases[] = {{"AnotherAddress", "MakerUrl=https://later.example.com/\n"},
                 {"ARefusedValue", "MakerUrl=javascript:alert(1)\n"},
                 {"NoSetting", "[General]\n"},
                 {"NoFile", nullptr}};
    for (const auto& c : cases) {
        SettingsFile settings;
        settings.write("MakerUrl=" + shown + "\n");
        FormHarness h;
        h.fake.numLock = true;
        h.start(101);
        QLabel& label = *h.form->Lb_URL();
        EXPECT_EQ(label.text(), QStringLiteral("Quorlane  ") + QString::fromUtf8(shown)) << c.name;

        if (c.later != nullptr) {
            settings.write(c.later);
        } else {
            ASSERT_TRUE(QFile::remove(settings.path()));
        }
        ::testing::internal::CaptureStderr();
        h.form->Lb_URL_Click();
        h.form->Lb_URL_Click();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(h.fake.openedUrls, (std::vector<QString>(2, QString::fromUtf8(shown)))) << c.name;
        EXPECT_EQ(err, "") << c.name;
        EXPECT_EQ(label.text(), QStringLiteral("Quorlane  ") + QString::fromUtf8(shown)) << c.name;
    }

    // A value refused when the window opened stays refused, whatever the file says later.
    SettingsFile settings;
    settings.write("MakerUrl=javascript:alert(1)\n");
    FormHarness h;
    h.fake.numLock = true;
    h.start(101);
    settings.write("MakerUrl=https://later.example.com/\n");
    ::testing::internal::CaptureStderr();
    h.form->Lb_URL_Click();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(h.fake.openedUrls.empty());
    EXPECT_EQ(err,
              "quorlane: not opened: the maker's address \"javascript:alert(1)\" (setting "
              "MakerUrl) is not an absolute http or https address\n");
}

TEST(MakerUrl, ASettingsFileReadInPartIsReportedInOneLine) {
    const QByteArray line = "MakerUrl=https://maker.example.com/\n";
    const qsizetype limit = 64 * 1024;
    // Files of the limit's size and one byte more, the address on their first line.
    const struct {
        qsizetype size;
        bool reported;
    } cases[] = {{limit, false}, {limit + 1, true}, {10 * limit, true}};
    for (const auto& c : cases) {
        SettingsFile settings;
        settings.write(line + "#" + QByteArray(c.size - line.size() - 2, 'x') + "\n");
        ASSERT_EQ(QFileInfo(settings.path()).size(), c.size);

        ::testing::internal::CaptureStderr();
        FormHarness h;
        h.fake.numLock = true;
        h.start(101);
        h.form->Lb_URL_Click();
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Read once, when the window opened: the click reads nothing and opens what was read.
        const std::string expected =
            c.reported ? "quorlane: the settings file " + settings.path().toStdString() +
                             " is larger than 64 KiB: only its first 64 KiB are read\n"
                       : "";
        EXPECT_EQ(err, expected) << c.size;
        ASSERT_EQ(h.fake.openedUrls.size(), 1u) << c.size;
        EXPECT_EQ(h.fake.openedUrls[0], QStringLiteral("https://maker.example.com/"));
    }
}

TEST(MakerUrl, ASecondInstanceReadsNoSettingsAndSaysNothing) {
    // A settings file too large to be read whole: reading it is said on standard error. The
    // start that runs reads it (and says so), a second start leaves before reading anything.
    const QByteArray address = "https://maker.example.com/second";
    const QByteArray file = "MakerUrl=" + address + "\n#" + QByteArray(64 * 1024, 'x') + "\n";
    const struct {
        const char* name;
        bool anotherInstance;
    } cases[] = {{"TheOneInstance", false}, {"ASecondInstance", true}};
    for (const auto& c : cases) {
        SettingsFile settings;
        settings.write(file);
        const std::string tooLarge = "quorlane: the settings file " +
                                     settings.path().toStdString() + " is larger than 64 KiB";

        // Standard error from the window's construction to the end of its load.
        ::testing::internal::CaptureStderr();
        FormHarness h;
        h.fake.numLock = true;
        h.fake.anotherInstance = c.anotherInstance;
        // The one instance goes on to the dialog, which is answered; a second one has none.
        const bool loaded = c.anotherInstance ? h.session.Form_Load() : h.load(101);
        const std::string err = ::testing::internal::GetCapturedStderr();

        const QString footer = h.form->Lb_URL()->text();
        EXPECT_EQ(loaded, !c.anotherInstance) << c.name;
        if (c.anotherInstance) {
            EXPECT_EQ(err, "") << c.name;
            EXPECT_FALSE(footer.contains(QString::fromUtf8(address))) << footer.toStdString();
            EXPECT_EQ(h.form->dialog(), nullptr) << c.name;
        } else {
            EXPECT_EQ(err.rfind(tooLarge, 0), 0u) << err;
            EXPECT_EQ(footer, QStringLiteral("Quorlane  ") + QString::fromUtf8(address));
        }
    }
}

TEST(MakerUrl, MarkupIsNeverRenderedNorItsFilesRead) {
    // A picture the markup names: drawn as rich text, its red would show in the footer.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("red.png"));
    QImage red(40, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));

    SettingsFile settings;
    settings.write("MakerUrl=<img src=\"" + picture.toUtf8() + "\">\n");
    FormHarness h;
    h.fake.numLock = true;
    h.start(101);
    QLabel& label = *h.form->Lb_URL();
    label.resize(400, 20);
    const QImage shown = label.grab().toImage();
    int redPixels = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == qRgb(255, 0, 0)) ++redPixels;
        }
    }
    EXPECT_EQ(redPixels, 0);
    EXPECT_TRUE(label.text().contains(QStringLiteral("<img src=")));
}

TEST(MakerUrl, ASettingsFileThatIsNoRegularFileIsNotRead) {
    SettingsFile settings;
    // A directory in the file's place, then an endless device behind a link.
    ASSERT_TRUE(QDir().mkpath(settings.path()));
    EXPECT_EQ(makerUrl().text(), kDefault);
    ASSERT_TRUE(QDir().rmdir(settings.path()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), settings.path()));
    EXPECT_EQ(makerUrl().text(), kDefault);
}

// What a click on the footer does with the setting written as `file`: the addresses opened and
// what was said on standard error.
struct ClickResult {
    std::vector<QString> opened;
    std::string said;
};
ClickResult clickWith(const QByteArray& file) {
    SettingsFile settings;
    settings.write(file);
    FakePlatform fake;
    ::testing::internal::CaptureStderr();
    openMakerPage(fake, makerUrl());
    return {fake.openedUrls, ::testing::internal::GetCapturedStderr()};
}

// One line that says why nothing was opened.
void expectRefused(const ClickResult& result, const std::string& why) {
    EXPECT_TRUE(result.opened.empty());
    const std::size_t start = result.said.find("quorlane: not opened: the maker's address");
    ASSERT_NE(start, std::string::npos) << result.said;
    const std::string line = result.said.substr(start);
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line.substr(0, 300);
    EXPECT_NE(line.find(why), std::string::npos) << line.substr(0, 300);
    EXPECT_LT(line.size(), 400u);  // the address repeated in part only
}

TEST(MakerUrl, AnAddressOfAtMost2048BytesIsOpenedALongerOneIsNot) {
    const QByteArray prefix = "https://maker.example.com/";
    const QByteArray longest = prefix + QByteArray(kMaxMakerUrlBytes - prefix.size(), 'a');
    ASSERT_EQ(longest.size(), kMaxMakerUrlBytes);

    const ClickResult fits = clickWith("MakerUrl=" + longest + "\n");
    ASSERT_EQ(fits.opened.size(), 1u);
    EXPECT_EQ(fits.opened[0].toUtf8(), longest);

    expectRefused(clickWith("MakerUrl=" + longest + "a\n"), "is longer than 2048 bytes");
    // Longer than the part of the file that is read at all: a file of 10 MB.
    expectRefused(clickWith("MakerUrl=" + prefix + QByteArray(10 * 1024 * 1024, 'a') + "\n"),
                  "is longer than 2048 bytes");
}

TEST(MakerUrl, AValueCutWhereTheReadingStopsIsNeverOpened) {
    // A file too large to be read whole, whose last line read is a short address's beginning:
    // what was read of it is no address the user wrote.
    const QByteArray filler = "# " + QByteArray(64 * 1024 - 2 - 1 - 24, 'x') + "\n";
    const QByteArray file = filler + "MakerUrl=https://maker.example.com/keyboards\n";
    // The first 64 KiB end inside the address: "MakerUrl=https://maker.e".
    ASSERT_EQ(file.left(64 * 1024).mid(filler.size()), "MakerUrl=https://maker.e");
    expectRefused(clickWith(file), "is longer than 2048 bytes");

    // A whole line before the cut still counts.
    const ClickResult early = clickWith("MakerUrl=https://maker.example.com/\n" + filler + filler);
    ASSERT_EQ(early.opened.size(), 1u);
    EXPECT_EQ(early.opened[0], QStringLiteral("https://maker.example.com/"));
}

TEST(MakerUrl, BytesThatAreNotUtf8AreNeverOpened) {
    for (const QByteArray& bad : {QByteArray("https://maker.example.com/\xff"),
                                  QByteArray("https://maker.example.com/\xc3("),
                                  QByteArray("https://maker.example.com/\xed\xa0\x80")}) {
        expectRefused(clickWith("MakerUrl=" + bad + "\n"), "is not valid UTF-8");
    }
    // Valid UTF-8 beyond ASCII is still judged as an address.
    const ClickResult idn = clickWith("MakerUrl=https://例え.example.com/キー\n");
    ASSERT_EQ(idn.opened.size(), 1u);
    EXPECT_EQ(idn.opened[0], QStringLiteral("https://例え.example.com/キー"));
}

std::optional<QString> settingText(QByteArrayView text) {
    const std::optional<MakerAddress> value = makerUrlSetting(text);
    if (!value) return std::nullopt;
    EXPECT_FALSE(value->cut);
    return value->text();
}

TEST(MakerUrl, SettingParser) {
    EXPECT_FALSE(settingText("").has_value());
    EXPECT_FALSE(settingText("; MakerUrl=https://x.example.com/\n").has_value());
    EXPECT_FALSE(settingText("MakerUrlX=https://x.example.com/\n").has_value());
    EXPECT_EQ(settingText("  MakerUrl\t=\thttps://x.example.com/  \n"),
              QStringLiteral("https://x.example.com/"));
    EXPECT_EQ(settingText("MakerUrl=https://x.example.com/?a=b=c"),
              QStringLiteral("https://x.example.com/?a=b=c"));
    EXPECT_EQ(settingText("[Other]\nMakerUrl=1\n[General]\nMakerUrl=2\n"), QStringLiteral("2"));
    EXPECT_EQ(settingText("MakerUrl=\"\"\n"), QString());
    EXPECT_EQ(settingText("MakerUrl=日本語\n"), QStringLiteral("日本語"));
    // Of a cut text only the last line may be cut.
    EXPECT_TRUE(makerUrlSetting("MakerUrl=https://x.example.com/", true)->cut);
    EXPECT_FALSE(makerUrlSetting("MakerUrl=https://x.example.com/\n#", true)->cut);
}

}  // namespace
}  // namespace quorlane::test

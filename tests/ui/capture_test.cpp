// The capture button's work and the capture file: the free-name search, exclusive creation,
// the bitmap written from the captured image, and failures reported on standard error.
#include "ui/Capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QWidget>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "tests/support/FakePlatform.h"
#include "ui/FileSaveSystem.h"

namespace quorlane {
namespace {

namespace FSS = FileSaveSystem;

// 5 March 2024, 14:20 local: the FakePlatform's clock.
const QString kStamp = QStringLiteral("24030514");

// A picture whose every pixel differs from its neighbours, so that a flipped, shifted or
// padded row shows.
QImage testPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 11) % 256, (x + y * 5) % 256));
        }
    }
    return picture;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// Splits captured standard error into lines (without their line ends).
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type begin = 0;
    while (begin < text.size()) {
        const auto end = text.find('\n', begin);
        if (end == std::string::npos) {
            lines.push_back(text.substr(begin));
            break;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

class CaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_fake.folder = m_dir.path();
        m_fake.windowImage = testPicture(37, 23);
    }

    QString folderPath() const { return m_dir.path(); }
    QString pathOf(std::int32_t counter, const QString& stamp = kStamp) const {
        return QDir(folderPath()).filePath(FSS::captureFileName(stamp, counter));
    }
    // Fills the names 001 to last with files of their own content.
    void take(std::int32_t last) {
        for (std::int32_t i = 1; i <= last; ++i) {
            writeFile(pathOf(i), "taken " + QByteArray::number(i));
        }
    }

    // The capture button's work; returns what it printed on standard error.
    std::string capture() {
        ::testing::internal::CaptureStderr();
        captureWindow(m_fake, m_fake, m_window);
        return ::testing::internal::GetCapturedStderr();
    }
    // Save_Bmp alone; returns its result and stores what it printed.
    std::int32_t save(const QImage& picture, std::string& printed) {
        ::testing::internal::CaptureStderr();
        const std::int32_t result = FSS::Save_Bmp(m_fake, m_fake, picture);
        printed = ::testing::internal::GetCapturedStderr();
        return result;
    }

    test::FakePlatform m_fake;

  private:
    QTemporaryDir m_dir;
    QWidget m_window;
};

// --- names --------------------------------------------------------------------------------

TEST(CaptureFileName, CounterTextHasAtLeastThreeDigits) {
    const struct {
        std::int32_t counter;
        const char* text;
    } cases[] = {{1, "001"},   {9, "009"},   {10, "010"},   {99, "099"},
                 {100, "100"}, {999, "999"}, {1000, "1000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FSS::counterText(c.counter), QString::fromLatin1(c.text)) << c.counter;
    }
}

// A local time and the text expected of it.
struct TimeAndText {
    QDateTime time;
    const char* text;
};

TEST(CaptureFileName, StampIsTwoDigitYearMonthDayAnd24Hour) {
    const TimeAndText cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(14, 20)), "24030514"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 59, 59)), "24030514"},
        {QDateTime(QDate(2009, 12, 31), QTime(23, 59)), "09123123"},
        {QDateTime(QDate(2030, 1, 2), QTime(0, 0)), "30010200"},
        {QDateTime(QDate(2100, 10, 9), QTime(9, 5)), "00100909"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FSS::captureStamp(c.time), QString::fromLatin1(c.text)) << c.text;
    }
    EXPECT_EQ(FSS::captureFileName(QStringLiteral("24030514"), 1),
              QStringLiteral("ql24030514-001.bmp"));
    EXPECT_EQ(FSS::captureFileName(QStringLiteral("24030514"), 1000),
              QStringLiteral("ql24030514-1000.bmp"));
}

// --- the free-name search -----------------------------------------------------------------

TEST_F(CaptureTest, FirstCaptureOfTheHourIs001AndTheNext002) {
    EXPECT_EQ(capture(), "");
    EXPECT_EQ(entries(folderPath()), QStringList{QStringLiteral("ql24030514-001.bmp")});
    EXPECT_EQ(m_fake.pumpCount, 0);  // a free first name needs no pumping

    m_fake.windowImage = testPicture(12, 8);
    EXPECT_EQ(capture(), "");
    EXPECT_EQ(entries(folderPath()), (QStringList{QStringLiteral("ql24030514-001.bmp"),
                                                  QStringLiteral("ql24030514-002.bmp")}));
    // Each capture searches from 001 again and leaves the earlier file alone.
    EXPECT_EQ(QImage(pathOf(1)).size(), QSize(37, 23));
    EXPECT_EQ(QImage(pathOf(2)).size(), QSize(12, 8));
}

TEST_F(CaptureTest, TakenNamesMoveOnToTheNextCounter) {
    const struct {
        std::int32_t taken;  // 001 .. taken exist
        const char* expected;
    } cases[] = {
        {1, "ql24030514-002.bmp"}, {99, "ql24030514-100.bmp"}, {999, "ql24030514-1000.bmp"}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        m_fake.folder = dir.path();
        for (std::int32_t i = 1; i <= c.taken; ++i) {
            writeFile(QDir(dir.path()).filePath(FSS::captureFileName(kStamp, i)),
                      "taken " + QByteArray::number(i));
        }
        m_fake.pumpCount = 0;

        std::string printed;
        EXPECT_EQ(save(m_fake.windowImage, printed), 0) << c.taken;
        EXPECT_EQ(printed, "") << c.taken;

        const QString written = QDir(dir.path()).filePath(QString::fromLatin1(c.expected));
        EXPECT_EQ(QImage(written), m_fake.windowImage) << c.expected;
        EXPECT_EQ(entries(dir.path()).size(), c.taken + 1) << c.taken;
        // Messages are pumped once after every name found taken.
        EXPECT_EQ(m_fake.pumpCount, c.taken) << c.taken;
        for (const std::int32_t i : {std::int32_t{1}, c.taken}) {
            EXPECT_EQ(readAll(QDir(dir.path()).filePath(FSS::captureFileName(kStamp, i))),
                      "taken " + QByteArray::number(i))
                << i;
        }
    }
}

TEST_F(CaptureTest, AllThousandNamesTakenWritesNothingAndChangesNoFile) {
    take(FSS::kLastCounter);
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    const std::int32_t probes[] = {1, 2, 500, 999, 1000};
    for (const std::int32_t i : probes) {
        QFile file(pathOf(i));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    std::string printed;
    EXPECT_EQ(save(m_fake.windowImage, printed), -1);
    const auto lines = splitLines(printed);
    ASSERT_EQ(lines.size(), 1u) << printed;
    EXPECT_EQ(lines[0],
              "quorlane: no capture file written: all 1000 names ql24030514-001.bmp to "
              "ql24030514-1000.bmp in " +
                  folderPath().toStdString() + " are taken");
    EXPECT_EQ(m_fake.pumpCount, 999);  // after each taken name but the last

    // Through the button: the clipboard still gets the capture.
    EXPECT_EQ(splitLines(capture()).size(), 1u);
    EXPECT_EQ(m_fake.clipboard, m_fake.windowImage);

    EXPECT_EQ(entries(folderPath()).size(), 1000);
    for (const std::int32_t i : probes) {
        EXPECT_EQ(readAll(pathOf(i)), "taken " + QByteArray::number(i)) << i;
        EXPECT_EQ(QFileInfo(pathOf(i)).lastModified(), old) << i;
    }
}

TEST_F(CaptureTest, WhateverHoldsANameIsNeverReplaced) {
    // Each kind of holder of the first name; the capture must go to 002 and leave it as it was.
    enum class Holder { File, DanglingLink, LinkToFile, Directory };
    const struct {
        const char* name;
        Holder holder;
    } cases[] = {{"file", Holder::File},
                 {"dangling link", Holder::DanglingLink},
                 {"link to a file", Holder::LinkToFile},
                 {"directory", Holder::Directory}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        m_fake.folder = dir.path();
        const QDir folder(dir.path());
        const QString first = folder.filePath(FSS::captureFileName(kStamp, 1));
        const QString target = folder.filePath(QStringLiteral("elsewhere.dat"));
        switch (c.holder) {
            case Holder::File:
                writeFile(first, "someone else's");
                break;
            case Holder::DanglingLink:
                ASSERT_TRUE(QFile::link(target, first));
                break;
            case Holder::LinkToFile:
                writeFile(target, "someone else's");
                ASSERT_TRUE(QFile::link(target, first));
                break;
            case Holder::Directory:
                ASSERT_TRUE(folder.mkdir(FSS::captureFileName(kStamp, 1)));
                break;
        }

        EXPECT_EQ(capture(), "") << c.name;
        EXPECT_EQ(QImage(folder.filePath(FSS::captureFileName(kStamp, 2))), m_fake.windowImage)
            << c.name;
        switch (c.holder) {
            case Holder::File:
                EXPECT_EQ(readAll(first), "someone else's") << c.name;
                break;
            case Holder::DanglingLink:
                // Writing through the link would have created its target.
                EXPECT_FALSE(QFileInfo::exists(target)) << c.name;
                EXPECT_TRUE(QFileInfo(first).isSymLink()) << c.name;
                break;
            case Holder::LinkToFile:
                EXPECT_EQ(readAll(target), "someone else's") << c.name;
                EXPECT_TRUE(QFileInfo(first).isSymLink()) << c.name;
                break;
            case Holder::Directory:
                EXPECT_TRUE(QFileInfo(first).isDir()) << c.name;
                break;
        }
    }
}

TEST_F(CaptureTest, AFileCreatedDuringTheSearchIsNotReplaced) {
    take(1);
    // While the search pumps messages after finding 001 taken, someone else creates 002.
    m_fake.onPump = [this] {
        if (!QFileInfo::exists(pathOf(2))) writeFile(pathOf(2), "made a moment before");
    };
    EXPECT_EQ(capture(), "");
    EXPECT_EQ(readAll(pathOf(2)), "made a moment before");
    EXPECT_EQ(QImage(pathOf(3)), m_fake.windowImage);
    EXPECT_EQ(m_fake.pumpCount, 2);
}

TEST_F(CaptureTest, TheHourIsReadOnceWhenTheSearchBegins) {
    take(2);
    // The hour changes while the search is on its way.
    m_fake.onPump = [this] { m_fake.clockTime = QDateTime(QDate(2024, 3, 5), QTime(15, 0)); };
    EXPECT_EQ(capture(), "");
    EXPECT_EQ(QImage(pathOf(3)), m_fake.windowImage);
    EXPECT_EQ(entries(folderPath()).size(), 3);
}

TEST_F(CaptureTest, ANewHourStartsAgainAt001UnderItsStamp) {
    // Each capture at its time, and the name it must get.
    const TimeAndText steps[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(14, 20)), "ql24030514-001.bmp"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 59)), "ql24030514-002.bmp"},
        {QDateTime(QDate(2024, 3, 5), QTime(15, 0)), "ql24030515-001.bmp"},
        {QDateTime(QDate(2024, 3, 5), QTime(23, 30)), "ql24030523-001.bmp"},
        {QDateTime(QDate(2024, 3, 6), QTime(0, 1)), "ql24030600-001.bmp"},
        {QDateTime(QDate(2024, 3, 6), QTime(0, 2)), "ql24030600-002.bmp"},
    };
    qsizetype files = 0;
    for (const auto& s : steps) {
        m_fake.clockTime = s.time;
        EXPECT_EQ(capture(), "") << s.text;
        EXPECT_TRUE(QFileInfo::exists(QDir(folderPath()).filePath(QString::fromLatin1(s.text))))
            << s.text;
        EXPECT_EQ(entries(folderPath()).size(), ++files) << s.text;
    }
}

// --- content and the clipboard ------------------------------------------------------------

TEST_F(CaptureTest, TheFileIsTheCapturedPictureAsABitmap) {
    const QSize sizes[] = {{37, 23}, {1, 1}, {640, 3}, {3, 480}};
    std::int32_t counter = 0;
    for (const QSize& size : sizes) {
        m_fake.windowImage = testPicture(size.width(), size.height());
        EXPECT_EQ(capture(), "");
        const QString path = pathOf(++counter);

        EXPECT_TRUE(readAll(path).startsWith("BM")) << path.toStdString();
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), "bmp") << path.toStdString();
        const QImage loaded = reader.read();
        ASSERT_FALSE(loaded.isNull()) << path.toStdString();
        EXPECT_EQ(loaded.size(), size) << path.toStdString();
        EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), m_fake.windowImage)
            << path.toStdString();
        // The clipboard holds the same capture.
        EXPECT_EQ(m_fake.clipboard, m_fake.windowImage) << path.toStdString();
    }
}

TEST_F(CaptureTest, TheFileComesFromTheCaptureEvenWhenTheClipboardFails) {
    const QImage older = testPicture(5, 5).mirrored(true, false);
    m_fake.clipboard = older;  // what a read-back of the clipboard would see
    m_fake.clipboardWorks = false;

    EXPECT_EQ(capture(), "");
    EXPECT_EQ(m_fake.clipboard, older);
    EXPECT_EQ(QImage(pathOf(1)), m_fake.windowImage);
    EXPECT_EQ(entries(folderPath()).size(), 1);
}

TEST_F(CaptureTest, AFailedCaptureWritesNothing) {
    const QImage older = testPicture(5, 5);
    m_fake.clipboard = older;
    m_fake.windowImage = QImage();

    const auto lines = splitLines(capture());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "quorlane: cannot capture the foreground window");
    EXPECT_EQ(m_fake.clipboard, older);
    EXPECT_TRUE(entries(folderPath()).isEmpty());

    // Save_Bmp on its own refuses an empty picture without creating a file.
    std::string printed;
    EXPECT_EQ(save(QImage(), printed), -1);
    EXPECT_EQ(splitLines(printed).size(), 1u) << printed;
    EXPECT_TRUE(entries(folderPath()).isEmpty());
}

// --- write failures -----------------------------------------------------------------------

TEST_F(CaptureTest, AFolderThatCannotBeWrittenGivesOneLineAndNoFile) {
    const QString missing = QDir(folderPath()).filePath(QStringLiteral("missing"));
    const QString regular = QDir(folderPath()).filePath(QStringLiteral("regular"));
    const QString readOnly = QDir(folderPath()).filePath(QStringLiteral("read-only"));
    writeFile(regular, "not a folder");
    ASSERT_TRUE(QDir(folderPath()).mkdir(QStringLiteral("read-only")));
    ASSERT_TRUE(QFile::setPermissions(
        readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                      QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Permissions do not bind the superuser; the other cases still run.
    const bool permissionsBind = ::geteuid() != 0;

    const struct {
        QString folder;
        const char* reason;
        bool runs;
    } cases[] = {{missing, "No such file or directory", true},
                 {regular, "Not a directory", true},
                 {readOnly, "Permission denied", permissionsBind}};
    for (const auto& c : cases) {
        if (!c.runs) continue;
        m_fake.folder = c.folder;
        m_fake.clipboard = QImage();

        const auto lines = splitLines(capture());
        ASSERT_EQ(lines.size(), 1u) << c.reason;
        EXPECT_EQ(lines[0], "quorlane: cannot write capture file " + c.folder.toStdString() +
                                "/ql24030514-001.bmp: " + c.reason);
        EXPECT_EQ(m_fake.clipboard, m_fake.windowImage) << c.reason;

        std::string printed;
        EXPECT_EQ(save(m_fake.windowImage, printed), -1) << c.reason;
        EXPECT_EQ(splitLines(printed), lines) << c.reason;
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(readAll(regular), "not a folder");
    EXPECT_TRUE(entries(readOnly).isEmpty());
    QFile::setPermissions(readOnly,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Limits the size of files this process may write, for the scope of the guard.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);  // a failing write, not a killed process
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return m_ok; }

  private:
    rlimit m_old{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_ok = false;
};

TEST_F(CaptureTest, AWriteThatFailsAfterCreationLeavesNoPartialFile) {
    take(1);
    m_fake.windowImage = testPicture(300, 200);  // about 180 kB as a bitmap
    std::string printed;
    std::int32_t result = 0;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        result = save(m_fake.windowImage, printed);
    }
    EXPECT_EQ(result, -1);
    const auto lines = splitLines(printed);
    ASSERT_EQ(lines.size(), 1u) << printed;
    EXPECT_EQ(lines[0], "quorlane: cannot write capture file " + pathOf(2).toStdString() +
                            ": File too large");
    EXPECT_FALSE(QFileInfo::exists(pathOf(2)));
    EXPECT_EQ(readAll(pathOf(1)), "taken 1");
    EXPECT_EQ(entries(folderPath()).size(), 1);

    // Without the limit the same picture is written in full.
    EXPECT_EQ(save(m_fake.windowImage, printed), 0);
    EXPECT_EQ(QImage(pathOf(2)), m_fake.windowImage);
}

}  // namespace
}  // namespace quorlane

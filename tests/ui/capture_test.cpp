// The capture button's work and the capture file: the free-name search, exclusive creation,
// the bitmap written from the captured image, and failures reported on standard error.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/Capture.h"
#include "ui/FileSaveSystem.h"
#include "tests/support/FakePlatform.h"

namespace quorlane {
namespace {

namespace FSS = FileSaveSystem;

// 5 March 2024, 14:20 local: the FakePlatform's clock.
const QString kStamp = QStringLiteral("24030514");

// A picture whose every pixel differs from its neighbours, so that a flipped, shifted or
// padded row shows.
QImage TestPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 11) % 256, (x + y * 5) % 256));
        }
    }
    return picture;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// Splits captured standard error into lines (without their line ends).
std::vector<std::string> Lines(const std::string& text) {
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
        fake.folder = m_dir.path();
        fake.windowImage = TestPicture(37, 23);
    }

    QString Folder() const { return m_dir.path(); }
    QString PathOf(std::int32_t counter, const QString& stamp = kStamp) const {
        return QDir(Folder()).filePath(FSS::Capture_File_Name(stamp, counter));
    }
    // Fills the names 001 to last with files of their own content.
    void Take(std::int32_t last) {
        for (std::int32_t i = 1; i <= last; ++i) {
            WriteFile(PathOf(i), "taken " + QByteArray::number(i));
        }
    }

    // The capture button's work; returns what it printed on standard error.
    std::string Capture() {
        ::testing::internal::CaptureStderr();
        Capture_Window(fake, fake, m_window);
        return ::testing::internal::GetCapturedStderr();
    }
    // Save_Bmp alone; returns its result and stores what it printed.
    std::int32_t Save(const QImage& picture, std::string& printed) {
        ::testing::internal::CaptureStderr();
        const std::int32_t result = FSS::Save_Bmp(fake, fake, picture);
        printed = ::testing::internal::GetCapturedStderr();
        return result;
    }

    test::FakePlatform fake;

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
        EXPECT_EQ(FSS::Counter_Text(c.counter), QString::fromLatin1(c.text)) << c.counter;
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
        EXPECT_EQ(FSS::Capture_Stamp(c.time), QString::fromLatin1(c.text)) << c.text;
    }
    EXPECT_EQ(FSS::Capture_File_Name(QStringLiteral("24030514"), 1),
              QStringLiteral("ql24030514-001.bmp"));
    EXPECT_EQ(FSS::Capture_File_Name(QStringLiteral("24030514"), 1000),
              QStringLiteral("ql24030514-1000.bmp"));
}

// --- the free-name search -----------------------------------------------------------------

TEST_F(CaptureTest, FirstCaptureOfTheHourIs001AndTheNext002) {
    EXPECT_EQ(Capture(), "");
    EXPECT_EQ(Entries(Folder()), QStringList{QStringLiteral("ql24030514-001.bmp")});
    EXPECT_EQ(fake.pumpCount, 0);  // a free first name needs no pumping

    fake.windowImage = TestPicture(12, 8);
    EXPECT_EQ(Capture(), "");
    EXPECT_EQ(Entries(Folder()), (QStringList{QStringLiteral("ql24030514-001.bmp"),
                                              QStringLiteral("ql24030514-002.bmp")}));
    // Each capture searches from 001 again and leaves the earlier file alone.
    EXPECT_EQ(QImage(PathOf(1)).size(), QSize(37, 23));
    EXPECT_EQ(QImage(PathOf(2)).size(), QSize(12, 8));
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
        fake.folder = dir.path();
        for (std::int32_t i = 1; i <= c.taken; ++i) {
            WriteFile(QDir(dir.path()).filePath(FSS::Capture_File_Name(kStamp, i)),
                      "taken " + QByteArray::number(i));
        }
        fake.pumpCount = 0;

        std::string printed;
        EXPECT_EQ(Save(fake.windowImage, printed), 0) << c.taken;
        EXPECT_EQ(printed, "") << c.taken;

        const QString written = QDir(dir.path()).filePath(QString::fromLatin1(c.expected));
        EXPECT_EQ(QImage(written), fake.windowImage) << c.expected;
        EXPECT_EQ(Entries(dir.path()).size(), c.taken + 1) << c.taken;
        // Messages are pumped once after every name found taken.
        EXPECT_EQ(fake.pumpCount, c.taken) << c.taken;
        for (const std::int32_t i : {std::int32_t{1}, c.taken}) {
            EXPECT_EQ(ReadAll(QDir(dir.path()).filePath(FSS::Capture_File_Name(kStamp, i))),
                      "taken " + QByteArray::number(i))
                << i;
        }
    }
}

TEST_F(CaptureTest, AllThousandNamesTakenWritesNothingAndChangesNoFile) {
    Take(FSS::kLastCounter);
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    const std::int32_t probes[] = {1, 2, 500, 999, 1000};
    for (const std::int32_t i : probes) {
        QFile file(PathOf(i));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    std::string printed;
    EXPECT_EQ(Save(fake.windowImage, printed), -1);
    const auto lines = Lines(printed);
    ASSERT_EQ(lines.size(), 1u) << printed;
    EXPECT_EQ(lines[0],
              "quorlane: no capture file written: all 1000 names ql24030514-001.bmp to "
              "ql24030514-1000.bmp in " +
                  Folder().toStdString() + " are taken");
    EXPECT_EQ(fake.pumpCount, 999);  // after each taken name but the last

    // Through the button: the clipboard still gets the capture.
    EXPECT_EQ(Lines(Capture()).size(), 1u);
    EXPECT_EQ(fake.clipboard, fake.windowImage);

    EXPECT_EQ(Entries(Folder()).size(), 1000);
    for (const std::int32_t i : probes) {
        EXPECT_EQ(ReadAll(PathOf(i)), "taken " + QByteArray::number(i)) << i;
        EXPECT_EQ(QFileInfo(PathOf(i)).lastModified(), old) << i;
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
        fake.folder = dir.path();
        const QDir folder(dir.path());
        const QString first = folder.filePath(FSS::Capture_File_Name(kStamp, 1));
        const QString target = folder.filePath(QStringLiteral("elsewhere.dat"));
        switch (c.holder) {
            case Holder::File:
                WriteFile(first, "someone else's");
                break;
            case Holder::DanglingLink:
                ASSERT_TRUE(QFile::link(target, first));
                break;
            case Holder::LinkToFile:
                WriteFile(target, "someone else's");
                ASSERT_TRUE(QFile::link(target, first));
                break;
            case Holder::Directory:
                ASSERT_TRUE(folder.mkdir(FSS::Capture_File_Name(kStamp, 1)));
                break;
        }

        EXPECT_EQ(Capture(), "") << c.name;
        EXPECT_EQ(QImage(folder.filePath(FSS::Capture_File_Name(kStamp, 2))), fake.windowImage)
            << c.name;
        switch (c.holder) {
            case Holder::File:
                EXPECT_EQ(ReadAll(first), "someone else's") << c.name;
                break;
            case Holder::DanglingLink:
                // Writing through the link would have created its target.
                EXPECT_FALSE(QFileInfo::exists(target)) << c.name;
                EXPECT_TRUE(QFileInfo(first).isSymLink()) << c.name;
                break;
            case Holder::LinkToFile:
                EXPECT_EQ(ReadAll(target), "someone else's") << c.name;
                EXPECT_TRUE(QFileInfo(first).isSymLink()) << c.name;
                break;
            case Holder::Directory:
                EXPECT_TRUE(QFileInfo(first).isDir()) << c.name;
                break;
        }
    }
}

TEST_F(CaptureTest, AFileCreatedDuringTheSearchIsNotReplaced) {
    Take(1);
    // While the search pumps messages after finding 001 taken, someone else creates 002.
    fake.onPump = [this] {
        if (!QFileInfo::exists(PathOf(2))) WriteFile(PathOf(2), "made a moment before");
    };
    EXPECT_EQ(Capture(), "");
    EXPECT_EQ(ReadAll(PathOf(2)), "made a moment before");
    EXPECT_EQ(QImage(PathOf(3)), fake.windowImage);
    EXPECT_EQ(fake.pumpCount, 2);
}

TEST_F(CaptureTest, TheHourIsReadOnceWhenTheSearchBegins) {
    Take(2);
    // The hour changes while the search is on its way.
    fake.onPump = [this] { fake.clockTime = QDateTime(QDate(2024, 3, 5), QTime(15, 0)); };
    EXPECT_EQ(Capture(), "");
    EXPECT_EQ(QImage(PathOf(3)), fake.windowImage);
    EXPECT_EQ(Entries(Folder()).size(), 3);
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
        fake.clockTime = s.time;
        EXPECT_EQ(Capture(), "") << s.text;
        EXPECT_TRUE(QFileInfo::exists(QDir(Folder()).filePath(QString::fromLatin1(s.text))))
            << s.text;
        EXPECT_EQ(Entries(Folder()).size(), ++files) << s.text;
    }
}

// --- content and the clipboard ------------------------------------------------------------

TEST_F(CaptureTest, TheFileIsTheCapturedPictureAsABitmap) {
    const QSize sizes[] = {{37, 23}, {1, 1}, {640, 3}, {3, 480}};
    std::int32_t counter = 0;
    for (const QSize& size : sizes) {
        fake.windowImage = TestPicture(size.width(), size.height());
        EXPECT_EQ(Capture(), "");
        const QString path = PathOf(++counter);

        EXPECT_TRUE(ReadAll(path).startsWith("BM")) << path.toStdString();
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), "bmp") << path.toStdString();
        const QImage loaded = reader.read();
        ASSERT_FALSE(loaded.isNull()) << path.toStdString();
        EXPECT_EQ(loaded.size(), size) << path.toStdString();
        EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), fake.windowImage)
            << path.toStdString();
        // The clipboard holds the same capture.
        EXPECT_EQ(fake.clipboard, fake.windowImage) << path.toStdString();
    }
}

TEST_F(CaptureTest, TheFileComesFromTheCaptureEvenWhenTheClipboardFails) {
    const QImage older = TestPicture(5, 5).mirrored(true, false);
    fake.clipboard = older;  // what a read-back of the clipboard would see
    fake.clipboardWorks = false;

    EXPECT_EQ(Capture(), "");
    EXPECT_EQ(fake.clipboard, older);
    EXPECT_EQ(QImage(PathOf(1)), fake.windowImage);
    EXPECT_EQ(Entries(Folder()).size(), 1);
}

TEST_F(CaptureTest, AFailedCaptureWritesNothing) {
    const QImage older = TestPicture(5, 5);
    fake.clipboard = older;
    fake.windowImage = QImage();

    const auto lines = Lines(Capture());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "quorlane: cannot capture the foreground window");
    EXPECT_EQ(fake.clipboard, older);
    EXPECT_TRUE(Entries(Folder()).isEmpty());

    // Save_Bmp on its own refuses an empty picture without creating a file.
    std::string printed;
    EXPECT_EQ(Save(QImage(), printed), -1);
    EXPECT_EQ(Lines(printed).size(), 1u) << printed;
    EXPECT_TRUE(Entries(Folder()).isEmpty());
}

// --- write failures -----------------------------------------------------------------------

TEST_F(CaptureTest, AFolderThatCannotBeWrittenGivesOneLineAndNoFile) {
    const QString missing = QDir(Folder()).filePath(QStringLiteral("missing"));
    const QString regular = QDir(Folder()).filePath(QStringLiteral("regular"));
    const QString readOnly = QDir(Folder()).filePath(QStringLiteral("read-only"));
    WriteFile(regular, "not a folder");
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("read-only")));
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
        fake.folder = c.folder;
        fake.clipboard = QImage();

        const auto lines = Lines(Capture());
        ASSERT_EQ(lines.size(), 1u) << c.reason;
        EXPECT_EQ(lines[0], "quorlane: cannot write capture file " + c.folder.toStdString() +
                                "/ql24030514-001.bmp: " + c.reason);
        EXPECT_EQ(fake.clipboard, fake.windowImage) << c.reason;

        std::string printed;
        EXPECT_EQ(Save(fake.windowImage, printed), -1) << c.reason;
        EXPECT_EQ(Lines(printed), lines) << c.reason;
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(ReadAll(regular), "not a folder");
    EXPECT_TRUE(Entries(readOnly).isEmpty());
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
    Take(1);
    fake.windowImage = TestPicture(300, 200);  // about 180 kB as a bitmap
    std::string printed;
    std::int32_t result = 0;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        result = Save(fake.windowImage, printed);
    }
    EXPECT_EQ(result, -1);
    const auto lines = Lines(printed);
    ASSERT_EQ(lines.size(), 1u) << printed;
    EXPECT_EQ(lines[0], "quorlane: cannot write capture file " + PathOf(2).toStdString() +
                            ": File too large");
    EXPECT_FALSE(QFileInfo::exists(PathOf(2)));
    EXPECT_EQ(ReadAll(PathOf(1)), "taken 1");
    EXPECT_EQ(Entries(Folder()).size(), 1);

    // Without the limit the same picture is written in full.
    EXPECT_EQ(Save(fake.windowImage, printed), 0);
    EXPECT_EQ(QImage(PathOf(2)), fake.windowImage);
}

}  // namespace
}  // namespace quorlane

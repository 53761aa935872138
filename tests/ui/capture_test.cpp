// The capture button's work and the capture file: the free-name search, exclusive creation,
// the bitmap written from the captured image, a file that appears whole or not at all however
// the writing is cut off, the folder named in bytes, and failures reported on standard error.
#include "ui/Capture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

    // Save_Bmp with its steps shown to `watch`; returns its result and stores what it printed.
    std::int32_t saveWatched(const QImage& picture, const FSS::StepWatch& watch,
                             std::string& printed) {
        ::testing::internal::CaptureStderr();
        const std::int32_t result = FSS::saveBmpWatched(m_fake, m_fake, picture, watch);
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

// --- whole or absent -----------------------------------------------------------------------

using FSS::StepOutcome;
using FSS::WriteStep;
using Kind = StepOutcome::Kind;

// The bitmap file's bytes as Save_Bmp writes them.
QByteArray bmpBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
    EXPECT_TRUE(picture.save(&buffer, "BMP"));
    return bytes;
}

// The names in the folder that are capture files' temporaries.
QStringList temporaries(const QString& folder) {
    QStringList found;
    for (const QString& name : entries(folder)) {
        if (FSS::isTemporaryName(QFile::encodeName(name))) found << name;
    }
    return found;
}

const char kStale[] = ".ql-capture-0ldRun42.tmp";

TEST(CaptureTemporaryName, OnlyTheExactFormIsATemporary) {
    EXPECT_TRUE(FSS::isTemporaryName(kStale));
    EXPECT_TRUE(FSS::isTemporaryName(".ql-capture-ABCDEFGH.tmp"));
    for (const char* other :
         {"ql24030514-001.bmp", ".ql-capture-ABCDEFG.tmp", ".ql-capture-ABCDEFGHI.tmp",
          ".ql-capture-ABCD-FGH.tmp", "ql-capture-ABCDEFGH.tmp", ".ql-capture-ABCDEFGH.tmp~",
          ".ql-capture-ABCDEFGH.bmp",
          ".ql-capture-ABCD\xff"
          "FGH.tmp"}) {
        EXPECT_FALSE(FSS::isTemporaryName(other)) << other;
    }
}

TEST_F(CaptureTest, TheBitmapIsSyncedBeforeItGetsItsNameAndTheFolderAfter) {
    writeFile(QDir(folderPath()).filePath(QString::fromLatin1(kStale)), "BM cut off");
    // Each run: whether the file system renames without replacing, and the steps expected.
    const struct {
        bool renameWithoutReplacing;
        std::vector<WriteStep> steps;
    } cases[] = {
        {true,
         {WriteStep::OpenFolder, WriteStep::RemoveStaleTemporary, WriteStep::CreateTemporary,
          WriteStep::LockTemporary, WriteStep::WriteBitmap, WriteStep::SyncBitmap,
          WriteStep::Publish, WriteStep::SyncFolder}},
        {false,
         {WriteStep::OpenFolder, WriteStep::CreateTemporary, WriteStep::LockTemporary,
          WriteStep::WriteBitmap, WriteStep::SyncBitmap, WriteStep::Publish, WriteStep::LinkName,
          WriteStep::UnlinkTemporary, WriteStep::SyncFolder}},
    };
    std::int32_t counter = 0;
    for (const auto& c : cases) {
        std::vector<WriteStep> seen;
        const auto watch = [&](WriteStep step) {
            seen.push_back(step);
            if (step == WriteStep::Publish && !c.renameWithoutReplacing) {
                return StepOutcome{Kind::Fail, EINVAL};
            }
            return StepOutcome{};
        };
        std::string printed;
        EXPECT_EQ(saveWatched(m_fake.windowImage, watch, printed), 0);
        EXPECT_EQ(printed, "");
        EXPECT_EQ(seen, c.steps) << c.renameWithoutReplacing;
        EXPECT_EQ(readAll(pathOf(++counter)), bmpBytes(m_fake.windowImage));
        EXPECT_EQ(entries(folderPath()).size(), counter);  // the stale temporary is gone
    }
}

// One interruption of a capture into a folder that holds 001 and a temporary a killed run
// left: the step (at its first call), whether it fails (EIO) or the process ends before it,
// whether the file system renames without replacing, and what then holds.
struct Interruption {
    const char* name;
    WriteStep step;
    Kind kind;
    bool linkOnly;   // rename without replacing is refused (EINVAL): names are given by links
    bool published;  // the capture has its name, whole
    bool saysLine;   // one line on standard error
};

void PrintTo(const Interruption& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const Interruption kInterruptions[] = {
    {"OpenFolderFails",         WriteStep::OpenFolder,           Kind::Fail, false, false, true},
    {"EndBeforeOpenFolder",     WriteStep::OpenFolder,           Kind::End,  false, false, false},
    {"RemoveStaleFails",        WriteStep::RemoveStaleTemporary, Kind::Fail, false, true,  false},
    {"EndBeforeRemoveStale",    WriteStep::RemoveStaleTemporary, Kind::End,  false, false, false},
    {"CreateFails",             WriteStep::CreateTemporary,      Kind::Fail, false, false, true},
    {"EndBeforeCreate",         WriteStep::CreateTemporary,      Kind::End,  false, false, false},
    {"LockFails",               WriteStep::LockTemporary,        Kind::Fail, false, true,  false},
    {"EndBeforeLock",           WriteStep::LockTemporary,        Kind::End,  false, false, false},
    {"WriteFails",              WriteStep::WriteBitmap,          Kind::Fail, false, false, true},
    {"EndBeforeWrite",          WriteStep::WriteBitmap,          Kind::End,  false, false, false},
    {"SyncFails",               WriteStep::SyncBitmap,           Kind::Fail, false, false, true},
    {"EndBeforeSync",           WriteStep::SyncBitmap,           Kind::End,  false, false, false},
    {"PublishFails",            WriteStep::Publish,              Kind::Fail, false, false, true},
    {"EndBeforePublish",        WriteStep::Publish,              Kind::End,  false, false, false},
    {"LinkFails",               WriteStep::LinkName,             Kind::Fail, true,  false, true},
    {"EndBeforeLink",           WriteStep::LinkName,             Kind::End,  true,  false, false},
    {"UnlinkTemporaryFails",    WriteStep::UnlinkTemporary,      Kind::Fail, true,  true,  false},
    {"EndBeforeUnlinkTemporary", WriteStep::UnlinkTemporary,     Kind::End,  true,  true,  false},
    {"SyncFolderFails",         WriteStep::SyncFolder,           Kind::Fail, false, true,  true},
    {"EndBeforeSyncFolder",     WriteStep::SyncFolder,           Kind::End,  false, true,  false},
    {"SyncFolderFailsLinked",   WriteStep::SyncFolder,           Kind::Fail, true,  true,  true},
};
// clang-format on

class InterruptedCapture : public CaptureTest,
                           public ::testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedCapture, LeavesNothingOrAWholeBitmapAndTheNextCaptureTidiesUp) {
    const Interruption& c = GetParam();
    take(1);
    writeFile(QDir(folderPath()).filePath(QString::fromLatin1(kStale)), "BM cut off");
    m_fake.windowImage = testPicture(300, 200);  // about 180 kB: more than one write may take

    bool reached = false;
    const auto watch = [&](WriteStep step) {
        if (step == c.step && !reached) {
            reached = true;
            return StepOutcome{c.kind, EIO};
        }
        if (step == WriteStep::Publish && c.linkOnly) return StepOutcome{Kind::Fail, EINVAL};
        return StepOutcome{};
    };
    std::string printed;
    const std::int32_t result = saveWatched(m_fake.windowImage, watch, printed);
    ASSERT_TRUE(reached);

    // A failure that the file survives whole and named is no failure of the capture, also
    // when it is said (the folder not synced).
    EXPECT_EQ(result, c.kind == Kind::Fail && c.published ? 0 : -1);
    const auto lines = splitLines(printed);
    EXPECT_EQ(lines.size(), c.saysLine ? 1u : 0u) << printed;
    if (c.saysLine) {
        // The folder that cannot be opened is named with the first name the search would try.
        const QString aimed = pathOf(c.step == WriteStep::OpenFolder ? 1 : 2);
        const std::string expected =
            c.published ? "quorlane: capture file " + aimed.toStdString() +
                              " written, but its folder could not be synced: Input/output error"
                        : "quorlane: cannot write capture file " + aimed.toStdString() +
                              ": Input/output error";
        EXPECT_EQ(lines.at(0), expected);
    }
    // 001 is untouched; 002 is the whole bitmap or nothing; no other capture name is taken.
    EXPECT_EQ(readAll(pathOf(1)), "taken 1");
    if (c.published) {
        EXPECT_EQ(readAll(pathOf(2)), bmpBytes(m_fake.windowImage));
    } else {
        EXPECT_FALSE(QFileInfo(pathOf(2)).exists() || QFileInfo(pathOf(2)).isSymLink());
    }
    for (const QString& name : entries(folderPath())) {
        EXPECT_TRUE(name == FSS::captureFileName(kStamp, 1) ||
                    (c.published && name == FSS::captureFileName(kStamp, 2)) ||
                    FSS::isTemporaryName(QFile::encodeName(name)))
            << name.toStdString();
    }

    // The next capture: temporaries are no capture names, and they go.
    const QImage next = testPicture(20, 10);
    m_fake.windowImage = next;
    EXPECT_EQ(capture(), "");
    const std::int32_t nextCounter = c.published ? 3 : 2;
    EXPECT_EQ(readAll(pathOf(nextCounter)), bmpBytes(next));
    EXPECT_TRUE(temporaries(folderPath()).isEmpty())
        << temporaries(folderPath()).join(' ').toStdString();
    EXPECT_EQ(entries(folderPath()).size(), nextCounter);
    if (c.published) {
        EXPECT_EQ(readAll(pathOf(2)), bmpBytes(testPicture(300, 200)));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, InterruptedCapture, ::testing::ValuesIn(kInterruptions),
                         [](const ::testing::TestParamInfo<Interruption>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(CaptureTest, ANameTakenJustBeforeItIsGivenIsNotReplaced) {
    // Someone else creates the name between the search and the renaming (or the link).
    for (const bool linkOnly : {false, true}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        m_fake.folder = dir.path();
        const QString first = QDir(dir.path()).filePath(FSS::captureFileName(kStamp, 1));
        m_fake.pumpCount = 0;
        const auto watch = [&](WriteStep step) {
            if ((step == WriteStep::Publish || step == WriteStep::LinkName) &&
                !QFileInfo::exists(first)) {
                writeFile(first, "made a moment before");
            }
            if (step == WriteStep::Publish && linkOnly) return StepOutcome{Kind::Fail, EINVAL};
            return StepOutcome{};
        };
        std::string printed;
        EXPECT_EQ(saveWatched(m_fake.windowImage, watch, printed), 0) << linkOnly;
        EXPECT_EQ(printed, "");
        EXPECT_EQ(readAll(first), "made a moment before") << linkOnly;
        EXPECT_EQ(readAll(QDir(dir.path()).filePath(FSS::captureFileName(kStamp, 2))),
                  bmpBytes(m_fake.windowImage))
            << linkOnly;
        EXPECT_EQ(entries(dir.path()).size(), 2) << linkOnly;
        EXPECT_EQ(m_fake.pumpCount, 1) << linkOnly;
    }
}

TEST_F(CaptureTest, AFileSystemThatCanOnlyReplaceGetsNoFile) {
    take(1);
    const auto watch = [](WriteStep step) {
        if (step == WriteStep::Publish) return StepOutcome{Kind::Fail, EINVAL};
        if (step == WriteStep::LinkName) return StepOutcome{Kind::Fail, EPERM};
        return StepOutcome{};
    };
    std::string printed;
    EXPECT_EQ(saveWatched(m_fake.windowImage, watch, printed), -1);
    const auto lines = splitLines(printed);
    ASSERT_EQ(lines.size(), 1u) << printed;
    EXPECT_EQ(lines[0], "quorlane: cannot write capture file " + pathOf(2).toStdString() +
                            ": its file system can give a file a name only by replacing what "
                            "holds the name");
    EXPECT_EQ(entries(folderPath()), QStringList{FSS::captureFileName(kStamp, 1)});
}

TEST_F(CaptureTest, OnlyTemporariesNoRunHoldsAreRemoved) {
    const QDir folder(folderPath());
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.dat"));
    writeFile(elsewhere, "someone else's");
    // A killed run's temporary: removed. One a running writer holds locked: kept.
    writeFile(folder.filePath(QString::fromLatin1(kStale)), "BM cut off");
    const QString held = folder.filePath(QStringLiteral(".ql-capture-Wr1tingN.tmp"));
    writeFile(held, "BM being written");
    const int heldFd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(heldFd, 0);
    ASSERT_EQ(::flock(heldFd, LOCK_EX | LOCK_NB), 0);
    // Named like a temporary but no regular file of ours, or named only nearly so: kept.
    const QString link = folder.filePath(QStringLiteral(".ql-capture-LinkLink.tmp"));
    ASSERT_TRUE(QFile::link(elsewhere, link));
    ASSERT_TRUE(folder.mkdir(QStringLiteral(".ql-capture-FolderAb.tmp")));
    const QStringList nearly = {QStringLiteral(".ql-capture-Short.tmp"),
                                QStringLiteral(".ql-capture-ABCDEFGH.tmp.keep"),
                                QStringLiteral("ql-capture-ABCDEFGH.tmp")};
    for (const QString& name : nearly) writeFile(folder.filePath(name), "not ours");

    EXPECT_EQ(capture(), "");
    ::close(heldFd);

    EXPECT_EQ(readAll(pathOf(1)), bmpBytes(m_fake.windowImage));  // no temporary counted
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QString::fromLatin1(kStale))));
    EXPECT_EQ(readAll(held), "BM being written");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(elsewhere), "someone else's");
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral(".ql-capture-FolderAb.tmp"))).isDir());
    for (const QString& name : nearly) EXPECT_EQ(readAll(folder.filePath(name)), "not ours");
    // elsewhere.dat, the held temporary, the link, the folder, the near names and 001.
    EXPECT_EQ(entries(folderPath()).size(), 4 + nearly.size() + 1);

    // Once its writer has gone, the held one is stale too.
    EXPECT_EQ(capture(), "");
    EXPECT_FALSE(QFileInfo::exists(held));
    EXPECT_EQ(readAll(pathOf(2)), bmpBytes(m_fake.windowImage));
}

// Removes a folder named by bytes and the files in it (QDir would read their names as text).
void removeByBytes(const QByteArray& folder, const std::vector<QByteArray>& names) {
    for (const QByteArray& name : names) ::unlink((folder + '/' + name).constData());
    ::rmdir(folder.constData());
}

// The names in a folder named by bytes, as bytes.
std::vector<QByteArray> entryBytes(const QByteArray& folder) {
    std::vector<QByteArray> names;
    DIR* listing = ::opendir(folder.constData());
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

QByteArray readAllBytes(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray bytes;
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

TEST_F(CaptureTest, AFolderWhoseNameIsNotUtf8ReceivesTheCapture) {
    const QByteArray leaf = "caps-\xff\xfe-\xe9t\xe9";
    const QByteArray folder = QFile::encodeName(folderPath()) + '/' + leaf;
    ASSERT_FALSE(QByteArrayView(folder).isValidUtf8());
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray name = QFile::encodeName(FSS::captureFileName(kStamp, 1));
    m_fake.folderBytes = folder;

    EXPECT_EQ(capture(), "");
    EXPECT_EQ(readAllBytes(folder + '/' + name), bmpBytes(m_fake.windowImage));
    EXPECT_EQ(entryBytes(folder), std::vector<QByteArray>{name});
    EXPECT_EQ(entryBytes(QFile::encodeName(folderPath())), std::vector<QByteArray>{leaf});
    removeByBytes(folder, {name});

    // A failure names the folder byte for byte.
    const std::string line = capture();
    EXPECT_EQ(line, "quorlane: cannot write capture file " + folder.toStdString() + '/' +
                        name.toStdString() + ": No such file or directory\n");
}

TEST_F(CaptureTest, NoProgramFolderNoFileAnywhere) {
    m_fake.folder.clear();
    // The current folder is one place a file must not go.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folderPath()));
    const std::string said = capture();
    ASSERT_TRUE(QDir::setCurrent(current));

    EXPECT_EQ(said, "quorlane: no capture file written: the program's folder cannot be found\n");
    EXPECT_TRUE(entries(folderPath()).isEmpty());
    EXPECT_EQ(m_fake.clipboard, m_fake.windowImage);
}

}  // namespace
}  // namespace quorlane

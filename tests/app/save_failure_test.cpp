// A save that fails names its real cause, on real file systems made for each
// cause (a failing disk among them); a file-size limit gives a message instead of a dead program; long
// names wrap in every message box; a bare extension is refused; and saving
// many times keeps the program's memory flat.
#include "tests/support/expected_texts.hpp"
#include "save_test_support.hpp"
#include "without_permission_override.hpp"
#include "window_fixture.hpp"

#include "app/file_replacing.hpp"
#include "app/message_box.hpp"
#include "app/program_setup.hpp"
#include "app/write_failure_text.hpp"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace beugungsbilder {

namespace {

// The tests that need a process of their own run this test program again,
// limited to themselves; this variable tells the copy which part it plays.
constexpr char kChildRole[] = "BEUGUNGSBILDER_TEST_CHILD_ROLE";

QString ChildRole() { return qEnvironmentVariable(kChildRole); }

struct ChildResult {
    bool exitedNormally = false;
    int exitCode = -1;
    QString output;
};

// Runs the current test again in a child, behind `wrapper` (a program and its
// arguments that then start the test program), playing `role`.
ChildResult RunCurrentTestAsChild(const QString& role, const QStringList& wrapper = {})
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QStringList command = wrapper;
    command << QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()
            << QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                         QString::fromUtf8(test->name()));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildRole), role);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(command.takeFirst(), command);
    ChildResult result;
    if (!child.waitForFinished(240000)) {
        child.kill();
        child.waitForFinished();
        result.output = QStringLiteral("the child did not finish");
        return result;
    }
    result.exitedNormally = child.exitStatus() == QProcess::NormalExit;
    result.exitCode = child.exitCode();
    result.output = QString::fromLocal8Bit(child.readAll());
    return result;
}

// What a test that mounts file systems runs its child behind: a mount
// namespace of its own, so that nothing it mounts is seen outside it.
const QStringList kPrivateMounts{QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                                 QStringLiteral("private")};

// Why this machine cannot give a test its own mount namespace; empty when it can.
QString NoPrivateMounts()
{
    if (::geteuid() != 0)
        return QStringLiteral("mounting file systems needs root");
    if (QProcess::execute(kPrivateMounts.front(), kPrivateMounts.mid(1) + QStringList{QStringLiteral("true")}) != 0)
        return QStringLiteral("no private mount namespace can be made here");
    return {};
}

// Runs the current test again as a child playing `role` (behind `wrapper`)
// and expects it to pass.
void ExpectPassingChild(const QString& role, const QStringList& wrapper = {})
{
    const ChildResult child = RunCurrentTestAsChild(role, wrapper);
    EXPECT_TRUE(child.exitedNormally && child.exitCode == 0) << child.output.toStdString();
}

std::string Utf8(const QString& text) { return text.toStdString(); }

using SaveFailures = WindowTest;

// A failed save says why and leaves the folder and any file of that name as
// they were.
void ExpectFailure(const PublishedPicture& picture, const SaveTarget& target, const std::string& expected)
{
    const QString folder = QFileInfo(target.path).absolutePath();
    const QStringList before = Entries(folder);
    const QByteArray contentBefore = Contents(target.path);
    EXPECT_EQ(SavePicture(picture, target), QString::fromStdString(expected));
    EXPECT_EQ(Entries(folder), before) << "a file was left behind";
    EXPECT_EQ(Contents(target.path), contentBefore);
}

TEST_F(SaveFailures, NameTheirCauseInOrdinaryFolders)
{
    using namespace expected_text;
    generate();
    ASSERT_TRUE(messages.empty());
    const PublishedPicture& published = form->runState().published;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string base = Utf8(root.path());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("gesperrt")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("bild.svg")));
    {
        std::ofstream(base + "/datei") << "keine Ordner";
        std::ofstream(base + "/alt.png") << "alt";
    }
    ASSERT_EQ(::chmod((base + "/gesperrt").c_str(), 0555), 0);
    ASSERT_EQ(::chmod((base + "/alt.png").c_str(), 0444), 0);

    const std::string longName = std::string(252, 'L') + ".png";
    const struct {
        const char* name;
        std::string file;
        PictureFormat format;
        std::string expected;
    } cases[] = {
        {"a name of 256 bytes", base + "/" + longName, PictureFormat::Png, NameTooLong(256, 255)},
        {"a name of 128 umlauts", base + "/" + std::string(64, 'L') + [] {
             std::string umlauts;
             for (int i = 0; i < 96; ++i)
                 umlauts += "ä";
             return umlauts;
         }() + ".svg",
         PictureFormat::Svg, NameTooLong(64 + 96 * 2 + 4, 255)},
        {"a folder that is not there", base + "/fehlt/bild.pdf", PictureFormat::Pdf, NoSuchFolder(base + "/fehlt")},
        {"a file where a folder should be", base + "/datei/bild.png", PictureFormat::Png,
         NoSuchFolder(base + "/datei")},
        {"a folder of the file's name", base + "/bild.svg", PictureFormat::Svg, kFolderOfThatName},
        {"a folder without write permission", base + "/gesperrt/bild.png", PictureFormat::Png,
         NoWritePermission(base + "/gesperrt")},
        {"a write-protected file", base + "/alt.png", PictureFormat::Png, kWriteProtected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WithoutPermissionOverride asAnyUser;
        const SaveTarget target{QString::fromStdString(c.file), c.format};
        ExpectFailure(published, target, SaveFailure(c.file, c.expected));
    }
    // One byte less is a name the folder holds.
    const QString fits = root.path() + QLatin1Char('/') + QString(251, QLatin1Char('L')) + QStringLiteral(".png");
    EXPECT_EQ(SavePicture(published, {fits, PictureFormat::Png}), QString());
    EXPECT_TRUE(Contents(fits).startsWith("\x89PNG"));
    ::chmod((base + "/gesperrt").c_str(), 0755);
}

// The texts as they stand: a quota and too many links no file system here
// can be made to show; a failing disk is also shown on a real one below.
TEST(SaveFailureTexts, CausesNoTestFileSystemCanShow)
{
    using namespace expected_text;
    const struct {
        int error;
        bool replacing;
        std::string expected;
    } cases[] = {
        {EDQUOT, false, kQuotaExhausted},
        {EIO, true, std::string(kInputOutputError) + kExistingFileUnchanged},
        {EMLINK, false, SystemReports(std::strerror(EMLINK), EMLINK)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(WriteFailureReason({c.error, FileWriteStep::Write, c.replacing}, QStringLiteral("/tmp/bild.png")),
                  QString::fromStdString(c.expected));
    }
}

// --- real file systems, each made for one cause in a private mount namespace ---

class Mounted {
public:
    Mounted(const QString& where, const char* type, unsigned long flags, const char* options, const char* source)
        : where_(QFile::encodeName(where).toStdString())
    {
        ok_ = ::mount(source, where_.c_str(), type, flags, options) == 0;
        error_ = errno;
    }
    ~Mounted()
    {
        if (ok_)
            ::umount2(where_.c_str(), MNT_DETACH);
    }
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    bool ok() const { return ok_; }
    std::string error() const { return std::strerror(error_); }

private:
    std::string where_;
    bool ok_ = false;
    int error_ = 0;
};

void WriteFile(const std::string& path, const char* text) { std::ofstream(path) << text; }

TEST_F(SaveFailures, NameTheirCauseOnFileSystemsMadeForIt)
{
    using namespace expected_text;
    if (ChildRole() != QStringLiteral("mounts")) {
        if (const QString obstacle = NoPrivateMounts(); !obstacle.isEmpty())
            GTEST_SKIP() << Utf8(obstacle);
        ExpectPassingChild(QStringLiteral("mounts"), kPrivateMounts);
        return;
    }

    generate();
    ASSERT_TRUE(messages.empty());
    const PublishedPicture& published = form->runState().published;
    const QByteArray svg = EncodePicture(published, PictureFormat::Svg);
    ASSERT_GT(svg.size(), 20 * 1024) << "the picture must not fit the small file system";

    // A fresh tmpfs for each case, with its options and what the case puts on it.
    const struct {
        const char* name;
        unsigned long flags;
        const char* options;
        std::function<void(const std::string& folder)> prepare;
        const char* file;
        PictureFormat format;
        std::function<std::string(const std::string& folder)> expected;
    } cases[] = {
        {"a full disk", 0, "size=16k", nullptr, "bild.svg", PictureFormat::Svg,
         [](const std::string&) { return std::string(kDiskFull); }},
        {"a full disk, over an existing file", 0, "size=16k",
         [](const std::string& f) { WriteFile(f + "/bild.svg", "alt"); }, "bild.svg", PictureFormat::Svg,
         [](const std::string&) { return std::string(kDiskFull) + kExistingFileUnchanged; }},
        {"no free inode", 0, "size=1m,nr_inodes=3",
         [](const std::string& f) {
             // The folder itself takes one entry; files take the others.
             for (int i = 0; i < 3; ++i)
                 WriteFile(f + "/datei" + std::to_string(i), "x");
         },
         "bild.png", PictureFormat::Png, [](const std::string&) { return std::string(kNoFreeInode); }},
        {"a read-only file system", MS_RDONLY, "size=1m", nullptr, "bild.pdf", PictureFormat::Pdf,
         [](const std::string&) { return std::string(kReadOnlyDisk); }},
        {"a folder without write permission", 0, "size=1m,mode=0555", nullptr, "bild.png", PictureFormat::Png,
         [](const std::string& f) { return NoWritePermission(f); }},
        {"a folder that may not be entered", 0, "size=1m,mode=0700",
         [](const std::string& f) {
             ::mkdir((f + "/innen").c_str(), 0777);
             EXPECT_EQ(::chown(f.c_str(), 12345, 12345), 0);
         },
         "innen/bild.png", PictureFormat::Png,
         [](const std::string& f) { return FolderNotOpenable(f); }},
        {"another user's file in a shared folder", 0, "size=1m,mode=1777",
         [](const std::string& f) {
             WriteFile(f + "/bild.png", "alt");
             ::chmod((f + "/bild.png").c_str(), 0666);
             EXPECT_EQ(::chown((f + "/bild.png").c_str(), 12345, 12345), 0);
             EXPECT_EQ(::chown(f.c_str(), 12346, 12346), 0);
         },
         "bild.png", PictureFormat::Png,
         [](const std::string&) { return std::string(kMayNotReplace) + kExistingFileUnchanged; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir place;
        ASSERT_TRUE(place.isValid());
        const Mounted tmpfs(place.path(), "tmpfs", c.flags, c.options, "beugungsbilder-test");
        ASSERT_TRUE(tmpfs.ok()) << tmpfs.error();
        const std::string folder = Utf8(place.path());
        if (c.prepare)
            c.prepare(folder);
        const std::string path = folder + "/" + c.file;
        WithoutPermissionOverride asAnyUser;
        ExpectFailure(published, {QString::fromStdString(path), c.format},
                      SaveFailure(path, c.expected(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString())));
    }

    // A cause without a text of its own: another file system mounted on the
    // file itself cannot be replaced; the system's own words say so.
    QTemporaryDir place;
    const std::string folder = Utf8(place.path());
    WriteFile(folder + "/bild.png", "alt");
    WriteFile(folder + "/anderes", "anderes");
    const Mounted bound(QString::fromStdString(folder + "/bild.png"), nullptr, MS_BIND, nullptr,
                        (folder + "/anderes").c_str());
    ASSERT_TRUE(bound.ok()) << bound.error();
    ExpectFailure(published, {QString::fromStdString(folder + "/bild.png"), PictureFormat::Png},
                  SaveFailure(folder + "/bild.png",
                              SystemReports(std::strerror(EBUSY), EBUSY) + kExistingFileUnchanged));
}

// A disk that fails under the write: an ext4 (without a journal, so that the
// file's own data is the first thing written back) on a loop device whose
// image is cut short once the file system is mounted. The file's blocks then
// lie past the device's end, and its fsync fails with EIO, as on a disk that
// went bad or was pulled out.
//
// A quota cannot be exhausted here: this machine's kernel is built without
// quota support (CONFIG_QUOTA), so that text is tested as it stands, above.
TEST_F(SaveFailures, AFailingDiskNamesTheInputOutputError)
{
    using namespace expected_text;
    if (ChildRole() != QStringLiteral("failing disk")) {
        for (const char* tool : {"losetup", "mkfs.ext4", "unshare", "truncate"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not on the PATH";
        if (!QFileInfo::exists(QStringLiteral("/dev/loop-control")))
            GTEST_SKIP() << "this machine has no loop devices";
        if (const QString obstacle = NoPrivateMounts(); !obstacle.isEmpty())
            GTEST_SKIP() << Utf8(obstacle);
        ExpectPassingChild(QStringLiteral("failing disk"), kPrivateMounts);
        return;
    }

    generate();
    ASSERT_TRUE(messages.empty());
    const PublishedPicture& published = form->runState().published;
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        const bool finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                              process.exitCode() == 0;
        EXPECT_TRUE(finished) << program.toStdString() << ": " << process.readAll().toStdString();
        return finished ? QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed() : QString();
    };

    // The image lies on a tmpfs of its own, in memory.
    QTemporaryDir back, place;
    ASSERT_TRUE(back.isValid() && place.isValid());
    const Mounted memory(back.path(), "tmpfs", 0, "size=48m", "beugungsbilder-test");
    ASSERT_TRUE(memory.ok()) << memory.error();
    const QString image = back.filePath(QStringLiteral("disk.img"));
    run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("32M"), image});
    run(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-O"),
                                      QStringLiteral("^has_journal"), image});
    const QString device = run(QStringLiteral("losetup"), {QStringLiteral("--show"), QStringLiteral("-f"), image});
    ASSERT_FALSE(device.isEmpty());
    {
        const Mounted disk(place.path(), "ext4", 0, nullptr, QFile::encodeName(device).constData());
        ASSERT_TRUE(disk.ok()) << disk.error();
        const std::string folder = Utf8(place.path());
        WriteFile(folder + "/bild.png", "alt");
        ::sync();
        // Past its first megabyte the device ends; the file system still
        // believes in its 32 MB.
        run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("1M"), image});
        run(QStringLiteral("losetup"), {QStringLiteral("-c"), device});
        const struct {
            const char* file;
            PictureFormat format;
            std::string expected;
        } cases[] = {
            {"bild.svg", PictureFormat::Svg, kInputOutputError},
            {"bild.png", PictureFormat::Png, std::string(kInputOutputError) + kExistingFileUnchanged},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file);
            const std::string path = folder + "/" + c.file;
            ExpectFailure(published, {QString::fromStdString(path), c.format}, SaveFailure(path, c.expected));
        }
    }
    run(QStringLiteral("losetup"), {QStringLiteral("-d"), device});
}

// Under a file-size limit the system ends a program that writes past it with
// SIGXFSZ, unless the program ignores that signal; then the write fails
// with EFBIG and the user gets a message.
TEST_F(SaveFailures, AFileSizeLimitGivesAMessage)
{
    if (ChildRole() != QStringLiteral("file size limit")) {
        const ChildResult child = RunCurrentTestAsChild(QStringLiteral("file size limit"));
        EXPECT_TRUE(child.exitedNormally) << "the child was ended by a signal:\n" << child.output.toStdString();
        EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
        return;
    }
    IgnoreFileSizeSignal();  // as the program does at start
    generate();
    ASSERT_TRUE(messages.empty());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.path() + QStringLiteral("/bild.svg");
    constexpr rlim_t kLimit = 50 * 1024;  // ulimit -f 50
    ASSERT_GT(EncodePicture(form->runState().published, PictureFormat::Svg).size(), static_cast<qsizetype>(kLimit))
        << "the picture must be larger than the limit";
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = kLimit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    ExpectFailure(form->runState().published, {path, PictureFormat::Svg},
                  expected_text::SaveFailure(Utf8(path), expected_text::kFileTooLarge));
}

// --- the message boxes ---

// Whether every line of the box's text fits inside its label, as the label
// lays out plain text.
void ExpectTextFits(QMessageBox& box)
{
    box.show();
    QApplication::processEvents();
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QRect room = label->contentsRect();
    const QRect needed = QFontMetrics(label->font()).boundingRect(room, Qt::TextWordWrap | label->alignment(),
                                                                 label->text());
    EXPECT_LE(needed.width(), room.width()) << "the text runs off the box's right edge";
    EXPECT_LE(box.frameGeometry().width(), box.screen()->availableGeometry().width());
}

TEST_F(SaveFailures, LongNamesWrapInEveryMessageBox)
{
    const QString path = QStringLiteral("/home/lehrerin/Arbeitsblätter/") + QString(252, QLatin1Char('L')) +
                         QStringLiteral(".png");
    const QString failure = QString::fromStdString(
        expected_text::SaveFailure(Utf8(path), expected_text::NameTooLong(256, 255)));
    for (const QMessageBox::Icon icon : {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question}) {
        SCOPED_TRACE(icon);
        ProgramMessageBox box(icon, failure, QMessageBox::Ok, form.get());
        EXPECT_EQ(box.windowTitle(), "Beugungsbilder");
        ExpectTextFits(box);
        // The break points are invisible: Ctrl+C copies the text as given.
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  "---------------------------\nBeugungsbilder\n---------------------------\n" + failure +
                      "\n---------------------------\nOK   \n---------------------------\n");
    }

    // The replace question of the dialog, over a file with a long name.
    generate();
    QTemporaryDir folder;
    const QString existing = folder.path() + QLatin1Char('/') + QString(240, QLatin1Char('L')) +
                             QStringLiteral(".png");
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    bool asked = false;
    WhenModal([&](QWidget* modal) {
        WhenModal([&](QWidget* box) {
            auto* question = dynamic_cast<ProgramMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            asked = true;
            EXPECT_EQ(question->plainText(), "Die Datei „" + existing + "“ gibt es schon.\nSoll sie ersetzt werden?");
            ExpectTextFits(*question);
            question->reject();
        });
        SaveInDialog(modal, existing, 0);
        qobject_cast<QDialog*>(modal)->reject();
    });
    form->findChild<QAction*>(QStringLiteral("BildSpeichern"))->trigger();
    EXPECT_TRUE(asked);
}

// A bare ".png" would make a hidden file without a name: the dialog says so
// and stays open for a real name.
TEST_F(SaveFailures, ABareExtensionIsRefused)
{
    generate();
    ASSERT_TRUE(messages.empty());
    QTemporaryDir folder;
    const struct {
        const char* typed;
        int filter;
    } cases[] = {{".png", 0}, {".PDF", 0}, {".svg", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SaveAnswer answer;
        WhenModal([&](QWidget* modal) {
            answer = SaveAnsweringTheBox(modal, folder.path() + QLatin1Char('/') + QString::fromUtf8(c.typed), c.filter,
                                         QStringLiteral("OK"));
            if (answer.dialogStillOpen)
                qobject_cast<QDialog*>(modal)->reject();
        });
        form->findChild<QAction*>(QStringLiteral("BildSpeichern"))->trigger();
        EXPECT_EQ(answer.box, "Beugungsbilder|" + QString::fromStdString(expected_text::OnlyAnExtension(c.typed)));
        EXPECT_TRUE(answer.dialogStillOpen);
        EXPECT_EQ(Entries(folder.path()), QStringList());
    }
    // A name before the extension is saved as typed.
    WhenModal([&](QWidget* modal) { SaveInDialog(modal, folder.path() + QStringLiteral("/a.png"), 0); });
    form->findChild<QAction*>(QStringLiteral("BildSpeichern"))->trigger();
    EXPECT_EQ(Entries(folder.path()), QStringList{"a.png"});
    EXPECT_TRUE(messages.empty());
}

// --- memory ---

// Resident memory once the allocator has handed back what it holds free:
// without the trim, where the heap's top happens to lie after the last
// picture's buffers would move the figure by a megabyte either way.
long ResidentBytes()
{
    ::malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// A private X server for a child; ended when the object goes.
class XServer {
public:
    XServer()
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({QStringLiteral("-displayfd"), QString::number(pipe[1]), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        server_.setChildProcessModifier([pipe] { ::close(pipe[0]); });
        server_.start();
        ::close(pipe[1]);
        QByteArray number;
        char c = 0;
        while (::read(pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipe[0]);
        if (!number.isEmpty())
            display_ = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~XServer()
    {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    const QString& display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

// The dialog and its boxes on a real X server, where each dialog paints its
// icons as a user sees them.
TEST_F(SaveFailures, SavingManyTimesKeepsMemoryFlat)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine, so resident memory says nothing here";
#endif
    if (ChildRole() != QStringLiteral("memory")) {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (bash tools/install_dependencies.sh installs it)";
        const XServer server;
        ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
        qputenv("DISPLAY", server.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        ExpectPassingChild(QStringLiteral("memory"));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    generate();
    ASSERT_TRUE(messages.empty());
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/bild.png");
    QAction* save = form->findChild<QAction*>(QStringLiteral("BildSpeichern"));
    const auto saveThroughTheDialog = [&](int times) {
        for (int i = 0; i < times; ++i) {
            QFile::remove(path);
            WhenModal([&](QWidget* modal) {
                QTest::qWait(20);  // painted, as a user would see it
                SaveInDialog(modal, path, 0);
            });
            save->trigger();
        }
    };
    // The first saves fill what is made once: fonts, the PNG writer, the
    // style's own pixmaps.
    saveThroughTheDialog(10);
    const long before = ResidentBytes();
    saveThroughTheDialog(120);
    const long grown = ResidentBytes() - before;
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(messages.empty());
    // Each save through the dialog used to leave about 20 kB of icons in
    // the pixmap cache, 120 saves some 2.5 MB; without them the figure stays
    // below 0.5 MB (the allocator's and the X connection's own), and 1.25 MB
    // leaves it room while still failing the old growth by half.
    EXPECT_LT(grown, 1280L * 1024) << "resident memory grew by " << grown << " bytes over 120 saves";
}

}  // namespace

}  // namespace beugungsbilder

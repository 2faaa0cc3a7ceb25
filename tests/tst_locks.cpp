// Locks never lock the user out, and the program's lock never lets two
// copies run on one program folder. The single-instance lock is the
// system's lock on the program folder itself: every start on the folder
// meets it, by any name of the folder and whatever this user may write
// there, and nothing put in the folder stands in for it or switches it
// off; what stands at the name an earlier version locked is left alone. A
// lock that cannot be taken refuses the start, saying why. The registry
// stand-in's lock, left behind empty, garbled or cut at any line (a crash
// between creating and writing it, a write cut by a full disk), or held by
// a running program, never stalls the values; what a kill leaves beside
// its file goes at the next start.
#include "asnobody.h"
#include "childfaults.h"
#include "lockwaits.h"
#include "planted.h"
#include "testsupport.h"
#include "foundation/globals.h"
#include "foundation/groupcommit.h"
#include "foundation/stagedsweep.h"
#include "foundation/programfolder.h"
#include "foundation/singleinstance.h"
#include "platform/keyboardlayout.h"
#include "platform/registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Left { Empty, Garbled, Unreadable };

// How long QSettings waits for a lock whose owner it cannot read. The
// values' writes give up within a few seconds instead; a busy machine may
// stretch those seconds, not to this.
constexpr qint64 SettingsLockWaitMs = 30000;

// A lock file with no owner to read, last changed `ageSeconds` ago.
bool leaveLock(const QString &path, Left kind, int ageSeconds)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (kind != Left::Empty)
        f.write("not\na lock\n");
    f.flush(); // before the time is set, or the write sets it again
    if (!f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime))
        return false;
    f.close();
    // Unreadable to its owner; with rights that read it anyway, garbled.
    return kind != Left::Unreadable || f.setPermissions({});
}

} // namespace

Q_DECLARE_METATYPE(Left)

class TstLocks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void instanceLockOfRunningCopyHolds_data();
    void instanceLockOfRunningCopyHolds();
    void instanceLockIsTheFolders();
    void dataFolderLock_data();
    void dataFolderLock();
    void oldLockNameIgnored_data();
    void oldLockNameIgnored();
    void instanceLockUnavailable_data();
    void instanceLockUnavailable();
    void instanceLockNameKeepsChanging();
    void registryLeftoversGoAtTheStart_data();
    void registryLeftoversGoAtTheStart();
    void registryLockLeftBehind_data();
    void registryLockLeftBehind();
    void registryLockCut_data();
    void registryLockCut();
    void registryLockHeldDoesNotStall();
    void registryLockTakenMeanwhile();
    void registryFifoIsNeitherReadNorWritten();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

void TstLocks::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    fnd::overrideProgramFolder(dir_->path());
    QVERIFY(QDir(dir_->path()).mkdir("ksdata"));
    plat::overrideRegistryFile(dir_->filePath("registry.ini"));
}

void TstLocks::cleanup()
{
    fnd::releaseSingleInstance();
    fnd::overrideProgramFolder(QString());
    fnd::DataPath.clear();
    plat::overrideRegistryFile(QString());
    dir_.reset();
}

namespace {

// Another running copy's lock on a folder, reached by one of its names,
// held until this goes.
class OtherCopy
{
public:
    explicit OtherCopy(const QString &folder)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~OtherCopy()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OtherCopy(const OtherCopy &) = delete;
    OtherCopy &operator=(const OtherCopy &) = delete;
    // True when it took the lock.
    bool lock() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    // True when someone else holds it: the folder opened, its lock did not.
    bool heldElsewhere() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; }
    // Gives the lock up, the folder staying open.
    void letGo() { ::flock(fd_, LOCK_UN); }

private:
    int fd_;
};

// Whether some holder keeps out another copy that comes through this name.
bool heldByAnother(const QString &folder) { return OtherCopy(folder).heldElsewhere(); }

// True in a process of the running row's own, which must pass within
// ts::PromptWaitMs; otherwise runs it so and is false (the row then ends).
// For a row that takes a lock in the test's process: a lock is taken or
// refused before any work, and a wait for one that no watch sees (a lock
// taken without LOCK_NB, a watch that fails to see it) then ends the test
// program within a minute, naming the row, instead of stopping it until its
// time-out (every later row would wait the same way).
bool takesLocksAlone(const QObject &test) { return ts::inOwnProcess(test, {}, {}, ts::Promptly); }

} // namespace

// A running copy holds the program folder's own lock: a start on that
// folder is refused, by whichever name either of them reached it (the
// folder itself or a link to it); once the copy ends, the start holds it,
// and holds it for every name. No lock file is made.
void TstLocks::instanceLockOfRunningCopyHolds_data()
{
    QTest::addColumn<QString>("startName"); // this start's name for the folder
    QTest::addColumn<QString>("copyName");  // the running copy's
    QTest::newRow("the same name") << "folder" << "folder";
    QTest::newRow("this start through a link") << "link" << "folder";
    QTest::newRow("the running copy through a link") << "folder" << "link";
    QTest::newRow("each through a link of its own") << "link" << "second link";
}

void TstLocks::instanceLockOfRunningCopyHolds()
{
    if (!takesLocksAlone(*this))
        return;
    QFETCH(QString, startName);
    QFETCH(QString, copyName);
    QTemporaryDir names;
    QVERIFY(names.isValid());
    QVERIFY(QFile::link(dir_->path(), names.filePath("link")));
    QVERIFY(QFile::link(names.filePath("link"), names.filePath("second link")));
    auto named = [&](const QString &name) { return name == u"folder" ? dir_->path() : names.filePath(name); };
    {
        OtherCopy running(named(copyName));
        QVERIFY(running.lock());
        fnd::overrideProgramFolder(named(startName));
        // A start that waited for the copy's lock, instead of refusing,
        // would stop the test: the copy lets go as soon as it waits.
        const ts::LockWaitWatch watch(dir_->path(), [&] { running.letGo(); });
        const fnd::SingleInstance started = fnd::acquireSingleInstance();
        QVERIFY2(watch.waited().isEmpty(), qPrintable(watch.waited()));
        QVERIFY(started == fnd::SingleInstance::Running);
    }
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours);
    QVERIFY(heldByAnother(named(copyName)));
    QVERIFY(heldByAnother(dir_->path()));
    QCOMPARE(ts::standing(dir_->filePath("ksdata/examsim.lock")), QStringLiteral("nothing"));
    fnd::releaseSingleInstance();
    QVERIFY(OtherCopy(named(copyName)).lock());
}

// The lock is the program folder's: another folder (one inside it) is
// another lock, a missing record folder is made once the lock is taken,
// and a start already holding its lock holds it.
void TstLocks::instanceLockIsTheFolders()
{
    if (!takesLocksAlone(*this))
        return;
    OtherCopy parent(dir_->path());
    QVERIFY(parent.lock());
    fnd::overrideProgramFolder(dir_->filePath("ksdata"));
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours);
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours); // held already
    QVERIFY(heldByAnother(dir_->filePath("ksdata")));
    QVERIFY(QFileInfo(dir_->filePath("ksdata/ksdata")).isDir());
    QCOMPARE(QDir(dir_->filePath("ksdata/ksdata")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList());
}

// The data folder as ver.txt names it (relative to the program folder),
// locked by a run that holds its program folder: a folder of its own is
// locked and reached as the program folder is; the program folder itself
// or its record folder are named as those are (one lock, one journal); one
// another run holds refuses the start as a running copy does; a missing
// one cannot be locked, and the refusal names it. Without the program
// folder's lock nothing is locked.
void TstLocks::dataFolderLock_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("programLocked");
    QTest::addColumn<QString>("reached"); // "own", "program", "records" or "named"
    QTest::addColumn<int>("result");      // fnd::SingleInstance
    QTest::newRow("a folder of its own") << "wydata" << true << "own" << int(fnd::SingleInstance::Ours);
    QTest::newRow("a link to a folder outside") << "outside" << true << "own" << int(fnd::SingleInstance::Ours);
    QTest::newRow("the program folder") << "." << true << "program" << int(fnd::SingleInstance::Ours);
    QTest::newRow("the record folder") << "ksdata" << true << "records" << int(fnd::SingleInstance::Ours);
    QTest::newRow("held by another run") << "held" << true << "named" << int(fnd::SingleInstance::Running);
    QTest::newRow("missing") << "gone" << true << "named" << int(fnd::SingleInstance::Unavailable);
    QTest::newRow("no program lock") << "wydata" << false << "named" << int(fnd::SingleInstance::Ours);
}

void TstLocks::dataFolderLock()
{
    if (!takesLocksAlone(*this))
        return;
    QFETCH(QString, data);
    QFETCH(bool, programLocked);
    QFETCH(QString, reached);
    QFETCH(int, result);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    QVERIFY(QDir(dir_->path()).mkdir("wydata") && QDir(dir_->path()).mkdir("held"));
    QVERIFY(QFile::link(outside.path(), dir_->filePath("outside")));
    OtherCopy other(dir_->filePath("held"));
    QVERIFY(other.lock());
    if (programLocked)
        QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours);
    const QString named = fnd::programFolder() + u'/' + data + u'/';
    // A start that waited for the other run's lock, instead of refusing,
    // would stop the test: the other run lets go as soon as it waits.
    const ts::LockWaitWatch watch(dir_->filePath("held"), [&] { other.letGo(); });
    const QString path = fnd::acquireDataFolder(named);
    QVERIFY2(watch.waited().isEmpty(), qPrintable(watch.waited()));
    QCOMPARE(int(fnd::dataFolderLock()), result);
    if (reached == u"own") {
        QVERIFY2(path.startsWith(QStringLiteral("/proc/self/fd/")) && path.endsWith(u'/'), qPrintable(path));
        QCOMPARE(fnd::shownPath(path), QDir::cleanPath(dir_->filePath(data)) + u'/');
        // In a log entry too, and not where the name goes on in digits (another descriptor's).
        const QString reach = path.chopped(1);
        QCOMPARE(fnd::withFolderNames(QStringLiteral("%1/x, %1").arg(reach) + QStringLiteral("0/y")),
                 QStringLiteral("%1/x, %2").arg(QDir::cleanPath(dir_->filePath(data)), reach) + QStringLiteral("0/y"));
        QVERIFY(heldByAnother(dir_->filePath(data)));
    } else if (reached == u"program") {
        QCOMPARE(path, fnd::programFolder() + u'/');
    } else if (reached == u"records") {
        QCOMPARE(path, fnd::recordFolder() + u'/');
        QVERIFY(heldByAnother(dir_->filePath(data)));
    } else {
        QCOMPARE(path, named);
        QVERIFY(!heldByAnother(dir_->filePath(QStringLiteral("wydata"))));
    }
    if (result == int(fnd::SingleInstance::Unavailable)) {
        // The folder on a line of its own, named as every box names one.
        const QStringList problem = fnd::singleInstanceProblem().split(QStringLiteral("\r\n"));
        QVERIFY2(problem.value(1) == QDir::toNativeSeparators(dir_->filePath(data))
                     && problem.value(3).contains(QStringLiteral("找不到这个文件夹")),
                 qPrintable(problem.join(u'\n')));
    }
    // Given up with the program folder's.
    fnd::releaseSingleInstance();
    QVERIFY(!heldByAnother(dir_->filePath(QStringLiteral("wydata"))));
    QCOMPARE(fnd::programFolder(), dir_->path());
}

// Whatever stands at the name an earlier version locked (ksdata/examsim.lock)
// is no lock: a folder, a pipe, a link of either kind, another user's file,
// a lock file an earlier version left (empty, cut, unreadable). The start
// takes the folder's lock all the same, as a user who is not the folder's
// owner and may or may not write the record folder, and leaves the thing as
// it is: nothing is read or written through it, and a file outside keeps
// its bytes and mode.
void TstLocks::oldLockNameIgnored_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("recordsWritable");
    QTest::newRow("a folder") << "folder" << true;
    QTest::newRow("a FIFO") << "pipe" << true;
    QTest::newRow("a link to nowhere") << "dangling" << true;
    QTest::newRow("a link to a file outside") << "symlink" << true;
    QTest::newRow("a hard link to a file outside") << "hardlink" << true;
    QTest::newRow("a file it can neither read nor write") << "unreadable" << true;
    QTest::newRow("an earlier version's lock, empty") << "empty" << true;
    QTest::newRow("an earlier version's lock, cut") << "cut" << true;
    QTest::newRow("nothing, a record folder it cannot write") << "none" << false;
    QTest::newRow("an earlier version's lock, a record folder it cannot write") << "cut" << false;
}

void TstLocks::oldLockNameIgnored()
{
    if (!takesLocksAlone(*this))
        return;
    QFETCH(QString, kind);
    QFETCH(bool, recordsWritable);
    const QString lock = dir_->filePath("ksdata/examsim.lock");
    const QString outside = dir_->filePath("outside.txt");
    QFile o(outside);
    QVERIFY(o.open(QIODevice::WriteOnly) && o.write("another user's file\n") > 0);
    o.close();
    QVERIFY(o.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    if (kind == u"empty")
        QVERIFY(QFile(lock).open(QIODevice::WriteOnly));
    else if (kind == u"cut")
        QVERIFY(leaveLock(lock, Left::Garbled, 0));
    else if (kind == u"dangling")
        QVERIFY(ts::plant(lock, QStringLiteral("symlink"), dir_->filePath("nowhere")));
    else if (kind != u"none")
        QVERIFY(ts::plant(lock, kind, outside));
    const QString ksdata = dir_->filePath("ksdata");
    if (!recordsWritable)
        QVERIFY(QFile::setPermissions(ksdata, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadOther | QFile::ExeOther));
    const QString before = ts::standing(lock);
    const QString outsideBefore = ts::standing(outside);
    {
        // As a user other than the folder's owner (the test may run as root).
        const ts::AsNobody nobody(dir_->path(), false);
        QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours);
    }
    QVERIFY(heldByAnother(dir_->path()));
    fnd::releaseSingleInstance();
    QVERIFY(QFile::setPermissions(ksdata, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(ts::standing(lock), before);
    QCOMPARE(ts::standing(outside), outsideBefore);
    QVERIFY(!QFileInfo::exists(dir_->filePath("nowhere")));
}

// A lock that cannot be taken refuses the start, naming the program folder
// and the cause, and makes nothing: a folder this user cannot read (it may
// still enter it), a folder that is not there.
void TstLocks::instanceLockUnavailable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("a program folder it cannot read") << "unreadable" << QStringLiteral("没有权限");
    QTest::newRow("no program folder") << "gone" << QStringLiteral("找不到这个文件夹");
    QTest::newRow("a file in the program folder's place") << "file" << QStringLiteral("找不到这个文件夹");
}

void TstLocks::instanceLockUnavailable()
{
    if (!takesLocksAlone(*this))
        return;
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QString folder = dir_->path();
    QVERIFY(QDir(dir_->filePath("ksdata")).removeRecursively());
    if (kind == u"gone") {
        folder = dir_->filePath("gone");
    } else if (kind == u"file") {
        folder = dir_->filePath("ver.txt");
        QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
    }
    fnd::overrideProgramFolder(folder);
    // Entered, not read: by its owner (when the test is not root), or by
    // the others.
    const QFile::Permissions enter = QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther;
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QVERIFY(QFile::setPermissions(dir_->path(), kind == u"unreadable" ? enter : all | QFile::ReadOther | QFile::ExeOther));
    {
        const ts::AsNobody nobody(dir_->path(), false);
        QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Unavailable);
    }
    QVERIFY(QFile::setPermissions(dir_->path(), all));
    const QString problem = fnd::singleInstanceProblem();
    QVERIFY2(problem.contains(said) && problem.contains(QDir::toNativeSeparators(folder)), qPrintable(problem));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/ksdata")));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             kind == u"file" ? QStringList{"ver.txt"} : QStringList());
}

// A program folder whose name stands for another folder each time the
// start has locked it (the two folders' names exchanged again and again
// between its open and its lock): the start gives up after a few tries and
// refuses, naming the folder and saying so, rather than run on a folder
// its name no longer stands for. The preloaded library exchanges the names
// just before every flock() of the folder, in a process of its own.
void TstLocks::instanceLockNameKeepsChanging()
{
    if (ts::runsAlone()) {
        const QString folder = qEnvironmentVariable("TST_LOCKS_FOLDER");
        fnd::overrideProgramFolder(folder);
        QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Unavailable);
        const QString problem = fnd::singleInstanceProblem();
        QVERIFY2(problem.contains(QStringLiteral("这个文件夹在锁定时一再被换成另一个文件夹，请稍后再启动"))
                     && problem.contains(QDir::toNativeSeparators(folder)),
                 qPrintable(problem));
        return;
    }
    const QString folder = QFileInfo(dir_->path()).canonicalFilePath();
    QTemporaryDir other;
    QVERIFY(other.isValid());
    ts::passesAlone(*this, QStringLiteral("instanceLockNameKeepsChanging"),
                    {{ts::OwnProcessVariable, QStringLiteral("1")},
                     {QStringLiteral("TST_LOCKS_FOLDER"), folder},
                     {QStringLiteral("LD_PRELOAD"), ts::faultsLibrary()},
                     {QStringLiteral("EXAMSIM_FAULT_FLOCK"), folder},
                     {QStringLiteral("EXAMSIM_FAULT_FLOCK_EXCHANGE"), QFileInfo(other.path()).canonicalFilePath()}},
                    {}, ts::Promptly);
}

// What a kill left beside the registry stand-in's file: its staged copies,
// with the settings layer's lock and temporary file beside one, and a lock
// whose owner is gone, go at the next start; other files stay. While a
// running program writes the values (it holds their lock), nothing goes.
void TstLocks::registryLeftoversGoAtTheStart_data()
{
    QTest::addColumn<bool>("writing");
    QTest::newRow("left by a kill") << false;
    QTest::newRow("a write under way") << true;
}

void TstLocks::registryLeftoversGoAtTheStart()
{
    if (!takesLocksAlone(*this))
        return;
    QFETCH(bool, writing);
    fnd::DataPath = dir_->filePath("wydata") + u'/';
    // The values' own folder, as the user's configuration folder is.
    QDir dir(dir_->filePath("config"));
    QVERIFY(dir.mkpath("."));
    plat::overrideRegistryFile(dir.filePath("registry.ini"));
    const QStringList kept{"other.ini.tmp-Ab12Cd", "registry.ini", "registry.ini.backup", "registry.ini.tmp-x"};
    const QStringList leftovers{"registry.ini.tmp-Ab12Cd", "registry.ini.tmp-Ab12Cd.Qw3rTy", "registry.ini.tmp-Ab12Cd.lock"};
    for (const QString &name : kept + leftovers) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
    }
    QLockFile other(plat::registryFile() + ".lock");
    if (writing)
        QVERIFY(other.tryLock(0));
    else
        QVERIFY(leaveLock(plat::registryFile() + ".lock", Left::Empty, 60));
    fnd::recoverAtStart();
    QStringList expected = writing ? kept + leftovers + QStringList{"registry.ini.lock"} : kept;
    expected.sort();
    dir.setSorting(QDir::Name);
    QCOMPARE(dir.entryList(QDir::Files), expected);
}

void TstLocks::registryLockLeftBehind_data()
{
    QTest::addColumn<Left>("kind");
    QTest::addColumn<int>("ageSeconds");
    QTest::newRow("empty, a minute old") << Left::Empty << 60;
    QTest::newRow("empty, just made") << Left::Empty << 0;
    QTest::newRow("garbled, just made") << Left::Garbled << 0;
    QTest::newRow("unreadable, 10 s old") << Left::Unreadable << 10;
}

void TstLocks::registryLockLeftBehind()
{
    if (!takesLocksAlone(*this))
        return;
    QFETCH(Left, kind);
    QFETCH(int, ageSeconds);
    QVERIFY(leaveLock(plat::registryFile() + ".lock", kind, ageSeconds));
    QElapsedTimer wall;
    wall.start();
    QCOMPARE(plat::setRegistryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08", "here"), plat::ERROR_SUCCESS);
    // Start-up waits a few seconds at most, not as QSettings would.
    QVERIFY2(wall.elapsed() < SettingsLockWaitMs, qPrintable(QString::number(wall.elapsed())));
    QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08").toString(), QStringLiteral("here"));
    QVERIFY(!QFile::exists(plat::registryFile() + ".lock"));
}

// A values lock cut in any of its lines (its maker killed while writing it,
// or its write cut by a full quota), or whole but held by no process (its
// number since taken by another): the first run's values are recorded at
// once, and the lock goes.
void TstLocks::registryLockCut_data()
{
    QTest::addColumn<int>("line");    // the line (from 0) it is cut in; -1: whole
    QTest::addColumn<bool>("inside"); // inside that line, else right after its line break
    QTest::newRow("in its process line") << 0 << true;
    QTest::newRow("after its process line") << 0 << false;
    QTest::newRow("in its program line") << 1 << true;
    QTest::newRow("in its host line") << 2 << true;
    QTest::newRow("after its host line") << 2 << false;
    QTest::newRow("in its machine-id line") << 3 << true;
    QTest::newRow("in its boot-id line") << 4 << true;
    QTest::newRow("whole, naming a live process that does not hold it") << -1 << false;
}

void TstLocks::registryLockCut()
{
    if (!takesLocksAlone(*this))
        return;
    QFETCH(int, line);
    QFETCH(bool, inside);
    // What a values lock holds: one that this process makes.
    QLockFile maker(dir_->filePath("maker.lock"));
    QVERIFY(maker.tryLock(0));
    QFile made(maker.fileName());
    QVERIFY(made.open(QIODevice::ReadOnly));
    const QByteArray whole = made.readAll();
    made.close();
    maker.unlock();
    QByteArray bytes = whole;
    if (line >= 0) {
        qsizetype start = 0;
        for (int i = 0; i < line; ++i)
            start = whole.indexOf('\n', start) + 1;
        const qsizetype end = whole.indexOf('\n', start);
        QVERIFY2(start > 0 == (line > 0) && end > start + 1, whole.constData());
        bytes = whole.left(inside ? (start + end) / 2 : end + 1);
    }
    QFile lock(plat::registryFile() + ".lock");
    QVERIFY(lock.open(QIODevice::WriteOnly) && lock.write(bytes) == bytes.size());
    lock.close();
    QCOMPARE(plat::setRegistryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08", "here"), plat::ERROR_SUCCESS);
    QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08").toString(), QStringLiteral("here"));
    QVERIFY(!QFile::exists(plat::registryFile() + ".lock"));
}

void TstLocks::registryLockHeldDoesNotStall()
{
    if (!takesLocksAlone(*this))
        return;
    // A running program that keeps the lock: the write gives up in a few
    // seconds instead of waiting it out.
    QLockFile other(plat::registryFile() + ".lock");
    QVERIFY(other.tryLock(0));
    QElapsedTimer wall;
    wall.start();
    QCOMPARE(plat::setRegistryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08", "here"), plat::ERROR_ACCESS_DENIED);
    QVERIFY2(wall.elapsed() < SettingsLockWaitMs, qPrintable(QString::number(wall.elapsed())));
    QVERIFY(QFile::exists(plat::registryFile() + ".lock"));
}

// Another program takes the values' lock between a write's making of its
// lock file and its lock on it (it found the file empty and not yet held,
// removed it as left behind, and made and locked its own at the name): the
// write then holds the lock of a file its name no longer stands for. It
// sees so, and waits for the other's lock as for any held one: it gives up,
// writes nothing, and leaves the other's lock as it is. The preloaded
// library gives the lock's name to the other program's file just before
// the write's flock(), in a process of its own.
void TstLocks::registryLockTakenMeanwhile()
{
    if (ts::runsAlone()) {
        plat::overrideRegistryFile(qEnvironmentVariable("TST_LOCKS_VALUES"));
        QCOMPARE(plat::setRegistryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08", "here"),
                 plat::ERROR_ACCESS_DENIED);
        return;
    }
    // The other program's lock, held by this process, in a file of its own
    // until it takes the lock's name.
    const QString other = dir_->filePath("other.lock");
    QVERIFY(ts::plant(other, QStringLiteral("file")));
    const int held = ::open(QFile::encodeName(other).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    const auto close = qScopeGuard([held] { ::close(held); });
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
    const QString itsLock = ts::standing(other);
    const QString lock = plat::registryFile() + QStringLiteral(".lock");
    ts::passesAlone(*this, QStringLiteral("registryLockTakenMeanwhile"),
                    {{ts::OwnProcessVariable, QStringLiteral("1")},
                     {QStringLiteral("TST_LOCKS_VALUES"), plat::registryFile()},
                     {QStringLiteral("LD_PRELOAD"), ts::faultsLibrary()},
                     {QStringLiteral("EXAMSIM_FAULT_FLOCK"), QFileInfo(dir_->path()).canonicalFilePath() + QStringLiteral("/registry.ini.lock")},
                     {QStringLiteral("EXAMSIM_FAULT_FLOCK_RENAME"), other}},
                    {}, ts::Promptly);
    QVERIFY2(!QFileInfo::exists(other), "the other program's lock did not take the name");
    QCOMPARE(ts::standing(lock), itsLock);
    QVERIFY(!QFileInfo::exists(plat::registryFile()));
}

// A FIFO in the values' file's place: reading and writing give up at once
// (opening it would wait for a writer for ever) and leave it as it is.
void TstLocks::registryFifoIsNeitherReadNorWritten()
{
    if (!takesLocksAlone(*this))
        return;
    QCOMPARE(::mkfifo(QFile::encodeName(plat::registryFile()).constData(), 0644), 0);
    QVERIFY(!plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08").isValid());
    QCOMPARE(plat::setRegistryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08", "here"), plat::ERROR_ACCESS_DENIED);
    QCOMPARE(plat::keyboardLayoutList(), QList<quint32>{plat::UsLayout});
    QVERIFY(!QFileInfo(plat::registryFile()).isFile());
}

QTEST_GUILESS_MAIN(TstLocks)
#include "tst_locks.moc"

// Lock files never lock the user out: the single-instance lock and the
// registry stand-in's lock, left behind empty, garbled or cut at any line
// (a crash between creating and writing them, a write cut by a full disk),
// or held by a running program. The single-instance lock is one file in the
// record folder for every user of a program folder, and nothing another
// user can put in its place switches it off: what is no lock this user can
// take refuses the start, saying why; what a kill leaves beside the
// registry stand-in's file goes at the next start.
#include "asnobody.h"
#include "foundation/globals.h"
#include "foundation/groupcommit.h"
#include "foundation/stagedsweep.h"
#include "foundation/programfolder.h"
#include "foundation/singleinstance.h"
#include "platform/keyboardlayout.h"
#include "platform/lockfiles.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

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
    void instanceLockLeftBehind_data();
    void instanceLockLeftBehind();
    void instanceLockOfRunningProgramHolds();
    void instanceLockIsOnePlaceForTheFolder();
    void instanceLockSquatted_data();
    void instanceLockSquatted();
    void registryLeftoversGoAtTheStart_data();
    void registryLeftoversGoAtTheStart();
    void registryLockLeftBehind_data();
    void registryLockLeftBehind();
    void registryLockCut_data();
    void registryLockCut();
    void registryLockHeldDoesNotStall();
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

void TstLocks::instanceLockLeftBehind_data()
{
    QTest::addColumn<Left>("kind");
    QTest::addColumn<int>("ageSeconds");
    QTest::newRow("empty, a minute old") << Left::Empty << 60;
    QTest::newRow("garbled, 10 s old") << Left::Garbled << 10;
    QTest::newRow("unreadable, a day old") << Left::Unreadable << 86400;
    // A start that died writing it (a full disk quota) a moment ago: no
    // process holds it.
    QTest::newRow("empty, just made") << Left::Empty << 0;
    QTest::newRow("cut, just made") << Left::Garbled << 0;
}

void TstLocks::instanceLockLeftBehind()
{
    QFETCH(Left, kind);
    QFETCH(int, ageSeconds);
    QVERIFY(leaveLock(fnd::singleInstanceLockPath(), kind, ageSeconds));
    // A file its owner may neither read nor write is no lock this user can
    // take (instanceLockSquatted); with rights that pass over that, it is
    // one left garbled.
    if (kind == Left::Unreadable && ::geteuid() != 0) {
        QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Unavailable);
        return;
    }
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours);
    // Ours now: it names this process.
    QFile f(fnd::singleInstanceLockPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    // Given up, it goes.
    fnd::releaseSingleInstance();
    QVERIFY(!QFile::exists(fnd::singleInstanceLockPath()));
}

void TstLocks::instanceLockOfRunningProgramHolds()
{
    // A lock a running program holds refuses the start, whatever its file
    // holds and however old it is.
    plat::ProcessLock other(fnd::singleInstanceLockPath());
    QCOMPARE(other.take(), plat::ProcessLock::Result::Taken);
    QVERIFY(leaveLock(fnd::singleInstanceLockPath(), Left::Empty, 86400));
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Running);
}

// The lock of a program folder is the same file for every spelling of the
// folder's path and every user: one in its record folder, which only those
// who may change the records can write, readable by all; another folder's
// is another file.
void TstLocks::instanceLockIsOnePlaceForTheFolder()
{
    const QString lock = fnd::singleInstanceLockPath();
    QCOMPARE(QFileInfo(lock).absolutePath(), dir_->filePath("ksdata"));
    QVERIFY(QFile::link(dir_->path(), dir_->path() + QStringLiteral("-link")));
    fnd::overrideProgramFolder(dir_->path() + QStringLiteral("-link/."));
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours);
    fnd::overrideProgramFolder(dir_->path());
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours); // held already
    QVERIFY(plat::ProcessLock(lock).take() == plat::ProcessLock::Result::Held);
    QCOMPARE(QFileInfo(lock).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::ReadGroup | QFile::ReadOther);
    fnd::releaseSingleInstance();
    QFile::remove(dir_->path() + QStringLiteral("-link"));
    fnd::overrideProgramFolder(dir_->filePath("ksdata"));
    QVERIFY(fnd::singleInstanceLockPath() != lock);
    // A program folder without a record folder gets one, with the lock.
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours);
    QVERIFY(QFileInfo(dir_->filePath("ksdata/ksdata/examsim.lock")).isFile());
}

// Whatever stands in the lock's place that is no plain file of its own (a
// folder, a pipe, a link of either kind, another user's file this user can
// neither read nor write) makes the lock unavailable, and the start is
// refused, naming the record folder and the cause: never a start that runs
// without it. A record folder this user cannot write, with no lock in it,
// is one where nothing run by this user can change the records: the start
// goes on without a lock. What stands there is left as it is, and a file
// outside keeps its bytes and its mode.
void TstLocks::instanceLockSquatted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said"); // in the refusal; empty: the start goes on
    const QString notAFile = QStringLiteral("不是一个普通文件");
    QTest::newRow("a folder") << "folder" << notAFile;
    QTest::newRow("a FIFO") << "fifo" << notAFile;
    QTest::newRow("a link to nowhere") << "dangling" << notAFile;
    QTest::newRow("a link to a file outside") << "outside" << notAFile;
    QTest::newRow("a hard link to a file outside") << "hardlink" << QStringLiteral("硬链接");
    QTest::newRow("a file it can neither read nor write") << "unreadable" << QStringLiteral("无法读写");
    QTest::newRow("a record folder it cannot write") << "unwritable" << QString();
}

void TstLocks::instanceLockSquatted()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QString lock = fnd::singleInstanceLockPath();
    const QString outside = dir_->filePath("outside.txt");
    QFile o(outside);
    QVERIFY(o.open(QIODevice::WriteOnly) && o.write("another user's file\n") > 0);
    o.close();
    QVERIFY(o.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QString ksdata = dir_->filePath("ksdata");
    if (kind == u"folder")
        QVERIFY(QDir().mkdir(lock));
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0666), 0);
    else if (kind == u"unreadable")
        QVERIFY(QFile(lock).open(QIODevice::WriteOnly) && QFile::setPermissions(lock, {}));
    else if (kind == u"unwritable")
        QVERIFY(QFile::setPermissions(ksdata, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    else if (kind == u"hardlink")
        QCOMPARE(::link(QFile::encodeName(outside).constData(), QFile::encodeName(lock).constData()), 0);
    else
        QVERIFY(QFile::link(kind == u"outside" ? outside : dir_->filePath("nowhere"), lock));
    QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadOther | QFile::ExeOther));
    {
        // As a user other than the folder's owner (the test may run as root).
        const ts::AsNobody nobody(dir_->path(), false);
        const fnd::SingleInstance result = fnd::acquireSingleInstance();
        QVERIFY(result == (said.isEmpty() ? fnd::SingleInstance::Unlocked : fnd::SingleInstance::Unavailable));
        fnd::releaseSingleInstance();
    }
    QVERIFY(QFile::setPermissions(ksdata, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (!said.isEmpty()) {
        const QString problem = fnd::singleInstanceProblem();
        QVERIFY2(problem.contains(said) && problem.contains(QDir::toNativeSeparators(ksdata))
                     && problem.contains(fnd::SingleInstanceLockName),
                 qPrintable(problem));
    }
    const QFileInfo there(lock);
    QCOMPARE(there.isDir(), kind == u"folder");
    QCOMPARE(there.isSymLink(), kind == u"dangling" || kind == u"outside");
    QCOMPARE(there.isFile(), kind == u"outside" || kind == u"unreadable" || kind == u"hardlink");
    QCOMPARE(o.open(QIODevice::ReadOnly) ? o.readAll() : QByteArray(), QByteArray("another user's file\n"));
    QCOMPARE(o.permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QVERIFY(!QFile::exists(dir_->filePath("nowhere")));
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

// A FIFO in the values' file's place: reading and writing give up at once
// (opening it would wait for a writer for ever) and leave it as it is.
void TstLocks::registryFifoIsNeitherReadNorWritten()
{
    QCOMPARE(::mkfifo(QFile::encodeName(plat::registryFile()).constData(), 0644), 0);
    QVERIFY(!plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08").isValid());
    QCOMPARE(plat::setRegistryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08", "here"), plat::ERROR_ACCESS_DENIED);
    QCOMPARE(plat::keyboardLayoutList(), QList<quint32>{plat::UsLayout});
    QVERIFY(!QFileInfo(plat::registryFile()).isFile());
}

QTEST_GUILESS_MAIN(TstLocks)
#include "tst_locks.moc"

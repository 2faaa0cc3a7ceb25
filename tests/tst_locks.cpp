// Lock files never lock the user out: the single-instance lock and the
// registry stand-in's lock, left behind empty, garbled or unreadable (a crash
// between creating and writing them, a write cut by a full disk), or held by
// a running program. The single-instance lock is one file for every user of
// a program folder; what a kill leaves beside the registry stand-in's file
// goes at the next start.
#include "foundation/globals.h"
#include "foundation/groupcommit.h"
#include "foundation/programfolder.h"
#include "foundation/singleinstance.h"
#include "platform/keyboardlayout.h"
#include "platform/lockfiles.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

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
    void registryLeftoversGoAtTheStart_data();
    void registryLeftoversGoAtTheStart();
    void registryLockLeftBehind_data();
    void registryLockLeftBehind();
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
    QVERIFY(fnd::acquireSingleInstance());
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
    QVERIFY(!fnd::acquireSingleInstance());
}

// The lock of a program folder is the same file for every spelling of the
// folder's path and every user (the shared temporary folder, readable by
// all), another folder's another file.
void TstLocks::instanceLockIsOnePlaceForTheFolder()
{
    const QString lock = fnd::singleInstanceLockPath();
    QCOMPARE(QFileInfo(lock).absolutePath(), QStringLiteral("/tmp"));
    QVERIFY(!lock.startsWith(dir_->path()));
    QVERIFY(QFile::link(dir_->path(), dir_->path() + QStringLiteral("-link")));
    fnd::overrideProgramFolder(dir_->path() + QStringLiteral("-link/."));
    QCOMPARE(fnd::singleInstanceLockPath(), lock);
    QFile::remove(dir_->path() + QStringLiteral("-link"));
    fnd::overrideProgramFolder(dir_->filePath("ksdata"));
    QVERIFY(fnd::singleInstanceLockPath() != lock);
    fnd::overrideProgramFolder(dir_->path());
    QVERIFY(fnd::acquireSingleInstance());
    QCOMPARE(QFileInfo(lock).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::ReadGroup | QFile::ReadOther);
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
    fnd::completeGroupCommits();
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

#include "foundation/singleinstance.h"

#include "foundation/causewords.h"
#include "foundation/programfolder.h"
#include "platform/lockfiles.h"
#include "platform/wholefile.h"

#include <QDir>
#include <memory>

#include <cerrno>

namespace fnd {

namespace {

struct Locks
{
    std::unique_ptr<plat::FolderLock> program, data;
    SingleInstance dataResult = SingleInstance::Ours;
};
Locks &held()
{
    static Locks locks;
    return locks;
}

// Why the last lock could not be taken, and which folder's.
struct Refusal
{
    QString folder;
    plat::FolderLock::Result result = plat::FolderLock::Result::Refused;
    int error = 0;
};
Refusal &refusal()
{
    static Refusal r;
    return r;
}

// The lock found no folder at its name: nothing there, or no folder.
bool foundNoFolder(plat::FolderLock::Result result, int error)
{
    return result == plat::FolderLock::Result::Refused && (error == ENOENT || error == ENOTDIR);
}

SingleInstance refused(const QString &folder, const plat::FolderLock &lock, plat::FolderLock::Result result)
{
    if (result == plat::FolderLock::Result::Held)
        return SingleInstance::Running;
    refusal() = {folder, result, lock.error()};
    return SingleInstance::Unavailable;
}

} // namespace

SingleInstance acquireSingleInstance()
{
    if (held().program)
        return SingleInstance::Ours;
    const QString folder = programFolderName();
    auto lock = std::make_unique<plat::FolderLock>(folder);
    const auto result = lock->take();
    if (result != plat::FolderLock::Result::Taken)
        return refused(folder, *lock, result);
    noteLockedFolder(LockedFolder::Program, folder, lock->reach());
    held().program = std::move(lock);
    // The records are written there: a missing record folder is made, as
    // the first save would make it (one that cannot be made is told by that
    // save).
    makeRecordFolder();
    return SingleInstance::Ours;
}

QString acquireDataFolder(const QString &named)
{
    Locks &locks = held();
    locks.dataResult = SingleInstance::Ours;
    if (!locks.program)
        return named;
    locks.data.reset();
    // Named through the locked program folder: its own name is what the
    // learner reads, as every box names a folder (no trailing separator).
    const QString name = QDir::cleanPath(shownPath(named));
    auto lock = std::make_unique<plat::FolderLock>(named);
    switch (const auto result = lock->take(locks.program.get())) {
    case plat::FolderLock::Result::Taken: {
        noteLockedFolder(LockedFolder::Data, name, lock->reach());
        locks.data = std::move(lock);
        // A data folder that is the record folder is named as the record
        // folder is: what is written to both goes through one journal.
        const QString records = recordFolder();
        return plat::sameFile(locks.data->reach(), records) ? records + u'/' : locks.data->reach() + u'/';
    }
    case plat::FolderLock::Result::Within:
        return programFolder() + u'/';
    default:
        locks.dataResult = refused(name, *lock, result);
        return named;
    }
}

SingleInstance dataFolderLock() { return held().dataResult; }

// Refused for a cause of its own, the data folder's lock is the last one
// refused (the program folder's was taken before it).
bool dataFolderMissing()
{
    return held().dataResult == SingleInstance::Unavailable && foundNoFolder(refusal().result, refusal().error);
}

QString singleInstanceProblem()
{
    using Result = plat::FolderLock::Result;
    const Refusal &r = refusal();
    QString cause;
    if (r.result == Result::Replaced)
        cause = QStringLiteral("这个文件夹在锁定时一再被换成另一个文件夹，请稍后再启动");
    else if (r.result == Result::Unreached)
        cause = QStringLiteral("系统没有给出到达锁定的文件夹的路径（/proc 没有挂载）");
    else if (foundNoFolder(r.result, r.error))
        cause = QStringLiteral("找不到这个文件夹");
    else
        cause = QStringLiteral("无法锁定这个文件夹：%1").arg(systemErrorWords(r.error));
    return QStringLiteral("考试练习系统无法启动：无法在文件夹\r\n%1\r\n中确认只有一个考试练习系统在运行。\r\n%2。")
        .arg(QDir::toNativeSeparators(r.folder), cause);
}

void releaseSingleInstance()
{
    forgetLockedFolders();
    held().data.reset();
    held().program.reset();
    held().dataResult = SingleInstance::Ours;
}

} // namespace fnd

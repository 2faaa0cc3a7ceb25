#include "foundation/singleinstance.h"

#include "foundation/causewords.h"
#include "foundation/programfolder.h"
#include "platform/lockfiles.h"

#include <QDir>
#include <memory>

#include <cerrno>

namespace fnd {

namespace {
std::unique_ptr<plat::FolderLock> &held()
{
    static std::unique_ptr<plat::FolderLock> lock;
    return lock;
}

// Why the last lock could not be taken.
struct Refusal
{
    bool replaced = false; // the folder's name kept standing for another folder
    int error = 0;
};
Refusal &refusal()
{
    static Refusal r;
    return r;
}
} // namespace

SingleInstance acquireSingleInstance()
{
    if (held())
        return SingleInstance::Ours;
    auto lock = std::make_unique<plat::FolderLock>(programFolder());
    switch (lock->take()) {
    case plat::FolderLock::Result::Taken:
        held() = std::move(lock);
        // The records are written there: a missing record folder is made,
        // as the first save would make it (one that cannot be made is told
        // by that save).
        makeRecordFolder();
        return SingleInstance::Ours;
    case plat::FolderLock::Result::Held:
        return SingleInstance::Running;
    case plat::FolderLock::Result::Refused:
        refusal() = {false, lock->error()};
        break;
    case plat::FolderLock::Result::Replaced:
        refusal() = {true, 0};
        break;
    }
    return SingleInstance::Unavailable;
}

QString singleInstanceProblem()
{
    const QString folder = QDir::toNativeSeparators(programFolder());
    QString cause;
    if (refusal().replaced)
        cause = QStringLiteral("这个文件夹在锁定时一再被换成另一个文件夹，请稍后再启动");
    else if (refusal().error == ENOENT || refusal().error == ENOTDIR)
        cause = QStringLiteral("找不到这个文件夹");
    else
        cause = QStringLiteral("无法锁定这个文件夹：%1").arg(systemErrorWords(refusal().error));
    return QStringLiteral("考试练习系统无法启动：无法在文件夹\r\n%1\r\n中确认只有一个考试练习系统在运行。\r\n%2。")
        .arg(folder, cause);
}

void releaseSingleInstance() { held().reset(); }

} // namespace fnd

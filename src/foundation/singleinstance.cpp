#include "foundation/singleinstance.h"

#include "foundation/programfolder.h"
#include "platform/lockfiles.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <memory>

namespace fnd {

namespace {
std::unique_ptr<plat::ProcessLock> &held()
{
    static std::unique_ptr<plat::ProcessLock> lock;
    return lock;
}

// The system's error number of the last lock that could not be taken.
int &failure()
{
    static int error = 0;
    return error;
}
} // namespace

QString singleInstanceLockPath() { return recordFolder() + u'/' + SingleInstanceLockName; }

SingleInstance acquireSingleInstance()
{
    if (held())
        return SingleInstance::Ours;
    // The records are written there: a missing record folder is made, as
    // the first save would make it.
    QDir().mkdir(recordFolder());
    auto lock = std::make_unique<plat::ProcessLock>(singleInstanceLockPath());
    switch (lock->take()) {
    case plat::ProcessLock::Result::Taken:
        held() = std::move(lock);
        return SingleInstance::Ours;
    case plat::ProcessLock::Result::Held:
        return SingleInstance::Running;
    case plat::ProcessLock::Result::Failed:
        break;
    }
    failure() = lock->error();
    return SingleInstance::Unavailable;
}

QString singleInstanceProblem()
{
    const QString folder = QDir::toNativeSeparators(recordFolder());
    const int error = failure();
    QString cause;
    switch (error) {
    case 0:
    case EISDIR:
    case ELOOP:
        cause = QStringLiteral("其中的 %1 不是一个普通文件（可能是文件夹、符号链接或管道），请删除它").arg(SingleInstanceLockName);
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        cause = QStringLiteral("这个文件夹不可写（或其中的 %1 不可读），学习记录无法保存，请检查文件夹的权限").arg(SingleInstanceLockName);
        break;
    case ENOENT:
    case ENOTDIR:
        cause = QStringLiteral("这个文件夹不存在，也无法建立");
        break;
    case ENOSPC:
        cause = QStringLiteral("文件夹所在的磁盘已满");
        break;
    case EDQUOT:
        cause = QStringLiteral("超出了磁盘配额");
        break;
    case EIO:
        cause = QStringLiteral("磁盘读写出错（输入/输出错误）");
        break;
    default:
        cause = QString::fromLocal8Bit(std::strerror(error));
        break;
    }
    return QStringLiteral("考试练习系统无法启动：无法在文件夹\r\n%1\r\n中确认只有一个考试练习系统在运行。\r\n%2。")
        .arg(folder, cause);
}

void releaseSingleInstance() { held().reset(); }

} // namespace fnd

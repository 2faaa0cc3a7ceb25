#include "foundation/singleinstance.h"

#include "foundation/causewords.h"
#include "foundation/programfolder.h"
#include "platform/lockfiles.h"

#include <QDir>
#include <memory>

namespace fnd {

namespace {
std::unique_ptr<plat::ProcessLock> &held()
{
    static std::unique_ptr<plat::ProcessLock> lock;
    return lock;
}

// Why the last lock could not be taken.
struct Refusal
{
    plat::ProcessLock::Problem problem = plat::ProcessLock::Problem::None;
    int error = 0;
};
Refusal &refusal()
{
    static Refusal r;
    return r;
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
    case plat::ProcessLock::Result::Unmade:
        return SingleInstance::Unlocked;
    case plat::ProcessLock::Result::Held:
        return SingleInstance::Running;
    case plat::ProcessLock::Result::Refused:
        break;
    }
    refusal() = {lock->problem(), lock->error()};
    return SingleInstance::Unavailable;
}

QString singleInstanceProblem()
{
    using Problem = plat::ProcessLock::Problem;
    const QString folder = QDir::toNativeSeparators(recordFolder());
    const QString lock = SingleInstanceLockName;
    QString cause;
    switch (refusal().problem) {
    case Problem::NotAFile:
        cause = QStringLiteral("其中的 %1 不是一个普通文件（可能是文件夹、符号链接或管道），请删除它").arg(lock);
        break;
    case Problem::OtherNames:
        cause = QStringLiteral("其中的 %1 是一个硬链接（同一个文件还有别的名字），请删除它").arg(lock);
        break;
    case Problem::OthersFile:
        cause = QStringLiteral("其中的 %1 属于另一个用户，无法读写，请删除它").arg(lock);
        break;
    case Problem::Unopenable:
        cause = QStringLiteral("其中的 %1 无法读写，请删除它").arg(lock);
        break;
    case Problem::Replaced:
        cause = QStringLiteral("其中的 %1 在锁定时一再被删除或替换，请稍后再启动").arg(lock);
        break;
    case Problem::SystemError:
    case Problem::None:
        cause = QStringLiteral("无法使用其中的 %1：%2").arg(lock, systemErrorWords(refusal().error));
        break;
    }
    return QStringLiteral("考试练习系统无法启动：无法在文件夹\r\n%1\r\n中确认只有一个考试练习系统在运行。\r\n%2。")
        .arg(folder, cause);
}

void releaseSingleInstance() { held().reset(); }

} // namespace fnd

#include "foundation/singleinstance.h"

#include "foundation/programfolder.h"
#include "platform/lockfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace fnd {

namespace {
std::unique_ptr<plat::ProcessLock> &held()
{
    static std::unique_ptr<plat::ProcessLock> lock;
    return lock;
}
} // namespace

QString singleInstanceLockPath()
{
    QString folder = QFileInfo(programFolder()).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir(programFolder()).absolutePath());
    const QByteArray key = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return plat::sharedTempFolder() + QStringLiteral("/examsim-") + QString::fromLatin1(key) + QStringLiteral(".lock");
}

bool acquireSingleInstance()
{
    if (held())
        return true;
    auto lock = std::make_unique<plat::ProcessLock>(singleInstanceLockPath());
    switch (lock->take()) {
    case plat::ProcessLock::Result::Taken:
        held() = std::move(lock);
        return true;
    case plat::ProcessLock::Result::Held:
        return false;
    case plat::ProcessLock::Result::Failed:
        break;
    }
    return true; // no lock can be taken at all: do not refuse to run
}

void releaseSingleInstance() { held().reset(); }

} // namespace fnd

#include "platform/lockfiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <paths.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

ProcessLock::ProcessLock(const QString &path) : path_(path) {}

ProcessLock::~ProcessLock()
{
    if (fd_ < 0)
        return;
    // Removed while still held: a process that opened it meanwhile finds the
    // name gone once it has the lock, and starts again on a new file.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

ProcessLock::Result ProcessLock::take()
{
    if (fd_ >= 0)
        return Result::Taken;
    const QByteArray path = QFile::encodeName(path_);
    // Never follows a link put in its place, never waits on a pipe.
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | flags, 0644);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::open(path.constData(), O_RDONLY | flags); // another user's lock: locked all the same
        if (fd < 0)
            return Result::Failed;
        struct stat opened, named;
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return Result::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Result::Held : Result::Failed;
        }
        // The name still stands for the file locked: its last holder may
        // have removed it between our open and our lock.
        if (::lstat(path.constData(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
            ::close(fd);
            continue;
        }
        if (opened.st_uid == ::geteuid())
            ::fchmod(fd, 0644);
        // The holder's process, for a person who looks; a write that fails
        // (a full disk, another user's file) changes nothing.
        char pid[32];
        const int n = std::snprintf(pid, sizeof pid, "%ld\n", long(::getpid()));
        if (::ftruncate(fd, 0) == 0 && n > 0)
            (void)!::pwrite(fd, pid, size_t(n), 0);
        fd_ = fd;
        return Result::Taken;
    }
    return Result::Failed;
}

QString sharedTempFolder() { return QFile::decodeName(_PATH_TMP).chopped(1); }

namespace {
bool ownerlessAndOld(const QString &path, int ageMs)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return false;
    qint64 pid = 0;
    QString host, app;
    if (QLockFile(path).getLockInfo(&pid, &host, &app))
        return false;
    return qAbs(fi.lastModified().msecsTo(QDateTime::currentDateTime())) > ageMs;
}
} // namespace

bool removeOwnerlessLock(const QString &path, int ageMs)
{
    if (!ownerlessAndOld(path, ageMs))
        return false;
    // The same guard QLockFile takes to remove a stale lock; looked at again
    // under it.
    QLockFile guard(path + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0))
        return false;
    return ownerlessAndOld(path, ageMs) && QFile::remove(path);
}

} // namespace plat

#include "platform/lockfiles.h"

#include "platform/wholefile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Opened without following a link or waiting on a pipe.
constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The name still stands for the open file.
bool stillNamed(const QByteArray &path, const struct stat &opened)
{
    struct stat named;
    return ::lstat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// The lines a QLockFile writes: its process, its program, its host, the
// machine's and the boot's ids, each ended by a line break.
constexpr int LockInfoLines = 5;

// Where the file system cannot say whether the lock is held: it is held
// when its owner can be read whole and is a live process of this machine.
bool ownerAliveHere(int fd)
{
    char buf[4096];
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    if (n <= 0)
        return false;
    const QList<QByteArray> lines = QByteArray(buf, n).split('\n');
    if (lines.size() <= LockInfoLines)
        return false; // cut inside one of its lines
    bool number = false;
    const qint64 pid = lines[0].toLongLong(&number);
    if (!number || pid <= 0 || QString::fromUtf8(lines[2]) != QSysInfo::machineHostName()
        || lines[3] != QSysInfo::machineUniqueId() || lines[4] != QSysInfo::bootUniqueId())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// How long ago the file was last changed (or how far ahead of now), in ms.
qint64 ageMs(const QString &path)
{
    return qAbs(QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime()));
}

} // namespace

ProcessLock::ProcessLock(const QString &path) : path_(path) {}

ProcessLock::~ProcessLock()
{
    if (fd_ < 0)
        return;
    // Removed while still held, and only while its name is still this file:
    // a process that opened it meanwhile finds the name gone once it has the
    // lock, and starts again on a new file.
    const QByteArray path = QFile::encodeName(path_);
    struct stat opened;
    if (::fstat(fd_, &opened) == 0 && stillNamed(path, opened))
        ::unlink(path.constData());
    ::close(fd_);
}

ProcessLock::Result ProcessLock::take()
{
    if (fd_ >= 0)
        return Result::Taken;
    const QByteArray path = QFile::encodeName(path_);
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | OpenFlags, 0644);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // Another user's lock: locked all the same. None there: the
            // folder is what this user cannot write.
            const int denied = errno;
            fd = ::open(path.constData(), O_RDONLY | OpenFlags);
            if (fd < 0 && errno == ENOENT)
                errno = denied;
        }
        if (fd < 0) {
            error_ = errno;
            return Result::Failed;
        }
        struct stat opened;
        const bool statted = ::fstat(fd, &opened) == 0;
        if (!statted || !S_ISREG(opened.st_mode)) {
            error_ = statted ? 0 : errno;
            ::close(fd);
            return Result::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            error_ = errno;
            ::close(fd);
            return held ? Result::Held : Result::Failed;
        }
        // The name still stands for the file locked: its last holder may
        // have removed it between our open and our lock.
        if (!stillNamed(path, opened)) {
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
        error_ = 0;
        return Result::Taken;
    }
    error_ = EAGAIN;
    return Result::Failed;
}

bool removeAbandonedLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | OpenFlags);
    if (fd < 0 && errno == EACCES) {
        // Neither lockable nor readable here: taken over by its age alone.
        return placeAt(path) == Place::File && ageMs(path) > UnreadableLockAgeMs && ::unlink(name.constData()) == 0;
    }
    if (fd < 0)
        return false;
    struct stat opened;
    bool abandoned = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    if (abandoned && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        abandoned = errno != EWOULDBLOCK && !ownerAliveHere(fd);
    // Empty, it may be one its maker has just created and not yet locked.
    if (abandoned && opened.st_size == 0)
        abandoned = ageMs(path) > EmptyLockAgeMs;
    // Removed under its lock, as long as its name is still this file.
    const bool removed = abandoned && stillNamed(name, opened) && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace plat

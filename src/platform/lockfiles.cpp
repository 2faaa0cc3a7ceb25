#include "platform/lockfiles.h"

#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// The lines a lock's holder writes, as a QLockFile does: its process, its
// program, its host, the machine's and the boot's ids.
enum OwnerLine { Process, Program, Host, Machine, Boot, OwnerLines };
QList<QByteArray> ownerLines(qint64 pid)
{
    return {QByteArray::number(pid), QCoreApplication::applicationName().toUtf8(), QSysInfo::machineHostName().toUtf8(),
            QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId()};
}

// Where the file system cannot say whether the lock is held: it is held
// when its owner can be read whole and is a live process of this machine.
bool ownerAliveHere(int fd)
{
    char buf[4096];
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    if (n <= 0)
        return false;
    const QList<QByteArray> lines = QByteArray(buf, n).split('\n');
    if (lines.size() <= OwnerLines)
        return false; // cut inside one of its lines
    bool number = false;
    const qint64 pid = lines[Process].toLongLong(&number);
    if (!number || pid <= 0)
        return false;
    const QList<QByteArray> here = ownerLines(pid);
    for (const OwnerLine line : {Host, Machine, Boot})
        if (lines[line] != here[line])
            return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// How long ago the file was last changed (or how far ahead of now), in ms.
qint64 ageMs(const QString &path)
{
    return qAbs(QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime()));
}

// How often the lock is tried when its folder's name keeps standing for
// another folder.
constexpr int Tries = 8;

} // namespace

QByteArray lockOwner() { return ownerLines(QCoreApplication::applicationPid()).join('\n') + '\n'; }

FolderLock::FolderLock(const QString &folder) : folder_(folder) {}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {
QString reachOf(int fd) { return QStringLiteral("/proc/self/fd/%1").arg(fd); }
} // namespace

FolderLock::Result FolderLock::take(const FolderLock *held)
{
    if (fd_ >= 0)
        return Result::Taken;
    const QByteArray name = native(folder_);
    for (int attempt = 0; attempt < Tries; ++attempt) {
        // Read-only as a folder: a pipe or a file in its place is refused
        // without waiting. Not handed to the programs this process starts,
        // which would hold the lock past its end.
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            error_ = errno;
            return Result::Refused;
        }
        struct stat locked, other;
        if (held && held->fd_ >= 0 && ::fstat(fd, &locked) == 0 && ::fstat(held->fd_, &other) == 0
            && sameFile(locked, other)) {
            ::close(fd);
            return Result::Within;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Result::Held;
            error_ = error;
            return Result::Refused;
        }
        // The name may have been given to another folder between the open
        // and the lock: the lock is good only for the folder it stands for.
        struct stat named;
        if (::fstat(fd, &locked) == 0 && ::stat(name.constData(), &named) == 0 && sameFile(locked, named)) {
            struct stat reached;
            if (::stat(native(reachOf(fd)).constData(), &reached) != 0 || !sameFile(locked, reached)) {
                ::close(fd);
                return Result::Unreached;
            }
            fd_ = fd;
            error_ = 0;
            return Result::Taken;
        }
        ::close(fd);
    }
    return Result::Replaced;
}

QString FolderLock::reach() const { return fd_ >= 0 ? reachOf(fd_) : QString(); }

bool removeAbandonedLock(const QString &path)
{
    const QByteArray name = native(path);
    const RegularFile file(path, O_RDONLY, Links::Refuse);
    if (!file.isOpen() && file.error() == EACCES) {
        // Neither lockable nor readable here: taken over by its age alone.
        return placeAt(path) == Place::File && ageMs(path) > UnreadableLockAgeMs && ::unlink(name.constData()) == 0;
    }
    if (!file.isOpen())
        return false;
    bool abandoned = true;
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0)
        abandoned = errno != EWOULDBLOCK && !ownerAliveHere(file.fd());
    // Empty, it may be one its maker has just created and not yet locked.
    if (abandoned && file.size() == 0)
        abandoned = ageMs(path) > EmptyLockAgeMs;
    // Removed under its lock, as long as its name is still this file.
    return abandoned && file.stillAt(path) && ::unlink(name.constData()) == 0;
}

} // namespace plat

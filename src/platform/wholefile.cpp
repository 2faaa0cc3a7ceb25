#include "platform/wholefile.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

bool flushWhole(QSaveFile &file, qint64 size, QString *why)
{
    auto fail = [&](const QString &cause) {
        if (why)
            *why = cause;
        file.cancelWriting();
        return false;
    };
    if (!file.isOpen())
        return fail(QStringLiteral("%1 is not open for writing").arg(file.fileName()));
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (file.size() != size)
        return fail(QStringLiteral("%1 took %2 of %3 bytes").arg(file.fileName()).arg(file.size()).arg(size));
    // A file system may refuse the blocks only when they are written out.
    // One that cannot sync this kind of file says so and is not held to it.
    const int fd = file.handle();
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

bool commitWhole(QSaveFile &file, qint64 size, QString *why)
{
    if (!flushWhole(file, size, why))
        return false;
    if (file.commit())
        return true;
    if (why)
        *why = file.errorString();
    return false;
}

int openRegularFile(const QString &path, qint64 *size)
{
    // Opened without waiting, then looked at through the open handle, so
    // what is checked is what is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size)
        *size = st.st_size;
    return fd;
}

std::optional<QByteArray> readWhole(const QString &path)
{
    qint64 size = 0;
    const int fd = openRegularFile(path, &size);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(qsizetype(std::max<qint64>(size, 0)) + 1);
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt; // a part is no copy of the file
        }
        if (n == 0)
            break;
        bytes.append(block, qsizetype(n));
    }
    ::close(fd);
    return bytes;
}

bool isMissing(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace plat

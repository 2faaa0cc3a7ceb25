#include "platform/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {

const QString StagedMark = QStringLiteral(".tmp-");
constexpr int StagedSuffix = 6;

QByteArray native(const QString &path) { return QFile::encodeName(path); }

bool stagedLetter(QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }

} // namespace

QString stagedNameFor(const QString &path)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix = StagedMark;
    for (int i = 0; i < StagedSuffix; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return path + suffix;
}

QStringView stagedTarget(QStringView fileName)
{
    const qsizetype mark = fileName.size() - StagedSuffix - StagedMark.size();
    if (mark < 1 || fileName.mid(mark, StagedMark.size()) != StagedMark)
        return {};
    const QStringView suffix = fileName.mid(mark + StagedMark.size());
    if (!std::all_of(suffix.begin(), suffix.end(), stagedLetter) || fileName.contains(u'/'))
        return {};
    return fileName.left(mark);
}

bool isStagedName(QStringView fileName) { return !stagedTarget(fileName).isEmpty(); }

// One that cannot sync this kind of file says so and is not held to it.
bool syncDescriptor(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP; }

StagedFile::StagedFile(const QString &target) : target_(target) {}

StagedFile::~StagedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!staged_.isEmpty())
        ::unlink(native(staged_).constData());
}

bool StagedFile::failOnError(QString *why)
{
    const int error = errno;
    return fail(QString::fromLocal8Bit(std::strerror(error)), why, error);
}

bool StagedFile::fail(const QString &cause, QString *why, int error)
{
    error_ = error;
    if (why)
        *why = QStringLiteral("%1 could not be written (%2)").arg(QFileInfo(target_).fileName(), cause);
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!staged_.isEmpty())
        ::unlink(native(staged_).constData());
    staged_.clear();
    return false;
}

bool StagedFile::open(QString *why)
{
    struct stat old;
    const bool hasOld = ::stat(native(target_).constData(), &old) == 0;
    if (hasOld && S_ISDIR(old.st_mode))
        return fail(QStringLiteral("a folder stands there"), why, 0);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = stagedNameFor(target_);
        fd_ = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno == EEXIST)
            continue;
        if (fd_ < 0)
            return failOnError(why);
        staged_ = name;
        if (hasOld && ::fchmod(fd_, old.st_mode & 07777) != 0)
            return failOnError(why);
        return true;
    }
    return fail(QStringLiteral("no free name beside it"), why, 0);
}

bool StagedFile::write(const char *data, qint64 size, QString *why)
{
    if (fd_ < 0)
        return fail(QStringLiteral("not open"), why, 0);
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? failOnError(why) : fail(QStringLiteral("nothing written"), why, 0);
        done += n;
        written_ += n;
    }
    return true;
}

bool StagedFile::finish(QString *why)
{
    if (fd_ < 0)
        return fail(QStringLiteral("not open"), why, 0);
    struct stat now;
    if (::fstat(fd_, &now) != 0 || now.st_size != written_)
        return fail(QStringLiteral("took fewer than %1 bytes").arg(written_), why, 0);
    // A file system may refuse the blocks only when they are written out.
    if (!syncDescriptor(fd_))
        return failOnError(why);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        return failOnError(why);
    return true;
}

bool StagedFile::commit(QString *why)
{
    if (!finish(why))
        return false;
    if (::rename(native(staged_).constData(), native(target_).constData()) != 0) {
        const int error = errno;
        const QString cause = QString::fromLocal8Bit(std::strerror(error));
        fail(cause, why, error);
        if (why)
            *why = QStringLiteral("%1 could not be put in place (%2)").arg(QFileInfo(target_).fileName(), cause);
        return false;
    }
    staged_.clear();
    return true;
}

QString StagedFile::release() { return std::exchange(staged_, QString()); }

bool replaceWhole(const QString &path, const QByteArray &bytes, QString *why)
{
    StagedFile file(path);
    return file.open(why) && file.write(bytes, why) && file.commit(why);
}

int openRegularFile(const QString &path, qint64 *size)
{
    // Opened without waiting, then looked at through the open handle, so
    // what is checked is what is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        const int error = statted ? 0 : errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size)
        *size = st.st_size;
    return fd;
}

std::optional<QByteArray> readWhole(int fd, qint64 atMost)
{
    struct stat st;
    const qint64 size = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
    QByteArray bytes;
    bytes.reserve(qsizetype(std::clamp<qint64>(size, 0, atMost)) + 1);
    char block[64 * 1024];
    while (bytes.size() < atMost) {
        const ssize_t n = ::read(fd, block, size_t(std::min<qint64>(qint64(sizeof block), atMost - bytes.size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt; // a part is no copy of the file
        if (n == 0)
            break;
        bytes.append(block, qsizetype(n));
    }
    return bytes;
}

std::optional<QByteArray> readWhole(const QString &path, qint64 atMost)
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return std::nullopt;
    auto bytes = readWhole(fd, atMost);
    const int error = errno;
    ::close(fd);
    errno = error;
    return bytes;
}

Place placeAt(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Place::Missing : Place::Unknown;
    return S_ISREG(st.st_mode) ? Place::File : Place::Other;
}

} // namespace plat

namespace plat {

FileCause causeOf(int systemError)
{
    switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
        return FileCause::NoRight;
    case ENOSPC:
        return FileCause::DiskFull;
    case EDQUOT:
    case EFBIG:
        return FileCause::Quota;
    case EIO:
        return FileCause::IoError;
    default:
        return FileCause::Unknown;
    }
}

} // namespace plat

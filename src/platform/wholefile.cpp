/*
 * Writes files whole through a staged copy and reads regular files through a descriptor held open.
 * A StagedFile is used as open, then writes, then commit: it writes a fresh exclusive file beside
 * the target, checks its size, syncs and closes it, then renames it over the target. Any failure
 * closes and deletes the staged file and fills the caller's reason. RegularFile opens only regular
 * files and records their size, link count and owner; readWhole reads one to its end or up to a
 * cap.
 */
#include "platform/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {

const QString StagedMark = QStringLiteral(".tmp-");
constexpr int StagedSuffix = 6;

bool stagedLetter(QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }

} // namespace

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// Example: report.dat becomes report.dat.tmp-aZ3kQ9. Subtracting one leaves the table's
// terminating NUL out, so only its 62 letters and digits are drawn.
QString stagedNameFor(const QString &path)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix = StagedMark;
    for (int i = 0; i < StagedSuffix; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return path + suffix;
}

// Example: report.dat.tmp-aZ3kQ9 has length 21, so mark is 21 - 6 - 5 = 10 and report.dat is
// returned. A bare .tmp-aZ3kQ9 gives mark 0 and is refused, as is any name with a slash; an empty
// view means not staged.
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
    return fail(errorText(error), why, error);
}

// Every failure ends here. The error is recorded and the reason written if asked, then the
// descriptor is closed and the staged file deleted, so a later write or finish reports not open.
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
        // With O_EXCL and O_NOFOLLOW, an existing file or link at the drawn name is never reused;
        // EEXIST just draws another name.
        fd_ = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno == EEXIST)
            continue;
        if (fd_ < 0)
            return failOnError(why);
        staged_ = name;
        // An existing target's permission bits are copied so the rename keeps them; a new target
        // gets 0666 less the umask.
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
    qint64 done = 0;
    const bool whole = writeAll(fd_, data, size, &done);
    written_ += done;
    if (!whole)
        return errno ? failOnError(why) : fail(QStringLiteral("nothing written"), why, 0);
    return true;
}

// Loops because write may take only part of the buffer, and EINTR retries. A zero return sets
// errno to 0 so StagedFile::write tells nothing written from a system error; *written gets the
// bytes taken either way.
bool writeAll(int fd, const char *data, qint64 size, qint64 *written)
{
    qint64 done = 0;
    bool whole = true;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = 0;
            whole = false;
            break;
        }
        done += n;
    }
    if (written)
        *written = done;
    return whole;
}

bool StagedFile::finish(QString *why)
{
    if (fd_ < 0)
        return fail(QStringLiteral("not open"), why, 0);
    struct stat now;
    // The size seen through the open descriptor must equal the total of all writes.
    if (::fstat(fd_, &now) != 0 || now.st_size != written_)
        return fail(QStringLiteral("took fewer than %1 bytes").arg(written_), why, 0);
    // A file system may refuse the blocks only when they are written out.
    if (!syncDescriptor(fd_))
        return failOnError(why);
    // fd_ is cleared before close, so a failing close is not closed again by fail or the
    // destructor.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        return failOnError(why);
    return true;
}

bool StagedFile::commit(QString *why)
{
    if (!finish(why))
        return false;
    // On failure, fail deletes the staged file and writes its reason, which is then replaced with
    // the put-in-place wording.
    if (::rename(native(staged_).constData(), native(target_).constData()) != 0) {
        const int error = errno;
        const QString cause = errorText(error);
        fail(cause, why, error);
        if (why)
            *why = QStringLiteral("%1 could not be put in place (%2)").arg(QFileInfo(target_).fileName(), cause);
        return false;
    }
    staged_.clear();
    return true;
}

// The caller takes the staged name and with it its removal; the destructor no longer deletes it.
QString StagedFile::release() { return std::exchange(staged_, QString()); }

bool replaceWhole(const QString &path, const QByteArray &bytes, QString *why)
{
    StagedFile file(path);
    return file.open(why) && file.write(bytes, why) && file.commit(why);
}

RegularFile::RegularFile(const QString &path, int flags, Links links) : RegularFile(AT_FDCWD, native(path), flags, links)
{
}

RegularFile::RegularFile(int dir, const QByteArray &name, int flags, Links links)
{
    // O_NONBLOCK keeps the open from waiting on something like a FIFO. Non-regular files are
    // refused below, and blocking mode is restored for regular ones.
    const int how = flags | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::openat(dir, name.constData(), how, 0644);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    struct stat st;
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        error_ = statted ? 0 : errno;
        ::close(fd);
        return;
    }
    // Read and written as a file is, waiting when the disk is slow.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    size_ = st.st_size;
    names_ = st.st_nlink;
    owner_ = st.st_uid;
}

// Example: folder /data with sets/a.txt opens /data, then sets inside it without following a link,
// then a.txt read-only, also refusing a link. An empty, . or .. name gives EINVAL before anything
// opens.
RegularFile RegularFile::below(const QString &folder, QStringView relative)
{
    RegularFile out;
    const QList<QStringView> names = relative.split(u'/');
    for (const QStringView name : names) {
        if (name.isEmpty() || name == u"." || name == u"..") {
            out.error_ = EINVAL;
            return out;
        }
    }
    // Each folder on the way is held open while the next name is looked up
    // in it: a folder renamed meanwhile is still the one reached.
    int dir = ::open(native(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (qsizetype i = 0; dir >= 0 && i + 1 < names.size(); ++i) {
        const int next = ::openat(dir, native(names[i].toString()).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // openat's errno is kept across close, so a failure reported below is the lookup's.
        const int error = errno;
        ::close(dir);
        dir = next;
        errno = error;
    }
    if (dir < 0) {
        out.error_ = errno;
        return out;
    }
    out = RegularFile(dir, native(names.last().toString()), O_RDONLY, Links::Refuse);
    ::close(dir);
    return out;
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

RegularFile::RegularFile(RegularFile &&other) noexcept { *this = std::move(other); }

// The descriptor moves and the source is left unopened; error, size, link count and owner are
// copied.
RegularFile &RegularFile::operator=(RegularFile &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        size_ = other.size_;
        names_ = other.names_;
        owner_ = other.owner_;
    }
    return *this;
}

int RegularFile::release() { return std::exchange(fd_, -1); }

qint64 RegularFile::size() const { return size_; }
quint64 RegularFile::names() const { return names_; }
// Asked with an id the system refuses, which changes nothing.
bool RegularFile::ownedHere() const { return owner_ == quint32(::setfsuid(uid_t(-1))); }

// Because lstat is used, a link standing at path never matches the opened file.
bool RegularFile::stillAt(const QString &path) const
{
    struct stat named, opened;
    return fd_ >= 0 && ::lstat(native(path).constData(), &named) == 0 && ::fstat(fd_, &opened) == 0
        && sameFile(named, opened);
}

FileCause WholeRead::cause() const { return tooLarge ? FileCause::TooLarge : causeOf(error); }

WholeRead readWhole(const RegularFile &file, qint64 cap)
{
    WholeRead out;
    if (!file.isOpen()) {
        out.error = file.error();
        return out;
    }
    // One byte past the cap tells a larger file; none past it is read.
    const qint64 atMost = cap == Uncapped ? cap : cap + 1;
    QByteArray bytes;
    bytes.reserve(qsizetype(std::clamp<qint64>(file.size(), 0, atMost)) + 1);
    char block[64 * 1024];
    while (bytes.size() < atMost) {
        const ssize_t n = ::read(file.fd(), block, size_t(std::min<qint64>(qint64(sizeof block), atMost - bytes.size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.error = errno; // a part is no copy of the file
            return out;
        }
        if (n == 0)
            break;
        bytes.append(block, qsizetype(n));
    }
    if (bytes.size() > cap)
        out.tooLarge = true;
    else
        out.bytes = std::move(bytes);
    return out;
}

WholeRead readWhole(const QString &path, qint64 cap, Links links)
{
    return readWhole(RegularFile(path, O_RDONLY, links), cap);
}

// lstat makes a link at path Other rather than its target. A missing file or folder on the way is
// Missing, and any other failure is Unknown.
Place placeAt(const QString &path)
{
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Place::Missing : Place::Unknown;
    return S_ISREG(st.st_mode) ? Place::File : Place::Other;
}

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa, sb;
    // Unlike stillAt, stat follows links, so a link and its target count as the same file; either
    // stat failing gives false.
    return ::stat(native(a).constData(), &sa) == 0 && ::stat(native(b).constData(), &sb) == 0 && sameFile(sa, sb);
}

QString errorText(int systemError) { return QString::fromLocal8Bit(std::strerror(systemError)); }

// A read-only file system counts as no right, and EFBIG counts with quota; anything unlisted, 0
// included, is Unknown.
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

#include "platform/registry.h"

#include "platform/inifile.h"
#include "platform/lockfiles.h"
#include "platform/wholefile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

static QString &overridden()
{
    static QString s;
    return s;
}

QString registryFile()
{
    if (!overridden().isEmpty())
        return overridden();
    const QString env = qEnvironmentVariable("EXAMSIM_REGISTRY");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/examsim/registry.ini");
}

void overrideRegistryFile(const QString &path) { overridden() = path; }

static QString rootName(quint32 root)
{
    switch (root) {
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    default: return QStringLiteral("HKEY_%1").arg(root, 8, 16, QLatin1Char('0'));
    }
}

// Each key of the path becomes one nested INI group below the root's group.
static QString groupFor(quint32 root, const QString &keyPath)
{
    QString p = keyPath;
    p.replace(u'\\', u'/');
    return rootName(root) + u'/' + p;
}

bool registryFileUsable()
{
    const QFileInfo fi(registryFile());
    return !fi.exists() || fi.isFile();
}

namespace {

// The largest values' file read or written: a real one is a few hundred
// bytes.
constexpr qint64 MaxRegistryBytes = 1 << 20;

// How long a write waits for another program's write of the values.
constexpr int LockWaitMs = 3500;
// How often it looks again meanwhile.
constexpr int LockPollMs = 50;

// A reason with the system's words for its cause, when one says it.
QString withCause(const QString &reason, int systemError)
{
    return systemError ? QStringLiteral("%1 (%2)").arg(reason, errorText(systemError)) : reason;
}

// The lock beside the values' file, held for a whole write: another program
// writing the values waits for it, and the start's sweep leaves a write
// under way alone. It is the file QLockFile makes, with its content (the
// holder's process, program, host, machine and boot), held by the system's
// lock (flock) on it, so that the holder's end, however it comes, gives it
// up, and a lock no process holds is known as left behind
// (removeAbandonedLock). Made here rather than by QLockFile, which says
// only that it could not make its file, never why.
class ValuesLock
{
public:
    explicit ValuesLock(const QString &path) : path_(path) {}
    ~ValuesLock()
    {
        // Removed while still held: whoever makes it next holds a new one.
        if (fd_ >= 0) {
            ::unlink(native(path_).constData());
            ::close(fd_);
        }
    }
    ValuesLock(const ValuesLock &) = delete;
    ValuesLock &operator=(const ValuesLock &) = delete;

    enum class Result { Taken, Held, Unmade };
    // Ours within waitMs: a lock no process holds any more (cut, empty, of a
    // dead program) is taken over at once; one a running program holds
    // longer is Held. Unmade: the file could not be made or written, the
    // system's error number in error().
    Result take(int waitMs)
    {
        const QDeadlineTimer deadline(waitMs);
        for (;;) {
            removeAbandonedLock(path_);
            const int fd = ::open(native(path_).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                if (const std::optional<Result> r = hold(fd))
                    return *r;
                // Its name went to another file meanwhile: looked at again.
            } else if (errno != EEXIST) {
                error_ = errno;
                return Result::Unmade;
            }
            if (deadline.hasExpired())
                return Result::Held;
            QThread::msleep(LockPollMs);
        }
    }
    int error() const { return error_; }

private:
    // The file just made becomes the lock, or the reason it cannot;
    // nullopt when its name no longer stands for it.
    std::optional<Result> hold(int fd)
    {
        // Whoever else looks at it holds its lock for a moment only.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // A maker slower than the age at which an empty lock counts as
        // left behind may find it removed and another in its place.
        struct stat mine, named;
        if (::fstat(fd, &mine) != 0 || ::lstat(native(path_).constData(), &named) != 0 || !sameFile(mine, named)) {
            ::close(fd);
            return std::nullopt;
        }
        const QByteArray owner = lockOwner();
        if (!writeAll(fd, owner.constData(), owner.size())) {
            error_ = errno ? errno : ENOSPC;
            ::unlink(native(path_).constData());
            ::close(fd);
            return Result::Unmade;
        }
        fd_ = fd;
        return Result::Taken;
    }

    QString path_;
    int fd_ = -1;
    int error_ = 0;
};

QString lockOf(const QString &file) { return file + QStringLiteral(".lock"); }

// Makes a folder and those above it that are missing: 0 once it is a
// folder, else the system's error number.
int madeFolder(const QByteArray &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0)
        if (const int above = madeFolder(path.left(slash)))
            return above;
    return ::mkdir(path.constData(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

// The file the values are written to: the values' file, or the file a
// symbolic link there (or a chain of them) leads to, so that the link
// stays; nullopt (the reason in *why) when no regular file stands there
// or could be made there. A link that leads to no file is not written
// through: where it points is the user's, not the program's, to make.
std::optional<QString> writtenFile(const QString &file, QString *why)
{
    struct stat st;
    if (::lstat(native(file).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return file; // made by the write, its folder first
        *why = withCause(QStringLiteral("the values' file cannot be looked at: ") + file, errno);
        return std::nullopt;
    }
    if (S_ISREG(st.st_mode))
        return file;
    if (!S_ISLNK(st.st_mode)) {
        *why = QStringLiteral("no regular file stands at ") + file;
        return std::nullopt;
    }
    char *const resolved = ::realpath(native(file).constData(), nullptr);
    if (!resolved) {
        *why = withCause(QStringLiteral("the symbolic link %1 leads to no file").arg(file), errno);
        return std::nullopt;
    }
    const QString target = QFile::decodeName(resolved);
    std::free(resolved);
    if (::stat(native(target).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        *why = QStringLiteral("no regular file stands at %1, where the symbolic link %2 leads").arg(target, file);
        return std::nullopt;
    }
    return target;
}

// Removes the program's staged copies of the file beside it, with what an
// earlier version's settings layer made beside one (its lock, its own
// temporary file); the files that could not be removed.
QStringList removeStagedBeside(const QString &file)
{
    const QFileInfo fi(file);
    const QDir dir = fi.dir();
    const QString name = fi.fileName();
    QStringList problems;
    for (const QString &entry : dir.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        QStringView staged = entry;
        while (!isStagedName(staged) && staged.lastIndexOf(u'.') > name.size())
            staged = staged.left(staged.lastIndexOf(u'.'));
        if (stagedTarget(staged) != name)
            continue;
        if (!QFile::remove(dir.filePath(entry)))
            problems << QStringLiteral("%1 could not be removed").arg(dir.filePath(entry));
    }
    return problems;
}

} // namespace

long setRegistryValue(quint32 root, const QString &keyPath, const QString &name, const QVariant &value, QString *why)
{
    auto failed = [why](const QString &reason) {
        if (why)
            *why = reason;
        return ERROR_ACCESS_DENIED;
    };
    const QString file = QFileInfo(registryFile()).absoluteFilePath();
    QString reason;
    const std::optional<QString> target = writtenFile(file, &reason);
    if (!target)
        return failed(reason);
    const QString folder = QFileInfo(file).absolutePath();
    if (const int error = madeFolder(native(folder)))
        return failed(withCause(QStringLiteral("the folder %1 could not be made").arg(folder), error));
    ValuesLock lock(lockOf(file));
    switch (lock.take(LockWaitMs)) {
    case ValuesLock::Result::Taken:
        break;
    case ValuesLock::Result::Held:
        return failed(QStringLiteral("another program holds its lock: ") + lockOf(file));
    case ValuesLock::Result::Unmade:
        return failed(withCause(QStringLiteral("its lock could not be made: ") + lockOf(file), lock.error()));
    }
    // A file marked read-only is kept, whoever runs the program.
    const QFileInfo existing(*target);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
        return failed(withCause(QStringLiteral("the file is read-only: ") + *target, EACCES));
    // A file that cannot be read whole is not rewritten: what it holds of
    // other programs would be lost.
    IniValues values;
    if (!isMissing(*target)) {
        const auto read = readWhole(*target, MaxRegistryBytes);
        if (!read) {
            failed(withCause(QStringLiteral("the file could not be read: ") + *target, read.tooLarge ? EFBIG : read.error));
            return ERROR_READ_FAULT;
        }
        values = IniValues::parse(*read);
    }
    if (!values.setValue(groupFor(root, keyPath) + u'/' + name, value)) {
        if (why)
            *why = QStringLiteral("a value of the kind %1 is not stored").arg(QString::fromLatin1(value.metaType().name()));
        return ERROR_INVALID_PARAMETER;
    }
    // The new content holds every old value and the new one, as read back
    // from its own bytes, and is no larger than a read takes.
    const QByteArray bytes = values.toBytes();
    if (bytes.size() > MaxRegistryBytes)
        return failed(withCause(QStringLiteral("the new values would not be read again: ") + *target, EFBIG));
    if (IniValues::parse(bytes) != values)
        return failed(QStringLiteral("the new values did not read back whole for ") + *target);
    if (!replaceWhole(*target, bytes, &reason))
        return failed(reason); // with the system's words
    return ERROR_SUCCESS;
}

QStringList removeRegistryLeftovers()
{
    const QString file = QFileInfo(registryFile()).absoluteFilePath();
    if (!QFileInfo(file).dir().exists())
        return {};
    // Under the values' lock: a write under way (another program's) holds it
    // and keeps what it has beside the file. Taken and given back, a lock
    // whose owner is gone goes too.
    ValuesLock lock(lockOf(file));
    if (lock.take(0) != ValuesLock::Result::Taken)
        return {};
    QStringList problems = removeStagedBeside(file);
    // A link there: the file it leads to is the one staged copies stand beside.
    QString ignored;
    if (const std::optional<QString> target = writtenFile(file, &ignored); target && *target != file)
        problems += removeStagedBeside(*target);
    return problems;
}

RegistryValues RegistryValues::read()
{
    RegistryValues out;
    if (!registryFileUsable() || isMissing(registryFile()))
        return out;
    if (const auto read = readWhole(registryFile(), MaxRegistryBytes))
        out.values_ = IniValues::parse(*read);
    return out;
}

QVariant RegistryValues::value(const QString &iniKey) const { return values_.value(iniKey); }

QVariant RegistryValues::value(quint32 root, const QString &keyPath, const QString &name) const
{
    return value(groupFor(root, keyPath) + u'/' + name);
}

QVariant registryValue(quint32 root, const QString &keyPath, const QString &name)
{
    return RegistryValues::read().value(root, keyPath, name);
}

} // namespace plat

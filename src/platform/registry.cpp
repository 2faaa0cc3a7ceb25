#include "platform/registry.h"

#include "platform/lockfiles.h"
#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <cerrno>
#include <memory>
#include <cstring>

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

// The lock beside the values' file, held for a whole write: another
// program writing the values waits for it, and the start's sweep leaves a
// write under way alone.
static QString lockOf(const QString &file) { return file + QStringLiteral(".lock"); }

// How long a write waits for another program's write of the values.
constexpr int LockWaitMs = 3500;

// QSettings would wait for a lock without end, or for half a minute when its
// owner cannot be read; here a write waits a few seconds at most: a lock no
// process holds any more (cut, empty, of a dead program) is taken over at
// once, and one that a running program holds longer makes the write fail
// (so does a lock that cannot be made at all). True when it is ours.
static bool takeWithinAFewSeconds(QLockFile &lock)
{
    lock.setStaleLockTime(0); // a dead owner still makes it stale
    const QDeadlineTimer deadline(LockWaitMs);
    for (;;) {
        removeAbandonedLock(lock.fileName());
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

bool registryFileUsable()
{
    const QFileInfo fi(registryFile());
    return !fi.exists() || fi.isFile();
}

// Every key of an INI file and its value, as text (a number set comes back
// from the file as its digits) or bytes.
static QVariantMap valuesOf(const QSettings &s)
{
    QVariantMap out;
    for (const QString &key : s.allKeys()) {
        const QVariant v = s.value(key);
        out.insert(key, v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString()));
    }
    return out;
}

namespace {

// The largest values' file read: a real one is a few hundred bytes.
constexpr qint64 MaxRegistryBytes = 1 << 20;

// A copy of INI bytes for the settings layer to parse or rewrite, in the
// temporary folder under a name no earlier copy of this process had: the
// layer keeps what it parsed of a file by name, per process, and parses it
// again only when the file's size or time stamp changed, so a file replaced
// by one of the same size within one time-stamp granule would read as the
// old one. Removed when it goes (the layer removes its own lock beside it).
class FreshCopy
{
public:
    explicit FreshCopy(const QByteArray &bytes)
    {
        static std::atomic<quint64> serial{0};
        // A name left by an earlier process of the same number is passed by.
        for (int attempt = 0; attempt < 16; ++attempt) {
            const QString name = QDir::tempPath()
                                 + QStringLiteral("/examsim-values-%1-%2.ini").arg(QCoreApplication::applicationPid()).arg(++serial);
            QFile f(name);
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                path_ = name;
                ok_ = f.write(bytes) == bytes.size() && f.flush();
                return;
            }
            if (!QFileInfo::exists(name))
                return;
        }
    }
    ~FreshCopy()
    {
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    FreshCopy(const FreshCopy &) = delete;
    FreshCopy &operator=(const FreshCopy &) = delete;
    bool isValid() const { return ok_; }
    QString path() const { return path_; }

private:
    QString path_;
    bool ok_ = false;
};

// INI bytes as the settings layer parses them, from a fresh copy (the
// layer parses its file when it is made, so the copy may go at once); null
// when no copy could be made.
std::unique_ptr<QSettings> parsed(const QByteArray &bytes)
{
    const FreshCopy copy(bytes);
    if (!copy.isValid())
        return nullptr;
    return std::make_unique<QSettings>(copy.path(), QSettings::IniFormat);
}

} // namespace

long setRegistryValue(quint32 root, const QString &keyPath, const QString &name, const QVariant &value, QString *why)
{
    // The reason, with the system's words for its error number when one says it.
    auto failed = [why](const QString &cause, int systemError = 0) {
        if (why)
            *why = systemError ? QStringLiteral("%1 (%2)").arg(cause, QString::fromLocal8Bit(std::strerror(systemError)))
                               : cause;
        return ERROR_ACCESS_DENIED;
    };
    const QString file = QFileInfo(registryFile()).absoluteFilePath();
    if (!registryFileUsable())
        return failed(QStringLiteral("no regular file stands at ") + file);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QLockFile lock(lockOf(file));
    if (!takeWithinAFewSeconds(lock))
        return failed(QStringLiteral("its lock could not be taken: ") + lockOf(file));
    // A file marked read-only is kept, whoever runs the program.
    const QFileInfo existing(file);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
        return failed(QStringLiteral("the file is read-only: ") + file, EACCES);
    // The settings layer rewrites the whole file and, with Qt 6.4, replaces
    // it even when the new bytes did not all reach the disk (a file-size
    // limit cuts them without an error). So the new content is made on a
    // copy of the old, parsed again from its bytes and compared with the old
    // content's values and the new one, and only then written beside the
    // file and renamed over it. A file that cannot be read whole is not
    // rewritten: what it holds of other programs would be lost.
    QByteArray old;
    if (existing.exists()) {
        const auto read = readWhole(file, MaxRegistryBytes);
        if (!read) {
            failed(QStringLiteral("the file could not be read: ") + file, read.tooLarge ? EFBIG : read.error);
            return ERROR_READ_FAULT;
        }
        old = *read;
    }
    const FreshCopy made(old);
    if (!made.isValid())
        return failed(QStringLiteral("no copy of the values could be made in ") + QDir::tempPath());
    QVariantMap expected;
    {
        QSettings s(made.path(), QSettings::IniFormat);
        const QVariantMap before = valuesOf(s); // the old content's values
        s.beginGroup(groupFor(root, keyPath));
        s.setValue(name, value);
        s.endGroup();
        s.sync();
        if (s.status() != QSettings::NoError)
            return failed(QStringLiteral("the new values could not be made for ") + file);
        expected = valuesOf(s);
        // Every value of the old content is kept, one value aside: the one set.
        int changed = 0;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!expected.contains(it.key()) || (expected.value(it.key()) != it.value() && ++changed > 1))
                return failed(QStringLiteral("the new values lost an old one of ") + file);
    }
    const auto bytes = readWhole(made.path(), MaxRegistryBytes);
    const auto back = bytes ? parsed(*bytes) : nullptr;
    if (!back || valuesOf(*back) != expected)
        return failed(QStringLiteral("the new values did not read back whole for ") + file, bytes.error);
    StagedFile staged(file);
    QString cause;
    if (!staged.open(&cause) || !staged.write(*bytes, &cause) || !staged.commit(&cause))
        return failed(cause, staged.error());
    return ERROR_SUCCESS;
}

QStringList removeRegistryLeftovers()
{
    const QString file = QFileInfo(registryFile()).absoluteFilePath();
    const QDir dir = QFileInfo(file).dir();
    if (!dir.exists())
        return {};
    // Under the values' lock: a write under way (another program's) holds it
    // and keeps what it has beside the file. Taken and given back, a lock
    // whose owner is gone goes too.
    QLockFile lock(lockOf(file));
    lock.setStaleLockTime(0);
    removeAbandonedLock(lockOf(file));
    if (!lock.tryLock(0))
        return {};
    QStringList problems;
    // The staged copies, and what the settings layer makes beside one (its
    // lock, its own temporary file).
    const QString name = QFileInfo(file).fileName();
    for (const QString &entry : dir.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        QStringView staged = entry;
        while (!isStagedName(staged) && staged.lastIndexOf(u'.') > name.size())
            staged = staged.left(staged.lastIndexOf(u'.'));
        if (stagedTarget(staged) != name)
            continue;
        if (!QFile::remove(dir.filePath(entry)))
            problems << QStringLiteral("%1 could not be removed").arg(dir.filePath(entry));
    }
    lock.unlock();
    return problems;
}

RegistryValues RegistryValues::read()
{
    RegistryValues out;
    if (!registryFileUsable())
        return out;
    QByteArray bytes;
    if (!isMissing(registryFile())) {
        const auto read = readWhole(registryFile(), MaxRegistryBytes);
        if (!read)
            return out;
        bytes = *read;
    }
    out.parsed_ = parsed(bytes);
    return out;
}

RegistryValues::RegistryValues() = default;
RegistryValues::~RegistryValues() = default;
RegistryValues::RegistryValues(RegistryValues &&) noexcept = default;
RegistryValues &RegistryValues::operator=(RegistryValues &&) noexcept = default;

QVariant RegistryValues::value(const QString &iniKey) const { return parsed_ ? parsed_->value(iniKey) : QVariant(); }

QVariant RegistryValues::value(quint32 root, const QString &keyPath, const QString &name) const
{
    return value(groupFor(root, keyPath) + u'/' + name);
}

QVariant registryValue(quint32 root, const QString &keyPath, const QString &name)
{
    return RegistryValues::read().value(root, keyPath, name);
}

} // namespace plat

#include "platform/registry.h"

#include "platform/lockfiles.h"
#include "platform/wholefile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QVariantMap>

#include <cerrno>
#include <cstdio>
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
static QVariantMap valuesOf(QSettings &s)
{
    QVariantMap out;
    for (const QString &key : s.allKeys()) {
        const QVariant v = s.value(key);
        out.insert(key, v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString()));
    }
    return out;
}

long setRegistryValue(quint32 root, const QString &keyPath, const QString &name, const QVariant &value, QString *why,
                      int *error)
{
    auto failed = [why, error](const QString &cause, int systemError = 0) {
        if (why)
            *why = cause;
        if (error)
            *error = systemError;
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
    // it even when the new bytes did not all reach the disk. So the values
    // are written to a staged copy beside the file, read back whole under
    // another staged name (the layer keeps what it parsed by name), compared
    // with the old content's values and the new one, and only then renamed
    // over the file. A file that cannot be read whole is not rewritten: what
    // it holds of other programs would be lost.
    QByteArray old;
    if (existing.exists()) {
        errno = 0;
        const auto bytes = readWhole(file);
        if (!bytes) {
            failed(QStringLiteral("the file could not be read: ") + file, errno);
            return ERROR_READ_FAULT;
        }
        old = *bytes;
    }
    StagedFile copy(file);
    QString cause;
    if (!copy.open(&cause) || !copy.write(old, &cause) || !copy.finish(&cause))
        return failed(cause, copy.error());
    const QString written = copy.release(), checked = stagedNameFor(file);
    auto done = [&](long code, const QString &reason, int systemError = 0) {
        QFile::remove(written);
        QFile::remove(checked);
        if (code != ERROR_SUCCESS)
            failed(reason, systemError);
        return code;
    };
    if (existing.exists())
        QFile::setPermissions(written, existing.permissions());
    QVariantMap expected;
    {
        QSettings s(written, QSettings::IniFormat);
        const QVariantMap before = valuesOf(s); // the old content's values
        s.beginGroup(groupFor(root, keyPath));
        s.setValue(name, value);
        s.endGroup();
        s.sync();
        if (s.status() != QSettings::NoError)
            return done(ERROR_ACCESS_DENIED, QStringLiteral("the new values could not be written beside ") + file);
        expected = valuesOf(s);
        // Every value of the old content is kept, one value aside: the one set.
        int changed = 0;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!expected.contains(it.key()) || (expected.value(it.key()) != it.value() && ++changed > 1))
                return done(ERROR_ACCESS_DENIED, QStringLiteral("the new values lost an old one of ") + file);
    }
    if (!QFile::rename(written, checked))
        return done(ERROR_ACCESS_DENIED, QStringLiteral("the new values could not be written beside ") + file);
    {
        QSettings r(checked, QSettings::IniFormat);
        if (r.status() != QSettings::NoError || valuesOf(r) != expected)
            return done(ERROR_ACCESS_DENIED, QStringLiteral("the new values did not read back whole beside ") + file);
    }
    if (::rename(QFile::encodeName(checked).constData(), QFile::encodeName(file).constData()) != 0) {
        const int error = errno;
        return done(ERROR_ACCESS_DENIED,
                    QStringLiteral("%1 could not be put in place (%2)").arg(file, QString::fromLocal8Bit(std::strerror(error))),
                    error);
    }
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

QVariant registryValue(quint32 root, const QString &keyPath, const QString &name)
{
    if (!registryFileUsable())
        return {};
    QSettings s(registryFile(), QSettings::IniFormat);
    s.beginGroup(groupFor(root, keyPath));
    return s.value(name);
}

} // namespace plat

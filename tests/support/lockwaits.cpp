#include "lockwaits.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace ts {

namespace {

// How often the watch looks.
constexpr std::chrono::milliseconds LookEvery{10};

QByteArray procFile(const QByteArray &name)
{
    QFile f(QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The inode of what the path names; 0 when nothing does.
quint64 inodeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

// The processes /proc/locks lists as waiting for a lock on the inode. Each
// waiter's line: "<n>: -> FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF".
// Only the inode is compared: the device a lock names may be the file
// system under an overlay, not the one stat() gives.
QList<qint64> waitersFor(quint64 inode)
{
    QList<qint64> pids;
    if (inode == 0)
        return pids;
    for (const QByteArray &line : procFile("/proc/locks").split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 7 || fields[1] != "->")
            continue;
        const QByteArray &where = fields[6];
        if (where.mid(where.lastIndexOf(':') + 1).toULongLong() == inode)
            pids << fields[5].toLongLong();
    }
    return pids;
}

// Its parent process, 0 when it is gone. After the command's name in
// parentheses (which may hold blanks and parentheses): its state, its
// parent.
qint64 parentOf(qint64 pid)
{
    const QByteArray stat = procFile("/proc/" + QByteArray::number(pid) + "/stat");
    const QList<QByteArray> after = stat.mid(stat.lastIndexOf(')') + 1).simplified().split(' ');
    return after.size() > 1 ? after[1].toLongLong() : 0;
}

bool startedByUs(qint64 pid)
{
    const qint64 us = ::getpid();
    for (qint64 p = parentOf(pid); p > 1; p = parentOf(p))
        if (p == us)
            return true;
    return false;
}

} // namespace

LockWaitWatch::LockWaitWatch(const QString &path, std::function<void()> letGo)
    : path_(path), letGo_(std::move(letGo)), thread_([this] { watch(); })
{
}

LockWaitWatch::~LockWaitWatch()
{
    stop_ = true;
    thread_.join();
}

QString LockWaitWatch::waited() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return waited_;
}

void LockWaitWatch::watch()
{
    const quint64 inode = inodeOf(path_);
    bool letThrough = false;
    while (!stop_) {
        for (const qint64 pid : waitersFor(inode)) {
            const bool ours = pid == ::getpid();
            if (ours && letThrough)
                continue;
            const bool kill = !ours && startedByUs(pid);
            const QString name = QString::fromLocal8Bit(procFile("/proc/" + QByteArray::number(pid) + "/comm").trimmed());
            // Said before the wait ends: the test looks once it has ended.
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (waited_.isEmpty())
                    waited_ = ours ? QStringLiteral("the test process waited for the lock on %1%2")
                                         .arg(path_, letGo_ ? QStringLiteral(" (its holder let go)") : QString())
                                   : QStringLiteral("process %1 (%2) waited for the lock on %3%4")
                                         .arg(QString::number(pid), name, path_, kill ? QStringLiteral(" (killed)") : QString());
            }
            if (ours) {
                letThrough = true;
                if (letGo_)
                    letGo_();
            } else if (kill) {
                ::kill(pid_t(pid), SIGKILL);
            }
        }
        std::this_thread::sleep_for(LookEvery);
    }
}

} // namespace ts

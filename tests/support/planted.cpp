/*
 * plant makes one kind of filesystem entry at a path, chosen by a kind word, so that a test finds
 * something already standing there. It returns false on any failure, including a kind it does not
 * know. Each kind fails rather than replace an entry that already exists. standing describes what
 * is at a path without following a symlink, and kindAt gives the first word of that description.
 */
#include "planted.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ts {

namespace {

bool fileWith(const QByteArray &path, mode_t mode)
{
    static const QByteArray line = "left here by another\n";
    // O_EXCL makes this fail when anything already stands at the path, a dangling symlink
    // included.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, line.constData(), size_t(line.size())) == line.size();
    ::close(fd);
    // Unlike open's mode, chmod is not narrowed by the umask, so 0666 stays 0666; applying it
    // after the write also lets 0444 or 0 files hold their line.
    return written && ::chmod(path.constData(), mode) == 0;
}

} // namespace

bool plant(const QString &path, const QString &kind, const QString &target)
{
    const QByteArray at = QFile::encodeName(path), to = QFile::encodeName(target);
    // A symlink's target need not exist; a hard link's must, and must be on the same file system.
    if (kind == u"symlink")
        return ::symlink(to.constData(), at.constData()) == 0;
    if (kind == u"hardlink")
        return ::link(to.constData(), at.constData()) == 0;
    if (kind == u"pipe")
        return ::mkfifo(at.constData(), 0666) == 0;
    if (kind == u"folder")
        return ::mkdir(at.constData(), 0755) == 0 && fileWith(at + "/inside", 0644);
    if (kind == u"file")
        return fileWith(at, 0644);
    if (kind == u"unwritable")
        return fileWith(at, 0444);
    if (kind == u"unreadable")
        return fileWith(at, 0);
    if (kind == u"others" || kind == u"others shared") {
        constexpr uid_t Nobody = 65534;
        // The owner changes only when running as root; otherwise the file stays the caller's, with
        // the same mode.
        return fileWith(at, kind == u"others" ? 0600 : 0666)
               && (::geteuid() != 0 || ::chown(at.constData(), Nobody, Nobody) == 0);
    }
    return false;
}

QString standing(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nothing");
    // The mode is printed in octal: a file of mode 0644 owned by uid 1000 gives " mode 644 owner
    // 1000".
    const QString owner = QStringLiteral(" mode %1 owner %2").arg(st.st_mode & 07777, 0, 8).arg(st.st_uid);
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("symlink") + owner + QStringLiteral(" to ") + QFile::symLinkTarget(path);
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe") + owner;
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder") + owner + QStringLiteral(" holding ")
               + QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).join(u',');
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("other") + owner;
    QFile f(path);
    // Contents as hex, so "ab" shows as "6162"; "unread" when the file cannot be opened, as with
    // mode 0 for anyone but root.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll().toHex() : QByteArray("unread");
    // Any regular file with more than one link reads as "hardlink", the linked-to target as well
    // as the planted name.
    return (st.st_nlink > 1 ? QStringLiteral("hardlink") : QStringLiteral("file")) + owner + QStringLiteral(" bytes ")
           + QString::fromLatin1(bytes);
}

// One of "nothing", "symlink", "pipe", "folder", "other", "hardlink" or "file".
QString kindAt(const QString &path) { return standing(path).section(u' ', 0, 0); }

} // namespace ts

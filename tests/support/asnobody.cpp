#include "asnobody.h"

#include <QDirIterator>
#include <QFile>
#include <QtGlobal>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace ts {

namespace {
constexpr unsigned Nobody = 65534;

void chownAll(const QString &root)
{
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    [[maybe_unused]] int r = chown(QFile::encodeName(root).constData(), Nobody, Nobody);
    while (it.hasNext())
        r = chown(QFile::encodeName(it.next()).constData(), Nobody, Nobody);
}
} // namespace

AsNobody::AsNobody(const QString &root, bool chownTree)
{
    if (geteuid() != 0)
        return;
    if (chownTree)
        chownAll(root);
    // What the test then does there would fail for another reason than the
    // one it means: said here, where the cause is plain.
    if (!ordinaryUserReaches(root))
        qWarning("the ordinary user the test acts as cannot reach %s: a folder on its way lets no one else pass",
                 qPrintable(root));
    setfsuid(Nobody);
    setfsgid(Nobody);
    active_ = true;
}

AsNobody::~AsNobody()
{
    if (active_) {
        setfsuid(0);
        setfsgid(0);
    }
}

bool ordinaryUserReaches(const QString &folder)
{
    if (geteuid() != 0)
        return true;
    // Asked of the file system as that user: "." inside the folder is found
    // only by one who may pass through it and every folder above it.
    setfsuid(Nobody);
    setfsgid(Nobody);
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/.")).constData(), O_PATH | O_CLOEXEC);
    setfsgid(0);
    setfsuid(0);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace ts

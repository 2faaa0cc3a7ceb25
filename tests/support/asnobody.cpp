#include "asnobody.h"

#include <QDirIterator>
#include <QFile>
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

} // namespace ts

#include "platform/startprogram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace plat {

bool startProgram(const QString &path, const QString &folder, QString *why)
{
    const bool inFolder = QDir::isRelativePath(path);
    QProcess p;
    // "./": a bare name would be looked for on the PATH. The started
    // process changes to the folder before it runs the program.
    p.setProgram(inFolder ? QStringLiteral("./") + path : path);
    p.setWorkingDirectory(folder);
    if (p.startDetached())
        return true;
    if (why) {
        const QString file = inFolder ? QDir::cleanPath(folder + u'/' + path) : path;
        *why = QFileInfo(file).isFile() ? QStringLiteral("Permission denied: ") + file
                                        : QStringLiteral("File not found: ") + file;
    }
    return false;
}

} // namespace plat

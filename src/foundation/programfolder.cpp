/*
 * Works out where the program's files are and swaps between a locked folder's reaching name and
 * its own name. programFolderName picks the folder name by precedence. programFolder uses the
 * noted reach only while that name still matches. shownPath and withFolderNames turn reaches back
 * into names for display. noteLockedFolder and forgetLockedFolders fill and clear the two-slot
 * table that all of these read.
 */
#include "foundation/programfolder.h"

#include "bank/bankfiles.h"
#include "foundation/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>

namespace fnd {

namespace {

QString &overridden()
{
    static QString s;
    return s;
}

// A locked folder: its own name and the name that reaches it.
struct Locked
{
    QString name, reach;
};
// One slot per LockedFolder value, indexed by its number; an empty reach marks a slot where
// nothing is locked.
std::array<Locked, 2> &locked()
{
    static std::array<Locked, 2> l;
    return l;
}

// `path` begins with `reach` as a whole name (not "/proc/self/fd/1" in
// "/proc/self/fd/12").
bool within(const QString &path, qsizetype at, const QString &reach)
{
    if (reach.isEmpty() || QStringView(path).mid(at, reach.size()) != reach)
        return false;
    const qsizetype end = at + reach.size();
    // Example: reach "/proc/self/fd/1" matches at the start of "/proc/self/fd/1/ksdata" but not of
    // "/proc/self/fd/12", whose next character is a digit.
    return end == path.size() || !path.at(end).isDigit();
}

} // namespace

// Precedence: a test override, then EXAMSIM_HOME made absolute, then the executable's folder, and
// without an application object the current folder.
QString programFolderName()
{
    if (!overridden().isEmpty())
        return overridden();
    const QString env = qEnvironmentVariable("EXAMSIM_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}

QString programFolder()
{
    const QString name = programFolderName();
    const Locked &program = locked()[size_t(LockedFolder::Program)];
    // Tests point the program at other folders while a lock is held.
    return !program.reach.isEmpty() && program.name == name ? program.reach : name;
}

QString executableName()
{
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("examsim");
}

QString inProgramFolder(const QString &name) { return programFolder() + u'/' + name; }

QString recordFolder() { return QDir(inProgramFolder(bank::RecordFolder)).absolutePath(); }

void makeRecordFolder()
{
    const QString folder = recordFolder();
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
}

QString dataFolder() { return DataPath.isEmpty() ? QString() : QDir(DataPath).absolutePath(); }

QString shownPath(const QString &path)
{
    // Example: with reach "/proc/self/fd/7" and name "/home/t/exam", "/proc/self/fd/7/ksdata/"
    // becomes "/home/t/exam/ksdata/"; cleanPath drops the trailing slash, so it is put back.
    for (const Locked &l : locked())
        if (within(path, 0, l.reach))
            return QDir::cleanPath(l.name + path.mid(l.reach.size())) + (path.endsWith(u'/') ? QStringLiteral("/") : QString());
    return path;
}

QString withFolderNames(const QString &text)
{
    QString out = text;
    for (const Locked &l : locked()) {
        if (l.reach.isEmpty())
            continue;
        for (qsizetype at = out.indexOf(l.reach); at >= 0; at = out.indexOf(l.reach, at)) {
            if (within(out, at, l.reach)) {
                out.replace(at, l.reach.size(), l.name);
                // Moving past the inserted name keeps a name that contains its own reach from
                // being rewritten again.
                at += l.name.size();
            } else {
                at += l.reach.size();
            }
        }
    }
    return out;
}

void noteLockedFolder(LockedFolder which, const QString &name, const QString &reach)
{
    locked()[size_t(which)] = {QDir::cleanPath(name), reach};
}

void forgetLockedFolders() { locked() = {}; }

void overrideProgramFolder(const QString &folder)
{
    overridden() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace fnd

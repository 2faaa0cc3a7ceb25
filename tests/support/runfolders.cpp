/*
 * Makes, locks and sweeps the folders a test run works in. lockedRunFolder makes a unique folder
 * under a base and takes an exclusive flock on a file inside it under a temporary name. Only then
 * does it rename that file to "lock", so a sweeper that can open "lock" never finds it before its
 * maker holds it. sweep removes each prefixed folder whose lock it can take without waiting.
 * runFolderBase picks the caller's temporary folder unless, as root, the ordinary user cannot
 * reach it, and giveUp ends the process on any failure.
 */
#include "runfolders.h"

#include "asnobody.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ts {

namespace {

namespace fs = std::filesystem;

constexpr char FolderPrefix[] = "examsim-testrun.";

void sweep(const fs::path &base)
{
    std::error_code error;
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().rfind(FolderPrefix, 0) != 0)
            continue;
        // A prefixed folder with no "lock" yet is skipped: its maker may still be between mkdtemp
        // and the rename.
        const int fd = ::open((it->path() / "lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue; // not yet locked by its maker, or not such a folder
        // The non-blocking lock succeeds only when no process holds it, neither the maker nor a
        // child that inherited its descriptor; the folder is then removed, with errors ignored.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
        ::close(fd);
    }
}

} // namespace

void giveUp(const char *what, const std::string &where)
{
    std::fprintf(stderr, "test support: %s %s\n", what, where.c_str());
    // _Exit ends at once, running no exit handlers or destructors.
    std::_Exit(1);
}

std::string callersTmp()
{
    return qEnvironmentVariableIsEmpty("TMPDIR") ? std::string(SystemTmp) : qgetenv("TMPDIR").toStdString();
}

std::string runFolderBase()
{
    const std::string callers = callersTmp();
    std::error_code error;
    // A TMPDIR that is not a folder is returned as it stands, as is one the ordinary user can
    // reach.
    if (!fs::is_directory(callers, error) || ordinaryUserReaches(QFile::decodeName(callers.c_str())))
        return callers;
    if (!ordinaryUserReaches(QString::fromLatin1(SystemTmp)))
        giveUp("running as root, the ordinary user some tests act as can reach neither the temporary folder",
               callers + " nor " + SystemTmp);
    return SystemTmp;
}

void sweepRunFolders()
{
    const std::string callers = callersTmp();
    sweep(callers);
    if (callers != SystemTmp)
        sweep(SystemTmp);
}

std::string lockedRunFolder(const std::string &base, unsigned mode)
{
    std::string name = base + '/' + FolderPrefix + "XXXXXX";
    if (!::mkdtemp(name.data()))
        giveUp("cannot make a temporary folder in", base);
    const fs::path folder = name;
    // Not closed on exec: the programs this one runs hold the lock too.
    const int fd = ::open((folder / "lock.new").c_str(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::rename((folder / "lock.new").c_str(), (folder / "lock").c_str()) != 0)
        giveUp("cannot lock", folder.string());
    if (::chmod(folder.c_str(), mode) != 0)
        giveUp("cannot set the mode of", folder.string());
    return name;
}

} // namespace ts

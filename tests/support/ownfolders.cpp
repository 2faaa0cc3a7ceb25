// Every test program works in folders of its own, however it is started:
// by CTest through tests/qtest-run.sh, by hand from any working folder, or
// by an IDE's runner, which knows nothing of the wrapper. Before main() (so
// before the application object and before a test's own set-up) the
// program makes a temporary folder of its own and points there, through its
// environment, everything it and its children would otherwise take from the
// user's account or the build:
//
//   home/            HOME: the per-user folders (config, data, cache, state)
//                    derive from it, so a window manager's log, a font cache
//                    or the default install-value file land here, and
//                    QStandardPaths' test mode keeps this process's own out
//                    of even that
//   registry.ini     EXAMSIM_REGISTRY, always this one: a developer's shell
//                    may name the real file
//   program/         EXAMSIM_HOME, a copy of the sample program folder; kept
//                    as the wrapper's (or a parent test program's) when that
//                    one made it for this run (EXAMSIM_TEST_PROGRAM_COPY)
//   tmp/             TMPDIR: what a test makes in the temporary folder, also
//                    what Qt Test's -datatags and -functions leave when they
//                    end the program without unwinding
//   lock             held while the program runs (children inherit it)
//
// It is a run's folder as the wrapper's is (support/runfolders.h: made,
// locked and swept the one way): in the caller's temporary folder, except
// as root when the ordinary user some tests act as (support/asnobody.h)
// cannot pass through that one (a per-user temporary folder of root's, mode
// 700): then in /tmp. XDG_RUNTIME_DIR, where servers put their sockets, is
// a second such folder in /tmp: a socket's path has room for 107 bytes,
// which a long temporary folder's path (an IDE's build tree) leaves too few
// of.
//
// The program's other settings a shell may hold (update server, error
// endpoint, link log...) are cleared; no session bus is reachable; the
// screen is the one the tests expect, offscreen 1024 x 768, whatever
// platform the shell exports (testPlatform below), and no display of the
// user's is named; Qt Test's watchdog gets CTest's time-out unless one is
// named. The folders go when the program ends; one left by a program
// killed outright goes at a later test program's (or the wrapper's) start,
// once no process holds its lock.
//
// A static object of a file linked into every test program (not a
// QTEST_MAIN of our own): no test can leave it out, and it runs before any
// other static object of the program.
#include "runfolders.h"
#include "testsupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStandardPaths>

#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The platform a test program runs on, given what the environment names.
// A screen file named for the offscreen platform is a test run's own choice
// (the high-DPI runs name theirs) and is kept. Anything else is the shell's
// choice for its own programs (a headless machine's bare offscreen, a
// desktop's X or Wayland) and gives way to the tests' screen: the tests are
// written for it, nothing of theirs shows on the user's display, and a test
// of the window system starts a server of its own and names it itself.
QByteArray testPlatform(const QByteArray &named)
{
    const QByteArray screenFile = "configfile=";
    QList<QByteArray> parts = named.split(':');
    if (parts.first().compare("offscreen", Qt::CaseInsensitive) != 0)
        return "offscreen:" + screenFile + EXAMSIM_TEST_SCREEN;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts[i].startsWith(screenFile))
            return named;
    // The plugin's other options stay.
    parts.removeAll(QByteArray());
    parts << screenFile + EXAMSIM_TEST_SCREEN;
    return parts.join(':');
}

class OwnFolders
{
public:
    OwnFolders()
    {
        const std::string base = ts::runFolderBase();
        ts::sweepRunFolders();
        // Its temporary folder is as the system's: a test that runs as root
        // takes an ordinary user's identity for a folder of its own there
        // (support/asnobody.h), who must reach it.
        folder_ = ts::lockedRunFolder(base, 0711);
        runtime_ = ts::lockedRunFolder(ts::SystemTmp, 0700);
        owner_ = ::getpid();
        std::error_code error;
        for (const char *sub : {"home", "tmp"})
            if (!fs::create_directory(folder_ / sub, error))
                ts::giveUp("cannot make a folder in", folder_.string());
        ::chmod((folder_ / "tmp").c_str(), 01777);

        set("HOME", folder_ / "home");
        for (const char *perUser : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            qunsetenv(perUser);
        set("XDG_RUNTIME_DIR", runtime_);
        set("TMPDIR", folder_ / "tmp");
        QStandardPaths::setTestModeEnabled(true);

        set("EXAMSIM_REGISTRY", folder_ / "registry.ini");
        const QByteArray copy = qgetenv("EXAMSIM_TEST_PROGRAM_COPY");
        if (copy.isEmpty() || copy != qgetenv("EXAMSIM_HOME") || !QDir(QFile::decodeName(copy)).exists()) {
            const fs::path program = folder_ / "program";
            if (!ts::copyTree(ts::sampleProgramDir(), QString::fromStdString(program.string()), false))
                ts::giveUp("cannot copy the sample program folder (the build's samplebank target makes it) to",
                       program.string());
            set("EXAMSIM_HOME", program);
            set("EXAMSIM_TEST_PROGRAM_COPY", program);
        }
        for (const char *setting : {"EXAMSIM_UPDATE_SERVER", "EXAMSIM_ERROR_ENDPOINT", "EXAMSIM_OPEN_LOG",
                                    "EXAMSIM_PAINT_LOG", "EXAMSIM_AUTOANSWER"})
            qunsetenv(setting);

        // No session bus: without one the D-Bus library starts a helper by
        // forking from its own thread, and a sanitized program's child then
        // waits for ever on the allocator's lock another thread held at the
        // fork; with the user's, a test would reach the desktop's services.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QByteArray((runtime_ / "no-session-bus").c_str()));
        qputenv("QT_QPA_PLATFORM", testPlatform(qgetenv("QT_QPA_PLATFORM")));
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(EXAMSIM_TEST_FUNCTION_TIMEOUT_MS));
    }

    ~OwnFolders()
    {
        // Not in a forked child that ends through exit().
        if (::getpid() != owner_)
            return;
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        fs::remove_all(runtime_, ignored);
    }

    OwnFolders(const OwnFolders &) = delete;
    OwnFolders &operator=(const OwnFolders &) = delete;

private:
    static void set(const char *name, const fs::path &path) { qputenv(name, QByteArray(path.c_str())); }

    fs::path folder_;
    fs::path runtime_;
    pid_t owner_ = 0;
};

// Before every other static object of the program (GCC and clang order
// these by priority across files; 101 is the first a program may use).
__attribute__((init_priority(101))) OwnFolders ownFolders;

} // namespace

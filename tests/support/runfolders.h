#pragma once
// The folders a test run works in, made the one way for the wrapper that
// CTest runs (tests/qtest-run.sh, through tests/testrun-folder.cpp) and for
// every test program (support/ownfolders.cpp): a folder named
// examsim-testrun.XXXXXX, locked before it takes its lock's name, held by
// the maker and its children (they inherit the lock) while they run, and
// removed by a later run's sweep once no process holds it (a run killed
// outright cannot remove its own). As root it lies where the ordinary user
// some tests act as (asnobody.h) can reach it.
//
// Each of these gives up, ending the process with exit code 1 and saying
// why on standard error, when it cannot do its part.

#include <string>

namespace ts {

// The system's temporary folder: short, and open to every user.
inline constexpr char SystemTmp[] = "/tmp";

// The caller's temporary folder: $TMPDIR, else the system's.
std::string callersTmp();

// Where a run's folder lies: the caller's temporary folder, unless the
// tests run as root and the ordinary user cannot pass through it (a
// per-user temporary folder of root's, mode 700): the system's then.
std::string runFolderBase();

// Removes the folders of earlier runs, in the caller's temporary folder and
// the system's, that no process holds any more.
void sweepRunFolders();

// A new run's folder below `base` with the given mode, locked: the lock's
// descriptor stays open in this process and passes to the programs it
// runs.
std::string lockedRunFolder(const std::string &base, unsigned mode);

// Ends the process with exit code 1, saying on standard error what could
// not be done, and where.
[[noreturn]] void giveUp(const char *what, const std::string &where);

} // namespace ts

// testrun-folder COMMAND [ARGUMENT...]: runs the command in a test run's
// folder of its own, made, locked and swept as every test program makes
// its own (support/runfolders.h), and named to it by
// EXAMSIM_TEST_RUN_FOLDER. The command and what it runs hold the folder's
// lock: the folder stays while any of them runs. tests/qtest-run.sh runs
// itself so, and removes the folder when its run ends.
#include "runfolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

const char *const Usage = "usage: testrun-folder COMMAND [ARGUMENT...]\n"
                          "Runs the command in a new test run's folder, named by EXAMSIM_TEST_RUN_FOLDER.\n";

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc < 2 || argv[1][0] == '-') {
        std::fputs(Usage, stderr);
        return 2;
    }
    ts::sweepRunFolders();
    // Others may pass through it: as root, some tests act as an ordinary
    // user, who must reach the program folder in it.
    const std::string folder = ts::lockedRunFolder(ts::runFolderBase(), 0711);
    ::setenv("EXAMSIM_TEST_RUN_FOLDER", folder.c_str(), 1);
    ::execvp(argv[1], argv + 1);
    ts::giveUp("cannot run", argv[1]);
}

/*
 * Ends the process at once: gives up the single-instance lock, tells the observer, flushes every C
 * stream and exits without destructors; while EndCatchers live, the newest one only counts the
 * call.
 */
#include "foundation/programend.h"

#include "foundation/singleinstance.h"

#include <cstdio>
#include <cstdlib>

namespace fnd {

namespace {
EndCatcher *catcher = nullptr;
void (*endObserver)(int) = nullptr;
} // namespace

void setEndObserver(void (*observer)(int)) { endObserver = observer; }

EndCatcher::EndCatcher() : previous_(catcher) { catcher = this; }
EndCatcher::~EndCatcher() { catcher = previous_; }

void endProgram(int exitCode)
{
    if (catcher) {
        ++catcher->ends_;
        return;
    }
    releaseSingleInstance();
    if (endObserver)
        endObserver(exitCode);
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace fnd

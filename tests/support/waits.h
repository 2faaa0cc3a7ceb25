#pragma once
// How long a test waits for an outcome. The tests wait for what they expect,
// never for a time: an outcome on its way arrives well within these
// deadlines even in a sanitized build on a machine busy with other work
// (where one window's timer and scene can take seconds); one that never
// comes fails the test when the deadline passes.
//
// Qt Test's own waits give up after 5 seconds. This header makes QTRY_VERIFY,
// QTRY_VERIFY2 and QTRY_COMPARE wait WaitMs instead; the qWaitFor* calls are
// given it by hand. (A QTRY_* that fails waits twice as long again for Qt
// Test's report of how long it would have needed.)

#include <QTest>
#include <QTimer>

namespace ts {

// An outcome: a window exposed, a timer's tick, a scene built, a box shown
// (in the test process, or in a child that is told to wait for it).
inline constexpr int WaitMs = 30000;

// A child process's outcome: its start, its answer to a command (which may
// hold a wait of WaitMs of its own), its window painted, its end.
inline constexpr int ChildWaitMs = 120000;

// An answer a child gives before it does any work: a second start refused
// (it reads nothing before it refuses), a server's end on an argument it
// refuses. What it takes is the process's start, seconds at most on a busy
// machine under the sanitizers; a wait for it that hangs fails within a
// minute, saying what it waited for, not after ChildWaitMs.
inline constexpr int PromptWaitMs = 30000;

// The ticks of a 100 ms timer while it lives: how long a wait took, by a
// measure that a busy machine can only make smaller (a late tick is still
// one tick, and a precise timer never ticks early), so that an upper bound
// on it holds however busy the machine. Ticks come only while the event
// loop runs: none means it did not.
class Ticks
{
public:
    static constexpr int TickMs = 100;
    Ticks()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(TickMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { ++count_; });
        timer_.start();
    }
    int count() const { return count_; }
    // At most ms went by, as far as the ticks can tell.
    bool atMost(int ms) const { return count_ <= ms / TickMs; }

private:
    QTimer timer_;
    int count_ = 0;
};

} // namespace ts

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, ts::WaitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, ts::WaitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, ts::WaitMs)

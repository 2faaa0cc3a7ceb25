#pragma once
// The window tests' guard against a box nobody answers. A modal window, or
// a pop-up menu, that stays the one the program waits on for
// UnexpectedModalLimitMs fails the running test, naming the test and the
// window, and is closed, so that the test goes on to its end instead of
// waiting for ctest's time-out. A window a test expects is answered within
// milliseconds of showing (modalanswer.h polls every 10 ms). Every window
// test has the guard: it is linked into each of them and starts with the
// application.

#include <QString>

namespace ts {

constexpr int UnexpectedModalLimitMs = 3000;

// What the guard last reported: the test, the window, its title and texts;
// empty when it has reported nothing.
QString lastUnexpectedModal();

} // namespace ts

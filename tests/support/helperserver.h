#pragma once
// The servers the window-system tests start (a compositor, an X server, a
// window manager) are ready once they show it: a socket, a display number,
// a property on the root window. One that ends before that says why at
// once, with its exit status and the last lines it wrote, instead of
// leaving the test to wait for a socket that never comes.

#include "waits.h"

#include <QProcess>
#include <QString>
#include <functional>

namespace ts {

// How many of a server's last lines of output a failure quotes.
inline constexpr int ServerOutputLines = 12;

// Waits, while the started `server` runs, until ready() holds. Empty once it
// does; otherwise what went wrong, naming the server `name`: that it ended
// (its exit code, or the signal that ended it) or was still not ready at
// the deadline, and its last lines of output (what it wrote on standard
// error, and on standard output when that is merged with it).
QString waitUntilReady(QProcess &server, const QString &name, const std::function<bool()> &ready,
                       int deadlineMs = ChildWaitMs);

} // namespace ts

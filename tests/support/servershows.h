#pragma once
// What an X server of the test's own (xserver.h) shows of the program's
// windows. A window manager maps, frames and restacks a window some time
// after the program asked: a test that gives the server real input (a
// pointer on a control) or acts on a window the manager has just brought
// back waits for the server to show it so.

#include "banksolver.h"
#include "xserver.h"

#include <QPoint>
#include <QStringList>

namespace ts {

// The probe's shown windows (by name) that the server does not show yet:
// not mapped, or under a window manager not yet managed as shown (its
// WM_STATE not Normal: still being framed, or minimised). Empty when the
// server shows them all.
QStringList notShownYet(solver::ProbeSession &probe, const XServer &x);

// Whether w (its frame under a manager) is the highest shown window at a
// point of the screen, where the pointer reaches it.
bool showsOnTop(const XServer &x, xcb_window_t w, QPoint at);

} // namespace ts

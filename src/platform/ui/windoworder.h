#pragma once
// Window order and placement between the program's own windows: the question
// window stays topmost and docked at the simulated window's bottom-right
// corner. Stands in for the platform's window-position calls.
//
// The topmost band is kept here, not left to a window manager: without one
// (a bare X server) the stays-on-top hint does nothing. Whenever the order
// changes (a window shown, raised or activated, a window brought to the top
// or out of the band) the shown windows of the band are raised again above
// the others, in their own order, and open pop-ups above them. The order this
// layer put the windows in is kept, so where a press lands is known on every
// platform, the offscreen one included.
//
// Tooltips show on hover in every window, the active one or not: the
// question window never becomes active (a click in it gives the keyboard
// back to the simulated window), and Qt shows tooltips only for the active
// window unless a window asks for them always.
//
// An open modal window, which the program waits on, stays within reach under
// a window manager too: it is transient for the window it was opened from and
// asks to stay above, and minimised all the same it comes back at once.
//
// Qt's record of where each window lies on the screen follows the server:
// once a window manager shows a window, Qt is told where the server shows
// it (a notice Qt read while the manager had the window in a frame it had
// not placed yet gave the screen's corner, and the manager says nothing of
// the frame's later move).

#include <QList>

class QPoint;
class QWidget;

namespace plat {

// Whether a window system shows the program's windows: not on the offscreen
// platform, where nothing is painted on a screen and there is no window
// order to keep.
bool hasWindowSystem();

// Above every other window, without moving or sizing it. A shown window is
// never hidden or made anew for it: only its native window's state changes.
void makeTopmost(QWidget *w);
// On top of the windows that are not topmost, without moving or sizing it.
void bringToTop(QWidget *w);
// Out of the topmost band, without moving or sizing it. A window not yet
// made is made without the stays-on-top flag; of a made one only the native
// window's state changes: the widget's flags stay (a flag change would hide
// and show it again). A window that is not in the band is left alone.
void leaveTopmostBand(QWidget *w);
// Whether the window is in the topmost band, as this layer last put it
// (without a window system there is no order to ask).
bool inTopmostBand(const QWidget *w);

// The program's shown windows, bottom to top, as this layer last put them
// (a window it never saw shown lies below the others).
QList<QWidget *> stackingOrder();
// The shown window that takes a press at a point of the screen: the highest
// one there, tooltips aside. nullptr when none.
QWidget *windowAt(const QPoint &global);

// Maximised on its screen, and given the screen's room for windows itself:
// without a window manager nothing else would size it (a bare X server
// leaves it at its own size in the corner); a manager maximises it as ever.
void maximise(QWidget *w);

// w's right and bottom edges on anchor's right and bottom edges (the
// bank's docking rule, bank/screen.h).
void dockAtBottomRight(QWidget *w, const QWidget *anchor);

} // namespace plat

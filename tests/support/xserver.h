#pragma once
// An X server of the test's own, for tests that look at real windows: Xvfb
// on the first free display (its socket is /tmp/.X11-unix/X<number>,
// whatever the temporary folder) and, when asked, the openbox window
// manager on it. Both end with the object (or with the test process). DISPLAY and
// QT_QPA_PLATFORM are set for the processes the test starts afterwards.
// Input is real: the pointer and the keys go through the server's XTest
// extension, as a user's devices give them, a held key repeated by the
// server (after KeyRepeatDelayMs, every KeyRepeatIntervalMs).

#include "waits.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <xcb/xcb.h>

namespace ts {

constexpr int KeyRepeatDelayMs = 250;
constexpr int KeyRepeatIntervalMs = 30;

class XServer
{
public:
    // windowManager: openbox runs on the server, set up and waiting for
    // windows to manage, before the constructor returns. serverArguments, managerArguments:
    // given to Xvfb and openbox after ours (a test of this support gives
    // one they refuse, and waits for each readyWithinMs at most).
    explicit XServer(bool windowManager, const QStringList &serverArguments = {},
                     const QStringList &managerArguments = {}, int readyWithinMs = ChildWaitMs);
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Empty when the server (and its manager) run; else what failed.
    QString problem() const { return problem_; }
    xcb_connection_t *connection() const { return x_; }
    // The display name (":5"); makeCurrent() points DISPLAY and
    // QT_QPA_PLATFORM at this server again, where a test keeps two.
    QByteArray display() const { return display_; }
    void makeCurrent() const;
    xcb_window_t root() const { return root_; }

    xcb_atom_t atom(const char *name) const;
    // A window's property as 32-bit values (empty when it has none).
    QList<quint32> property(xcb_window_t w, const char *name) const;
    // The root's mapped children, bottom to top: the server lists children
    // in their stacking order.
    QList<xcb_window_t> shownBottomToTop() const;
    // The child of the root that holds w: its frame under a window manager,
    // w itself without one.
    xcb_window_t topLevelOf(xcb_window_t w) const;
    bool isViewable(xcb_window_t w) const;
    // Where the top level that holds w lies on the screen (its frame under
    // a window manager), as the server has it.
    QRect onScreen(xcb_window_t w) const;
    // The screen's room for windows: the manager's work area, without one
    // the whole screen.
    QRect workArea() const;
    // The mapped windows whose _NET_WM_WINDOW_TYPE names `type`
    // ("_NET_WM_WINDOW_TYPE_TOOLTIP").
    QList<xcb_window_t> shownOfType(const char *type) const;

    // Input: each returns once the server has taken it and sent its
    // events, so that a client asking the server anything afterwards gets
    // its answer behind them (the probe's `handled`).
    // The pointer moved to a point of the screen.
    void movePointer(int x, int y);
    // A pointer button (1 the left) pressed and released where the pointer
    // is.
    void click(quint8 button = 1);
    // A key, by its key symbol (0xff0d Return), goes down or comes up.
    void keyDown(xcb_keysym_t sym);
    void keyUp(xcb_keysym_t sym);
    // A release of the key sent to the window as a client sends an event
    // (the key stays as it is on the server), at the server's time `time`:
    // what a program reads of a held key when the server's repeated press
    // behind the release comes in a later read, or never.
    void sendKeyRelease(xcb_window_t to, xcb_keysym_t sym, xcb_timestamp_t time);
    // The server's key code of a key symbol; 0 when no key gives it.
    xcb_keycode_t keycodeOf(xcb_keysym_t sym) const;

private:
    // Waits for the server to have handled this connection's requests.
    void taken();

    QProcess xvfb_;
    QProcess manager_;
    // Where openbox marks that it has started.
    QTemporaryDir startedMark_;
    xcb_connection_t *x_ = nullptr;
    xcb_window_t root_ = 0;
    QByteArray display_;
    QString problem_;
};

} // namespace ts

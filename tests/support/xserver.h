#pragma once
// An X server of the test's own, for tests that look at real windows: Xvfb
// on the first free display and, when asked, the openbox window manager on
// it. Both end with the object (or with the test process). DISPLAY and
// QT_QPA_PLATFORM are set for the processes the test starts afterwards.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <xcb/xcb.h>

namespace ts {

class XServer
{
public:
    // windowManager: openbox runs on the server and manages its windows
    // before the constructor returns.
    explicit XServer(bool windowManager);
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Empty when the server (and its manager) run; else what failed.
    QString problem() const { return problem_; }
    xcb_connection_t *connection() const { return x_; }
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

private:
    QProcess xvfb_;
    QProcess manager_;
    xcb_connection_t *x_ = nullptr;
    xcb_window_t root_ = 0;
    QString problem_;
};

} // namespace ts

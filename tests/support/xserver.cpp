/*
 * Starts a private Xvfb server, and openbox on it when asked, as child processes, then connects to
 * it over XCB to read window state and to inject input through XTEST. The constructor works in
 * strict order: start Xvfb, read the display number it prints, connect, check for XTEST, set
 * DISPLAY, and only then start openbox and wait for its start mark. It stops at the first failure
 * and leaves the reason in problem_. The query and input methods all use the connection x_ and
 * root_ that the constructor set. The destructor disconnects and ends whichever processes still
 * run.
 */
#include "xserver.h"

#include "helperserver.h"
#include "testsupport.h"

#include <QFileInfo>
#include <xcb/xtest.h>
#include <cstdlib>

namespace ts {

XServer::XServer(bool windowManager, const QStringList &serverArguments, const QStringList &managerArguments,
                 int readyWithinMs)
{
    // The server takes the first free display number and writes it on
    // standard output once it takes clients.
    endWithParent(xvfb_);
    // -displayfd 1 makes Xvfb write its chosen display number to its standard output, which this
    // QProcess reads. -ardelay and -arinterval set the server's key autorepeat. The caller's
    // serverArguments come after ours.
    xvfb_.start(QStringLiteral("Xvfb"),
                QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-ardelay"), QString::number(KeyRepeatDelayMs),
                            QStringLiteral("-arinterval"), QString::number(KeyRepeatIntervalMs)}
                    + serverArguments);
    if (!xvfb_.waitForStarted()) {
        problem_ = QStringLiteral("Xvfb did not start (the package xvfb is needed)");
        return;
    }
    // An empty result means a whole line became readable in time, and that line holds the display
    // number.
    problem_ = waitUntilReady(xvfb_, QStringLiteral("Xvfb"), [this] { return xvfb_.canReadLine(); }, readyWithinMs);
    if (!problem_.isEmpty())
        return;
    // For example, the line "5\n" gives display_ ":5".
    const QByteArray number = xvfb_.readLine().trimmed();
    display_ = ':' + number;
    x_ = xcb_connect(display_.constData(), nullptr);
    if (!x_ || xcb_connection_has_error(x_)) {
        problem_ = QStringLiteral("no connection to Xvfb on display ") + QString::fromLatin1(display_);
        return;
    }
    // Xvfb was started with screen 0 only, so the first root is the one tests use.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
    // This reads the extension data libxcb caches for the connection. It can be null when the
    // query itself fails.
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(x_, &xcb_test_id);
    if (!xtest || !xtest->present) {
        problem_ = QStringLiteral("Xvfb has no XTEST extension");
        return;
    }
    // DISPLAY must be set before openbox starts: it gets no display argument and inherits this
    // environment.
    makeCurrent();
    if (!windowManager)
        return;
    // openbox announces itself on the root first thing, then sets itself up
    // for a while; a window's map request it reads meanwhile it takes only
    // once a later event wakes it, and a window shown then may never be
    // managed. It is ready once it runs the command given to --startup,
    // the last thing it does before it waits for events.
    if (!startedMark_.isValid()) {
        problem_ = QStringLiteral("no folder for openbox's start mark");
        return;
    }
    // openbox runs this path through touch inside single quotes, so the path must not contain a
    // quote.
    const QString started = startedMark_.filePath(QStringLiteral("started"));
    endWithParent(manager_);
    manager_.setProcessChannelMode(QProcess::MergedChannels);
    manager_.start(QStringLiteral("openbox"),
                   QStringList{QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                               QStringLiteral("touch '%1'").arg(started)}
                       + managerArguments);
    if (!manager_.waitForStarted()) {
        problem_ = QStringLiteral("openbox did not start (the package openbox is needed)");
        return;
    }
    // The lambda holds `started` by reference, which works only because waitUntilReady uses it
    // during this call and no later.
    problem_ = waitUntilReady(manager_, QStringLiteral("openbox"), [&] { return QFileInfo::exists(started); },
                              readyWithinMs);
}

XServer::~XServer()
{
    if (x_)
        xcb_disconnect(x_);
    // openbox is ended before Xvfb, so the manager does not outlive its server.
    for (QProcess *p : {&manager_, &xvfb_})
        if (p->state() != QProcess::NotRunning)
            endProcess(*p);
}

void XServer::makeCurrent() const
{
    qputenv("DISPLAY", display_);
    qputenv("QT_QPA_PLATFORM", "xcb");
}

xcb_atom_t XServer::atom(const char *name) const
{
    // only_if_exists is 0, so an unknown name gets a new atom. XCB_ATOM_NONE comes back only if
    // the request fails.
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, quint16(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

QList<quint32> XServer::property(xcb_window_t w, const char *name) const
{
    QList<quint32> values;
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(x_, xcb_get_property(x_, 0, w, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    // The value length is in bytes here. For example, a 4-value _NET_WORKAREA is 16 bytes, and 16
    // / 4 gives 4 entries. Data in any other format yields an empty list.
    if (r && r->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            values << data[i];
    }
    free(r);
    return values;
}

QList<xcb_window_t> XServer::shownBottomToTop() const
{
    QList<xcb_window_t> shown;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, root_), nullptr);
    if (!tree)
        return shown;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        if (isViewable(children[i]))
            shown << children[i];
    free(tree);
    return shown;
}

xcb_window_t XServer::topLevelOf(xcb_window_t w) const
{
    // Climbs one parent per round trip. A client window that openbox reparented into a frame
    // climbs to the frame, whose parent is root. The root itself has no parent, so asking for it
    // returns the root.
    for (;;) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, w), nullptr);
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == root_ || parent == XCB_WINDOW_NONE)
            return w;
        w = parent;
    }
}

bool XServer::isViewable(xcb_window_t w) const
{
    xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, w), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return viewable;
}

QRect XServer::onScreen(xcb_window_t w) const
{
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, topLevelOf(w)), nullptr);
    // The geometry is relative to the root, and the border counts on both sides. For example, a
    // width of 300 with a border of 1 gives 302.
    const QRect r = g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
    free(g);
    return r;
}

QRect XServer::workArea() const
{
    // _NET_WORKAREA holds x, y, width and height for each desktop; only the first four values are
    // used.
    const QList<quint32> area = property(root_, "_NET_WORKAREA");
    if (area.size() >= 4)
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
    return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

QList<xcb_window_t> XServer::shownOfType(const char *type) const
{
    QList<xcb_window_t> found;
    const xcb_atom_t wanted = atom(type);
    for (xcb_window_t w : shownBottomToTop())
        if (property(w, "_NET_WM_WINDOW_TYPE").contains(wanted))
            found << w;
    return found;
}

void XServer::movePointer(int x, int y)
{
    // A motion event with detail 0 is an absolute move to (x, y) on the root window.
    xcb_test_fake_input(x_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, qint16(x), qint16(y), 0);
    taken();
}

void XServer::click(quint8 button)
{
    // The coordinates are ignored for buttons, so the press and the release land where the pointer
    // already is.
    for (quint8 type : {quint8(XCB_BUTTON_PRESS), quint8(XCB_BUTTON_RELEASE)})
        xcb_test_fake_input(x_, type, button, XCB_CURRENT_TIME, root_, 0, 0, 0);
    taken();
}

void XServer::keyDown(xcb_keysym_t sym)
{
    xcb_test_fake_input(x_, XCB_KEY_PRESS, keycodeOf(sym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    taken();
}

void XServer::keyUp(xcb_keysym_t sym)
{
    xcb_test_fake_input(x_, XCB_KEY_RELEASE, keycodeOf(sym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    taken();
}

void XServer::sendKeyRelease(xcb_window_t to, xcb_keysym_t sym, xcb_timestamp_t time)
{
    xcb_key_release_event_t release{};
    release.response_type = XCB_KEY_RELEASE;
    release.detail = keycodeOf(sym);
    release.time = time;
    release.root = root_;
    release.event = to;
    release.same_screen = 1;
    // The event is marked as sent by a client, so the server's own record of the key stays down.
    // Only clients that select KeyRelease on `to` receive it.
    xcb_send_event(x_, false, to, XCB_EVENT_MASK_KEY_RELEASE, reinterpret_cast<const char *>(&release));
    taken();
}

// Waiting for a reply also flushes the requests queued before it.
void XServer::taken()
{
    // The server answers a request once it has handled those before it.
    free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
}

xcb_keycode_t XServer::keycodeOf(xcb_keysym_t sym) const
{
    const xcb_setup_t *setup = xcb_get_setup(x_);
    // For example, keycodes 8 to 255 give 248 rows in the mapping table.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
        x_, xcb_get_keyboard_mapping(x_, setup->min_keycode, quint8(count)), nullptr);
    xcb_keycode_t code = 0;
    if (map) {
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
        const int perCode = map->keysyms_per_keycode;
        // The table has one row of perCode keysyms for each keycode, so index i belongs to keycode
        // min + i / perCode. With perCode 7, a match at i = 150 gives 8 + 21 = 29. The loop stops
        // at the first match, so the lowest matching keycode is the one returned.
        for (int i = 0; i < count * perCode && !code; ++i)
            if (syms[i] == sym)
                code = xcb_keycode_t(setup->min_keycode + i / perCode);
    }
    free(map);
    return code;
}

} // namespace ts

#include "xserver.h"

#include <QDeadlineTimer>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>

namespace ts {

namespace {
// A child that ends when the test process does.
void endWithParent(QProcess &p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}
} // namespace

XServer::XServer(bool windowManager)
{
    // The server takes the first free display number and writes it on
    // standard output.
    endWithParent(xvfb_);
    xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp")});
    if (!xvfb_.waitForStarted()) {
        problem_ = QStringLiteral("Xvfb did not start");
        return;
    }
    QDeadlineTimer deadline(20000);
    while (!xvfb_.canReadLine() && !deadline.hasExpired() && xvfb_.state() == QProcess::Running)
        xvfb_.waitForReadyRead(200);
    const QByteArray number = xvfb_.readLine().trimmed();
    if (number.isEmpty()) {
        problem_ = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(xvfb_.readAllStandardError());
        return;
    }
    const QByteArray display = ':' + number;
    x_ = xcb_connect(display.constData(), nullptr);
    if (!x_ || xcb_connection_has_error(x_)) {
        problem_ = QStringLiteral("no connection to Xvfb");
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (!windowManager)
        return;
    endWithParent(manager_);
    manager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!manager_.waitForStarted()) {
        problem_ = QStringLiteral("openbox did not start (the package openbox is needed)");
        return;
    }
    // A manager announces itself on the root once it manages the screen.
    deadline.setRemainingTime(20000);
    while (property(root_, "_NET_SUPPORTING_WM_CHECK").isEmpty()) {
        if (deadline.hasExpired() || manager_.state() != QProcess::Running) {
            problem_ = QStringLiteral("openbox does not manage the screen");
            return;
        }
        QThread::msleep(20);
    }
}

XServer::~XServer()
{
    if (x_)
        xcb_disconnect(x_);
    for (QProcess *p : {&manager_, &xvfb_}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000))
            p->kill();
        p->waitForFinished(1000);
    }
}

xcb_atom_t XServer::atom(const char *name) const
{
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

} // namespace ts

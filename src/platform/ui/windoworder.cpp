#include "platform/ui/windoworder.h"

#include "bank/screen.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace plat {

namespace {

// The band a window was put in, kept on the window itself. Every scene puts
// the question window in its band again: only a change is written (a write
// sends the window an event).
constexpr char BandProperty[] = "plat.topmostBand";
void recordBand(QWidget *w, bool topmost)
{
    if (const QVariant band = w->property(BandProperty); !band.isValid() || band.toBool() != topmost)
        w->setProperty(BandProperty, topmost);
}

// Menus and tooltips open above everything and close by themselves.
bool isPopup(const QWidget *w) { return w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip; }

// The windows in the order this layer put them, bottom to top, hidden ones
// included (a window shown again is raised anew). It follows every show and
// raise of a window, the program's own or not, through an event filter on
// the application.
class Stack : public QObject
{
public:
    static Stack &get()
    {
        static Stack s;
        return s;
    }

    const std::vector<QPointer<QWidget>> &order() const { return order_; }

    // w on top, here and on the screen.
    void raise(QWidget *w)
    {
        onTop(w);
        if (hasWindowSystem() && w->testAttribute(Qt::WA_WState_Created)) {
            QScopedValueRollback busy(busy_, true); // its own raise is no news
            w->raise();
        }
    }

    // The band's shown windows above the others, in their order (when
    // bandToo), then the open modal windows, which answer before anything
    // else can be used (a scene built while a confirmation is open must not
    // cover it), then the open pop-ups.
    void raiseBand(bool bandToo)
    {
        QList<QWidget *> band, modals, popups;
        for (const QPointer<QWidget> &w : order_) {
            if (!w || !w->isVisible())
                continue;
            if (isPopup(w))
                popups << w;
            else if (w->isModal())
                modals << w;
            else if (bandToo && inTopmostBand(w))
                band << w;
        }
        for (QWidget *w : band + modals + popups)
            raise(w);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::WindowStateChange && o->isWidgetType())
            keepModalShown(static_cast<QWidget *>(o));
        if ((t != QEvent::Show && t != QEvent::ZOrderChange && t != QEvent::WindowActivate) || busy_ ||
            !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (!w->isWindow())
            return false;
        if (t == QEvent::Show && !isPopup(w) && !w->testAttribute(Qt::WA_AlwaysShowToolTips))
            w->setAttribute(Qt::WA_AlwaysShowToolTips);
        if (t == QEvent::Show && w->isModal())
            keepWithOwner(w);
        // A window shown comes to the front, as a window manager would put
        // it; one raised is there already.
        if (t == QEvent::Show)
            raise(w);
        else if (t == QEvent::ZOrderChange)
            onTop(w);
        raiseBand(!inTopmostBand(w) && !isPopup(w));
        return false;
    }

private:
    // A modal window is what the program waits on: whatever can be done with
    // a window manager (or another program) around, it stays within reach.
    // It goes with the window it belongs to (a manager keeps it over that
    // window and minimises and restores them together), and above the
    // topmost band, as this layer keeps it without a manager...
    void keepWithOwner(QWidget *modal)
    {
        QWindow *native = modal->windowHandle();
        if (!native)
            return;
        if (const QWidget *owner = ownerOf(modal); owner && owner->windowHandle() && !modal->parentWidget())
            native->setTransientParent(owner->windowHandle());
        if (!(native->flags() & Qt::WindowStaysOnTopHint))
            native->setFlag(Qt::WindowStaysOnTopHint, true);
    }

    // ...and minimised anyway, it comes back at once.
    static void keepModalShown(QWidget *w)
    {
        if (!w->isWindow() || !w->isModal() || !w->isVisible() || !w->isMinimized())
            return;
        QTimer::singleShot(0, w, [w] {
            if (!w->isVisible() || !w->isMinimized())
                return;
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            bringToTop(w);
            w->activateWindow();
        });
    }

    // The window a modal window belongs to: the open modal window it was
    // asked from, else the highest shown window, the one it was opened from
    // (the question window, the simulated window while that is hidden, the
    // cover).
    static QWidget *ownerOf(const QWidget *modal)
    {
        const QList<QWidget *> shown = stackingOrder();
        QWidget *top = nullptr;
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (*it == modal || isPopup(*it))
                continue;
            if ((*it)->isModal())
                return *it;
            if (!top)
                top = *it;
        }
        return top;
    }

    Stack()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }

    void onTop(QWidget *w)
    {
        std::erase_if(order_, [w](const QPointer<QWidget> &p) { return !p || p == w; });
        order_.emplace_back(w);
    }

    std::vector<QPointer<QWidget>> order_;
    bool busy_ = false;
};

// Where the server shows the program's windows, as Qt has it. Qt takes a
// window's place on the screen from the notices the server sends it: from a
// manager's own notice (a synthetic ConfigureNotify) as it says, and on the
// server's notice of a move the program asked for, by asking the server
// where the window lies there and then. A manager frames a window it is
// given to show before it places the frame: asked in between (the program
// reading its notices late, on a busy machine), the server gives the new
// frame's first place, the screen's corner. The manager then puts the frame
// where the window asked to be, and a window shown where it asked to be is
// told nothing more (ICCCM 4.1.5): Qt would keep the corner, and map every
// point of the window through it (a menu the window opens, the window's
// drag, the control under the pointer). Once the manager shows a window (it
// sets WM_STATE, after it placed it), Qt is told where the server shows it,
// by the notice a manager gives.
class ServerPlaces : public QAbstractNativeEventFilter
{
public:
    // Made once and kept to the end (never destroyed after the
    // application's event dispatcher).
    static void watch()
    {
        static const ServerPlaces *places = new ServerPlaces;
        Q_UNUSED(places);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *p = static_cast<const xcb_property_notify_event_t *>(message);
        const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t *c = x11 ? x11->connection() : nullptr;
        if (c && p->state == XCB_PROPERTY_NEW_VALUE && p->atom == wmState(c) && isOurs(p->window))
            tellWhereShown(c, p->window);
        return false;
    }

private:
    ServerPlaces()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installNativeEventFilter(this);
    }

    xcb_atom_t wmState(xcb_connection_t *c)
    {
        if (wmState_ == XCB_ATOM_NONE) {
            const char name[] = "WM_STATE";
            xcb_intern_atom_reply_t *r =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
            wmState_ = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(r);
        }
        return wmState_;
    }

    // A window of the program's own, made on the server (asking a window
    // not yet made for its id would make it).
    static bool isOurs(xcb_window_t id)
    {
        for (const QWindow *w : QGuiApplication::topLevelWindows())
            if (w->handle() && xcb_window_t(w->winId()) == id)
                return true;
        return false;
    }

    // A synthetic ConfigureNotify with the window's place on the screen, to
    // the program alone (sent with no event mask, it goes to the window's
    // maker), which Qt takes as it is.
    static void tellWhereShown(xcb_connection_t *c, xcb_window_t w)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // Both asked before either answer is waited for: one round trip.
        const xcb_get_geometry_cookie_t sizeAsked = xcb_get_geometry(c, w);
        const xcb_translate_coordinates_cookie_t atAsked = xcb_translate_coordinates(c, w, root, 0, 0);
        xcb_get_geometry_reply_t *size = xcb_get_geometry_reply(c, sizeAsked, nullptr);
        xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(c, atAsked, nullptr);
        if (size && at) {
            xcb_configure_notify_event_t notice{};
            notice.response_type = XCB_CONFIGURE_NOTIFY;
            notice.event = w;
            notice.window = w;
            notice.x = at->dst_x;
            notice.y = at->dst_y;
            notice.width = size->width;
            notice.height = size->height;
            notice.border_width = size->border_width;
            xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notice));
            xcb_flush(c);
        }
        std::free(size);
        std::free(at);
    }

    xcb_atom_t wmState_ = XCB_ATOM_NONE;
};

// The filters are in place before the first window shows.
void watchWindowOrder()
{
    Stack::get();
    ServerPlaces::watch();
}
Q_COREAPP_STARTUP_FUNCTION(watchWindowOrder)
} // namespace

bool hasWindowSystem() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

bool inTopmostBand(const QWidget *w)
{
    if (!w)
        return false;
    const QVariant band = w->property(BandProperty);
    return band.isValid() ? band.toBool() : bool(w->windowFlags() & Qt::WindowStaysOnTopHint);
}

// A made window changes only its native window's state: a widget's flag
// change would hide the window and make it anew. A window not yet made is
// made without the flag: a native window whose stay-on-top state changed is
// made anew by Qt when it is shown, and the new one lacks the window's
// pointer (without a window manager the X server's cross shows over it).
// The native window is asked, not the widget: one made topmost while shown
// has the hint on its native window alone.
void leaveTopmostBand(QWidget *w)
{
    if (!w || !inTopmostBand(w))
        return;
    recordBand(w, false);
    if (!w->testAttribute(Qt::WA_WState_Created)) {
        if (w->windowFlags() & Qt::WindowStaysOnTopHint)
            w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    } else if (QWindow *native = w->windowHandle(); native && (native->flags() & Qt::WindowStaysOnTopHint)) {
        native->setFlag(Qt::WindowStaysOnTopHint, false);
    }
    // Below the band, above the rest.
    if (w->isVisible())
        Stack::get().raiseBand(true);
}

void makeTopmost(QWidget *w)
{
    if (!w)
        return;
    recordBand(w, true);
    if (!(w->windowFlags() & Qt::WindowStaysOnTopHint) && !w->isVisible()) {
        // Not shown: the flag goes with nothing to hide.
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    } else if (QWindow *native = w->windowHandle(); native && !(native->flags() & Qt::WindowStaysOnTopHint)) {
        native->setFlag(Qt::WindowStaysOnTopHint, true); // left the band while shown
    }
    if (w->isVisible()) {
        Stack::get().raise(w);
        Stack::get().raiseBand(false);
    }
}

void bringToTop(QWidget *w)
{
    if (!w || !w->isVisible())
        return;
    Stack::get().raise(w);
    Stack::get().raiseBand(!inTopmostBand(w));
}

QList<QWidget *> stackingOrder()
{
    const auto &order = Stack::get().order();
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && std::find(order.begin(), order.end(), w) == order.end())
            shown << w;
    for (const QPointer<QWidget> &w : order)
        if (w && w->isVisible() && w->isWindow())
            shown << w;
    return shown;
}

QWidget *windowAt(const QPoint &global)
{
    const QList<QWidget *> order = stackingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->windowType() != Qt::ToolTip && (*it)->frameGeometry().contains(global))
            return *it;
    return nullptr;
}

void maximise(QWidget *w)
{
    if (!w)
        return;
    if (const QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
        w->setGeometry(s->availableGeometry());
    w->setWindowState(Qt::WindowMaximized);
}

void dockAtBottomRight(QWidget *w, const QWidget *anchor)
{
    if (!w || !anchor)
        return;
    const QRectF at = bank::dockedAtBottomRight(QRectF(anchor->frameGeometry()), QSizeF(w->frameGeometry().size()));
    w->move(at.topLeft().toPoint());
}

} // namespace plat

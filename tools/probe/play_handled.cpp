// play command `handled <ms>`: waits until the program has handled every
// event the X server sent it before the command (a key held and released,
// the pointer moved through the server by a test). A busy machine may let
// the program read its events long after the server sent them: a test that
// gave the server input waits for this, not for a time. The program sends a
// message of its own through the server, which comes back behind everything
// the server sent it before.
#include "play.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// The messages, sent to a window of the probe's own that nothing shows and
// taken off the program's events before Qt sees them.
class Marks : public QAbstractNativeEventFilter
{
public:
    // Made once on the program's connection and kept to the end (never
    // destroyed after the application's event dispatcher).
    static Marks *on(xcb_connection_t *c)
    {
        static Marks *marks = new Marks(c);
        return marks;
    }

    quint32 send()
    {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = window_;
        m.type = atom_;
        m.data.data32[0] = ++sent_;
        // No event mask: the server gives it to the window's creator.
        xcb_send_event(c_, 0, window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&m));
        xcb_flush(c_);
        return sent_;
    }

    quint32 back() const { return back_; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *m = static_cast<const xcb_client_message_event_t *>(message);
        if (m->window != window_ || m->type != atom_)
            return false;
        back_ = m->data.data32[0];
        return true;
    }

private:
    explicit Marks(xcb_connection_t *c) : c_(c), window_(xcb_generate_id(c))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const char name[] = "_EXAMSIM_PROBE_HANDLED";
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        atom_ = r ? r->atom : XCB_ATOM_NONE;
        std::free(r);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    xcb_connection_t *c_;
    xcb_window_t window_;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
    quint32 sent_ = 0, back_ = 0;
};

QJsonObject handledCommand(const QStringList &args)
{
    bool ok = false;
    const int ms = args.value(0).toInt(&ok);
    if (args.size() != 1 || !ok || ms < 0)
        return play::error(QStringLiteral("usage: handled <ms>"));
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return play::error(QStringLiteral("not on an X server"));
    Marks *marks = Marks::on(x11->connection());
    const quint32 mark = marks->send();
    play::runEventsUntil([&] { return marks->back() == mark; }, ms);
    const bool handled = marks->back() == mark;
    if (handled) {
        // The events read before the message are queued for the windows:
        // delivered now.
        QGuiApplication::sync();
    }
    play::settle();
    return QJsonObject{{"ok", true}, {"handled", handled}};
}

} // namespace

PLAY_COMMAND("handled", "<ms>  waits, at most ms, until the program has handled every event the X server sent it "
                        "before (keys, pointer); says whether it has",
             handledCommand);

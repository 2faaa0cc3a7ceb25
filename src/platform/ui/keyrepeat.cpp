#include "platform/ui/keyrepeat.h"

#include "platform/keyrepeatrule.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <cstdlib>
#include <xcb/xcb.h>

namespace plat {

namespace {

// The X key events found to be repeats, as Qt reads them from the server,
// before it turns them into key events (it delivers those later): the
// repeated releases are taken off there, the repeated presses marked.
class XKeyRepeats : public QAbstractNativeEventFilter
{
public:
    // Made once and kept to the end (never destroyed after the
    // application's event dispatcher).
    static XKeyRepeats &get()
    {
        static XKeyRepeats *r = new XKeyRepeats;
        return *r;
    }

    // A press of the held key: the moment of each differs from the last
    // one's by the repeat interval, so the key and the moment name it.
    bool isRepeatedPress(quint32 keycode, quint64 time) const
    {
        // X key codes start at 8; 0 is an event of no key of the server's
        // (made in the program) and an empty mark.
        if (keycode == 0)
            return false;
        for (const Mark &m : marks_)
            if (m.keycode == keycode && m.time == time)
                return true;
        return false;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        const quint8 kind = e->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        // Press and release events share their layout.
        const auto *k = static_cast<const xcb_key_press_event_t *>(message);
        if (kind == XCB_KEY_RELEASE)
            return rule_.release(k->detail, k->time, stillDown(k->detail));
        if (rule_.press(k->detail, k->time))
            mark(k->detail, k->time);
        return false;
    }

private:
    struct Mark
    {
        quint32 keycode = 0;
        quint64 time = 0;
    };

    XKeyRepeats()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installNativeEventFilter(this);
    }

    static bool stillDown(xcb_keycode_t keycode)
    {
        const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t *c = x11 ? x11->connection() : nullptr;
        if (!c)
            return false;
        xcb_query_keymap_reply_t *keymap = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
        const bool down = keymap && (keymap->keys[keycode / 8] >> (keycode % 8) & 1);
        std::free(keymap);
        return down;
    }

    void mark(quint32 keycode, quint64 time)
    {
        marks_[next_] = Mark{keycode, time};
        next_ = (next_ + 1) % marks_.size();
    }

    // The latest few: a key event is delivered soon after it is read.
    std::array<Mark, 16> marks_{};
    size_t next_ = 0;
    KeyRepeatRule rule_;
};

// In place before the first key arrives.
void watchKeyRepeats() { XKeyRepeats::get(); }
Q_COREAPP_STARTUP_FUNCTION(watchKeyRepeats)

} // namespace

bool isKeyRepeat(const QKeyEvent *e)
{
    return e->isAutoRepeat() ||
           (e->type() == QEvent::KeyPress && XKeyRepeats::get().isRepeatedPress(e->nativeScanCode(), e->timestamp()));
}

} // namespace plat

#include "platform/ui/handover.h"

#include "platform/ui/windoworder.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

namespace plat {

namespace {
// A window off the screen, and deleted when it was unloaded.
void leave(QWidget *w, bool remove)
{
    w->hide();
    if (remove)
        w->deleteLater();
}

bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}
} // namespace

// Follows a hand-over from its start to the hiding of its old windows: the
// windows shown meanwhile, their first paint, the input to the old ones.
class HandOver::Watch : public QObject
{
public:
    // The application's: one still waiting when the program ends goes with it.
    Watch() : QObject(QCoreApplication::instance())
    {
        // A hand-over still waiting when the next one begins is done first:
        // the windows it hides are not those the next one shows again.
        const QList<QPointer<Watch>> waiting = pending();
        for (const QPointer<Watch> &w : waiting)
            if (w)
                w->finish();
        pending().append(this);
        QCoreApplication::instance()->installEventFilter(this);
    }

    void retire(QWidget *w, bool remove)
    {
        if (!w)
            return;
        // Done already (a hand-over begun inside this one's handler ended
        // it): the window goes at once.
        if (hasWindowSystem() && !finished_)
            old_.append({w, remove});
        else
            leave(w, remove);
    }

    // The handler is done: from here on only the paint of what it showed is
    // waited for.
    void handlerDone()
    {
        handlerDone_ = true;
        if (finished_)
            return;
        if (old_.isEmpty()) {
            finish();
            return;
        }
        QTimer::singleShot(HandOverLimitMs, this, &Watch::finish);
        finishWhenPainted();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::Show && !handlerDone_ && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                next_.append(w);
        } else if (t == QEvent::Expose && handlerDone_) {
            // Qt paints a window as its exposure is delivered: once that is
            // done, the window is on the screen.
            QTimer::singleShot(0, this, &Watch::finishWhenPainted);
        } else if (isInput(t) && o->isWidgetType() && isOld(static_cast<QWidget *>(o)->window())) {
            return true;
        }
        return false;
    }

private:
    struct Old
    {
        QPointer<QWidget> w;
        bool remove = false;
    };

    static QList<QPointer<Watch>> &pending()
    {
        static QList<QPointer<Watch>> p;
        return p;
    }

    bool isOld(const QWidget *w) const
    {
        for (const Old &o : old_)
            if (o.w == w)
                return true;
        return false;
    }

    void finishWhenPainted()
    {
        for (const QPointer<QWidget> &w : next_)
            if (w && w->isVisible() && !isOld(w) && !(w->windowHandle() && w->windowHandle()->isExposed()))
                return;
        finish();
    }

    void finish()
    {
        if (finished_)
            return;
        finished_ = true;
        pending().removeAll(this);
        QCoreApplication::instance()->removeEventFilter(this);
        for (const Old &o : old_)
            if (o.w)
                leave(o.w, o.remove);
        deleteLater();
    }

    QList<Old> old_;
    QList<QPointer<QWidget>> next_;
    bool handlerDone_ = false;
    bool finished_ = false;
};

HandOver::HandOver() : watch_(new Watch) {}

HandOver::~HandOver()
{
    if (watch_)
        watch_->handlerDone();
}

void HandOver::retire(QWidget *w, bool remove)
{
    if (watch_)
        watch_->retire(w, remove);
    else if (w)
        leave(w, remove);
}

} // namespace plat

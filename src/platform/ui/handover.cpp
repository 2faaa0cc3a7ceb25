#include "platform/ui/handover.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace plat {

namespace {
// Without a window system nothing is painted on a screen.
bool hasScreen() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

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
    Watch() : QObject(QCoreApplication::instance()) { QCoreApplication::instance()->installEventFilter(this); }

    void retire(QWidget *w, bool remove)
    {
        if (!w)
            return;
        if (hasScreen()) {
            old_.append({w, remove});
            return;
        }
        w->hide();
        if (remove)
            w->deleteLater();
    }

    // The handler is done: from here on only the paint of what it showed is
    // waited for.
    void handlerDone()
    {
        handlerDone_ = true;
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
        QCoreApplication::instance()->removeEventFilter(this);
        for (const Old &o : old_) {
            if (!o.w)
                continue;
            o.w->hide();
            if (o.remove)
                o.w->deleteLater();
        }
        deleteLater();
    }

    QList<Old> old_;
    QList<QPointer<QWidget>> next_;
    bool handlerDone_ = false;
    bool finished_ = false;
};

HandOver::HandOver() : watch_(new Watch) {}

HandOver::~HandOver() { watch_->handlerDone(); }

void HandOver::retire(QWidget *w, bool remove) { watch_->retire(w, remove); }

} // namespace plat

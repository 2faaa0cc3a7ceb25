/*
 * A ModalGuard checks every 100 ms which pop-up or, failing one, which modal window the
 * application is waiting on. A change of window restarts its clock. A window that stays the same
 * for UnexpectedModalLimitMs is reported, fails the running test and is hidden. The startup
 * function queues the guard's creation, so it is made only once an event loop runs in a
 * QApplication.
 */
#include "modalguard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace ts {

namespace {

QString &lastReport()
{
    static QString r;
    return r;
}

// The texts a window shows, for the report.
QString textsOf(const QWidget *w)
{
    QStringList texts;
    // A message box's main text comes first; then each visible label adds its non-empty text,
    // skipping any text already listed.
    if (const auto *box = qobject_cast<const QMessageBox *>(w))
        texts << box->text();
    for (const QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisible() && !l->text().isEmpty() && !texts.contains(l->text()))
            texts << l->text();
    return texts.join(QStringLiteral(" | "));
}

class ModalGuard : public QObject
{
public:
    // Parented to the application object, so it is deleted with it. At 100 ms ticks, a window
    // first seen at 0 ms is reported at the first tick at 3000 ms or later.
    ModalGuard() : QObject(QCoreApplication::instance()) { startTimer(100); }

protected:
    void timerEvent(QTimerEvent *) override
    {
        QWidget *waitedOn = QApplication::activePopupWidget();
        if (!waitedOn)
            waitedOn = QApplication::activeModalWidget();
        // QPointer becomes null when the watched window is deleted, so a new window that takes its
        // place counts as a change.
        if (waitedOn != watched_) {
            watched_ = waitedOn;
            since_.start();
            return;
        }
        if (!waitedOn || since_.elapsed() < UnexpectedModalLimitMs)
            return;
        const char *data = QTest::currentDataTag();
        lastReport() = QStringLiteral("%1(%2): %3 \"%4\" (%5) \"%6\" stayed open %7 ms unanswered")
                           .arg(QString::fromLatin1(QTest::currentTestFunction() ? QTest::currentTestFunction() : "?"),
                                QString::fromLatin1(data ? data : ""),
                                QString::fromLatin1(waitedOn->metaObject()->className()), waitedOn->objectName(),
                                waitedOn->windowTitle(), textsOf(waitedOn))
                           .arg(since_.elapsed());
        // Cleared so that the next tick starts a fresh clock, even for the same window if it is
        // still shown.
        watched_ = nullptr;
        QTest::qFail(qPrintable(QStringLiteral("a window the test did not expect: ") + lastReport()), __FILE__,
                     __LINE__);
        // Closed, its wait ends: hidden, every modal loop of the program's
        // and Qt's returns.
        waitedOn->hide();
    }

private:
    QPointer<QWidget> watched_;
    QElapsedTimer since_;
};

// Its timer starts with the first events, once the application is whole.
void startModalGuard()
{
    QCoreApplication *app = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        app,
        [] {
            // A test without windows runs no QApplication.
            if (qobject_cast<QApplication *>(QCoreApplication::instance()))
                new ModalGuard;
        },
        Qt::QueuedConnection);
}
// Runs startModalGuard as the QCoreApplication is constructed, before its event loop, hence the
// queued call above.
Q_COREAPP_STARTUP_FUNCTION(startModalGuard)

} // namespace

QString lastUnexpectedModal() { return lastReport(); }

} // namespace ts

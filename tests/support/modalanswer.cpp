/*
 * Each Answer owns an Armed block holding the window getter, the action and a precise timer that
 * fires every AnswerPollMs. On each tick the timer stops for good once a different test is running
 * than the one that armed it. Otherwise it waits for window() to give a visible window and then
 * runs the action on it once. Ending the answer, by its destructor or by withdraw, takes the block
 * out, so it ends only once. An answer whose action never ran and was not withdrawn leaves a
 * report for lastAnswerWithoutWindow and fails the current test, unless that test has already
 * failed.
 */
#include "modalanswer.h"

#include "foundation/ui/frmkvmsgbox.h"
#include "foundation/ui/kvelbutton.h"

#include <QByteArray>
#include <QTest>
#include <QTimer>

namespace ts {

namespace {

// One report shared by every Answer for the program's life; each answer that ends without its
// window overwrites it.
QString &lastReport()
{
    static QString r;
    return r;
}

// The running test function and row, as Qt Test names them in its log.
QString runningTest()
{
    const char *function = QTest::currentTestFunction();
    const char *tag = QTest::currentDataTag();
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(function ? function : "?"),
                                        QString::fromLatin1(tag ? tag : ""));
}

} // namespace

struct Answer::Armed
{
    std::function<QWidget *()> window;
    std::function<void(QWidget *)> act;
    QString what;
    QString test; // the one that armed it
    QTimer poll;
    bool acted = false;
};

Answer::Answer(std::function<QWidget *()> window, std::function<void(QWidget *)> act, const QString &what)
    : armed_(std::make_unique<Armed>())
{
    // The block lives on the heap, so the address the timer's slot captures stays valid when the
    // Answer is moved.
    Armed *a = armed_.get();
    a->window = std::move(window);
    a->act = std::move(act);
    a->what = what;
    a->test = runningTest();
    a->poll.setTimerType(Qt::PreciseTimer);
    a->poll.setInterval(AnswerPollMs);
    // The timer itself is the slot's context object, so the connection goes away with the block.
    QObject::connect(&a->poll, &QTimer::timeout, &a->poll, [a] {
        // Held past its test (by a fixture, say), it answers nothing there.
        if (runningTest() != a->test) {
            a->poll.stop();
            return;
        }
        QWidget *w = a->window();
        if (!w || !w->isVisible())
            return;
        // Stopped and marked before act runs, so no later tick can run the action a second time.
        a->poll.stop();
        a->acted = true;
        a->act(w);
    });
    a->poll.start();
}

Answer::Answer(Answer &&other) noexcept = default;

Answer::~Answer() { end(false); }


void Answer::withdraw() { end(true); }

void Answer::end(bool withdrawn)
{
    if (!armed_)
        return;
    // Moving the block out leaves armed_ empty: a destructor after withdraw returns at the check
    // above, and a moved-from Answer ends nothing.
    const std::unique_ptr<Armed> a = std::move(armed_);
    a->poll.stop();
    if (a->acted || withdrawn)
        return;
    lastReport() = QStringLiteral("%1: the answer it armed for %2 ended, and its window never came").arg(a->test, a->what);
    // A test that failed before its window came says why itself.
    if (QTest::currentTestFunction() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(lastReport()), __FILE__, __LINE__);
}

Answer actWhenShown(std::function<QWidget *()> window, std::function<void(QWidget *)> act, const QString &what)
{
    return Answer(std::move(window), std::move(act), what);
}

Answer answerMessageBoxLater(int index, Qt::MouseButton button)
{
    return whenShown<FrmKVMSGBOX>([index, button](FrmKVMSGBOX &box) { QTest::mouseClick(box.LblClick[index], button); });
}

QString lastAnswerWithoutWindow() { return lastReport(); }

} // namespace ts

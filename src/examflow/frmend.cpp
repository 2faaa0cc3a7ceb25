/*
 * Runs the two-step hand-in confirmation and the end of the exam. askHandIn opens FrmEnd1 modally
 * unless a hand-in box is already open. FrmEnd1's Command1 replaces it with FrmEnd2, and FrmEnd2's
 * Command1 runs handIn, which closes the run's windows and shows FrmChengji. Command2 on either
 * box unloads it and puts the question window back with backToExam. Both boxes derive from
 * HandInBox, a fixed-size dialog with a red message and two picture buttons that ignores close
 * requests and Escape, so only its buttons dismiss it. runModal is the nested modal loop all these
 * prompts run in.
 */
#include "examflow/frmend.h"

#include "auxiliary/ime/frmime.h"
#include "demo/window/frmyanshi.h"
#include "examflow/frmchengji.h"
#include "examflow/frmtm.h"
#include "foundation/globals.h"
#include "foundation/errreport.h"
#include "foundation/picture.h"
#include "foundation/ui/display.h"
#include "foundation/ui/kvelbutton.h"
#include "foundation/ui/windowicon.h"
#include "platform/ui/windoworder.h"
#include "run/runstate.h"
#include "simwin/window/frmmain.h"
#include "simwin/window/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

using simwin::setTwipsRect;

namespace exam {

// Shows w application-modal and centred, then blocks in a local event loop until w is destroyed or
// hidden by the program.
void runModal(QWidget *w)
{
    QPointer<QWidget> guard(w);
    w->setWindowModality(Qt::ApplicationModal);
    fnd::centreOnScreen(w);
    w->show();
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Watches only; returning false lets every event reach w as usual.
    struct HideWatch : QObject
    {
        QEventLoop *loop;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // A window the window manager minimised is still open.
            if (e->type() == QEvent::Hide && !e->spontaneous())
                loop->quit();
            return false;
        }
    } watch;
    watch.loop = &loop;
    w->installEventFilter(&watch);
    // If w was closed or hidden while being shown, the loop is skipped, since nothing would then
    // quit it.
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    // watch lives on the stack, so the filter is taken off w before the function returns, unless w
    // is already gone.
    if (guard)
        guard->removeEventFilter(&watch);
}

} // namespace exam

namespace {

using exam::runModal;

// Back to the exam: the question window docked at the simulated window's
// bottom-right corner and shown. Nothing is restarted.
void backToExam()
{
    // Without a loaded FrmTm there is nothing to bring back, and the function returns.
    FrmTm *tm = FrmTm::loaded();
    if (!tm)
        return;
    plat::dockAtBottomRight(tm, FrmMain::loaded());
    tm->show();
}

// The exam ends: the clock shows the full time, every window of the run goes
// (the picture window, an input-method notice, an open pop-up with them),
// and the score window opens.
void handIn()
{
    run::LeftMinutes = 50;
    if (FrmTm *tm = FrmTm::loaded())
        tm->showClock();
    FrmEnd2::unload();
    // A running demonstration ends with the exam: its end can no longer
    // bring the run's windows back over the score window.
    FrmYanShi::unload();
    run::YanShiRun = false;
    // A pop-up still open is closed before the windows it belongs with are unloaded.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    FrmIME::unload();
    FrmPicture::unload();
    // TmCanUnload is set to true before FrmTm and FrmMain unload; both share one handOver, and
    // FrmChengji shows last.
    run::TmCanUnload = true;
    plat::HandOver handOver;
    FrmTm::unload(handOver);
    FrmMain::unload(handOver);
    FrmChengji::get().show();
}

} // namespace

// The title and background are shared; the message is 15-point bold 宋体 in red. The fixed size is
// 4410 / 15 = 294 by 2670 / 15 = 178 pixels.
HandInBox::HandInBox(const QString &name, const QString &text)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("重要提示"));
    const QColor back(0xEB, 0xE9, 0xD8); // &H00D8E9EB
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, back);
    setPalette(pal);
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(text);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(15);
    f.setBold(true);
    Label1->setFont(f);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label1->setPalette(red);
    Command1 = new kvelButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new kvelButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Design places in twips of 15 a pixel.
    setFixedSize(4410 / 15, 2670 / 15);
    setTwipsRect(Frame1, 90, 60, 4215, 1935);
    setTwipsRect(Label1, 150, 240, 3855, 1575);
}

// The icon and any missing button picture are reported under the lower-cased object name, for
// example "frmend1".
void HandInBox::loadDesign()
{
    fnd::loadWindowIcon(*this, fnd::IconReport::OncePerFile, objectName().toLower());
    for (auto [b, name] : {std::pair{Command1, "l01041"}, std::pair{Command2, "l01042"}})
        if (!b->loadPicture(fnd::dataFile(QString::fromLatin1(name))))
            fnd::reportMissingFile(objectName().toLower(), QString::fromLatin1(name));
    // Places stay at their design; only the sizes are scaled.
    setTwipsRect(Command1, 600, 2160, 1320 * fnd::XBiLi, 420 * fnd::YBiLi);
    setTwipsRect(Command2, 2400, 2160, 1320 * fnd::XBiLi, 420 * fnd::YBiLi);
}

// Ignoring the close request keeps the title bar's close from dismissing the box.
void HandInBox::closeEvent(QCloseEvent *e) { e->ignore(); }

void HandInBox::keyPressEvent(QKeyEvent *e)
{
    // Escape is swallowed; every other key goes to the base class.
    if (e->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(e);
}

FrmEnd1::FrmEnd1() : HandInBox(QStringLiteral("FrmEnd1"), QStringLiteral("\n您是否确定交卷?"))
{
    // FrmEnd1 unloads before FrmEnd2 runs modally, inside this click handler's call.
    connect(Command1, &kvelButton::Click, this, [] {
        FrmEnd1::unload();
        runModal(&FrmEnd2::get());
    });
    connect(Command2, &kvelButton::Click, this, [] {
        FrmEnd1::unload();
        backToExam();
    });
}

// Warns when any of the 40 states is even, or is 3 or 7. An even state has bit 0 clear, the bit
// FrmTm::formLoad sets for question 1. For example, states 1 and 5 add no warning, while 2, 3 and
// 7 do.
QString FrmEnd1::message()
{
    bool warn = false;
    for (int i = 1; i <= 40; ++i) {
        const int s = run::TmState[size_t(i)];
        warn = warn || s % 2 == 0 || s == 3 || s == 7;
    }
    return warn ? QStringLiteral("您还有题目未做或仍处于标识状态！\n\n您是否确定交卷?")
                : QStringLiteral("\n您是否确定交卷?");
}

// Replaces the constructor's text with message(), so the warning reflects the states at load time.
void FrmEnd1::formLoad()
{
    loadDesign();
    Label1->setText(message());
}

FrmEnd2::FrmEnd2()
    : HandInBox(QStringLiteral("FrmEnd2"), QStringLiteral("按“交卷”后您将退出本场考试，并且不能重新登录!\n\n是否确定交卷?"))
{
    // handIn is connected directly, so Command1 ends the exam.
    connect(Command1, &kvelButton::Click, this, &handIn);
    connect(Command2, &kvelButton::Click, this, [] {
        FrmEnd2::unload();
        backToExam();
    });
}

void FrmEnd2::formLoad() { loadDesign(); }

namespace exam {

// A box counts as open when it is loaded, whether or not it is showing.
bool handInOpen() { return FrmEnd1::loaded() || FrmEnd2::loaded(); }

void askHandIn()
{
    if (handInOpen())
        return;
    // Returns only after the chain of boxes has closed; a second call while a box is loaded does
    // nothing.
    runModal(&FrmEnd1::get());
}

} // namespace exam

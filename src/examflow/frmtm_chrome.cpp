// The question window's own chrome (drag, collapsed bar, focus return,
// unload guard), its function buttons and the question picture window.
#include "examflow/frmtm.h"

#include "bank/screen.h"
#include "auxiliary/ime/frmime.h"
#include "examflow/frmczts.h"
#include "examflow/frmend.h"
#include "foundation/globals.h"
#include "foundation/ui/kvelbutton.h"
#include "foundation/ui/windowdrag.h"
#include "cover/frmfengmian.h"
#include "cover/runstart.h"
#include "platform/ui/messagebox.h"
#include "run/runmerges.h"
#include "platform/ui/windoworder.h"
#include "run/runstate.h"
#include "simwin/scene/scenestate.h"
#include "simwin/window/controls.h"
#include "simwin/window/frmmain.h"
#include "simwin/window/twips.h"

#include <QCloseEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTextEdit>

namespace {

// Runs an action once the left button that began a drag is released.
class AfterRelease : public QObject
{
public:
    // Parented to the handle, so the filter goes away with the handle even if no release ever
    // comes.
    AfterRelease(QWidget *handle, std::function<void()> then) : QObject(handle), then_(std::move(then))
    {
        // The filter sits on the handle because the release comes to the widget that took the
        // press.
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *ev) override
    {
        // Releases of other buttons, and every other event, pass through untouched.
        if (ev->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(ev)->button() == Qt::LeftButton) {
            // After the move has taken the release too.
            QTimer::singleShot(0, parent(), then_);
            // One use only: the filter removes itself after the first left release. The queued
            // action is tied to the handle, so it is dropped if the handle is destroyed first.
            deleteLater();
        }
        // Never consumes the release, so the handle and the window move still receive it.
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

// QuitLianXi sets this flag just before it unloads the run's windows.
bool FrmTm::queryUnload() const { return run::TmCanUnload; }

void FrmTm::closeEvent(QCloseEvent *e)
{
    // The program unloads the window itself (quit, hand-in, score window);
    // a close from outside would strand the run with its results unmerged.
    e->ignore();
}

void FrmTm::keyReleaseEvent(QKeyEvent *e)
{
    QWidget::keyReleaseEvent(e);
    focusReturn();
}

bool FrmTm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    // Visibility changes of either panel arrive as ShowToParent or HideToParent. The main panel
    // reappears only when both panels are hidden.
    if ((watched == FrmSelect || watched == FrmKSXX) && (t == QEvent::ShowToParent || t == QEvent::HideToParent)) {
        // While either panel shows, nothing of the main panel shows or can be
        // reached: it goes.
        FrmZhuYa->setVisible(FrmSelect->isHidden() && FrmKSXX->isHidden());
    } else if ((watched == RtbTM->viewport() && t == QEvent::MouseButtonRelease) ||
        ((watched == RtbTM || watched == PicUnit) && t == QEvent::KeyRelease)) {
        // Clicks and keys in the question text or the unit picture send the keyboard back to the
        // simulated window.
        focusReturn();
    } else if (watched == LblUnit && (t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)) {
        // Refreshed on hover and release, so the tip always carries the label's current text.
        LblUnit->setToolTip(LblUnit->text());
    } else if (watched == LblIME && t == QEvent::MouseButtonRelease) {
        const auto *e = static_cast<QMouseEvent *>(event);
        // A click: the left button released over the indicator.
        if (e->button() == Qt::LeftButton && LblIME->rect().contains(e->position().toPoint()))
            LblIME_Click();
    }
    // The filter consumes nothing; every event continues to the base handler.
    return QWidget::eventFilter(watched, event);
}

void FrmTm::dragThen(QWidget *handle, const QPoint &pressGlobal, std::function<void()> then)
{
    // Created before the move starts, so the filter is in place when the release that ends the
    // move arrives.
    new AfterRelease(handle, std::move(then));
    fnd::beginWindowMove(handle, pressGlobal);
}

QPoint FrmTm::pressPoint(QWidget *handle, double x, double y)
{
    // x and y are in twips relative to the handle. They are converted to pixels and then to screen
    // coordinates for the window move.
    return handle->mapToGlobal(QPoint(fnd::xTwipsToPx(x), fnd::yTwipsToPx(y)));
}

void FrmTm::lblMove_MouseDown(int button, double x, double y)
{
    // Button 1 is the left button. Any other button skips the drag and only returns focus.
    if (button == 1)
        dragThen(lblMove, pressPoint(lblMove, x, y), [this] { focusReturn(); });
    else
        focusReturn();
}

void FrmTm::FrmZXH_MouseDown(QWidget *handle, int button, double x, double y, bool thenFocus)
{
    // After the drag, Command2 loses its border. Focus goes back to the simulated window only when
    // thenFocus is set.
    auto after = [this, thenFocus] {
        setCommand2Border(false);
        if (thenFocus)
            focusReturn();
    };
    // Unlike lblMove, other buttons do nothing here.
    if (button == 1)
        dragThen(handle, pressPoint(handle, x, y), after);
}

void FrmTm::setCommand2Border(bool on)
{
    Command2->setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    Command2->setLineWidth(1);
}

void FrmTm::collapse()
{
    // The window shrinks to the collapsed bar's size. It is placed at the main window's left edge
    // with its bottom on the main frame's bottom. For example, a frame top of 100, frame height of
    // 700 and bar height of 30 give y = 770.
    const QSize bar = FrmZXH->size();
    resize(bar);
    // Twips are resynced after the pixel resize so twips-based layout code sees the new size.
    simwin::syncTwipsFromPixels(this);
    const FrmMain &w = FrmMain::get();
    const QRect m = w.frameGeometry();
    move(m.left(), m.top() + m.height() - bar.height());
    FrmZXH->show();
    FrmZXH->raise();
}

void FrmTm::restore()
{
    focusReturn();
    fullSize(&FrmMain::get());
}

void FrmTm::fullSize(const QWidget *main)
{
    // The base question-window size is scaled by the X and Y screen ratios.
    const QSizeF size = bank::scaled(bank::QuestionWindowSize, fnd::XBiLi, fnd::YBiLi);
    simwin::resizeTwips(this, size.width(), size.height());
    // Without a main window, the window is only resized and stays where it is.
    if (main)
        plat::dockAtBottomRight(this, main);
    FrmZXH->hide();
}

void FrmTm::CmdEn_Click()
{
    collapse();
    // Nothing follows: the notice's closing restores this window, and the
    // notice may outlive it (a hand-in unloads the run's windows).
    FrmIME::showModal();
}

void FrmTm::Image2_Click()
{
    FrmPicture &pic = FrmPicture::get();
    // The button's caption is the only record of whether the picture is showing.
    if (Image2->caption() == QStringLiteral("显示图片")) {
        pic.show();
        // Timer1 fits and centres the picture window once it is shown.
        pic.Timer1->start();
        Image2->setCaption(QStringLiteral("隐藏图片"));
    } else {
        pic.hide();
        Image2->setCaption(QStringLiteral("显示图片"));
    }
}

void FrmTm::CmdGN_Click(int index)
{
    // tm indexes TmStep and TmState, so it is kept within 1 to MaxQuestions even if TmNo strays.
    const int tm = std::clamp<int>(run::TmNo, 1, run::MaxQuestions);
    // An empty set has no question to move to, redo or mark.
    const bool empty = run::TmSum <= 0;
    switch (index) {
    case 0:
        if (empty)
            return;
        run::TmNo = qint16(std::max(run::TmNo - 1, 1));
        DqExam();
        break;
    case 1:
        if (empty)
            return;
        run::TmNo = qint16(std::min<int>(run::TmNo + 1, run::TmSum));
        DqExam();
        break;
    case 2:
        if (empty)
            return;
        // DqExam copies this step into StepNo, so the question restarts from step 1.
        scene::TmStep[tm] = 1;
        DqExam();
        break;
    case 3:
    case 11: {
        if (empty)
            return;
        const bool mark = index == 3;
        // Bit 2 of TmState is the mark, and it changes only when it differs from the request. A
        // visited question (1) becomes 3 when marked and 1 again when unmarked; a second mark adds
        // nothing.
        if (mark != bool(run::TmState[tm] & 2))
            run::TmState[tm] = qint16(run::TmState[tm] + (mark ? 2 : -2));
        // Buttons 3 and 11 swap, so only the action that applies is offered.
        CmdGN[11]->setVisible(mark);
        CmdGN[3]->setVisible(!mark);
        break;
    }
    case 4:
        dqYeMian();
        break;
    case 5:
        QuitLianXi();
        break;
    case 6: {
        // DqExam sets AnswerMode back to 2 at the next question load unless it is 3.
        run::AnswerMode = 1;
        FrmMain &w = FrmMain::get();
        for (QWidget *c : std::initializer_list<QWidget *>{w.LHelp, w.Shape1, w.Shape4, w.Shape2})
            c->show();
        w.TimerDisFK->start();
        focusReturn();
        break;
    }
    case 7:
        StartYanShi();
        break;
    case 9:
        FrmKSXX->show();
        FrmKSXX->raise();
        break;
    case 8: {
        // The window is moved to the corner and hidden before the hand-in question is asked.
        move(0, 0);
        hide();
        exam::askHandIn();
        break;
    }
    case 10:
        exam::showAnswerPrompt();
        break;
    default:
        break;
    }
}

void FrmTm::showClock()
{
    LblTime->setText(QStringLiteral("剩余%1分钟").arg(run::LeftMinutes));
    // Single precision, from the frame's current width.
    const float share = float(50 - run::LeftMinutes) * float(simwin::twipsWidth(PTime)) / 50.0f;
    simwin::setTwipsWidth(LblTimeJD, share);
}

void FrmTm::TimeKS_Timer()
{
    // Only exam papers count down; for any other paper the timer stops itself.
    if (!bank::isExamPaper(run::PaperType)) {
        TimeKS->stop();
        return;
    }
    showClock();
    run::LeftMinutes = qint16(run::LeftMinutes - 1);
    if (run::LeftMinutes != 0)
        return;
    // An open show-answer prompt is declined first.
    exam::closeAnswerPrompt();
    // The message box runs its own event loop. If the window is destroyed meanwhile, nothing after
    // the box runs.
    const QPointer<FrmTm> self(this);
    plat::MsgBox(QStringLiteral("时间已到，自动交卷！"), plat::MB_OK, fnd::ExamTitle);
    if (!self)
        return;
    TimeKS->stop();
    // A confirmation already open (from the hand-in button) stays the one
    // hand-in; a second would open over it.
    exam::askHandIn();
}

void FrmTm::QuitLianXi()
{
    // 1-2.
    FrmPicture::get().hide();
    Image2->setCaption(QStringLiteral("显示图片"));
    collapse();
    // 3-10. The records, replaced together; a set-2 review asks whether
    // the questions answered now leave the paper's wrong list.
    bool drop = false;
    // Default button 2 makes "No" the answer on Enter, which keeps the questions in the wrong
    // list.
    if (run::quitAsksToDropCompleted())
        drop = plat::MsgBox(QStringLiteral("本次答对的题目要从“错题复习”中去掉吗？\r\n"
                                           "如果你认为掌握的还不太好，建议你点“否”，把它们保留在错题记录中。"),
                            plat::MB_YESNO + plat::MB_ICONQUESTION + plat::MB_DEFBUTTON2, fnd::AppTitle)
               == plat::IDYES;
    run::mergePracticeQuit(drop); // failures are logged; the quit goes on
    // 11.
    TimeKS->stop();
    TimStartYS->stop();
    TimerREDO->stop();
    // Set before the unloads so that queryUnload lets this window go.
    run::TmCanUnload = true;
    // One HandOver carries all three unloads.
    plat::HandOver handOver;
    FrmMain::unload(handOver);
    FrmPicture::unload(handOver);
    FrmTm::unload(handOver);
    // 12-13.
    cover::FhPage = qint16(run::returnPage(run::PaperType));
    FrmFengmian &cover = FrmFengmian::get();
    if (cover::FhPage != run::CoverPage::Home)
        cover.TimFH->start();
    cover.show();
}

// ---- FrmPicture ---------------------------------------------------------------

FrmPicture::FrmPicture() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmPicture"));
    QPalette p = palette();
    // The red background shows as a 60-twip frame around the picture.
    p.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(p);
    setAutoFillBackground(true);
    Image1 = new simwin::PictureBox(this, QStringLiteral("Image1"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single shot, 100 ms after show or load, so the picture has its size before the window is
    // fitted.
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FrmPicture::Timer1_Timer);
    // A left press on the picture moves the picture window, converted from twips as for the
    // question window.
    connect(Image1, &simwin::PictureBox::mouseDown, this, [this](int, int button, int, double x, double y) {
        if (button == 1)
            fnd::beginWindowMove(Image1, FrmTm::pressPoint(Image1, x, y));
    });
    fnd::makeDragHandle(this);
}

void FrmPicture::formLoad()
{
    // Offset 60 scaled twips, which together with the 120 added in Timer1_Timer leaves an equal
    // margin on every side.
    simwin::moveTwips(Image1, 60 * fnd::XBiLi, 60 * fnd::YBiLi);
    Timer1->start();
}

void FrmPicture::Timer1_Timer()
{
    Timer1->stop();
    // The window is the picture plus 120 scaled twips in each direction.
    simwin::resizeTwips(this, fnd::xPxToTwips(Image1->width()) + 120 * fnd::XBiLi,
                        fnd::yPxToTwips(Image1->height()) + 120 * fnd::YBiLi);
    plat::makeTopmost(this);
    // Centred exactly, at every scale.
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
}

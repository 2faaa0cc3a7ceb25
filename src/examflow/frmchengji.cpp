/*
 * Shows the exam result after the exam window closes. formLoad unloads the run windows, lays out
 * three buttons and a grid of numbered question cells, and records the scored exam through
 * run::recordScoredExam. It uses that score to picture each cell as completed or not and to set
 * the caption. Clicking a cell puts that question's text, read from run::TmFile, into LblTiMuYQ.
 * Command1 replays every question in review mode, Command3 reviews only the set
 * run::composeExamReviewSet builds, and Command2 returns to the cover on its papers page. Both
 * review paths unload this window under a plat::HandOver before showReviewWindows brings up
 * FrmMain and FrmTm.
 */
#include "examflow/frmchengji.h"

#include "cover/frmfengmian.h"
#include "cover/runstart.h"
#include "examflow/frmtm.h"
#include "foundation/errreport.h"
#include "foundation/gbkfile.h"
#include "foundation/filetrouble.h"
#include "foundation/globals.h"
#include "foundation/infocode.h"
#include "foundation/picture.h"
#include "foundation/ui/frmkvmsgbox.h"
#include "foundation/ui/kvelbutton.h"
#include "bank/bankfiles.h"
#include "foundation/ui/windowicon.h"
#include "platform/ui/windoworder.h"
#include "run/compose.h"
#include "run/recordfiles.h"
#include "run/runmerges.h"
#include "run/runstate.h"
#include "run/tmrecord.h"
#include "simwin/scene/scenestate.h"
#include "simwin/window/controls.h"
#include "simwin/window/frmmain.h"
#include "simwin/window/twips.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>

using simwin::setTwipsRect;
using simwin::twipsHeight;
using simwin::twipsLeft;
using simwin::twipsTop;
using simwin::twipsWidth;

namespace {

// Bold 宋体 at a fractional point size. Only the score caption uses it, at 12 points.
QFont boldSong(double points)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// The run windows of a review: the practice buttons, FrmMain then FrmTm
// shown (both load anew), the unfinished list cleared, question 1 reloaded,
// docked, and no exam clock.
void showReviewWindows()
{
    // TimKsModel is started before either window shows, and TimeKS is stopped only after docking,
    // so the review starts with the model timer pending.
    FrmTm &tm = FrmTm::get();
    tm.TimKsModel->start();
    FrmMain &w = FrmMain::get();
    w.show();
    tm.show();
    tm.LblUnit->setText(QString());
    tm.TimerREDO->start();
    plat::dockAtBottomRight(&tm, &w);
    tm.TimeKS->stop();
}

} // namespace

// The constructor only builds and wires the controls. Pictures, places, the grid's look, the
// caption and the question texts all come from formLoad.
FrmChengji::FrmChengji() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmChengji"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(246, 249, 254)); // &H00FEF9F6
    setPalette(pal);
    Picture1 = new simwin::PictureBox(this, QStringLiteral("Picture1"));
    Picture1->setAutoSize(false);
    setTwipsRect(Picture1, 0, 0, 12000, 9000);
    const auto button = [this](const char *name) {
        auto *b = new kvelButton(Picture1);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    Command3 = button("Command3");
    Command1 = button("Command1");
    Command2 = button("Command2");
    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("得分：0分"));
    Label1->setFont(boldSong(12));
    Frame1 = new QWidget(Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Cells are stored at CmTNO[1..Questions], so index 0 of the array is not used here.
    for (int i = 1; i <= Questions; ++i) {
        auto *b = new kvelButton(Frame1);
        b->setObjectName(QStringLiteral("CmTNO_%1").arg(i));
        CmTNO[size_t(i)] = b;
        // Each cell captures its own number i by value. For example, cell 7 shows "第7题： " followed
        // by TmText[7], which formLoad fills.
        connect(b, &kvelButton::Click, this, [this, i] {
            LblTiMuYQ->setText(QStringLiteral("第%1题： ").arg(i) + TmText[size_t(i)]);
        });
    }
    LblTiMuYQ = new QLabel(Picture1);
    LblTiMuYQ->setObjectName(QStringLiteral("LblTiMuYQ"));
    LblTiMuYQ->setTextFormat(Qt::PlainText); // the question file's text, as written
    LblTiMuYQ->setWordWrap(true);
    LblTiMuYQ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    // This is single-shot and is started at the end of formLoad after maximising, so it centres
    // Picture1 in the final size. For example, a 1280-pixel-wide window and an 800-pixel Picture1
    // give x = 240.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Picture1->move((width() - Picture1->width()) / 2, (height() - Picture1->height()) / 2);
    });
    connect(Command1, &kvelButton::Click, this, &FrmChengji::Command1_Click);
    connect(Command2, &kvelButton::Click, this, &FrmChengji::Command2_Click);
    connect(Command3, &kvelButton::Click, this, &FrmChengji::Command3_Click);
}

void FrmChengji::formLoad()
{
    using fnd::XBiLi;
    using fnd::YBiLi;
    // 1.
    run::TmCanUnload = true;
    // TmCanUnload is set to true before these two unloads run.
    FrmMain::unload();
    FrmTm::unload();
    // 2, 3.
    fnd::loadWindowIcon(*this, fnd::IconReport::OncePerFile, QStringLiteral("frmchengji"));
    setWindowTitle(fnd::appTitleOf(fnd::InfoTable, fnd::ExamTitle));
    Command3->show();
    if (!Picture1->loadPicture(fnd::dataFile(QStringLiteral("9l0058"))))
        fnd::reportMissingFile(QStringLiteral("frmchengji"), QStringLiteral("9l0058"));
    // The three buttons share top 4080, and each left is taken from the previous button's right
    // edge plus 120. At scale 1: Command3 spans 3480–5400, Command1 starts at 5520 and ends at
    // 7440, and Command2 starts at 7560 with width 870.
    setTwipsRect(Command3, 3480 * XBiLi, 4080 * YBiLi, 1920 * XBiLi, 450 * YBiLi);
    setTwipsRect(Command1, twipsLeft(Command3) + twipsWidth(Command3) + 120 * XBiLi, 4080 * YBiLi, 1920 * XBiLi, 450 * YBiLi);
    setTwipsRect(Command2, twipsLeft(Command1) + twipsWidth(Command1) + 120 * XBiLi, 4080 * YBiLi, 870 * XBiLi, 450 * YBiLi);
    for (auto [b, name] : {std::pair{Command3, "l01036"}, std::pair{Command1, "l01035"}, std::pair{Command2, "l01037"}})
        b->loadPicture(fnd::dataFile(QString::fromLatin1(name)));
    simwin::moveTwips(Label1, 5010 * XBiLi, 5040 * YBiLi);
    // 4-10, 12-14: the scoring and the records.
    const run::ExamScore score = run::recordScoredExam(QDateTime::currentDateTime());
    for (int i = 1; i <= Questions; ++i) {
        kvelButton *b = CmTNO[size_t(i)];
        // Ten cells make a row on a 480-twip pitch, each 450 square. For example, question 23
        // gives column 22 % 10 = 2 and row 22 / 10 = 2, so at scale 1 it sits at left 960, top
        // 960.
        setTwipsRect(b, ((i - 1) % 10) * 480 * XBiLi, ((i - 1) / 10) * 480 * YBiLi, 450 * XBiLi, 450 * YBiLi);
        b->loadPicture(fnd::dataFile(score.completed[size_t(i)] ? QStringLiteral("l01033") : QStringLiteral("l01034")));
        b->setCaption(QString::number(i));
        b->setFontBold(true);
        b->setForeColor(QColor(0, 0, 0));
    }
    // 11.
    const double frameW = twipsLeft(CmTNO[Questions]) + twipsWidth(CmTNO[Questions]);
    const double frameH = twipsTop(CmTNO[Questions]) + twipsHeight(CmTNO[Questions]);
    setTwipsRect(Frame1, (twipsWidth(Picture1) - frameW) / 2, 5520 * YBiLi, frameW, frameH);
    // The question text box is 9855 wide, centred in Picture1, and 360 below the frame's bottom
    // edge.
    setTwipsRect(LblTiMuYQ, (twipsWidth(Picture1) - 9855 * XBiLi) / 2, twipsTop(Frame1) + frameH + 360 * YBiLi,
                 9855 * XBiLi, 855 * YBiLi);
    Frame1->setEnabled(true);
    // The review of wrong questions needs a list this exam wrote: none when
    // every question was completed, an older exam's when the write failed.
    const QString wrongFile = bank::ShiJuanCuoTiFile(run::RecNo);
    // The button stays enabled only when this load's writes did not fail for the file and its
    // first record line reads back non-empty.
    Command3->setEnabled(!score.writes.failed.contains(wrongFile) && !run::readRecordLine(wrongFile).isEmpty());
    // 12.
    Label1->setText(score.caption);
    Label1->adjustSize();
    // 15. Question texts, "|" kept.
    const QStringList lines = fnd::readLines(run::TmFile).value_or(QStringList());
    for (int i = 1; i <= Questions; ++i)
        TmText[size_t(i)] = i <= lines.size() ? run::tmDisplay(lines[i - 1], true).text : QString();
    // Maximising comes before Timer1 starts, so the centring lambda sees the maximised size.
    plat::maximise(this);
    Timer1->start();
}

// Replays the whole exam: AnswerMode 2, every TmDone reset to "F", question 1 at step 1, then this
// window unloads and the run windows show.
void FrmChengji::Command1_Click()
{
    run::AnswerMode = 2;
    run::TmCanUnload = false;
    run::TmNo = 1;
    for (int i = 1; i <= Questions; ++i)
        run::TmDone[size_t(i)] = QStringLiteral("F");
    scene::StepNo = 1;
    // handOver lives until the function returns, so it spans both the unload and
    // showReviewWindows.
    plat::HandOver handOver;
    FrmChengji::unload(handOver);
    showReviewWindows();
}

// FrmMain is unloaded first. FhPage is set before the cover shows and its TimFH starts.
void FrmChengji::Command2_Click()
{
    FrmMain::unload();
    plat::HandOver handOver;
    FrmChengji::unload(handOver);
    cover::FhPage = run::CoverPage::Papers;
    FrmFengmian &cover = FrmFengmian::get();
    cover.TimFH->start();
    cover.show();
}

// AnswerMode becomes 2 before InitShiTi runs, so it stays 2 even when InitShiTi refuses the review
// and returns early.
void FrmChengji::Command3_Click()
{
    run::AnswerMode = 2;
    InitShiTi();
}

void FrmChengji::InitShiTi()
{
    // 1-7: the review set; nothing starts when it cannot be composed.
    const fnd::TroubleMark since = fnd::troubleMark();
    switch (run::composeExamReviewSet()) {
    case run::ReviewSet::Composed:
        break;
    case run::ReviewSet::Empty:
        // The list went after the window showed: nothing to review, refused
        // as the button is when the exam wrote no list. The window stays.
        Command3->setEnabled(false);
        return;
    case run::ReviewSet::Failed:
        // The score window stays, its buttons working; the box names the
        // folder and the cause the composition met, once.
        fnd::trapFailure(QStringLiteral("initshiti"), fnd::ErrFileNotFound,
                         QStringLiteral("the review set could not be composed"));
        FrmKVMSGBOX::refuseForTrouble(since, QStringLiteral("错题复习"), QStringLiteral("本次错题不能复习"));
        return;
    }
    // These steps run only on Composed: the marked bits, step 1, TmCanUnload false, and then the
    // chooser cells.
    run::presetMarkedBits();
    scene::StepNo = 1;
    run::TmCanUnload = false;
    // 8. The chooser's cells above TmSum hidden.
    FrmTm &tm = FrmTm::get();
    // For example, TmSum 12 keeps cells 1–12 visible and hides cells 13 through ChooserCells.
    for (int i = 1; i <= FrmTm::ChooserCells; ++i)
        tm.CmTNO[size_t(i)]->setVisible(i <= run::TmSum);
    // 9.
    plat::HandOver handOver;
    FrmChengji::unload(handOver);
    showReviewWindows();
}

// The message box: its answer in MsgResult, its layout from the data folder's
// pictures, its drag strip, and a fresh box at every showing.
#include "foundation/filetrouble.h"
#include "foundation/globals.h"
#include "foundation/productinfo.h"
#include "foundation/programfolder.h"
#include "foundation/ui/frmkvmsgbox.h"
#include "foundation/ui/kvelbutton.h"
#include "modalanswer.h"
#include "modalguard.h"
#include "testsupport.h"
#include "waits.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QTest>

class TstMsgBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answer_data();
    void answer();
    void pressDraggedOffConfirms();
    void earlierConfirmationNotReadAgain();
    void windowCloseLeavesResultZero();
    void keysAnswerNothing();
    void layout();
    void secondShowingStartsFresh();
    void opensWithoutPictures();
    void dragStripMovesWithLeftButtonOnly();
    void unexpectedBoxFailsTheTest_data();
    void unexpectedBoxFailsTheTest();
    void refusalNamesOnlyItsActionsTrouble();
    // In this order: the second sees what the first left.
    void answerWhoseBoxNeverCameFailsItsTest();
    void laterBoxNotAnsweredByAnEarlierTest();

private:
    std::unique_ptr<ts::ProgramCopy> copy;
};

void TstMsgBox::init()
{
    fnd::resetGlobals();
    copy = std::make_unique<ts::ProgramCopy>();
    QVERIFY(copy->isValid());
    fnd::loadInfo();
    QVERIFY(QFile::exists(fnd::dataFile("l20069")));
}

void TstMsgBox::cleanup()
{
    FrmKVMSGBOX::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    copy.reset();
}

void TstMsgBox::answer_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<int>("result");
    QTest::newRow("confirm") << 1 << Qt::LeftButton << 1;
    QTest::newRow("confirm, right button") << 1 << Qt::RightButton << 1;
    QTest::newRow("dismiss") << 0 << Qt::LeftButton << 0;
    QTest::newRow("close") << 3 << Qt::LeftButton << 0;
}

void TstMsgBox::answer()
{
    QFETCH(int, index);
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(int, result);
    const ts::Answer answered = ts::answerMessageBoxLater(index, mouseButton);
    QCOMPARE(int(FrmKVMSGBOX::ask("提示", FrmKVMSGBOX::QuestionIcon, "你要清除全部题目吗？")), result);
    QCOMPARE(int(fnd::MsgResult), result);
    // Closing destroyed the box.
    QVERIFY(!FrmKVMSGBOX::loaded() || !FrmKVMSGBOX::loaded()->isVisible());
}

void TstMsgBox::pressDraggedOffConfirms()
{
    QTimer::singleShot(0, [] {
        FrmKVMSGBOX *box = FrmKVMSGBOX::loaded();
        QWindow *win = box->windowHandle();
        const QPoint on = box->LblClick[1]->geometry().center();
        QTest::mousePress(win, Qt::LeftButton, {}, on);
        QTest::mouseMove(win, QPoint(10, 120));
        QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(10, 120));
    });
    QCOMPARE(int(FrmKVMSGBOX::ask("提示", FrmKVMSGBOX::QuestionIcon, "继续吗？")), 1);
}

void TstMsgBox::earlierConfirmationNotReadAgain()
{
    // A caller that forgets to clear the answer of an earlier box still reads
    // 0 when this one is dismissed.
    fnd::MsgResult = 1;
    FrmKVMSGBOX::get().LblTitle->setText("提示");
    const ts::Answer dismiss = ts::answerMessageBoxLater(0);
    QCOMPARE(int(FrmKVMSGBOX::showModal()), 0);
}

void TstMsgBox::windowCloseLeavesResultZero()
{
    QTimer::singleShot(0, [] { FrmKVMSGBOX::loaded()->close(); });
    QCOMPARE(int(FrmKVMSGBOX::ask("提示", FrmKVMSGBOX::InfoIcon, "已完成。")), 0);
    QVERIFY(!FrmKVMSGBOX::loaded());
}

// The box has no keys of its own: Return, Enter, Space and Escape neither
// confirm nor close it; its buttons still do.
void TstMsgBox::keysAnswerNothing()
{
    bool open = false;
    const ts::Answer keys = ts::whenShown<FrmKVMSGBOX>([&open](FrmKVMSGBOX &box) {
        const QPointer<FrmKVMSGBOX> up(&box);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape})
            if (up && up->isVisible())
                QTest::keyClick(up->windowHandle(), key);
        open = up && up->isVisible() && fnd::MsgResult == 0;
        if (open)
            QTest::mouseClick(box.LblClick[0], Qt::LeftButton, {}, box.LblClick[0]->rect().center());
    });
    QCOMPARE(int(FrmKVMSGBOX::ask("提示", FrmKVMSGBOX::QuestionIcon, "继续吗？")), 0);
    QVERIFY(open);
}

void TstMsgBox::layout()
{
    FrmKVMSGBOX &box = FrmKVMSGBOX::get();
    box.setIcon(FrmKVMSGBOX::QuestionIcon);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, ts::WaitMs));
    QCOMPARE(box.size(), QSize(370, 250));
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(box.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(box.windowModality(), Qt::ApplicationModal);
    QCOMPARE(box.windowTitle(), fnd::InfoTable[0] + fnd::InfoTable[9] + "——" + fnd::ExamTitle + "模块");
    // Centred on the screen it shows on.
    const QRect screen = box.screen()->geometry();
    QCOMPARE(box.pos(), screen.topLeft() + QPoint((screen.width() - 370) / 2, (screen.height() - 250) / 2));
    QCOMPARE(box.ImgLogo1->pos(), QPoint(8, 6));
    QVERIFY(!box.ImgLogo1->pixmap().isNull());
    QCOMPARE(box.LblTitle->pos(), QPoint(40, 12));
    QCOMPARE(box.LblPrompt->geometry(), QRect(80, 48, 272, 128));
    QCOMPARE(box.Image1->pos(), QPoint(16, 46));
    QVERIFY(!box.Image1->pixmap().isNull());
    QCOMPARE(box.lblMove->geometry(), QRect(0, 0, 300, 36));
    QCOMPARE(box.LblClick[1]->geometry(), QRect(164, 192, 90, 30));
    QCOMPARE(box.LblClick[0]->geometry(), QRect(264, 192, 90, 30));
    QCOMPARE(box.LblClick[3]->geometry(), QRect(342, 6, 22, 22));
    QCOMPARE(box.LblClick[2]->geometry(), QRect(304, 8, 22, 22));
    QVERIFY(box.LblClick[1]->isVisible() && box.LblClick[0]->isVisible() && box.LblClick[3]->isVisible());
    QVERIFY(!box.LblClick[2]->isVisible());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(box.LblClick[i]->picture().width(), 4 * box.LblClick[i]->width());
    QCOMPARE(box.LblTitle->font().pointSizeF(), 10.0);
    // The title bar's text is white on the painted bar.
    QCOMPARE(box.LblTitle->palette().color(QPalette::WindowText), QColor(Qt::white));
    // The object names are the control names.
    QCOMPARE(box.findChild<kvelButton *>("LblClick_3"), box.LblClick[3]);
}

void TstMsgBox::secondShowingStartsFresh()
{
    const ts::Answer dismiss = ts::answerMessageBoxLater(0);
    FrmKVMSGBOX::ask("清除", FrmKVMSGBOX::QuestionIcon, "你要清除标记吗？");
    FrmKVMSGBOX &box = FrmKVMSGBOX::get();
    QCOMPARE(box.LblTitle->text(), QString("Velkor提示信息"));
    QCOMPARE(box.LblPrompt->text(), QString("你要清除全部题目吗？"));
    QVERIFY(box.Image1->pixmap().isNull());
}

void TstMsgBox::opensWithoutPictures()
{
    const QStringList pictures{"l20069", "l20067", "l62011", FrmKVMSGBOX::QuestionIcon, "l20000", "l20001", "l20002", "l20003"};
    for (const QString &name : pictures)
        QVERIFY(QFile::remove(fnd::dataFile(name)));
    const ts::Answer confirm = ts::answerMessageBoxLater(1);
    QCOMPARE(int(FrmKVMSGBOX::ask("提示", FrmKVMSGBOX::QuestionIcon, "继续吗？")), 1);
}

void TstMsgBox::dragStripMovesWithLeftButtonOnly()
{
    FrmKVMSGBOX &box = FrmKVMSGBOX::get();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, ts::WaitMs));
    QWindow *win = box.windowHandle();
    const QPoint start = box.pos();

    QTest::mousePress(win, Qt::RightButton, {}, QPoint(100, 20));
    QTest::mouseMove(win, QPoint(140, 50));
    QTest::mouseRelease(win, Qt::RightButton, {}, QPoint(140, 50));
    QCOMPARE(box.pos(), start);

    QTest::mousePress(win, Qt::LeftButton, {}, QPoint(100, 20));
    QTest::mouseMove(win, QPoint(130, 40));
    QTRY_COMPARE(box.pos(), start + QPoint(30, 20));
    // The pointer has not moved since: in the moved window it is back over
    // the point that was pressed.
    QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(100, 20));
    QCOMPARE(box.pos(), start + QPoint(30, 20));
    // Below the strip the box's body does not drag.
    QTest::mousePress(win, Qt::LeftButton, {}, QPoint(100, 120));
    QTest::mouseMove(win, QPoint(150, 150));
    QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(150, 150));
    QCOMPARE(box.pos(), start + QPoint(30, 20));
}

QTEST_MAIN(TstMsgBox)
#include "tst_msgbox.moc"

void TstMsgBox::unexpectedBoxFailsTheTest_data()
{
    QTest::addColumn<bool>("platformBox");
    QTest::newRow("the program's box") << false;
    QTest::newRow("the platform's box") << true;
}

// The window tests' guard: a box that nobody answers fails the test it
// opened in, by the test's name, within seconds, and is closed; the test
// goes on. Here the failure is expected: unreported, the box would be closed
// only by the test's own last resort and the test would fail (an expected
// failure that did not come, and no report).
void TstMsgBox::unexpectedBoxFailsTheTest()
{
    QFETCH(bool, platformBox);
    QTimer lastResort;
    lastResort.setSingleShot(true);
    connect(&lastResort, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->hide();
    });
    lastResort.start(ts::WaitMs);
    QElapsedTimer clock;
    clock.start();
    QEXPECT_FAIL("", "a box nobody answers fails the test", Continue);
    if (platformBox)
        plat::MsgBox(QStringLiteral("没有人回答的框"), plat::MB_OK, QStringLiteral("意外的框"));
    else
        FrmKVMSGBOX::ask(QStringLiteral("意外的框"), QStringLiteral("l20069"), QStringLiteral("没有人回答的框"));
    // True, and so an unexpected pass, a failure, unless the guard failed
    // the test before.
    QVERIFY(clock.isValid());
    // The guard gives the box its time before it acts.
    QVERIFY2(clock.elapsed() >= ts::UnexpectedModalLimitMs, qPrintable(QString::number(clock.elapsed())));
    const QString report = ts::lastUnexpectedModal();
    QVERIFY2(report.startsWith(QStringLiteral("unexpectedBoxFailsTheTest(") + QString::fromLatin1(QTest::currentDataTag())),
             qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("意外的框")) && report.contains(QStringLiteral("没有人回答的框")),
             qPrintable(report));
    QVERIFY(!QApplication::activeModalWidget());
}

namespace {
// How often an answer armed by an earlier test acted.
int earlierAnswerActs = 0;
} // namespace

// A refusal names the latest trouble its action noted (since the action's
// mark) and tells it; a trouble noted before is never named, and when the
// action noted none the box says only what was not done, leaving the run's
// trouble to the box that tells it. Only the trouble named counts as told:
// another its action noted waits for its own box, and a trouble told comes
// no more, even when noted again.
void TstMsgBox::refusalNamesOnlyItsActionsTrouble()
{
    fnd::resetFileTrouble();
    const QString records = fnd::recordFolder(), data = fnd::dataFolder();
    const auto refusal = [](fnd::TroubleMark since) {
        QString prompt;
        const ts::Answer answered = ts::whenShown<FrmKVMSGBOX>([&prompt](FrmKVMSGBOX &box) {
            prompt = box.LblPrompt->text();
            QTest::mouseClick(box.LblClick[1], Qt::LeftButton);
        });
        FrmKVMSGBOX::refuseForTrouble(since, QStringLiteral("删除试卷"), QStringLiteral("这套随机试卷没有删除"));
        return prompt;
    };
    fnd::noteFileTrouble(fnd::FileTrouble::Unwritten, records, plat::FileCause::NoRight);
    QCOMPARE(refusal(fnd::troubleMark()), QStringLiteral("\n\n这套随机试卷没有删除。"));
    const auto waiting = fnd::takeFileTrouble();
    QVERIFY(waiting && waiting->folder == records);

    const fnd::TroubleMark since = fnd::troubleMark();
    fnd::noteFileTrouble(fnd::FileTrouble::SetTooLong, data);
    fnd::noteFileTrouble(fnd::FileTrouble::NamesNoQuestion, records);
    QCOMPARE(refusal(since), QStringLiteral("\n\n这套随机试卷没有删除。\n学习记录中有题库里没有的题目，已原样保留。请检查文件夹\n%1\n中的文件。")
                                 .arg(QDir::toNativeSeparators(fnd::shownPath(records))));
    const auto other = fnd::takeFileTrouble();
    QVERIFY(other && other->kind == fnd::FileTrouble::SetTooLong && other->folder == data);
    fnd::noteFileTrouble(fnd::FileTrouble::NamesNoQuestion, records);
    fnd::noteFileTrouble(fnd::FileTrouble::Unwritten, records, plat::FileCause::NoRight);
    QVERIFY(!fnd::takeFileTrouble());
}

// An answer armed for a box the test never opens: the test that armed it
// fails, by its name, when the answer ends.

void TstMsgBox::answerWhoseBoxNeverCameFailsItsTest()
{
    QEXPECT_FAIL("", "an answer whose box never came fails the test that armed it", Continue);
    {
        const ts::Answer confirm = ts::whenShown<FrmKVMSGBOX>([](FrmKVMSGBOX &box) {
            ++earlierAnswerActs;
            QTest::mouseClick(box.LblClick[1], Qt::LeftButton);
        });
    }
    // True, and so an unexpected pass, a failure, unless the answer failed
    // the test before.
    QVERIFY(!FrmKVMSGBOX::loaded());
    const QString report = ts::lastAnswerWithoutWindow();
    QVERIFY2(report.startsWith(QStringLiteral("answerWhoseBoxNeverCameFailsItsTest(): ")) &&
                 report.contains(QStringLiteral("FrmKVMSGBOX")),
             qPrintable(report));
}

// The answer of the test before ended with it: a box of this test is left to
// this test's own answer. Answers look for their windows at one pace, the
// older first: once this one has seen the box, an earlier one would have.
void TstMsgBox::laterBoxNotAnsweredByAnEarlierTest()
{
    FrmKVMSGBOX &box = FrmKVMSGBOX::get();
    box.show();
    bool seen = false;
    const ts::Answer look = ts::actWhenShown([&box] { return &box; }, [&seen](QWidget *) { seen = true; });
    QTRY_VERIFY(seen || earlierAnswerActs > 0);
    QCOMPARE(earlierAnswerActs, 0);
    QVERIFY(box.isVisible());
}

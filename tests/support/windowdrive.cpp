/*
 * Drives the program's windows from tests through their singletons and the run's globals. It shows
 * windows and waits for their exposure, composes a unit as the cover does, loads questions and
 * steps, and presses keys. A question or scene counts as built once TimerREDO and Timer2 have
 * stopped. A wait that times out only warns, leaving the failure to the test's own checks.
 * advertNotWhole compares three renderings of the cover pixel by pixel.
 */
#include "windowdrive.h"

#include "scenefixture.h"
#include "waits.h"

#include "bank/bankfiles.h"
#include "cover/frmfengmian.h"
#include "cover/runstart.h"
#include "demo/window/frmyanshi.h"
#include "examflow/frmtm.h"
#include "foundation/gbkfile.h"
#include "foundation/globals.h"
#include "foundation/ui/kvelbutton.h"
#include "run/compose.h"
#include "run/coverdata.h"
#include "run/idlists.h"
#include "run/recordfiles.h"
#include "run/runstate.h"
#include "simwin/scene/keycodes.h"
#include "simwin/scene/scenestate.h"
#include "simwin/window/frmmain.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace ts {

FrmFengmian &shownCover()
{
    FrmFengmian &w = FrmFengmian::get();
    w.show();
    // QVERIFY returns from the function it is in, so it sits in a void lambda; a failure is
    // recorded, yet the cover is still returned.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&w, ts::WaitMs)); }();
    return w;
}

void clickCover(int index)
{
    kvelButton *b = FrmFengmian::get().ClickBotn[size_t(index)];
    QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4));
}

QString advertNotWhole(FrmFengmian &cover, int lines)
{
    QLabel *label = cover.LblAD;
    // Lines are counted by their CRLF separators: "a\r\nb" is 2 lines, and empty text is 0.
    const int shownLines = label->text().isEmpty() ? 0 : int(label->text().count(QStringLiteral("\r\n"))) + 1;
    if (shownLines != lines)
        return QStringLiteral("the label holds %1 lines").arg(shownLines);
    // The window as shown; as it would be with the label drawn whole over
    // what lies under the panel; the label alone there. All three drawn
    // alike, at a fractional ratio in the same phase.
    const QPoint at = label->mapTo(&cover, QPoint(0, 0));
    const QImage shown = cover.grab().toImage();
    const bool panelShown = cover.PicAd->isVisible();
    // The second grab is taken with the panel hidden, showing what lies under it; the label is
    // drawn over that grab, and the panel's visibility is put back as it was.
    cover.PicAd->hide();
    QImage whole = cover.grab().toImage();
    cover.PicAd->setVisible(panelShown);
    label->render(&whole, at, QRegion(), QWidget::DrawChildren);
    QImage alone(shown.size(), QImage::Format_ARGB32_Premultiplied);
    alone.setDevicePixelRatio(shown.devicePixelRatio());
    alone.fill(Qt::transparent);
    // alone starts fully transparent, so only pixels the label draws gain alpha; those with alpha
    // of 64 or more count as its ink.
    label->render(&alone, at, QRegion(), QWidget::DrawChildren);
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 16 && std::abs(qGreen(a) - qGreen(b)) <= 16 &&
               std::abs(qBlue(a) - qBlue(b)) <= 16;
    };
    QList<int> inked(lines), missing(lines);
    for (int y = 0; y < alone.height(); ++y) {
        const double down = y / alone.devicePixelRatio() - at.y(); // logical pixels into the label
        if (down < 0 || down >= label->height())
            continue;
        const int line = std::min(int(down * lines / label->height()), lines - 1);
        for (int x = 0; x < alone.width(); ++x) {
            if (qAlpha(alone.pixel(x, y)) < 64)
                continue;
            ++inked[line];
            // A pixel is missing when any colour channel of the shown window differs by more than
            // 16 from the label drawn over the panel's background.
            if (!near(shown.pixel(x, y), whole.pixel(x, y)))
                ++missing[line];
        }
    }
    for (int i = 0; i < lines; ++i) {
        if (inked[i] == 0)
            return QStringLiteral("line %1 has no ink").arg(i + 1);
        if (missing[i] > 0)
            return QStringLiteral("line %1: %2 of its %3 pixels not shown").arg(i + 1).arg(missing[i]).arg(inked[i]);
    }
    return {};
}

FrmMain &shownWindow()
{
    FrmMain &w = FrmMain::get();
    w.show();
    if (!QTest::qWaitForWindowExposed(&w, ts::WaitMs))
        qWarning("FrmMain was not exposed");
    return w;
}

int unitQuestionCount(int unit)
{
    const auto head = fnd::readHeadLines(fnd::dataFile(bank::unitFiles(unit).tm), run::MaxQuestions, -1);
    // A question file that cannot be read gives 0 questions.
    return head ? run::questionCountOf(head->lines) : 0;
}

bool composeUnit(int unit)
{
    const int count = unitQuestionCount(unit);
    const run::UnitColumns row = run::unitColumns(run::fitFlags(run::readUnitProgress().value(unit), count));
    // The index is clamped, so a unit out of range writes the first or last row.
    auto &table = fnd::UnitTable[size_t(std::clamp(unit, 0, int(fnd::UnitTable.size()) - 1))];
    table[2] = row.count;
    table[3] = row.notDone;
    table[4] = row.flags;
    run::UnitCount = run::paperCounts(fnd::readLines(fnd::dataFile(bank::PaperListFile)).value_or(QStringList())).units;
    run::AnswerMode = 2;
    // prepareLianXi runs only when the composing succeeded.
    return cover::composeUnitPractice(unit) && cover::prepareLianXi();
}

FrmMain &startPractice()
{
    cover::showPracticeWindows();
    FrmTm &tm = FrmTm::get();
    FrmMain &w = FrmMain::get();
    if (!QTest::qWaitFor([&] { return !tm.TimerREDO->isActive() && !w.Timer2->isActive(); }, WaitMs))
        qWarning("the first question was not loaded");
    if (!QTest::qWaitForWindowExposed(&w, ts::WaitMs))
        qWarning("FrmMain was not exposed");
    return w;
}

void loadQuestion(int q)
{
    run::TmNo = qint16(q);
    FrmTm::get().DqExam();
    FrmMain &w = FrmMain::get();
    if (!QTest::qWaitFor([&] { return !w.Timer2->isActive(); }, WaitMs))
        qWarning("the question's scene was not built");
}

void unloadRunWindows()
{
    run::TmCanUnload = true;
    FrmYanShi::unload();
    FrmTm::unload();
    FrmPicture::unload();
    FrmMain::unload();
    // Delivering the posted deferred deletes now deletes the windows scheduled with deleteLater
    // before this returns, with no event loop run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void buildStep(int q, int step)
{
    run::TmNo = qint16(q);
    scene::StepNo = qint16(step);
    FrmMain::get().setData();
}

FrmYanShi &demoOn(SceneFixture &fx, const QStringList &records, int step)
{
    fx.writeUnit(0, {records});
    if (!ts::composeUnit(0))
        qFatal("the fixture unit cannot be started");
    run::YanShiRun = true;
    FrmYanShi &w = FrmYanShi::get();
    // Step 1 is left to the window's load; any other step is put in DemoStep and built by setData.
    if (step != 1) {
        w.DemoStep = qint16(step);
        w.setData();
    }
    return w;
}

bool pressKey(const QString &name)
{
    const auto k = scene::parseQtKey(name);
    // A name that parses to no key sends nothing.
    if (!k)
        return false;
    FrmMain &w = FrmMain::get();
    const auto focused = [&w]() -> QWidget * { return w.focusWidget() ? w.focusWidget() : &w; };
    QTest::keyPress(focused(), k->key, k->modifiers);
    // The press may have built a scene that moved the focus: the release
    // goes where the focus is then.
    QTest::keyRelease(focused(), k->key, k->modifiers);
    return true;
}

} // namespace ts

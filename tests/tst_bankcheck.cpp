// The bank checker on the generated sample bank: the bank passes, and a fault
// of each kind planted in a private copy is named with its place.
#include "bankcheck.h"
#include "testsupport.h"
#include "waits.h"

#include "bank/screen.h"
#include "foundation/gbkfile.h"
#include "foundation/numparse.h"
#include "simwin/scene/steprecord.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTest>
#include <functional>

using bankcheck::Fault;
using bankcheck::FaultKind;

namespace {

QString dataDir(const QString &program) { return bankcheck::findDataFolder(program); }
QString dataFile(const QString &program, const QString &name) { return dataDir(program) + u'/' + name + QStringLiteral(".mxy"); }

// A step of the bank found by a condition on its record.
struct Place {
    int unit = 0; // from 1
    int question = 0;
    int step = 0;
    int line = 0; // line of the unit's step file
    QString record;
    bool found() const { return unit > 0; }
};

Place findStep(const QString &program, const std::function<bool(const QString &record, int step, int steps)> &pred)
{
    for (int u = 0; u < 3; ++u) {
        const auto tm = fnd::readLines(dataFile(program, QStringLiteral("2888%1").arg(70 + u)));
        const auto st = fnd::readLines(dataFile(program, QStringLiteral("2888%1").arg(20 + u)));
        if (!tm || !st)
            return {};
        int line = 1;
        for (int q = 0; q < tm->size(); ++q) {
            const int k = fnd::leadingInt(QStringView(tm->at(q)).mid(4, 2));
            for (int s = 1; s <= k; ++s, ++line)
                if (line <= st->size() && pred(st->at(line - 1), s, k))
                    return {u + 1, q + 1, s, line, st->at(line - 1)};
        }
    }
    return {};
}

Place withCode(const QString &program, const QString &code)
{
    return findStep(program, [code](const QString &r, int, int) { return scene::stepTypeText(r) == code; });
}

bool rewriteLine(const QString &path, int n, const std::function<void(QString &)> &change)
{
    auto lines = fnd::readLines(path);
    if (!lines || n < 1 || n > lines->size())
        return false;
    change((*lines)[n - 1]);
    return fnd::writeLines(path, *lines);
}

bool hasFault(const QList<Fault> &faults, FaultKind kind, const QString &place, int question, int step)
{
    for (const Fault &f : faults)
        if (f.kind == kind && f.place == place && f.question == question && f.step == step)
            return true;
    return false;
}

// A fault of the kind at the place whose message holds `what`.
bool hasFault(const QList<Fault> &faults, FaultKind kind, const QString &place, int question, int step,
              const QString &what)
{
    for (const Fault &f : faults)
        if (f.kind == kind && f.place == place && f.question == question && f.step == step && f.message.contains(what))
            return true;
    return false;
}

// A number written into a record field: pos from 1, zero-padded to width.
void put(QString &record, int pos, int width, int value)
{
    record.replace(pos - 1, width, QString::number(value).rightJustified(width, u'0'));
}

QString stepFile(const QString &program, const Place &at)
{
    return dataFile(program, QStringLiteral("2888%1").arg(19 + at.unit));
}

QString listFaults(const QList<Fault> &faults)
{
    QStringList out;
    for (const Fault &f : faults)
        out << f.text();
    return out.join(u'\n');
}

} // namespace

class TstBankCheck : public QObject
{
    Q_OBJECT
private slots:
    void sampleBankPasses();
    void toolExitStatus();
    void plantedFault_data();
    void plantedFault();
    void dockedWindow();
    void screenFault_data();
    void screenFault();
    void cursorFileReadsWithHotSpot();
    void questionWindowPicture();
    void notGbk_data();
    void notGbk();
};

void TstBankCheck::sampleBankPasses()
{
    const QList<Fault> faults = bankcheck::checkProgramFolder(ts::sampleProgramDir());
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void TstBankCheck::toolExitStatus()
{
    QProcess ok;
    ts::endWithParent(ok);
    ok.start(ts::toolPath(QStringLiteral("examsim-bankcheck")), {ts::sampleProgramDir()});
    QVERIFY(ok.waitForFinished(ts::ChildWaitMs));
    QCOMPARE(ok.exitCode(), 0);

    ts::ProgramCopy copy;
    QVERIFY(QFile::remove(dataFile(copy.path(), QStringLiteral("288890"))));
    QProcess bad;
    ts::endWithParent(bad);
    bad.start(ts::toolPath(QStringLiteral("examsim-bankcheck")), {copy.path()});
    QVERIFY(bad.waitForFinished(ts::ChildWaitMs));
    QCOMPARE(bad.exitCode(), 1);
    QVERIFY(QString::fromUtf8(bad.readAllStandardOutput()).contains(QStringLiteral("288890 [file]")));
}

// Each row plants one fault in a copy of the sample bank and names where the
// checker must report it. The planting function returns the expected place.
using Plant = std::function<Place(const QString &program)>;
Q_DECLARE_METATYPE(Plant)
Q_DECLARE_METATYPE(FaultKind)

void TstBankCheck::plantedFault_data()
{
    QTest::addColumn<Plant>("plant");
    QTest::addColumn<FaultKind>("kind");
    QTest::addColumn<bool>("setLevel"); // reported for the whole unit, not a step

    // Unit files: one more step counted for the first question than it has.
    QTest::newRow("step count") << Plant([](const QString &p) {
        rewriteLine(dataFile(p, "288870"), 1, [](QString &l) { l.replace(4, 2, QString::number(l.mid(4, 2).toInt() + 1).rightJustified(2, u'0')); });
        return Place{1, 0, 0, 0, {}};
    }) << FaultKind::StepCount << true;
    QTest::newRow("final step") << Plant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int s, int k) { return s == k && scene::stepTypeText(r) == u"9999"; });
        rewriteLine(dataFile(p, "288820"), at.line, [](QString &l) { l.replace(7, 4, "9001"); });
        return at;
    }) << FaultKind::FinalStep << false;
    QTest::newRow("record length") << Plant([](const QString &p) {
        const Place at = withCode(p, "0022");
        rewriteLine(dataFile(p, QStringLiteral("2888%1").arg(19 + at.unit)), at.line, [](QString &l) { l.truncate(200); });
        return at;
    }) << FaultKind::RecordLength << false;
    QTest::newRow("answer line") << Plant([](const QString &p) {
        const Place at = withCode(p, "0020");
        rewriteLine(dataFile(p, QStringLiteral("2888%1").arg(19 + at.unit)), at.line, [](QString &l) { l.replace(108, 3, "999"); });
        return at;
    }) << FaultKind::AnswerLine << false;
    QTest::newRow("list items line") << Plant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int, int) { return scene::isListStep(r); });
        rewriteLine(dataFile(p, QStringLiteral("2888%1").arg(19 + at.unit)), at.line, [](QString &l) { l.replace(108, 3, "009"); });
        return at;
    }) << FaultKind::AnswerLine << false;
    QTest::newRow("background picture") << Plant([](const QString &p) {
        const Place at = findStep(p, [](const QString &, int s, int) { return s == 1; });
        QFile::remove(dataFile(p, scene::background(at.record).toString()));
        return at;
    }) << FaultKind::Picture << false;
    QTest::newRow("area picture not a picture") << Plant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int, int) {
            const auto a = scene::pictureArea(r, 5);
            return !a.absent && !a.keep;
        });
        QFile f(dataFile(p, scene::pictureArea(at.record, 5).name));
        f.open(QIODevice::WriteOnly);
        f.write("not a picture");
        return at;
    }) << FaultKind::Picture << false;
    QTest::newRow("question picture") << Plant([](const QString &p) {
        const auto tm = fnd::readLines(dataFile(p, "288870"));
        for (int q = 0; q < tm->size(); ++q)
            if (tm->at(q).mid(6, 7) == QLatin1String("picture")) {
                QFile::remove(dataFile(p, tm->at(q).mid(13, 6)));
                return Place{1, q + 1, 0, 0, {}};
            }
        return Place{};
    }) << FaultKind::Picture << false;
    QTest::newRow("tab page") << Plant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int, int) { return scene::tabSpec(r).layout == u'A'; });
        QFile::remove(dataFile(p, "300229"));
        return at;
    }) << FaultKind::TabPage << false;
    QTest::newRow("cursor file") << Plant([](const QString &p) {
        QFile::remove(p + QStringLiteral("/ico07.CUR"));
        return findStep(p, [](const QString &r, int, int) { return scene::cursorSpec(r).kind == scene::CursorSpec::Custom; });
    }) << FaultKind::CursorFile << false;
    QTest::newRow("menu item") << Plant([](const QString &p) {
        rewriteLine(p + QStringLiteral("/sMenu.sys"), 4, [](QString &l) { l = QStringLiteral("剪切|复制"); });
        return withCode(p, "3123");
    }) << FaultKind::MenuBlock << false;
    QTest::newRow("right-click step without a spot") << Plant([](const QString &p) {
        const Place at = withCode(p, "3123");
        rewriteLine(dataFile(p, QStringLiteral("2888%1").arg(19 + at.unit)), at.line,
                    [](QString &l) { l.replace(65, 20, QString(20, u'0')); });
        return at;
    }) << FaultKind::Spot << false;
    // The item group of the override R5121: family 3, menu 1 (lines
    // 271-285), block line 4.
    QTest::newRow("menu override block") << Plant([](const QString &p) {
        rewriteLine(p + QStringLiteral("/sMenu.sys"), 274, [](QString &l) { l = QStringLiteral("0"); });
        return findStep(p, [](const QString &r, int, int) { return scene::menuCodeOverride(r) == 5121; });
    }) << FaultKind::MenuBlock << false;
    QTest::newRow("picture jump") << Plant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int, int) { return scene::pictureArea(r, 2).jump != u'0' && !scene::pictureArea(r, 2).absent; });
        rewriteLine(dataFile(p, QStringLiteral("2888%1").arg(19 + at.unit)), at.line, [](QString &l) { l[38] = u'Z'; });
        return at;
    }) << FaultKind::Jump << false;
    QTest::newRow("target jump") << Plant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int, int) { return scene::targetSpec(r, 1).isPath(); });
        rewriteLine(dataFile(p, QStringLiteral("2888%1").arg(19 + at.unit)), at.line, [](QString &l) { l[133] = u'9'; });
        return at;
    }) << FaultKind::Jump << false;
    QTest::newRow("cancel goes before the first step") << Plant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int, int) { return scene::hasBackSpec(r); });
        rewriteLine(dataFile(p, QStringLiteral("2888%1").arg(19 + at.unit)), at.line, [](QString &l) { l[128] = u'9'; });
        return at;
    }) << FaultKind::Jump << false;
    // Menu targets no click can answer: T1 of the first menu-item step
    // replaced, or its bars or pictures taken away.
    auto target1 = [](const char *field, const char *bars = nullptr) {
        return Plant([field, bars](const QString &p) {
            const Place at = findStep(p, [](const QString &r, int, int) { return r.mid(124, 5) == u"H0101"; });
            rewriteLine(dataFile(p, QStringLiteral("2888%1").arg(19 + at.unit)), at.line, [&](QString &l) {
                l.replace(124, 10, QString::fromLatin1(field));
                if (bars)
                    l.replace(5, 2, QString::fromLatin1(bars));
            });
            return at;
        });
    };
    QTest::newRow("chrome: cell outside 1-88") << target1("H950000000") << FaultKind::Chrome << false;
    QTest::newRow("chrome: a preset cell as a cell target") << target1("H330000000") << FaultKind::Chrome << false;
    QTest::newRow("chrome: a bar the step does not show") << target1("H010100000", "A2") << FaultKind::Chrome << false;
    QTest::newRow("chrome: another panel's cell") << target1("H380000000") << FaultKind::Chrome << false;
    QTest::newRow("chrome: an item past the drop-down") << target1("H013000000") << FaultKind::Chrome << false;
    QTest::newRow("chrome: an item of a cell without a drop-down") << target1("H450100000") << FaultKind::Chrome << false;
    QTest::newRow("chrome: an item with no sub-menu") << target1("H051201000") << FaultKind::Chrome << false;
    QTest::newRow("chrome: a sub-item of 0611") << target1("H061101000") << FaultKind::Chrome << false;
    QTest::newRow("chrome: a sub-item past the sub-menu") << target1("H011305000") << FaultKind::Chrome << false;
    QTest::newRow("chrome: a marked item outside T3") << target1("D0103x7031") << FaultKind::Chrome << false;
    QTest::newRow("chrome: a demonstration's own picture missing") << Plant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int, int) { return r.mid(85, 1) == u"D"; });
        QFile::remove(p + QStringLiteral("/examdata/416000.mxy"));
        return at;
    }) << FaultKind::Chrome << false;
    QTest::newRow("chrome: panel 40's picture missing") << Plant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int, int) { return r.mid(124, 5) == u"H0101"; });
        rewriteLine(dataFile(p, QStringLiteral("2888%1").arg(19 + at.unit)), at.line, [](QString &l) {
            l.replace(124, 10, QStringLiteral("H400000000"));
            l.replace(85, 10, QStringLiteral("H400000000"));
            put(l, 96, 5, 2000);
            put(l, 102, 4, 1000);
            l.replace(5, 2, QStringLiteral("B1"));
        });
        QFile::remove(p + QStringLiteral("/examdata/400000.mxy"));
        return at;
    }) << FaultKind::Chrome << false;
    QTest::newRow("chrome: a missing drop-down picture") << Plant([](const QString &p) {
        QFile::remove(p + QStringLiteral("/examdata/010077.mxy"));
        return findStep(p, [](const QString &r, int, int) { return r.mid(124, 5) == u"H0101"; });
    }) << FaultKind::Chrome << false;
    QTest::newRow("unit question count") << Plant([](const QString &p) {
        rewriteLine(dataFile(p, "288891"), 2, [](QString &l) { l.replace(0, 2, "15"); });
        return Place{1, 0, 0, 0, {}};
    }) << FaultKind::Count << true;
    QTest::newRow("answer file missing") << Plant([](const QString &p) {
        QFile::remove(dataFile(p, "288890"));
        return withCode(p, "0020");
    }) << FaultKind::AnswerLine << false;
}

void TstBankCheck::plantedFault()
{
    QFETCH(Plant, plant);
    QFETCH(FaultKind, kind);
    QFETCH(bool, setLevel);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    const Place at = plant(copy.path());
    QVERIFY2(at.found(), "the sample bank has no step to plant this fault in");
    const QList<Fault> faults = bankcheck::checkProgramFolder(copy.path());
    const QString place = QStringLiteral("unit %1").arg(at.unit);
    QVERIFY2(hasFault(faults, kind, place, setLevel ? 0 : at.question, setLevel ? 0 : at.step),
             qPrintable(QStringLiteral("expected a [%1] fault at %2 question %3 step %4, got:\n%5")
                            .arg(bankcheck::kindName(kind), place).arg(at.question).arg(at.step).arg(listFaults(faults))));
}

// The question window docks 332 x 242 pixels at the bottom right of the 800 x
// 600 window, at every scale.
void TstBankCheck::dockedWindow()
{
    QCOMPARE(bank::dockedQuestionWindow(1, 1), QRectF(7020, 5370, 4980, 3630));
    for (const double scale : {0.8, 2.0 / 3, 0.5}) {
        const QRectF r = bank::dockedQuestionWindow(scale, scale);
        QCOMPARE(QRectF(r.x() / scale / 15, r.y() / scale / 15, r.width() / scale / 15, r.height() / scale / 15),
                 QRectF(468, 358, 332, 242));
    }
}

// The candidate's screen: each row plants one fault of a step's place,
// hint or text in a copy of the sample bank (or a near miss that is none)
// and names the fault by its kind, place and a part of its message.
struct Planted {
    Place at;
    QString what; // a part of the expected message
};
using ScreenPlant = std::function<Planted(const QString &program)>;
Q_DECLARE_METATYPE(ScreenPlant)

void TstBankCheck::screenFault_data()
{
    QTest::addColumn<ScreenPlant>("plant");
    QTest::addColumn<FaultKind>("kind");
    QTest::addColumn<bool>("present"); // false: a near miss that is no fault

    // A step found by its code's start (no dialog tab to choose first),
    // changed by `change`.
    auto atCode = [](const QString &code, std::function<void(QString &)> change, const QString &what) {
        return ScreenPlant([=](const QString &p) {
            const Place at = findStep(p, [&](const QString &r, int, int) {
                return scene::stepTypeText(r).startsWith(code) && !scene::tabSpec(r).present;
            });
            rewriteLine(stepFile(p, at), at.line, change);
            return Planted{at, what};
        });
    };
    // The docked window covers design twips 7020-12000 by 5370-9000.
    QTest::newRow("Label1 under the window") << atCode("9001", [](QString &l) {
        put(l, 66, 5, 8000); put(l, 72, 4, 6000); put(l, 76, 5, 600); put(l, 81, 5, 300);
    }, "Label1") << FaultKind::Covered << true;
    QTest::newRow("Label1 partly under the window, its centre clear") << atCode("9001", [](QString &l) {
        put(l, 66, 5, 6200); put(l, 72, 4, 5200); put(l, 76, 5, 1000); put(l, 81, 5, 400);
    }, "Label1") << FaultKind::Covered << false;
    QTest::newRow("Label4 under the window") << atCode("004", [](QString &l) {
        put(l, 177, 5, 8000); put(l, 183, 4, 6000); put(l, 187, 5, 600); put(l, 192, 5, 300);
    }, "Label4") << FaultKind::Covered << true;
    QTest::newRow("typing box under the window") << atCode("0020", [](QString &l) {
        put(l, 86, 5, 8000); put(l, 92, 4, 6000); put(l, 96, 5, 1500); put(l, 101, 5, 300);
    }, "the typing box") << FaultKind::Covered << true;
    // The demonstration aims 300 twips into the box: under the window while
    // the box's centre is not.
    QTest::newRow("demonstration's aim into the typing box under the window") << atCode("0020", [](QString &l) {
        put(l, 86, 5, 6800); put(l, 92, 4, 5500); put(l, 96, 5, 300); put(l, 101, 5, 300);
    }, "the demonstration aims at the typing box") << FaultKind::Covered << true;
    QTest::newRow("Cancel spot under the window") << ScreenPlant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int, int) { return scene::hasBackSpec(r); });
        rewriteLine(stepFile(p, at), at.line, [](QString &l) { put(l, 167, 5, 8000); put(l, 172, 5, 6000); });
        return Planted{at, "the Cancel spot"};
    }) << FaultKind::Covered << true;
    // The dialog moved to the window's top-left corner: its tabs follow it.
    QTest::newRow("tab to choose under the window") << ScreenPlant([](const QString &p) {
        const Place at = findStep(p, [](const QString &r, int, int) {
            const scene::TabSpec t = scene::tabSpec(r);
            return t.present && t.shownTab != t.targetTab;
        });
        const scene::TabSpec t = scene::tabSpec(at.record);
        rewriteLine(stepFile(p, at), at.line, [&](QString &l) {
            const int area = t.pictureArea;
            const int pos = area <= 3 ? 18 + 16 * (area - 1) : area == 4 ? 135 : 151;
            put(l, pos, 5, 7100);
            put(l, pos + 6, 4, 5400);
        });
        return Planted{at, QStringLiteral("tab %1 ").arg(t.targetTab)};
    }) << FaultKind::Covered << true;
    QTest::newRow("picture that jumps, under the window") << ScreenPlant([](const QString &p) {
        int k = 0;
        const Place at = findStep(p, [&](const QString &r, int, int) {
            for (k = 1; k <= 4; ++k)
                if (const auto a = scene::pictureArea(r, k); !a.absent && !a.keep && a.jump != u'0')
                    return true;
            return false;
        });
        const int pos = k <= 3 ? 18 + 16 * (k - 1) : 135;
        rewriteLine(stepFile(p, at), at.line, [&](QString &l) { put(l, pos, 5, 7200); put(l, pos + 6, 4, 5500); });
        return Planted{at, QStringLiteral("picture area %1").arg(k)};
    }) << FaultKind::Covered << true;
    // A handle dragged down from clear of the window to a limit under it.
    QTest::newRow("handle's drag limit under the window") << atCode("8004", [](QString &l) {
        put(l, 151, 5, 5000); put(l, 157, 4, 2000); put(l, 172, 5, 6000);
    }, "the handle at its drag limit") << FaultKind::Covered << true;
    QTest::newRow("handle's start clear of the window") << atCode("8004", [](QString &l) {
        put(l, 151, 5, 5000); put(l, 157, 4, 2000); put(l, 172, 5, 6000);
    }, "the handle (picture area 5)") << FaultKind::Covered << false;
    // Menu paths on the drawing toolbar (the bars shown with it), whose right
    // part the window covers.
    auto path = [](const char *target, const char *what) {
        return ScreenPlant([=](const QString &p) {
            const Place at = findStep(p, [](const QString &r, int, int) { return r.mid(124, 5) == u"H0101"; });
            rewriteLine(stepFile(p, at), at.line, [&](QString &l) {
                l.replace(124, 10, QString::fromLatin1(target));
                l.replace(5, 2, QStringLiteral("A7"));
            });
            return Planted{at, QString::fromLatin1(what)};
        });
    };
    QTest::newRow("bar cell under the window") << path("H310000000", "bar cell 31 ") << FaultKind::Covered << true;
    QTest::newRow("bar cell clear of the window") << path("H140000000", "bar cell 14 ") << FaultKind::Covered << false;
    QTest::newRow("drop-down item under the window") << path("H254100000", "item 41 of bar cell 25")
                                                   << FaultKind::Covered << true;
    // A drop-down item is read whole: any part of it under the window is a
    // fault. Item 15 of the tools menu (302, 377, 260 x 22 px) runs under
    // the window's left edge (468) with its centre clear; item 13 ends
    // above the window's top (358).
    QTest::newRow("drop-down item partly under the window") << path("H061500000", "item 15 of bar cell 6")
                                                         << FaultKind::Covered << true;
    QTest::newRow("drop-down item clear of the window") << path("H061300000", "item 13 of bar cell 6")
                                                     << FaultKind::Covered << false;
    QTest::newRow("sub-menu item under the window") << path("H041302000", "sub-item 2 of item 13 of bar cell 4")
                                                  << FaultKind::Covered << true;
    // The menu-path step of unit 1 question 1 made to show an extra panel
    // at (left, top) as its target.
    auto panelAt = [](int cell, int left, int top, const QString &what) {
        return ScreenPlant([=](const QString &p) {
            const Place at = findStep(p, [](const QString &r, int, int) { return r.mid(124, 5) == u"H0101"; });
            rewriteLine(stepFile(p, at), at.line, [&](QString &l) {
                const QString field = QStringLiteral("H%1000000").arg(cell, 2, 10, QChar(u'0')) + u'0';
                l.replace(124, 10, field);
                l.replace(85, 10, field);
                put(l, 96, 5, left);
                put(l, 102, 4, top);
                l.replace(5, 2, QStringLiteral("B1"));
            });
            return Planted{at, what};
        });
    };
    QTest::newRow("extra panel under the window") << panelAt(36, 7100, 5400, QStringLiteral("panel 36 ("))
                                                << FaultKind::Covered << true;
    QTest::newRow("extra panel 40 under the window") << panelAt(40, 7100, 5400, QStringLiteral("panel 40 ("))
                                                   << FaultKind::Covered << true;
    auto hintAt = [](int left, int top, const char *what) {
        return ScreenPlant([=](const QString &p) {
            const Place at = findStep(p, [](const QString &r, int, int) {
                return scene::stepTypeText(r) == u"9001" && !scene::hintKeepsPlace(r) && scene::hintField(r) != u"000";
            });
            rewriteLine(stepFile(p, at), at.line, [&](QString &l) { put(l, 112, 5, left); put(l, 117, 5, top); });
            return Planted{at, QString::fromLatin1(what)};
        });
    };
    QTest::newRow("hint line under the window") << hintAt(7200, 5500, "the hint line") << FaultKind::Covered << true;
    QTest::newRow("hint line clear of the window") << hintAt(300, 300, "the hint line") << FaultKind::Covered << false;
    // From 400 pixels across and 350 down, its corner clear of the window
    // (468, 358), the line runs on under the window's top-left corner.
    QTest::newRow("hint line partly under the window") << hintAt(6000, 5250, "the hint line") << FaultKind::Covered
                                                     << true;
    QTest::newRow("hint line past the window's edge") << hintAt(11500, 300, "runs past the window's edge")
                                                    << FaultKind::TextFit << true;
    // A typing box is drawn without a frame, in its background colour (char
    // 134, 0 white), emptied and moved onto a blank white part of its
    // page: the first naming step's below its dialog (200, 500 px) shows
    // nowhere in white and shows in silver (3); the Text2 of "0021", which
    // keeps a text box's own white whatever the field says, shows nowhere
    // in the main frame (400, 300 px) even with the field silver.
    auto boxOnPage = [](const char *code, QChar colour, int left, int top, const char *what) {
        return ScreenPlant([=](const QString &p) {
            const Place at = findStep(p, [&](const QString &r, int, int) { return scene::stepTypeText(r) == QLatin1String(code); });
            rewriteLine(stepFile(p, at), at.line, [&](QString &l) {
                put(l, 86, 5, left); put(l, 92, 4, top); put(l, 96, 5, 1500); put(l, 101, 5, 330);
                l.replace(105, 3, QStringLiteral("000"));
                l[133] = colour;
            });
            return Planted{at, QString::fromLatin1(what)};
        });
    };
    QTest::newRow("white typing box on a white page")
        << boxOnPage("0022", u'0', 3000, 7500, "the empty typing box (200, 500, 100 x 22 px)") << FaultKind::Unseen << true;
    QTest::newRow("silver typing box on a white page")
        << boxOnPage("0022", u'3', 3000, 7500, "the empty typing box (200, 500, 100 x 22 px)") << FaultKind::Unseen << false;
    QTest::newRow("Text2 on a white page, its step's colour silver")
        << boxOnPage("0021", u'3', 6000, 4500, "the empty typing box (400, 300, 100 x 22 px)") << FaultKind::Unseen << true;
    QTest::newRow("demonstration without an aim") << atCode("9001", [](QString &l) { l.replace(7, 4, "0000"); },
                                                            "no aim for operation \"0000\"")
                                                  << FaultKind::Aim << true;
    QTest::newRow("demonstration aiming at a Label1 the step lacks")
        << atCode("9001", [](QString &l) { l.replace(65, 20, QString(20, u'0')); }, "aims at Label1")
        << FaultKind::Aim << true;
    // A menu-path step on an extra panel: the demonstration's cell of the
    // panel has no size, so its pointer would go to the panel's corner.
    QTest::newRow("demonstration aiming at a panel's corner") << panelAt(38, 2000, 1000, QStringLiteral("panel 38"))
                                                            << FaultKind::Aim << true;
    QTest::newRow("question text longer than the demonstration's note") << ScreenPlant([](const QString &p) {
        rewriteLine(dataFile(p, "288870"), 1, [](QString &l) { l = l.left(6) + QString(110, QChar(0x5B57)); });
        return Planted{Place{1, 1, 0, 0, {}}, "demonstration's note"};
    }) << FaultKind::TextFit << true;
    QTest::newRow("question text that fits the note") << ScreenPlant([](const QString &p) {
        rewriteLine(dataFile(p, "288870"), 1, [](QString &l) { l = l.left(6) + QString(50, QChar(0x5B57)); });
        return Planted{Place{1, 1, 0, 0, {}}, "demonstration's note"};
    }) << FaultKind::TextFit << false;
}

void TstBankCheck::screenFault()
{
    QFETCH(ScreenPlant, plant);
    QFETCH(FaultKind, kind);
    QFETCH(bool, present);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    const Planted planted = plant(copy.path());
    const Place &at = planted.at;
    QVERIFY2(at.found(), "the sample bank has no step to plant this fault in");
    const QList<Fault> faults = bankcheck::checkProgramFolder(copy.path());
    const QString place = QStringLiteral("unit %1").arg(at.unit);
    QVERIFY2(hasFault(faults, kind, place, at.question, at.step, planted.what) == present,
             qPrintable(QStringLiteral("expected %1 [%2] fault naming \"%3\" at %4 question %5 step %6, got:\n%7")
                            .arg(present ? "a" : "no", bankcheck::kindName(kind), planted.what, place)
                            .arg(at.question)
                            .arg(at.step)
                            .arg(listFaults(faults))));
}

void TstBankCheck::cursorFileReadsWithHotSpot()
{
    const QString path = ts::sampleProgramDir() + QStringLiteral("/ico07.CUR");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.size() > 22);
    QCOMPARE(int(uchar(bytes[2])), 2); // a cursor, not an icon
    QCOMPARE(int(uchar(bytes[10])) | int(uchar(bytes[11])) << 8, 0); // hot spot x: the arrow's tip
    QCOMPARE(int(uchar(bytes[12])) | int(uchar(bytes[13])) << 8, 0);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage img = reader.read();
    QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(img.size(), QSize(32, 32));
    QVERIFY(img.hasAlphaChannel());
    QCOMPARE(qAlpha(img.pixel(31, 31)), 0);  // transparent outside the pointer
    QCOMPARE(qAlpha(img.pixel(0, 0)), 255);  // the tip is drawn
}

// A data folder without one of the question window's pictures is named.
void TstBankCheck::questionWindowPicture()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    QVERIFY(QFile::remove(dataFile(copy.path(), QStringLiteral("l01032"))));
    const QList<Fault> faults = bankcheck::checkProgramFolder(copy.path());
    QCOMPARE(faults.size(), 1);
    QCOMPARE(faults[0].kind, FaultKind::Picture);
    QCOMPARE(faults[0].place, QStringLiteral("l01032"));
}

// A text file saved in another encoding than GBK is named as such, before
// any other fault of its place (the garbled text it gives would show as
// misplaced targets and hints). Each row rewrites one file of a copy of the
// sample bank and names the place and the file.
struct Rewritten {
    QString place; // where the fault is reported
    QString file;  // the file the message names
};
using Rewrite = std::function<Rewritten(const QString &program)>;
Q_DECLARE_METATYPE(Rewrite)

void TstBankCheck::notGbk_data()
{
    QTest::addColumn<Rewrite>("rewrite");
    QTest::addColumn<bool>("present"); // false: the file is still GBK (or plain ASCII)

    auto bytesOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto store = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };
    // The file's text saved as UTF-8, as an editor saves it by default.
    auto asUtf8 = [=](const QString &path) { store(path, fnd::decodeGbk(bytesOf(path)).toUtf8()); };

    QTest::newRow("question file saved as UTF-8, Chinese text") << Rewrite([=](const QString &p) {
        asUtf8(dataFile(p, "288870"));
        return Rewritten{QStringLiteral("unit 1"), QStringLiteral("288870")};
    }) << true;
    QTest::newRow("right-click menu file saved as UTF-8") << Rewrite([=](const QString &p) {
        asUtf8(p + QStringLiteral("/sMenu.sys"));
        return Rewritten{QStringLiteral("sMenu.sys"), QStringLiteral("sMenu.sys")};
    }) << true;
    // A lead byte before a blank decodes to a replacement character; a byte
    // 0xFF, which begins no GBK character, to a private-use one.
    QTest::newRow("answer text with a lead byte before a blank") << Rewrite([=](const QString &p) {
        const QString path = dataFile(p, "288890");
        store(path, bytesOf(path).replace("002index.htm", "002\xa1 index.htm"));
        return Rewritten{QStringLiteral("288890"), QStringLiteral("288890")};
    }) << true;
    QTest::newRow("step file with a byte 0xFF") << Rewrite([=](const QString &p) {
        const QString path = dataFile(p, "288821");
        QByteArray b = bytesOf(path);
        b[b.indexOf('\n') + 12] = char(0xff);
        store(path, b);
        return Rewritten{QStringLiteral("unit 2"), QStringLiteral("288821")};
    }) << true;
    QTest::newRow("paper list saved as UTF-8 with a byte-order mark") << Rewrite([=](const QString &p) {
        const QString path = dataFile(p, "288891");
        store(path, "\xef\xbb\xbf" + bytesOf(path));
        return Rewritten{QStringLiteral("288891"), QStringLiteral("288891")};
    }) << true;
    // Question texts of plain ASCII, and of other Chinese text in GBK.
    auto questions = [=](const QString &text) {
        return Rewrite([=](const QString &p) {
            rewriteLine(dataFile(p, "288870"), 1, [&](QString &l) { l = l.left(6) + text; });
            return Rewritten{QStringLiteral("unit 1"), QStringLiteral("288870")};
        });
    };
    QTest::newRow("question file in plain ASCII") << questions(QStringLiteral("Save the page as index.htm.")) << false;
    QTest::newRow("question file in GBK") << questions(QStringLiteral("将网页以文件名“首页.htm”保存。")) << false;
}

void TstBankCheck::notGbk()
{
    QFETCH(Rewrite, rewrite);
    QFETCH(bool, present);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    const Rewritten at = rewrite(copy.path());
    const QList<Fault> faults = bankcheck::checkProgramFolder(copy.path());
    qsizetype first = -1, firstOther = -1;
    for (qsizetype i = 0; i < faults.size(); ++i) {
        const Fault &f = faults[i];
        if (f.kind == FaultKind::NotGbk && f.place == at.place && f.question == 0 && f.step == 0 &&
            f.message.contains(at.file) && first < 0)
            first = i;
        else if (f.place == at.place && firstOther < 0)
            firstOther = i;
    }
    if (!present) {
        for (const Fault &f : faults)
            QVERIFY2(f.kind != FaultKind::NotGbk, qPrintable(listFaults(faults)));
        return;
    }
    QVERIFY2(first >= 0, qPrintable(QStringLiteral("expected a [not GBK] fault at %1 naming %2, got:\n%3")
                                        .arg(at.place, at.file, listFaults(faults))));
    QVERIFY2(firstOther < 0 || first < firstOther, qPrintable(listFaults(faults)));
    QCOMPARE(bankcheck::kindName(FaultKind::NotGbk), QStringLiteral("not GBK"));
}

QTEST_MAIN(TstBankCheck)
#include "tst_bankcheck.moc"

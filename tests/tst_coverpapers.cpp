// The cover's papers page on a copy of the sample bank with small record
// fixtures: the rows of the four list tabs, their history and unfinished
// counts, the layout; a row's start, the new random paper and its records;
// the rows' review and delete links.
#include "modalanswer.h"
#include "reportlog.h"
#include "testsupport.h"
#include "waits.h"
#include "windowdrive.h"

#include "bank/bankfiles.h"
#include "cover/frmfengmian.h"
#include "cover/randompaper.h"
#include "cover/runstart.h"
#include "examflow/frmlogon.h"
#include "examflow/frmtm.h"
#include "foundation/gbkfile.h"
#include "foundation/globals.h"
#include "foundation/productinfo.h"
#include "foundation/programfolder.h"
#include "foundation/ui/frmkvmsgbox.h"
#include "foundation/ui/kvelbutton.h"
#include "run/examhistory.h"
#include "run/randompapers.h"
#include "run/runstate.h"
#include "simwin/window/frmmain.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <functional>

namespace {

using ts::idsOf;

// Turns a UTF-8 literal into a QString, so the Chinese texts the labels are expected to show can
// be written directly in the source.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// The sample bank's units hold 14 questions or more each (its paper list's
// line 2); these ids exist in every unit.
QString ids(std::initializer_list<int> list)
{
    // Each id becomes four zero-padded digits, so ids({1, 2, 103}) gives "000100020103"; the tests
    // count four characters per id.
    QString out;
    for (int id : list)
        out += QStringLiteral("%1").arg(id, 4, 10, QChar(u'0'));
    return out;
}

// 40 ids of units 0 to 2, positions 1 to 14: a paper line.
QString paperLine(int offset)
{
    QString out;
    for (int k = 0; k < 40; ++k)
        out += QStringLiteral("%1").arg((k + offset) % 3 * 100 + (k + offset) % 14 + 1, 4, 10, QChar(u'0'));
    return out;
}

} // namespace

// QtTest runs each private slot as a test function, and each _data slot fills the rows of its
// namesake. init and cleanup wrap every test function and every data row.
class TstCoverPapers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsOfTheTabs_data();
    void rowsOfTheTabs();
    void history();
    void scoreOnTheCaptionsBaseline();
    void scoreClearOfItsUnit_data();
    void scoreClearOfItsUnit();
    void unfinishedCounts_data();
    void unfinishedCounts();
    void randomList_data();
    void randomList();
    void layout();
    void paperStart_data();
    void paperStart();
    void paperStartFailsWhole();
    void newRandomPaper();
    void newRandomPaperShiftsTheRecords();
    void newRandomPaperNotRecordedStartsNothing();
    void randomDraw_data();
    void randomDraw();
    void smallBank_data();
    void smallBank();
    void reviewLink_data();
    void reviewLink();
    void reviewLinkOfAnEmptyList();
    void deleteRow_data();
    void deleteRow();
    void deleteCancelled();

private:
    // Returns the cover's single instance after showing it and waiting until it is exposed. The
    // QVERIFY sits in a lambda because QVERIFY returns from its function, which must return void.
    // A failed wait is recorded, but the reference is still returned.
    FrmFengmian &shown();
    // Presses ClickBotn[index] near its top-left corner. It first fails with the button's object
    // name if the button is hidden, so a wrong page shows up as that button's name.
    void click(int index);
    // The same as click, for a label that acts as a link.
    void clickLink(QLabel *label);
    // Maps a path relative to the program folder into the copy.
    QString file(const QString &relative) const { return copy_->file(relative); }
    // Creates the parent folders, then replaces the file's whole content with the given bytes.
    void write(const QString &relative, const QByteArray &bytes);
    void writeLines(const QString &relative, const QStringList &lines);
    // Reads the file as lines, or returns the one line "<no file>" when fnd::readLines has no
    // value. This lets comparisons tell a missing file from an empty one.
    QStringList lines(const QString &relative) const;
    // Every file of the record folder with its bytes.
    QMap<QString, QByteArray> records() const;
    // Paper list: `papers` fixed papers of 40 ids and three units of 14
    // questions (or the counts given).
    void writePaperList(int papers, const QByteArray &counts = "141414");
    // Writes n random papers into the record folder; see its definition.
    void writeRandomPapers(int n);
    // The exam history of papers never taken, but paper 0's best score.
    void writeBestScore(const QString &score);

    // Made once in initTestCase and shared by every test. Each test restores only the files it
    // changes.
    std::unique_ptr<ts::ProgramCopy> copy_;
    // Replaced in every init, so each test logs into a fresh temporary folder.
    std::unique_ptr<QTemporaryDir> logDir_;
    // The original bytes of the files tests overwrite, keyed by relative path, and written back by
    // init.
    QMap<QString, QByteArray> pristine_;
};

// One copy of the sample bank; the files tests change are put back before
// each test, and the record folder holds only the sample's advert.
void TstCoverPapers::initTestCase()
{
    // The copy is made once for the whole run. Only the files listed below are restored between
    // tests, so a test may change no other file of the copy.
    copy_ = std::make_unique<ts::ProgramCopy>();
    QVERIFY(copy_->isValid());
    // The paper list, unit 1's question file and one record-folder file. The last one is written
    // back after init has emptied the record folder.
    for (const QString &f : {QStringLiteral("wydata/288891.mxy"), QStringLiteral("wydata/288871.mxy"),
                             QStringLiteral("ksdata/170100.mxy")}) {
        pristine_[f] = ts::fileBytes(file(f));
        // An empty capture would make every later restore write an empty file, so the run stops
        // here.
        QVERIFY(!pristine_[f].isEmpty());
    }
}

void TstCoverPapers::init()
{
    // Empties the record folder, removing files and also folders. Some tests create a folder in
    // place of a record file, and those must go too.
    QDir records(file(QStringLiteral("ksdata")));
    for (const QFileInfo &f : records.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (f.isDir())
            QDir(f.filePath()).removeRecursively();
        else
            QFile::remove(f.filePath());
    }
    // Written after the emptying, so ksdata/170100.mxy is the only record each test starts with.
    for (auto it = pristine_.cbegin(); it != pristine_.cend(); ++it)
        write(it.key(), it.value());
    // Global and run state are reset before the program folder is pointed at the copy;
    // fnd::readInfo is called only after that.
    fnd::resetGlobals();
    run::resetRunState();
    fnd::overrideProgramFolder(copy_->path());
    fnd::readInfo();
    logDir_ = std::make_unique<QTemporaryDir>();
    // Each test gets its own error log, which the failure tests read back through
    // ts::loggedReports.
    fnd::ErrLogFile = logDir_->filePath(QStringLiteral("run.txt"));
    // An empty source leaves the draw to the program's default. The clock is fixed, so the new
    // random paper's history slot gets a known time.
    cover::RandomPaperSource = {};
    // newRandomPaper expects this exact time, seconds included, as the first line of slot 20.
    cover::RandomPaperClock = [] { return QDateTime(QDate(2026, 3, 12), QTime(10, 11, 12)); };
}

void TstCoverPapers::cleanup()
{
    // The windows are unloaded first. Then the deferred deletes they posted are delivered, so no
    // widget of this test survives into the next one.
    ts::unloadRunWindows();
    FrmLogon::unload();
    FrmFengmian::unload();
    FrmKVMSGBOX::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The hooks and the log path are cleared, so nothing outside a test uses them.
    cover::RandomPaperSource = {};
    cover::RandomPaperClock = {};
    fnd::ErrLogFile.clear();
}

FrmFengmian &TstCoverPapers::shown()
{
    FrmFengmian &w = FrmFengmian::get();
    w.show();
    // See shown() above: QVERIFY needs a void function, hence the lambda.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&w, ts::WaitMs)); }();
    return w;
}

void TstCoverPapers::click(int index)
{
    // The index is an index into the cover's button array, so it must be within that array's
    // range.
    kvelButton *b = FrmFengmian::get().ClickBotn[size_t(index)];
    QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4));
}

void TstCoverPapers::clickLink(QLabel *label)
{
    QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
}

void TstCoverPapers::write(const QString &relative, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file(relative)).path());
    QFile f(file(relative));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void TstCoverPapers::writeLines(const QString &relative, const QStringList &lines)
{
    QVERIFY(fnd::writeLines(file(relative), lines));
}

QStringList TstCoverPapers::lines(const QString &relative) const
{
    // "<no file>" stands for an absent file; deleteRow compares against it.
    return fnd::readLines(file(relative)).value_or(QStringList{QStringLiteral("<no file>")});
}

QMap<QString, QByteArray> TstCoverPapers::records() const
{
    QMap<QString, QByteArray> out;
    // Lists only the top level of the record folder, and only files. Text files are left out, and
    // each file is keyed by its bare name. Comparing two snapshots shows whether any record byte
    // changed.
    QDirIterator it(file(QStringLiteral("ksdata")), QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(u".txt"))
            out[QFileInfo(path).fileName()] = ts::fileBytes(path);
    }
    return out;
}

void TstCoverPapers::writePaperList(int papers, const QByteArray &counts)
{
    // The header holds the paper count and the unit count, two digits each; the unit count is the
    // number of two-digit entries in counts. writePaperList(4) writes "0403", then "141414", then
    // four paper lines, so paper p sits on zero-based line p + 2.
    QStringList list{QStringLiteral("%1%2").arg(papers, 2, 10, QChar(u'0')).arg(counts.size() / 2, 2, 10, QChar(u'0')),
                     QString::fromLatin1(counts)};
    for (int p = 0; p < papers; ++p)
        list << paperLine(p);
    writeLines(QStringLiteral("wydata/288891.mxy"), list);
}

// n random papers, paper k (from 1) made of paperLine(10 + k), then an
// empty line.
void TstCoverPapers::writeRandomPapers(int n)
{
    QStringList list;
    // Paper k is paperLine(10 + k). Because the offsets differ from the fixed papers' 0 to n - 1,
    // random and fixed lines never match.
    for (int k = 1; k <= n; ++k)
        list << paperLine(10 + k);
    // A trailing empty line ends the list; with n = 0 the file holds only that line.
    writeLines(QStringLiteral("ksdata/288891.mxy"), list << QString());
}

void TstCoverPapers::writeBestScore(const QString &score)
{
    QStringList h;
    for (int n = 1; n <= 93; ++n)
        h << run::presetHistoryLine(n);
    h[1] = score;
    writeLines(QStringLiteral("ksdata/288892.mxy"), h);
}

// Which rows each list tab shows, and the titles.
void TstCoverPapers::rowsOfTheTabs_data()
{
    QTest::addColumn<int>("papers");
    // The rows whose widgets are visible after pressing tab 28; they must be in ascending order.
    QTest::addColumn<QList<int>>("sprint"); // rows shown by tab 28
    QTest::addColumn<QList<int>>("mock");   // rows shown by tab 29
    QTest::addColumn<QStringList>("titles"); // rows 0 to 19
    // Builds the inclusive list a to b; range(0, 7) has eight rows.
    auto range = [](int a, int b) {
        QList<int> r;
        for (int i = a; i <= b; ++i)
            r << i;
        return r;
    };
    const QStringList sprint8{s("冲刺试卷一"), s("冲刺试卷二"), s("冲刺试卷三"), s("冲刺试卷四"),
                              s("冲刺试卷五"), s("冲刺试卷六"), s("冲刺试卷七"), s("冲刺试卷八")};
    const QStringList mock12{s("模拟试卷一"), s("模拟试卷二"), s("模拟试卷三"), s("模拟试卷四"),
                             s("模拟试卷五"), s("模拟试卷六"), s("模拟试卷七"), s("模拟试卷八"),
                             s("模拟试卷九"), s("模拟试卷十"), s("模拟试卷"),   s("模拟试卷")};
    // Mock titles carry a numeral only up to the tenth, so rows 18 and 19 are titled without one.
    QTest::newRow("20 papers: 8 sprint, 12 mock, numerals stop at ten")
        << 20 << range(0, 7) << range(8, 19) << sprint8 + mock12;
    // With 8 papers the split is 4 and 4. Titles run four sprint, ten numbered mock and then six
    // plain mock, filling rows 0 to 19.
    QTest::newRow("8 papers: 4 and 4") << 8 << range(0, 3) << range(4, 7) << sprint8.mid(0, 4) + mock12.mid(0, 10)
                                           + QStringList{s("模拟试卷"), s("模拟试卷"), s("模拟试卷"), s("模拟试卷"),
                                                         s("模拟试卷"), s("模拟试卷")};
    // With 3 papers, tab 28 still shows rows 0 to 7 and tab 29 shows nothing.
    QTest::newRow("3 papers: eight sprint cards, no mock") << 3 << range(0, 7) << QList<int>() << sprint8 + mock12;
}

void TstCoverPapers::rowsOfTheTabs()
{
    QFETCH(int, papers);
    QFETCH(QList<int>, sprint);
    QFETCH(QList<int>, mock);
    QFETCH(QStringList, titles);
    writePaperList(papers);
    FrmFengmian &w = shown();
    // Button 5 is pressed before the tab buttons, as in every test of this page.
    click(5);
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(w.LblShiJuanBiao[size_t(i)]->text(), titles[i]);
        // Sprint rows have the blue title colour, all other rows among 0 to 19 the grey one.
        QCOMPARE(w.LblShiJuanBiao[size_t(i)]->palette().color(QPalette::WindowText),
                 sprint.contains(i) ? QColor(12, 127, 233) : QColor(51, 51, 51));
        // Fixed rows have an empty delete label.
        QCOMPARE(w.LblShiJuanDel[size_t(i)]->text(), QString());
    }
    // Rows 20 to 29 are random paper titles, numbered one to ten by i - 20.
    for (int i = 20; i < 30; ++i)
        QCOMPARE(w.LblShiJuanBiao[size_t(i)]->text(), s("随机试卷") + s("一二三四五六七八九十").mid(i - 20, 1));
    // Tab 30 is expected to show no row at all, only the generator image and button 21.
    for (int tab : {28, 29, 30}) {
        click(tab);
        const QList<int> rows = tab == 28 ? sprint : tab == 29 ? mock : QList<int>();
        for (int i = 0; i < 30; ++i) {
            const bool shown = rows.contains(i);
            QCOMPARE(w.ImgShiJuan[size_t(i)]->isVisible(), shown);
            for (QLabel *l : {w.LblShiJuanBiao[size_t(i)], w.LblShiJuanTime[size_t(i)], w.LblShiJuanCCC[size_t(i)],
                              w.LblShiJuanCuoTi[size_t(i)], w.LblShiJuanScore[size_t(i)]})
                QCOMPARE(l->isVisible(), shown);
            // Row i's start button is ClickBotn[70 + i]. Its picture depends on the tab: l20047 on
            // tab 28, l20048 on tab 29.
            QCOMPARE(w.ClickBotn[size_t(70 + i)]->isVisible(), shown);
            if (shown)
                QCOMPARE(w.ClickBotn[size_t(70 + i)]->pictureName(), tab == 28 ? s("l20047") : s("l20048"));
        }
        // Each group starts in the grid's top row, left column.
        if (!rows.isEmpty()) {
            // The grid holds two rows per line. A group's first row is at (192, 8) and its third
            // row at (192, 98), so grid lines are 90 pixels apart.
            QCOMPARE(w.ImgShiJuan[size_t(rows.first())]->pos(), QPoint(192, 8));
            if (rows.size() > 2)
                QCOMPARE(w.ImgShiJuan[size_t(rows[2])]->pos(), QPoint(192, 98));
        }
        // Only tab 30 shows the generator panel and its button 21.
        QCOMPARE(w.ImgSuiJi->isVisible(), tab == 30);
        QCOMPARE(w.ClickBotn[21]->isVisible(), tab == 30);
    }
}

// The last exam's time without its seconds, the score as stored, and the
// defaults of a paper never taken.
void TstCoverPapers::history()
{
    // Starts from the presets of all 31 slots and then overrides slot 0's time and score and slot
    // 1's time.
    QStringList h;
    for (int n = 1; n <= 93; ++n)
        h << run::presetHistoryLine(n);
    // The full time with seconds; the label is expected to drop only the seconds.
    h[0] = QStringLiteral("2015-03-01 09:07:33");
    h[1] = QStringLiteral("87.5");
    // A short form without seconds is shown exactly as stored.
    h[3] = QStringLiteral("2015-3-1 9:07");
    writeLines(QStringLiteral("ksdata/288892.mxy"), h);
    FrmFengmian &w = shown();
    QCOMPARE(w.LblShiJuanTime[0]->text(), s("最后考试时间：2015-03-01 09:07"));
    QCOMPARE(w.LblShiJuanScore[0]->text(), s("87.5"));
    QCOMPARE(w.LblShiJuanTime[1]->text(), s("最后考试时间：2015-3-1 9:07"));
    // Slot 2 keeps its preset, so it shows the never-taken text and the score 0.
    QCOMPARE(w.LblShiJuanTime[2]->text(), s("最后考试时间：您还未考试！"));
    QCOMPARE(w.LblShiJuanScore[2]->text(), s("0"));
    // The caption's spaces leave the room that LblShiJuanScore covers.
    QCOMPARE(w.LblShiJuanSSSS[0]->text(), s("最好成绩：    分"));
    QCOMPARE(w.LblShiJuanCCC[0]->text(), s("错题复习"));
}

// The score and the caption's "分" after it stand on one baseline: a score
// that is that same character is drawn on the same pixel rows.
void TstCoverPapers::scoreOnTheCaptionsBaseline()
{
    // The score is the caption's own last character, so the two drawings can be compared row for
    // row.
    writeBestScore(s("分"));
    FrmFengmian &w = shown();
    click(5);
    click(28);
    QLabel *score = w.LblShiJuanScore[0], *caption = w.LblShiJuanSSSS[0];
    QVERIFY(score->isVisible() && caption->isVisible());
    QCOMPARE(score->text(), s("分"));
    // Both labels must share the same top edge before their ink rows are compared.
    QCOMPARE(score->y(), caption->y());
    // The rows holding ink, in the label from column `from` on.
    auto inkRows = [](QWidget *label, int from) {
        const QImage im = label->grab().toImage();
        const QRgb blank = im.pixel(0, 0);
        int top = -1, bottom = -1;
        for (int y = 0; y < im.height(); ++y)
            for (int x = from; x < im.width(); ++x)
                if (im.pixel(x, y) != blank) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
        return std::pair{top, bottom};
    };
    // The caption's unit: all it draws from the start of the score's room.
    const auto unit = inkRows(caption, score->x() - caption->x());
    const auto value = inkRows(score, 0);
    QVERIFY(unit.first >= 0 && value.first >= 0);
    // Equal top and bottom ink rows mean the same glyph is drawn at the same height.
    QCOMPARE(value, unit);
}

void TstCoverPapers::scoreClearOfItsUnit_data()
{
    QTest::addColumn<QString>("score");
    // Three widths: a short decimal, a long decimal and three digits.
    QTest::newRow("2.5") << "2.5";
    QTest::newRow("97.5") << "97.5";
    QTest::newRow("100") << "100";
}

// The best score stands between the caption's head and its "分", clear of
// both: in the drawn row no column holds ink of the score and of the
// caption, nor do they touch; "分" stays clear of the review link after it.
void TstCoverPapers::scoreClearOfItsUnit()
{
    QFETCH(QString, score);
    writeBestScore(score);
    FrmFengmian &w = shown();
    click(5);
    click(28);
    QLabel *score0 = w.LblShiJuanScore[0], *caption = w.LblShiJuanSSSS[0], *link = w.LblShiJuanCCC[0];
    QCOMPARE(score0->text(), score);
    QCOMPARE(caption->text(), s("最好成绩：    分"));
    // The whole card of row 0; the grabs below cover only this rectangle.
    const QRect row = w.ImgShiJuan[0]->geometry();
    // The row's columns where the label draws: the row drawn with it and
    // without it.
    auto inkColumns = [&](QLabel *label) {
        // Grabs the card with the label, then without it, then shows the label again. Every column
        // where the two images differ holds ink of that label, anti-aliased edges included.
        const QImage with = w.PicKaCH->grab(row).toImage();
        label->hide();
        const QImage without = w.PicKaCH->grab(row).toImage();
        label->show();
        QSet<int> columns;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    columns.insert(x);
        return columns;
    };
    QVERIFY(score0->isVisible() && caption->isVisible() && link->isVisible());
    const QSet<int> value = inkColumns(score0), unit = inkColumns(caption), review = inkColumns(link);
    QVERIFY(!value.isEmpty() && !unit.isEmpty() && !review.isEmpty());
    // The score's leftmost and rightmost ink columns.
    const auto [first, last] = std::minmax_element(value.cbegin(), value.cend());
    QList<int> before, after;
    for (int x : unit) {
        // A caption column must be at least two away from the score's range. With the score in 100
        // to 120, caption ink at 99 or 121 fails, while 98 or 122 passes.
        QVERIFY2(x < *first - 1 || x > *last + 1, qPrintable(QStringLiteral("caption ink at column %1, score in %2 to %3")
                                                                  .arg(x).arg(*first).arg(*last)));
        (x < *first ? before : after) << x;
    }
    // The head before the score, "分" after it.
    QVERIFY(!before.isEmpty() && !after.isEmpty());
    // The unit's last ink column must leave at least one blank column before the link's first.
    const int unitEnd = *std::max_element(after.cbegin(), after.cend());
    const int reviewStart = *std::min_element(review.cbegin(), review.cend());
    QVERIFY2(unitEnd < reviewStart - 1, qPrintable(QStringLiteral("分 ends at %1, the link starts at %2")
                                                       .arg(unitEnd).arg(reviewStart)));
}

void TstCoverPapers::unfinishedCounts_data()
{
    // A null QByteArray writes no file, while the empty-file row passes a non-null empty array so
    // that an empty file is created.
    QTest::addColumn<QByteArray>("list"); // null: no file; "<dir>": a folder of that name
    QTest::addColumn<QString>("caption");
    QTest::newRow("12 characters") << QByteArray("000100020003\r\n") << "(3)";
    // A thirteenth character is not a whole id and adds nothing: still 3.
    QTest::newRow("13 characters") << QByteArray("0001000200031\r\n") << "(3)";
    // Leading and trailing blanks are not counted, so twelve digits give 3.
    QTest::newRow("blanks around do not count") << QByteArray("   000100020003   \r\n") << "(3)";
    QTest::newRow("empty file") << QByteArray("") << "(0)";
    QTest::newRow("no file") << QByteArray() << "(0)";
    QTest::newRow("a folder") << QByteArray("<dir>") << "(0)";
}

void TstCoverPapers::unfinishedCounts()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, caption);
    // mkpath creates a folder under the list's own file name, so it cannot be read as a file.
    if (list == "<dir>")
        QVERIFY(QDir().mkpath(file(QStringLiteral("ksdata/182405.mxy"))));
    else if (!list.isNull())
        write(QStringLiteral("ksdata/182405.mxy"), list);
    FrmFengmian &w = shown();
    // Row 5 reads ksdata/182405.mxy. Row 4 has no list, so it shows (0) in every row of data.
    QCOMPARE(w.LblShiJuanCuoTi[5]->text(), caption);
    QCOMPARE(w.LblShiJuanCuoTi[4]->text(), QStringLiteral("(0)"));
}

void TstCoverPapers::randomList_data()
{
    QTest::addColumn<int>("papers");
    QTest::newRow("none: the message") << 0;
    QTest::newRow("three: rows 20 to 22") << 3;
}

void TstCoverPapers::randomList()
{
    QFETCH(int, papers);
    writeRandomPapers(papers);
    FrmFengmian &w = shown();
    click(5);
    // Tab 31 lists the stored random papers in rows 20 onward.
    click(31);
    // The message is visible only with no paper stored, but its text is set in both cases.
    QCOMPARE(w.LblNoHis->isVisible(), papers == 0);
    QCOMPARE(w.LblNoHis->text(), s("您还没有练习过随机试卷！"));
    for (int i = 0; i < 30; ++i) {
        // Exactly rows 20 to 19 + papers, each with its card, its delete label and its start
        // button.
        const bool shown = i >= 20 && i < 20 + papers;
        QCOMPARE(w.ImgShiJuan[size_t(i)]->isVisible(), shown);
        QCOMPARE(w.LblShiJuanDel[size_t(i)]->isVisible(), shown);
        QCOMPARE(w.ClickBotn[size_t(70 + i)]->isVisible(), shown);
    }
    if (papers == 3) {
        QCOMPARE(w.LblShiJuanBiao[22]->text(), s("随机试卷三"));
        QCOMPARE(w.LblShiJuanDel[22]->text(), s("删除试卷"));
        // The second random row stands in the right-hand column and the third wraps to the next
        // grid line, at y 98.
        QCOMPARE(w.ImgShiJuan[21]->pos(), QPoint(496, 8));
        QCOMPARE(w.ImgShiJuan[22]->pos(), QPoint(192, 98));
    }
    // Leaving the tab must hide the message again.
    click(28);
    QVERIFY(!w.LblNoHis->isVisible());
}

// Row 0 on the design grid at 15 twips a pixel; the generator panel and the
// message.
void TstCoverPapers::layout()
{
    FrmFengmian &w = shown();
    click(5);
    click(28);
    // Cards are 294 by 80 pixels, and the right column starts 10 pixels after the left card's
    // edge.
    QCOMPARE(w.ImgShiJuan[0]->geometry(), QRect(192, 8, 294, 80));
    QCOMPARE(w.ImgShiJuan[1]->geometry(), QRect(496, 8, 294, 80));
    QVERIFY(!w.ImgShiJuan[0]->pixmap().isNull());
    QCOMPARE(w.ClickBotn[70]->geometry(), QRect(392, 50, 85, 30));
    QCOMPARE(w.LblShiJuanBiao[0]->pos(), QPoint(200, 22));
    QCOMPARE(w.LblShiJuanTime[0]->pos(), QPoint(200, 45));
    QCOMPARE(w.LblShiJuanSSSS[0]->pos(), QPoint(200, 66));
    QCOMPARE(w.LblShiJuanScore[0]->pos(), QPoint(268, 66));
    QCOMPARE(w.LblShiJuanCCC[0]->pos(), QPoint(312, 66));
    QCOMPARE(w.LblShiJuanCuoTi[0]->pos(), QPoint(360, 66));
    // The caption's unit stands clear of its head, after the score's room:
    // ink, a gap, ink.
    {
        // Forced visible, so the grab below draws the caption in every case.
        w.LblShiJuanSSSS[0]->setVisible(true);
        const QImage caption = w.LblShiJuanSSSS[0]->grab().toImage();
        // True when any column from `from` up to `to`, clipped to the image, holds a pixel
        // differing from pixel (0, 0).
        auto inked = [&caption](int from, int to) {
            const QRgb blank = caption.pixel(0, 0);
            for (int x = from; x < to && x < caption.width(); ++x)
                for (int y = 0; y < caption.height(); ++y)
                    if (caption.pixel(x, y) != blank)
                        return true;
            return false;
        };
        // The score's room ends where the unit, one full-width character,
        // begins.
        const QRect room = w.LblShiJuanScore[0]->geometry().translated(-w.LblShiJuanSSSS[0]->pos());
        // The head has ink in the first 60 columns and none from column 61 to the end of the room;
        // column 60 itself is not checked.
        QVERIFY(inked(0, 60));
        QVERIFY(!inked(61, room.right() + 1));
        // The unit's ink lies within the 12 columns after the room, and nothing follows it.
        QVERIFY(inked(room.right() + 1, room.right() + 13));
        QVERIFY(!inked(room.right() + 13, caption.width()));
    }
    // Random rows carry a delete link, here row 20's.
    QCOMPARE(w.LblShiJuanDel[20]->pos(), QPoint(312, 23));
    QVERIFY(w.LblShiJuanScore[0]->alignment() & Qt::AlignHCenter);
    QCOMPARE(w.LblShiJuanCCC[0]->palette().color(QPalette::WindowText), QColor(224, 0, 0));
    QCOMPARE(w.LblShiJuanBiao[0]->font().pointSizeF(), 10.0);
    QCOMPARE(w.LblShiJuanTime[0]->font().pointSizeF(), 9.0);
    QCOMPARE(w.LblShiJuanCCC[0]->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(w.LblShiJuanDel[20]->cursor().shape(), Qt::BitmapCursor);
    // Tab 30's generator image and the position and size of the no-paper message.
    click(30);
    QCOMPARE(w.ImgSuiJi->pos(), QPoint(182, 6));
    QVERIFY(!w.ImgSuiJi->pixmap().isNull());
    QVERIFY(w.ClickBotn[21]->isVisible());
    QCOMPARE(w.LblNoHis->pos(), QPoint(312, 144));
    QCOMPARE(w.LblNoHis->font().pointSizeF(), 20.0);
}

// A row's start: its line of the paper list (row + 3) or of the random
// papers (row - 19), the exam's set, the logon; a row without a paper line
// starts nothing and writes nothing.
void TstCoverPapers::paperStart_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("randomPapers");
    // When not empty, it replaces the paper-list line at index button - 70 + 2, which is the
    // button's own row.
    QTest::addColumn<QString>("edit"); // the paper line of the button's row, when not empty
    QTest::addColumn<QString>("line"); // "": nothing starts
    QTest::addColumn<int>("paperType");
    QTest::addColumn<int>("taoNo");
    // Button 73 is row 3, so the paper is paperLine(3) with type 0, and TaoNo equals the row.
    QTest::newRow("73: line 6 of the paper list") << 73 << 0 << "" << paperLine(3) << 0 << 3;
    // Button 92 is row 22, the third random paper, paperLine(13); random papers start with type 8
    // and TaoNo 11.
    QTest::newRow("92: line 3 of the random papers") << 92 << 3 << "" << paperLine(13) << 8 << 11;
    QTest::newRow("70: line 3") << 70 << 0 << "" << paperLine(0) << 0 << 0;
    // Row 5 has no paper when the list holds only four.
    QTest::newRow("75: no line 8") << 75 << 0 << "" << "" << 0 << 0;
    QTest::newRow("92: no line 3 of two papers") << 92 << 2 << "" << "" << 0 << 0;
    const QString shortLine = ids({1, 2, 103, 204, 5});
    // Five ids in row 1: the exam holds just those five.
    QTest::newRow("a short line: its ids alone") << 71 << 0 << shortLine << shortLine << 0 << 1;
    // Three characters make no four-character id, so nothing starts.
    QTest::newRow("a line of three characters holds no id") << 72 << 0 << "12 " << "" << 0 << 0;
}

void TstCoverPapers::paperStart()
{
    QFETCH(int, button);
    QFETCH(int, randomPapers);
    QFETCH(QString, edit);
    QFETCH(QString, line);
    QFETCH(int, paperType);
    QFETCH(int, taoNo);
    writePaperList(4);
    if (!edit.isEmpty()) {
        QStringList list = lines(QStringLiteral("wydata/288891.mxy"));
        list[button - 70 + 2] = edit;
        writeLines(QStringLiteral("wydata/288891.mxy"), list);
    }
    writeRandomPapers(randomPapers);
    FrmFengmian &w = shown();
    const auto before = records();
    // Called directly rather than through click, so the row's button need not be visible on any
    // tab.
    w.ClickBotn_Click(button);
    // Delivers the deletion of a cover closed by the start, so loaded() reports it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Starting never writes a record, whether the exam starts or not.
    QCOMPARE(records(), before);
    if (line.isEmpty()) {
        QCOMPARE(FrmFengmian::loaded(), &w);
        QVERIFY(!FrmLogon::loaded());
        return;
    }
    QVERIFY(!FrmFengmian::loaded());
    QVERIFY(FrmLogon::loaded() && FrmLogon::loaded()->isVisible());
    QCOMPARE(int(run::PaperType), paperType);
    QCOMPARE(int(run::TaoNo), taoNo);
    // RecNo is the row, button - 70.
    QCOMPARE(int(run::RecNo), button - 70);
    // Starts use AnswerMode 3; the unfinished-list link uses 2.
    QCOMPARE(int(run::AnswerMode), 3);
    const QStringList expected = idsOf(line);
    QCOMPARE(int(run::TmSum), expected.size());
    // TmId and TmDone are read from index 1 up to TmSum.
    for (int i = 1; i <= run::TmSum; ++i) {
        QCOMPARE(QStringLiteral("%1").arg(run::TmId[size_t(i)], 4, 10, QChar(u'0')), expected[i - 1]);
        QCOMPARE(run::TmDone[size_t(i)], QStringLiteral("F"));
    }
    // The working file is wydata/2888NN with NN = paperType + taoNo + 50. Button 73 gives 0 + 3 +
    // 50, so 288853; a random paper gives 8 + 11 + 50, so 288869. It holds one line per question.
    QCOMPARE(lines(QStringLiteral("wydata/2888%1.mxy").arg(paperType + taoNo + 50, 2, 10, QChar(u'0'))).size(),
             expected.size());
}

// A paper whose unit file cannot be read starts nothing, writes no record
// and is logged; so does the new random paper. Each says so in its box,
// naming the data folder.
void TstCoverPapers::paperStartFailsWhole()
{
    writePaperList(4);
    writeRandomPapers(1);
    // Every paperLine holds unit 1 ids, for example 0102 at k = 1, so every start and every draw
    // over three units of 14 needs this file.
    QVERIFY(QFile::remove(file(QStringLiteral("wydata/288871.mxy")))); // unit 1's questions
    FrmFengmian &w = shown();
    const auto before = records();
    // The prompt names the folder with native separators.
    const QString data = QDir::toNativeSeparators(file(QStringLiteral("wydata")));
    // Both handlers are set up before act runs, because the box appears during act; they stay
    // alive as read and confirm until the lambda returns. Answer 1 closes the box, so act can
    // return and the texts can be compared.
    const auto refused = [&](const std::function<void()> &act, const QString &title, const QString &notDone) {
        QString shownTitle, prompt;
        const ts::Answer read = ts::whenShown<FrmKVMSGBOX>([&](FrmKVMSGBOX &box) {
            shownTitle = box.LblTitle->text();
            prompt = box.LblPrompt->text();
        });
        const ts::Answer confirm = ts::answerMessageBoxLater(1);
        act();
        QCOMPARE(shownTitle, title);
        QVERIFY2(prompt.contains(notDone) && prompt.contains(data), qPrintable(prompt));
    };
    // Button 70 is fixed paper 0 and button 90 is random paper 1; each names its own kind in the
    // box.
    refused([&] { w.ClickBotn_Click(70); }, s("开始考试"), s("这套试卷不能开始考试"));
    refused([&] { w.ClickBotn_Click(90); }, s("随机试卷"), s("这套随机试卷不能开始考试"));
    click(5);
    click(30);
    // Button 21 is pressed through click, so tab 30 must be open first.
    refused([&] { click(21); }, s("随机试卷"), s("没有生成新的随机试卷"));
    // If a box did not appear as expected an exam may have started, and the cover behind w may be
    // gone.
    if (QTest::currentTestFailed())
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(FrmFengmian::loaded(), &w);
    QVERIFY(!FrmLogon::loaded());
    QCOMPARE(records(), before);
    const QStringList logged = ts::loggedReports(fnd::ErrLogFile);
    // One log entry per refusal, each containing "initshiti".
    QVERIFY2(logged.filter(QStringLiteral("initshiti")).size() >= 3, qPrintable(logged.join(u'\n')));
}

// Button 21 on the sample bank, no random paper stored: 40 different ids of
// the bank, the records, the working files, the logon.
void TstCoverPapers::newRandomPaper()
{
    // A fixed seed makes the draw the same on every run. The generator is shared, so all copies of
    // the std::function advance one state.
    auto generator = std::make_shared<QRandomGenerator>(7);
    cover::RandomPaperSource = [generator] { return generator->generateDouble(); };
    shown();
    click(5);
    click(30);
    click(21);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(FrmLogon::loaded() && FrmLogon::loaded()->isVisible());
    QVERIFY(!FrmFengmian::loaded());
    // A new random paper starts as row 20, type 8 and TaoNo 11, so its working file is 288869.
    QCOMPARE(int(run::PaperType), 8);
    QCOMPARE(int(run::TaoNo), 11);
    QCOMPARE(int(run::RecNo), 20);
    QCOMPARE(int(run::TmSum), 40);
    QCOMPARE(int(run::AnswerMode), 3);

    const QStringList random = lines(QStringLiteral("ksdata/288891.mxy"));
    // The papers file keeps ten lines: the new paper first, then nine empty lines when none was
    // stored before.
    QCOMPARE(random.size(), 10);
    QCOMPARE(random.mid(1), QStringList(9, QString()));
    const QStringList paper = idsOf(random[0]);
    // 160 characters at four per id make 40 ids.
    QCOMPARE(random[0].size(), 160);
    QCOMPARE(QSet<QString>(paper.begin(), paper.end()).size(), 40);
    const QString list = lines(QStringLiteral("wydata/288891.mxy")).value(1);
    for (const QString &id : paper) {
        const int u = id.left(2).toInt(), p = id.mid(2).toInt();
        QVERIFY2(u < 3 && p >= 1 && p <= list.mid(2 * u, 2).toInt(), qPrintable(id));
    }
    for (int i = 1; i <= 40; ++i)
        QCOMPARE(QStringLiteral("%1").arg(run::TmId[size_t(i)], 4, 10, QChar(u'0')), paper[i - 1]);

    // 91 line breaks with the file ending in an empty line: 90 lines of 30 slots, then the empty
    // line.
    const QByteArray history = ts::fileBytes(file(QStringLiteral("ksdata/288892.mxy")));
    QCOMPARE(history.count("\r\n"), 91);
    QVERIFY(history.endsWith("\r\n\r\n"));
    const QStringList h = lines(QStringLiteral("ksdata/288892.mxy"));
    // Slot 20 gets the clock's time, score 0 and the third line "E".
    QCOMPARE(h.mid(60, 3), (QStringList{QStringLiteral("2026-03-12 10:11:12"), QStringLiteral("0"), QStringLiteral("E")}));
    // Slot 0 and slot 21 keep the never-taken text.
    QCOMPARE(h[0], s("您还未考试！"));
    QCOMPARE(h[63], s("您还未考试！"));
    // Slot 20's unfinished list becomes one empty line. Nothing was stored to move, so slot 21's
    // list is not created.
    QCOMPARE(ts::fileBytes(file(QStringLiteral("ksdata/182420.mxy"))), QByteArray("\r\n"));
    QVERIFY(!QFile::exists(file(QStringLiteral("ksdata/182421.mxy"))));
    QCOMPARE(lines(QStringLiteral("wydata/288869.mxy")).size(), 40);
}

// With papers stored: the list, the history slots and the unfinished lists
// move one slot on; a missing list moves as one empty line.
void TstCoverPapers::newRandomPaperShiftsTheRecords()
{
    writeRandomPapers(3);
    QStringList h;
    for (int n = 1; n <= 93; ++n)
        h << run::presetHistoryLine(n);
    // Slot 3 is fixed; its line must not move.
    h[3 * 3] = QStringLiteral("2026-01-03 03:03:03");
    for (int slot : {20, 21, 22}) {
        // Slots 20 to 22 get distinct times and scores, so the shift can be traced.
        h[3 * slot] = QStringLiteral("2026-01-%1 00:00:00").arg(slot);
        h[3 * slot + 1] = QString::number(slot);
    }
    writeLines(QStringLiteral("ksdata/288892.mxy"), h);
    // Lists for slots 20 and 22, and one for 23, which is beyond the three papers; slot 21 has
    // none.
    writeLines(QStringLiteral("ksdata/182420.mxy"), {ids({1, 2})});
    writeLines(QStringLiteral("ksdata/182422.mxy"), {ids({3})});
    writeLines(QStringLiteral("ksdata/182423.mxy"), {ids({4, 5, 6})});
    shown();
    click(5);
    click(30);
    click(21);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(FrmLogon::loaded());

    const QStringList random = lines(QStringLiteral("ksdata/288891.mxy"));
    QCOMPARE(random.size(), 10);
    // The old papers follow the new one in their order, then empty lines.
    QCOMPARE(random.mid(1, 4), (QStringList{paperLine(11), paperLine(12), paperLine(13), QString()}));
    const QStringList after = lines(QStringLiteral("ksdata/288892.mxy"));
    QCOMPARE(after.size(), 91);
    QCOMPARE(after[90], QString());
    // Slots 0 to 19 are untouched. Old slots 20 to 28 move one slot on, to 21 to 29, and old slots
    // 29 and 30 fall off.
    QCOMPARE(after.mid(0, 60), h.mid(0, 60));
    QCOMPARE(after.mid(63, 9), h.mid(60, 9));
    QCOMPARE(after.mid(72, 18), h.mid(69, 18));
    // Each list moves to the next slot. The missing list 21 arrives in 22 as one empty line, and
    // old 22 moves to 23.
    QCOMPARE(ts::fileBytes(file(QStringLiteral("ksdata/182420.mxy"))), QByteArray("\r\n"));
    QCOMPARE(lines(QStringLiteral("ksdata/182421.mxy")), QStringList{ids({1, 2})});
    QCOMPARE(lines(QStringLiteral("ksdata/182422.mxy")), QStringList{QString()}); // slot 21 had none
    QCOMPARE(lines(QStringLiteral("ksdata/182423.mxy")), QStringList{ids({3})});
}

// A new paper whose records cannot be replaced (a folder in the history's
// place) changes no record and starts no exam, which would be scored into the
// slot of the newest paper stored; the click is logged with the files, and
// the box says that no paper was made, naming the record folder.
void TstCoverPapers::newRandomPaperNotRecordedStartsNothing()
{
    writeRandomPapers(2);
    writeLines(QStringLiteral("ksdata/182420.mxy"), {ids({1, 2})});
    // A folder in the history's place cannot be written as a file.
    QVERIFY(QDir().mkdir(file(QStringLiteral("ksdata/288892.mxy"))));
    FrmFengmian &w = shown();
    const auto before = records();
    click(5);
    click(30);
    QString title, prompt;
    const ts::Answer read = ts::whenShown<FrmKVMSGBOX>([&](FrmKVMSGBOX &box) {
        title = box.LblTitle->text();
        prompt = box.LblPrompt->text();
    });
    // Both handlers are set before the click, because the box appears during it.
    const ts::Answer confirm = ts::answerMessageBoxLater(1);
    click(21);
    QCOMPARE(title, QStringLiteral("随机试卷"));
    QVERIFY2(prompt.contains(QStringLiteral("没有生成新的随机试卷"))
                 && prompt.contains(QDir::toNativeSeparators(file(QStringLiteral("ksdata")))),
             qPrintable(prompt));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(FrmFengmian::loaded() == &w); // compared, not printed: a cover gone is deleted
    QVERIFY(!FrmLogon::loaded());
    QCOMPARE(records(), before);
    // Exactly one entry for the button's click, naming the two files left unwritten: the papers
    // and the history.
    const QStringList logged = ts::loggedReports(fnd::ErrLogFile).filter(QStringLiteral("clickbotn"));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged[0].contains(QStringLiteral("not written: 288891 288892")), qPrintable(logged[0]));
}

// The draw among units with questions; it ends whatever the source gives.
void TstCoverPapers::randomDraw_data()
{
    QTest::addColumn<QList<int>>("counts");
    // Index 0 of stuck below is never used, since source 0 keeps the seeded generator.
    QTest::addColumn<int>("source"); // 0 seeded generator, 1 always 0, 2 always 0.9999, 3 always 1.5
    QTest::addColumn<int>("size");
    QTest::newRow("three units of 14") << QList<int>{14, 14, 14} << 0 << 40;
    // One unit of 45 questions gives 40 ids, all from unit 0.
    QTest::newRow("one unit: all from unit 0") << QList<int>{45} << 0 << 40;
    QTest::newRow("a unit without questions is not drawn") << QList<int>{0, 50, 0} << 0 << 40;
    // 5 + 0 + 7 = 12 questions, fewer than 40, so all 12 are drawn, none from unit 1.
    QTest::newRow("fewer than 40: all of them") << QList<int>{5, 0, 7} << 0 << 12;
    QTest::newRow("no question") << QList<int>{0, 0} << 0 << 0;
    QTest::newRow("no unit") << QList<int>{} << 0 << 0;
    // Sources stuck at one value, including 1.5 outside [0, 1), must still end with a full set of
    // distinct ids.
    QTest::newRow("a source stuck at 0") << QList<int>{14, 14, 14} << 1 << 40;
    QTest::newRow("a source stuck near 1") << QList<int>{30, 30} << 2 << 40;
    QTest::newRow("a source out of range") << QList<int>{30, 30} << 3 << 40;
}

void TstCoverPapers::randomDraw()
{
    QFETCH(QList<int>, counts);
    QFETCH(int, source);
    QFETCH(int, size);
    auto generator = std::make_shared<QRandomGenerator>(11);
    const double stuck[] = {0, 0, 0.9999, 1.5};
    std::function<double()> uniform = [generator] { return generator->generateDouble(); };
    if (source > 0)
        uniform = [v = stuck[source]] { return v; };
    const QString paper = run::drawRandomPaper(std::vector<int>(counts.begin(), counts.end()), uniform);
    const QStringList list = idsOf(paper);
    // Four characters per id; an empty draw gives an empty string.
    QCOMPARE(paper.size(), 4 * size);
    QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), size);
    for (const QString &id : list) {
        const int u = id.left(2).toInt(), p = id.mid(2).toInt();
        // Each id's unit must exist and its position must lie from 1 to that unit's count.
        QVERIFY2(u < counts.size() && p >= 1 && p <= counts[u], qPrintable(id));
    }
}

// A bank of 30 questions gives a paper of all 30 (TmSum 30); a bank without
// questions starts nothing and writes nothing.
void TstCoverPapers::smallBank_data()
{
    QTest::addColumn<QByteArray>("counts");
    QTest::addColumn<int>("size");
    // Two-digit counts 15, 00 and 15: three units and 30 questions.
    QTest::newRow("30 questions, a unit without") << QByteArray("150015") << 30;
    QTest::newRow("no question") << QByteArray("000000") << 0;
}

void TstCoverPapers::smallBank()
{
    QFETCH(QByteArray, counts);
    QFETCH(int, size);
    // Keeps four fixed papers and changes only the counts line.
    writePaperList(4, counts);
    FrmFengmian &w = shown();
    const auto before = records();
    click(5);
    click(30);
    click(21);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A bank without questions leaves the cover loaded and every record as it was.
    if (size == 0) {
        QCOMPARE(FrmFengmian::loaded(), &w);
        QVERIFY(!FrmLogon::loaded());
        QCOMPARE(records(), before);
        return;
    }
    QVERIFY(FrmLogon::loaded());
    QCOMPARE(int(run::TmSum), size);
    // The new paper is the papers file's first line.
    const QStringList paper = idsOf(lines(QStringLiteral("ksdata/288891.mxy")).value(0));
    QCOMPARE(paper.size(), size);
    QCOMPARE(QSet<QString>(paper.begin(), paper.end()).size(), size);
    QCOMPARE(lines(QStringLiteral("wydata/288869.mxy")).size(), size);
}

// Review of paper 3's unfinished questions: a practice of the list's whole
// ids (its length \ 4), not done, on the composed pair, with the header's
// "(未完成)".
void TstCoverPapers::reviewLink_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("questions");
    // ids({2, 101, 203}) is "000201010203".
    QTest::newRow("12 characters: three questions") << ids({2, 101, 203}) << QList<int>{2, 101, 203};
    // "0003", "0005", then "010", which is not a whole id and is dropped.
    QTest::newRow("11 characters: the three after the last whole id are no question")
        << QStringLiteral("00030005010") << QList<int>{3, 5};
}

void TstCoverPapers::reviewLink()
{
    QFETCH(QString, list);
    QFETCH(QList<int>, questions);
    // Row 3's unfinished list is ksdata/182403.mxy.
    writeLines(QStringLiteral("ksdata/182403.mxy"), {list});
    FrmFengmian &w = shown();
    click(5);
    click(29);
    clickLink(w.LblShiJuanCCC[3]);
    QVERIFY(!FrmFengmian::loaded());
    // The link starts type 2, TaoNo 17 and AnswerMode 2, with RecNo still the row.
    QCOMPARE(int(run::PaperType), 2);
    QCOMPARE(int(run::TaoNo), 17);
    QCOMPARE(int(run::RecNo), 3);
    QCOMPARE(int(run::AnswerMode), 2);
    QCOMPARE(int(run::TmSum), questions.size());
    for (int i = 1; i <= questions.size(); ++i) {
        QCOMPARE(int(run::TmId[size_t(i)]), questions[i - 1]);
        QCOMPARE(run::TmDone[size_t(i)], QStringLiteral("F"));
        // Bit 4 of each question's TmState is clear.
        QCOMPARE(run::TmState[size_t(i)] & 4, 0);
    }
    QVERIFY(FrmTm::loaded());
    // Retried until the header is set. It must end with "/" and the count, then "(0" and the first
    // id + 100, so a first id of 2 gives "(0102)", then the fixed suffix.
    QTRY_VERIFY(FrmTm::get().LblBiao->text().endsWith(s("/%1(0%2)(未完成)").arg(questions.size()).arg(questions[0] + 100)));
    // The main simulator window is also shown.
    QVERIFY(FrmMain::loaded() && FrmMain::loaded()->isVisible());
}

void TstCoverPapers::reviewLinkOfAnEmptyList()
{
    // A list of only blanks counts as empty.
    writeLines(QStringLiteral("ksdata/182401.mxy"), {QStringLiteral("   ")});
    FrmFengmian &w = shown();
    click(5);
    click(28);
    QString title, prompt;
    const ts::Answer read = ts::whenShown<FrmKVMSGBOX>([&](FrmKVMSGBOX &box) {
        title = box.LblTitle->text();
        prompt = box.LblPrompt->text();
    });
    // Both handlers are set before the click that shows the box; answer 1 closes it.
    const ts::Answer confirm = ts::answerMessageBoxLater(1);
    const auto before = records();
    clickLink(w.LblShiJuanCCC[1]);
    QCOMPARE(title, s("没有生成错题"));
    QCOMPARE(prompt, s("\n\n\n你可能是还没有做本套试题，或者上次得分为0。\n请点“开始考试”做本套试题。"));
    // No practice starts: the cover stays, no question window opens and no record changes.
    QCOMPARE(FrmFengmian::loaded(), &w);
    QVERIFY(!FrmTm::loaded());
    QCOMPARE(records(), before);
}

// Deleting a random paper, confirmed.
void TstCoverPapers::deleteRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("kept");     // the papers left, by their old number (1 to 3)
    // The list expected in each of slots 20, 21 and 22 after the delete: 0 means no file, -1 one
    // empty line.
    QTest::addColumn<QList<int>>("lists");    // the old slots whose lists now stand in 20, 21, 22 (-1 one empty line, 0 none)
    // Deleting row 20 moves lists 21 and 22 down one slot, while slot 22 keeps its own list.
    QTest::newRow("row 20 of three") << 20 << QList<int>{2, 3} << QList<int>{21, 22, 22};
    // Deleting the last row moves nothing.
    QTest::newRow("row 22 of three") << 22 << QList<int>{1, 2} << QList<int>{20, 21, 22};
    // List 22 is never written, so after deleting row 21 slot 21 holds one empty line and slot 22
    // no file.
    QTest::newRow("row 21, list 22 missing") << 21 << QList<int>{1, 3} << QList<int>{20, -1, 0};
}

void TstCoverPapers::deleteRow()
{
    QFETCH(int, row);
    QFETCH(QList<int>, kept);
    QFETCH(QList<int>, lists);
    writeRandomPapers(3);
    QStringList h;
    // 96 preset lines, 32 slots; the delete must leave 90 lines and the empty one.
    for (int n = 1; n <= 96; ++n)
        h << run::presetHistoryLine(n);
    for (int slot : {0, 20, 21, 22})
        h[3 * slot] = QStringLiteral("2026-01-%1 00:00:00").arg(slot, 2, 10, QChar(u'0'));
    writeLines(QStringLiteral("ksdata/288892.mxy"), h);
    // In the "list 22 missing" row, slot 22's list is not written.
    for (int slot : {20, 21, 22})
        if (!(QTest::currentDataTag() == QByteArray("row 21, list 22 missing") && slot == 22))
            writeLines(QStringLiteral("ksdata/1824%1.mxy").arg(slot), {ids({slot, slot})});
    FrmFengmian &w = shown();
    click(5);
    click(31);
    // Set before the click, because the link shows the box; answer 1 confirms.
    const ts::Answer confirm = ts::answerMessageBoxLater(1);
    clickLink(w.LblShiJuanDel[size_t(row)]);

    QStringList random;
    for (int k : kept)
        random << paperLine(10 + k);
    // The kept papers in their old order, then the closing empty line.
    QCOMPARE(lines(QStringLiteral("ksdata/288891.mxy")), random << QString());
    for (int k = 0; k < 3; ++k) {
        const QStringList expected = lists[k] < 0    ? QStringList{QString()}
                                     : lists[k] == 0 ? QStringList{QStringLiteral("<no file>")}
                                                     : QStringList{ids({lists[k], lists[k]})};
        QCOMPARE(lines(QStringLiteral("ksdata/1824%1.mxy").arg(20 + k)), expected);
    }
    const QByteArray history = ts::fileBytes(file(QStringLiteral("ksdata/288892.mxy")));
    QCOMPARE(history.count("\r\n"), 91);
    const QStringList after = lines(QStringLiteral("ksdata/288892.mxy"));
    QCOMPARE(after.mid(0, 60), h.mid(0, 60));
    // Each slot from the deleted row up to 21 takes the lines of the slot after it.
    for (int slot = row; slot < 22; ++slot)
        QCOMPARE(after.mid(3 * slot, 3), h.mid(3 * slot + 3, 3));
    QCOMPARE(after.mid(66, 24), h.mid(66, 24)); // the last slot stays as it was
    // The pages built anew: two random papers.
    QCOMPARE(FrmFengmian::loaded(), &w);
    // The cover stays loaded and counts two random papers.
    QCOMPARE(int(w.SuiJiCount), 2);
    // Tab 31 again shows rows 20 and 21 only.
    click(31);
    QVERIFY(w.ImgShiJuan[21]->isVisible());
    QVERIFY(!w.ImgShiJuan[22]->isVisible());
}

// Anything but the confirmation changes no byte; a fixed row's link does
// nothing.
void TstCoverPapers::deleteCancelled()
{
    writeRandomPapers(3);
    writeLines(QStringLiteral("ksdata/182421.mxy"), {ids({21})});
    FrmFengmian &w = shown();
    const auto before = records();
    click(5);
    click(31);
    // Answers 0 and 3 both leave every record as it was; only 1 deletes.
    for (int answer : {0, 3}) {
        const ts::Answer refuse = ts::answerMessageBoxLater(answer);
        clickLink(w.LblShiJuanDel[20]);
        QCOMPARE(records(), before);
    }
    // Row 3 is fixed and row 23 holds no paper of the three; neither link shows a box or changes a
    // record.
    w.LblShiJuanDel_Click(3);
    w.LblShiJuanDel_Click(23);
    QVERIFY(!FrmKVMSGBOX::loaded());
    QCOMPARE(records(), before);
}

// Creates the application and runs every private slot of the class in declaration order.
QTEST_MAIN(TstCoverPapers)
#include "tst_coverpapers.moc"

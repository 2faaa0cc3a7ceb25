// Learner records: the record files' formats, the merges of a practice quit
// and of a scored exam, and the composition of a set's working files, on a
// throw-away program folder.
#include "foundation/causewords.h"
#include "foundation/errreport.h"
#include "foundation/filetrouble.h"
#include "foundation/gbkfile.h"
#include "foundation/globals.h"
#include "asnobody.h"
#include "foundation/programfolder.h"
#include "reportlog.h"
#include "run/compose.h"
#include "run/examhistory.h"
#include "run/idlists.h"
#include "run/randompapers.h"
#include "run/recordbatch.h"
#include "run/recordfiles.h"
#include "run/reviewlists.h"
#include "run/runmerges.h"
#include "run/runstate.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The sample bank's fixed paper 0.
const QString Paper0 = QStringLiteral("0001000200030004000500060007000800090010001100120013001401010102010301040105"
                                      "0106010701080109011001110112011301140201020202030204020502060207020802090210"
                                      "02110212");

QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += fnd::encodeGbk(l) + "\r\n";
    return out;
}

// "name=content" rows of a table: content is one line; "name!" means the
// file does not exist.
using Files = QStringList;

// A program folder of our own: ksdata, a data folder with the sample bank's
// unit files and paper list, the error log outside ksdata.
class Folder
{
public:
    explicit Folder(bool withRecordFolder = true)
    {
        QDir().mkpath(data());
        if (withRecordFolder)
            QDir().mkpath(ks());
        // From their use below, 288820 to 288822 are the step files and 288870 to 288872 the
        // question files of units 0 to 2. 288890 is the file a composed review set names as its
        // common data file.
        for (const char *name : {"288820", "288821", "288822", "288870", "288871", "288872", "288890", "288891"})
            QFile::copy(ts::sampleProgramDir() + QStringLiteral("/wydata/%1.mxy").arg(name),
                        data() + QStringLiteral("/%1.mxy").arg(name));
        fnd::overrideProgramFolder(dir_.path());
        // The globals are reset after the folder override and before DataPath and ErrLogFile are
        // assigned. Whatever the reset gives those two is then replaced by paths inside the
        // temporary folder.
        fnd::resetGlobals();
        fnd::DataPath = data() + u'/';
        fnd::setErrorEndpoint(QString());
        fnd::ErrLogFile = dir_.filePath(QStringLiteral("log/errors.txt"));
        // Run state is reset here too, so arrays such as TmId and TmState start each test from the
        // reset values and not from what an earlier test left.
        run::resetRunState();
    }
    // Only the override is cleared here. The temporary folder itself is removed by dir_'s
    // destructor, which runs after this body.
    ~Folder() { fnd::overrideProgramFolder(QString()); }

    QString root() const { return dir_.path(); }
    QString ks() const { return dir_.filePath(QStringLiteral("ksdata")); }
    QString data() const { return dir_.filePath(QStringLiteral("wydata")); }
    // Record files live in ksdata as <name>.mxy. dataFile builds the same form inside wydata.
    QString record(const QString &name) const { return ks() + u'/' + name + QStringLiteral(".mxy"); }
    QString dataFile(const QString &name) const { return data() + u'/' + name + QStringLiteral(".mxy"); }

    // Replaces the file's whole content with the raw bytes. QVERIFY returns from put alone, so
    // after a failed open the calling test goes on and fails later at its own comparison.
    void put(const QString &path, const QByteArray &bytes) const
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void putRecord(const QString &name, const QStringList &lines) const { put(record(name), crlf(lines)); }
    // Each row is split at its first '='. The name is what comes before it, and everything after
    // it goes through crlf as one record line, so a content holding "\r\n" writes several lines.
    void putFiles(const Files &files) const
    {
        for (const QString &f : files)
            putRecord(f.section(u'=', 0, 0), {f.section(u'=', 1)});
    }
    QByteArray bytes(const QString &path) const { return ts::fileBytes(path); }
    QStringList reports() const { return ts::loggedReports(fnd::ErrLogFile); }

private:
    QTemporaryDir dir_;
};

// The run: ids as an IdList, states one digit per question.
void setRun(int paperType, int taoNo, int recNo, const QString &ids, const QString &states)
{
    // Sets the run from two strings. Example: ids "00020004" and states "26" give TmSum 2, TmId[1]
    // 2, TmId[2] 4, TmState[1] 2 and TmState[2] 6. The arrays are used from index 1, and only
    // entries 1 to TmSum are written, so anything beyond keeps its value.
    run::PaperType = qint16(paperType);
    run::TaoNo = qint16(taoNo);
    run::RecNo = qint16(recNo);
    run::TmSum = qint16(states.size());
    for (int i = 1; i <= run::TmSum; ++i) {
        run::TmId[i] = qint16(ids.mid((i - 1) * 4, 4).toInt());
        run::TmState[i] = qint16(states[i - 1].digitValue());
    }
}

// The steps of question p of a unit, by the unit files' own counts.
QByteArray unitSteps(const Folder &f, int unit, int p)
{
    // Characters 4 and 5 of question line i hold that question's step count. Summing the counts of
    // questions 1 to p-1 gives the first step line of question p. Example: counts 02 and 03 before
    // question 3 give start 5, and question 3's own count then picks that many lines. The question
    // file must be readable, because the result of readLines is dereferenced.
    const QStringList tm = *fnd::readLines(f.dataFile(QStringLiteral("2888%1").arg(70 + unit)));
    // Step lines are split from raw bytes and re-ended with CR LF, so the result can be compared
    // byte for byte with a composed step file.
    const QList<QByteArray> steps = fnd::splitLines(f.bytes(f.dataFile(QStringLiteral("2888%1").arg(20 + unit))));
    int start = 0;
    for (int i = 0; i < p - 1; ++i)
        start += tm[i].mid(4, 2).toInt();
    QByteArray out;
    for (int s = 0; s < tm[p - 1].mid(4, 2).toInt(); ++s)
        out += steps[start + s] + "\r\n";
    return out;
}

// Returns line p of a unit's question file as raw bytes ending in CR LF, the form a composed
// question file is expected to hold.
QByteArray unitLine(const Folder &f, int unit, int p)
{
    return fnd::splitLines(f.bytes(f.dataFile(QStringLiteral("2888%1").arg(70 + unit))))[p - 1] + "\r\n";
}

// For its lifetime, takes its owner's write right away from a folder while holding a ts::AsNobody
// built on the program root. nobody_ is declared first, so it is built before folder_ and before
// the body changes the permissions. The destructor body gives write back before nobody_ is
// destroyed.
class ReadOnlyFolder
{
public:
    ReadOnlyFolder(const QString &root, const QString &folder) : nobody_(root), folder_(folder)
    {
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    }
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                           | QFile::ExeOther);
    }

private:
    ts::AsNobody nobody_;
    QString folder_;
};

} // namespace

// Each slot with a _data partner runs once per row of that table. The slots are grouped as the
// sections below are: formats, the practice quit, the scored exam, random papers, composition and
// step starts.
class TstRecords : public QObject
{
    Q_OBJECT
private slots:
    void idLists_data();
    void idLists();
    void flagFitting_data();
    void flagFitting();
    void removeEntryWithItsFlag();
    void oneLineFiles();
    void unitProgressLimits();
    void examHistoryFile();

    void quit_data();
    void quit();
    void marksFollowTheListRuleStepByStep();
    void quitAsksOnlyForSet2WithSomethingCompleted();
    void presetMarks_data();
    void presetMarks();
    void splitByReviewFlags_data();
    void splitByReviewFlags();
    void returnPage_data();
    void returnPage();

    void scoredExam_data();
    void scoredExam();
    void examHistorySlot_data();
    void examHistorySlot();
    void examWithMissingRecordFolder();
    void slotOutOfRangeWritesNoSlotFile();
    void failedWriteKeepsOldFilesAndIsReported();
    void recordsOverTheCapAreKept_data();
    void recordsOverTheCapAreKept();
    void causeWords_data();
    void causeWords();
    void recordAtTheCap_data();
    void recordAtTheCap();

    void randomPapersAtTheEnds_data();
    void randomPapersAtTheEnds();
    void randomPapersFailWhole_data();
    void randomPapersFailWhole();

    void composeSampleReviewSet();
    void compose_data();
    void compose();
    void composeBesideAReadOnlyRecordFolder();
    void composeFailureChangesNothing_data();
    void composeFailureChangesNothing();
    void stepStarts_data();
    void stepStarts();
    void setPastLine32767IsNotComposed();
};

// ---- Formats ---------------------------------------------------------------------

void TstRecords::idLists_data()
{
    // A list is a run of four-character ids. count is its length divided by four, rounded down.
    // index is the 1-based position of a group equal to id, or 0 when there is none. Example:
    // "00051203071" has 11 characters, so it holds two whole groups and a trailing "071" that
    // counts for nothing.
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::newRow("second entry") << "000512030712" << "1203" << 3 << 2;
    QTest::newRow("straddling two entries is no entry") << "000512030712" << "0512" << 3 << 0;
    QTest::newRow("trailing characters are no entry") << "00051203071" << "071" << 2 << 0;
    QTest::newRow("trailing four-character look-alike") << "0005120" << "1200" << 1 << 0;
    QTest::newRow("empty list") << "" << "0001" << 0 << 0;
    // The blank shifts "0305" across the second and third groups (" 030" and "5"), so no group
    // equals it, while the count is still 9 / 4 = 2.
    QTest::newRow("blank inside a group") << "0102 0305" << "0305" << 2 << 0;
}

void TstRecords::idLists()
{
    QFETCH(QString, ids);
    QFETCH(QString, id);
    QFETCH(int, count);
    QFETCH(int, index);
    QCOMPARE(run::idCount(ids), count);
    QCOMPARE(run::indexOfId(ids, id), index);
    // idText pads a number to four digits with leading zeros.
    QCOMPARE(run::idText(5), QStringLiteral("0005"));
    QCOMPARE(run::idText(1203), QStringLiteral("1203"));
}

void TstRecords::flagFitting_data()
{
    // fitFlags cuts the flags to count or pads them with "F". Any other character stays as it is,
    // and the last row shows that padding has no cap at forty.
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("fitted");
    QTest::newRow("padded with F") << "T" << 3 << "TFF";
    QTest::newRow("cut") << "TFTT" << 2 << "TF";
    QTest::newRow("other characters kept") << "TxF" << 4 << "TxFF";
    QTest::newRow("no entries") << "TT" << 0 << "";
    QTest::newRow("more than forty new") << "" << 45 << QString(45, u'F');
}

void TstRecords::flagFitting()
{
    QFETCH(QString, flags);
    QFETCH(int, count);
    QFETCH(QString, fitted);
    QCOMPARE(run::fitFlags(flags, count), fitted);
}

void TstRecords::removeEntryWithItsFlag()
{
    // removeAt is 1-based: position 2 takes away "1203" together with its flag, the "F" in the
    // middle.
    run::FlaggedList l = run::FlaggedList::fromLines(u"000512030712", u"TFT");
    l.removeAt(2);
    QCOMPARE(l.ids, QStringLiteral("00050712"));
    QCOMPARE(l.flags, QStringLiteral("TT"));
    // Trailing characters are dropped when read, so an appended id follows
    // the last whole entry.
    l = run::FlaggedList::fromLines(u"000512", u"");
    // An appended id gets the flag "F". The trailing "12" is already gone, because only whole
    // groups were read.
    l.append(u"0307");
    QCOMPARE(l.ids, QStringLiteral("00050307"));
    QCOMPARE(l.flags, QStringLiteral("FF"));
}

void TstRecords::oneLineFiles()
{
    Folder f;
    // A record that does not exist reads as an empty string, not as a failure.
    QCOMPARE(run::readRecordLine(QStringLiteral("288862")), QString());
    f.put(f.record("288862"), "  00011203 \r\nsecond line\r\n");
    // Only the first line is returned, with the blanks around it trimmed.
    QCOMPARE(run::readRecordLine(QStringLiteral("288862")), QStringLiteral("00011203"));
    // Writing an empty line still writes its CR LF, which is two bytes.
    QVERIFY(run::writeRecordLine(QStringLiteral("288862"), QString()));
    QCOMPARE(f.bytes(f.record("288862")), QByteArray("\r\n"));
    QVERIFY(run::writeRecordLine(QStringLiteral("288863"), QStringLiteral("0102")));
    QCOMPARE(f.bytes(f.record("288863")), QByteArray("0102\r\n"));
    // Bytes that are no GBK: no failure, the text as decoded.
    f.put(f.record("288872"), "T\xFF" "F\r\n");
    // The three bytes decode to three characters: "T", the character the undecodable byte became,
    // and "F".
    QCOMPARE(run::readRecordLine(QStringLiteral("288872")).size(), 3);
}

void TstRecords::unitProgressLimits()
{
    Folder f;
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << QString(i, u'T');
    f.putRecord(QStringLiteral("288893"), lines);
    const QStringList read = run::readUnitProgress();
    QCOMPARE(read.size(), 26);
    QCOMPARE(read.last(), QString(26, u'T'));
    // With count 3, the two lines are padded with an empty third, and one more empty line follows
    // them: "TF", "F", "", "". The history file below ends the same way.
    QVERIFY(run::writeUnitProgress({QStringLiteral("TF"), QStringLiteral("F")}, 3));
    QCOMPARE(f.bytes(f.record("288893")), QByteArray("TF\r\nF\r\n\r\n\r\n"));
}

void TstRecords::examHistoryFile()
{
    Folder f;
    // With no history file the reader still returns 100 lines. They repeat the three-line pattern
    // of a slot never examined (the not-examined text, "0" and "E"), and the 100th line starts a
    // 34th copy.
    QStringList history = run::readExamHistory();
    QCOMPARE(history.size(), 100);
    QCOMPARE(history.mid(0, 3), (QStringList{QStringLiteral("您还未考试！"), "0", "E"}));
    QCOMPARE(history.mid(96, 4), (QStringList{QStringLiteral("您还未考试！"), "0", "E", QStringLiteral("您还未考试！")}));

    // A longer file: the first 100 lines read, 93 written; "E" lines as they are.
    QStringList lines;
    // Writes lines L1 to L120. The reader stops at the 100th, and the writer stores 93 of them,
    // three for each of 31 slots, followed by an empty line.
    for (int k = 1; k <= 120; ++k)
        lines << QStringLiteral("L%1").arg(k);
    f.putRecord(QStringLiteral("288892"), lines);
    history = run::readExamHistory();
    QCOMPARE(history.size(), 100);
    QCOMPARE(history.last(), QStringLiteral("L100"));
    QVERIFY(run::writeExamHistory(history));
    QCOMPARE(f.bytes(f.record("288892")), crlf(lines.mid(0, 93)) + "\r\n");
}

// ---- The quit of a practice ---------------------------------------------------------

void TstRecords::quit_data()
{
    QTest::addColumn<int>("paperType");
    QTest::addColumn<int>("taoNo");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<int>("unitCount");
    QTest::addColumn<QString>("ids");    // the run's TmId, as an IdList
    QTest::addColumn<QString>("states"); // the run's TmState, a digit each
    QTest::addColumn<bool>("yes");
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("after"); // "name=line" or "name!" (no such file)

    // Sets 9 to 11 and 13 walk their flags: the k-th character that is not "T" belongs to question
    // k, and a completed question turns it to "T" (state 6 holds bit 4). Here question 1 (state 2)
    // leaves the first "F" and question 2 turns the second one, at position 4, so "TFTF" becomes
    // "TFTT".
    QTest::newRow("set 10: the k-th F is question k")
        << 10 << 9 << 0 << 3 << "00020004" << "26" << false
        << Files{"288862=0001000200030004", "288872=TFTF"} << Files{"288862=0001000200030004", "288872=TFTT"};
    // In "TxF" the "x" is the first character that is not "T", so question 1 takes it. Neither
    // question has bit 2, so the marked list 288862 is written too, empty, because both removals
    // find nothing.
    QTest::newRow("set 13: other flag characters count with the F")
        << 13 << 6 << 0 << 3 << "00020003" << "44" << false
        << Files{"288863=000100020003", "288873=TxF"} << Files{"288863=000100020003", "288873=TTT", "288862="};
    // In set 12, question n owns character n of the flags, not the n-th "F". Only question 2 is
    // completed, so "FFF" becomes "FTF".
    QTest::newRow("set 12: character n")
        << 12 << 7 << 0 << 3 << "000100020003" << "040" << false
        << Files{"288863=000100020003", "288873=FFF"} << Files{"288873=FTF"};
    // The paper's list is slot RecNo's file, here 182403. Questions 2 and 4 are completed (state
    // 4), so their ids 0307 and 0002 leave, and 0105 and 1204 stay in order.
    QTest::newRow("set 2, Yes: completed questions leave the paper's list")
        << 2 << 17 << 3 << 3 << "0105030712040002" << "0404" << true
        << Files{"182403=0105030712040002"} << Files{"182403=01051204"};
    QTest::newRow("set 2, No: the list stays")
        << 2 << 17 << 3 << 3 << "0105030712040002" << "0404" << false
        << Files{"182403=0105030712040002"} << Files{"182403=0105030712040002"};
    QTest::newRow("set 2, nothing completed: the list stays")
        << 2 << 17 << 3 << 3 << "0105030712040002" << "0000" << true
        << Files{"182403=0105030712040002"} << Files{"182403=0105030712040002"};
    // Set 20 writes the unit's whole progress line: "T" for each completed question and "F" for
    // the rest, across all fourteen. With unit count 3 the file then has four lines and a closing
    // empty one.
    QTest::newRow("set 20: the unit's whole line")
        << 20 << 0 << 0 << 3 << "00010002000300040005000600070008000900100011001200130014" << "44000000000000" << false
        << Files{} << Files{"288893=TTFFFFFFFFFFFF\r\n\r\n\r\n\r\n"};
    // Only as many flags as the run has questions are replaced. "FTTT" becomes "TFTT", and the
    // last two are kept.
    QTest::newRow("set 20 of fewer questions than stored: the flags past them stay")
        << 20 << 1 << 1 << 3 << "01010102" << "40" << false
        << Files{"288893=TT\r\nFTTT\r\nF"} << Files{"288893=TT\r\nTFTT\r\nF\r\n\r\n"};
    // With no state of 4 or more the progress file is not written at all. Question 2 (state 2, bit
    // 2) still adds 0002 to the marked list with "F".
    QTest::newRow("set 20, nothing completed: progress untouched, a mark still added")
        << 20 << 0 << 0 << 3 << "000100020003" << "120" << false
        << Files{} << Files{"288893!", "288862=0002", "288872=F"};
    // Question 1 is not marked, so 0001 leaves with its "F". Question 3 is marked, but sets 9 to
    // 11 add no id, so 0007 is not listed.
    QTest::newRow("set 9: no mark added, an unmarked question leaves with its flag")
        << 9 << 10 << 0 << 3 << "000100020007" << "422" << false
        << Files{"288862=00010002", "288872=FT"} << Files{"288862=0002", "288872=T"};
    QTest::newRow("set 6: a short line is padded up to the position")
        << 6 << 13 << 1 << 3 << "0109" << "4" << false
        << Files{"288893=TT\r\nTFT\r\nF"} << Files{"288893=TT\r\nTFTFFFFFT\r\nF\r\n\r\n"};
    QTest::newRow("unit count 0 keeps every unit's line")
        << 6 << 13 << 1 << 0 << "0102" << "4" << false
        << Files{"288893=TT\r\nFF\r\n\r\nFFFF"} << Files{"288893=TT\r\nFT\r\n\r\nFFFF\r\n\r\n"};
    QTest::newRow("unit count below the updated unit")
        << 20 << 2 << 2 << 1 << "02010202" << "40" << false
        << Files{} << Files{"288893=\r\n\r\nTF\r\n\r\n"};
    QTest::newRow("a question unmarked during the run leaves the list")
        << 5 << 14 << 0 << 3 << "00010002" << "40" << false
        << Files{"288862=000100050002", "288872=TFT"} << Files{"288862=0005", "288872=F"};
    QTest::newRow("short flags are padded before the walk of set 10")
        << 10 << 9 << 0 << 3 << "00020003" << "62" << false
        << Files{"288862=000100020003", "288872=T"} << Files{"288862=000100020003", "288872=TTF"};
    QTest::newRow("short flags are padded before the walk of set 9")
        << 9 << 10 << 0 << 3 << "000100020003" << "226" << false
        << Files{"288862=000100020003", "288872="} << Files{"288872=FFT"};
    // The stored "000512" reads as the single entry 0005. The new 0102 follows it and takes flag
    // "F" after the stored "T".
    QTest::newRow("trailing characters are dropped before an id is added")
        << 5 << 14 << 0 << 3 << "0102" << "2" << false
        << Files{"288862=000512", "288872=T"} << Files{"288862=00050102", "288872=TF"};
    // The twelve characters form three groups: "0001", " 002" and "0003". Removing 0001 also drops
    // the entry holding the blank together with its flag "F", which leaves "0003" with its own
    // "T".
    QTest::newRow("an entry holding a blank leaves with its flag, so no entry shifts")
        << 5 << 14 << 0 << 3 << "0001" << "0" << false
        << Files{"288862=0001 0020003", "288872=TFT"} << Files{"288862=0003", "288872=T"};
    // Once the blank entry leaves with its "T", the flags "FF" belong to 0003 and 0001. Question 2
    // (state 6) is completed and turns the second of them, so the result is "FT".
    QTest::newRow("set 9: an entry holding a blank leaves with its own flag in both merges")
        << 9 << 10 << 0 << 3 << "00030001" << "26" << false
        << Files{"288862=0003 0020001", "288872=FTF"} << Files{"288862=00030001", "288872=FT"};
    QTest::newRow("set 10: an entry holding a blank leaves with its own flag in both merges")
        << 10 << 9 << 0 << 3 << "00030001" << "26" << false
        << Files{"288862=0003 0020001", "288872=FTF"} << Files{"288862=00030001", "288872=FT"};
    QTest::newRow("set 12: the wrong list loses an entry holding a blank with its own flag")
        << 12 << 7 << 0 << 3 << "00030001" << "04" << false
        << Files{"288863=0003 0020001", "288873=FTF"} << Files{"288863=00030001", "288873=FT"};
    QTest::newRow("set 13: the wrong list loses an entry holding a blank with its own flag")
        << 13 << 6 << 0 << 3 << "00030001" << "04" << false
        << Files{"288863=0003 0020001", "288873=FTF"} << Files{"288863=00030001", "288873=FT"};
    // The blank flag counts as "F" for its entry. After 0001 and its "T" leave, 0002 keeps "F" and
    // 0003 keeps "T".
    QTest::newRow("a blank flag reads F, so no flag shifts")
        << 5 << 14 << 0 << 3 << "0001" << "0" << false
        << Files{"288862=000100020003", "288872=T T"} << Files{"288862=00020003", "288872=FT"};
    // The add pass checks the list as it grows, so the second 0102 finds the first and is not
    // appended again.
    QTest::newRow("a question listed twice is marked once")
        << 5 << 14 << 0 << 3 << "010201020103" << "222" << false
        << Files{} << Files{"288862=01020103", "288872=FF"};
    QTest::newRow("an unmarked question removes only the first entry of its id")
        << 5 << 14 << 0 << 3 << "0002" << "0" << false
        << Files{"288862=000100020003000200020004", "288872=TFTTFT"}
        << Files{"288862=00010003000200020004", "288872=TTTFT"};
    // Set 11 adds nothing. Each of the two unmarked questions with id 0301 removes the first 0301
    // still listed, which leaves 0001 with "F" and the last 0301 with "T".
    QTest::newRow("two unmarked questions of one id remove its first two entries")
        << 11 << 14 << 0 << 3 << "03010301" << "00" << false
        << Files{"288862=0301000103010301", "288872=TFFT"} << Files{"288862=00010301", "288872=FT"};
    // Every add runs before any removal. The first 0102 is appended, then the unmarked second one
    // removes it, so the list ends as it began.
    QTest::newRow("an id added by one question and removed by the next")
        << 5 << 14 << 0 << 3 << "01020102" << "20" << false
        << Files{"288862=0001", "288872=T"} << Files{"288862=0001", "288872=T"};
    QTest::newRow("an id listed already is not added, and its entry removed")
        << 5 << 14 << 0 << 3 << "01020102" << "20" << false
        << Files{"288862=000101020005", "288872=TTF"} << Files{"288862=00010005", "288872=TF"};
    // 0103 is appended first, giving 0005, 0007, 0103 with "TTF". Then 0007 leaves with its "T".
    QTest::newRow("the last entry removed, an id added before it")
        << 5 << 14 << 0 << 3 << "01030007" << "20" << false
        << Files{"288862=00050007", "288872=TT"} << Files{"288862=00050103", "288872=TF"};
    // Builds the ids 0101 to 0145, four characters each.
    QString many;
    for (int i = 1; i <= 45; ++i)
        many += run::idText(100 + i);
    QTest::newRow("45 new marks in one quit: 45 more flags")
        << 5 << 14 << 0 << 3 << many << QString(45, u'2') << false
        << Files{"288862=0001", "288872=T"} << Files{"288862=0001" + many, "288872=T" + QString(45, u'F')};
    // The run is ids 0102 to 0145, 44 questions, and only the last is completed. The flags "T" are
    // padded to 45 before the walk. Question 44's "F" is the 44th character that is not "T", at
    // position 45.
    QTest::newRow("flags padded past forty before the walk of set 10")
        << 10 << 9 << 0 << 3 << many.mid(4) << QString(43, u'2') + u'6' << false
        << Files{"288862=" + many, "288872=T"} << Files{"288862=" + many, "288872=T" + QString(43, u'F') + u'T'};
}

void TstRecords::quit()
{
    QFETCH(int, paperType);
    QFETCH(int, taoNo);
    QFETCH(int, recNo);
    QFETCH(int, unitCount);
    QFETCH(QString, ids);
    QFETCH(QString, states);
    QFETCH(bool, yes);
    QFETCH(Files, before);
    QFETCH(Files, after);
    Folder f;
    f.putFiles(before);
    setRun(paperType, taoNo, recNo, ids, states);
    run::UnitCount = qint16(unitCount);
    // Merges the quit with the row's answer to the set-2 question; the call must succeed for every
    // row.
    const run::RecordWrites w = run::mergePracticeQuit(yes);
    QVERIFY(w.ok());
    for (const QString &file : after) {
        if (file.endsWith(u'!')) {
            QVERIFY2(!QFile::exists(f.record(file.chopped(1))), qPrintable(file));
            continue;
        }
        const QString content = file.section(u'=', 1);
        // An expected content holding "\r" is the whole file's text and is only encoded. Anything
        // else is a single line and gets its CR LF.
        const QByteArray expected = content.contains(u'\r') ? fnd::encodeGbk(content) : crlf({content});
        QCOMPARE(f.bytes(f.record(file.section(u'=', 0, 0))), expected);
    }
    QVERIFY(f.reports().isEmpty());
}

// The marked list after a quit, by the rule as written: each marked question
// (sets other than 9 to 11) appends its id with "F" when no entry equals it;
// then each question not marked takes away the first entry equal to its id,
// with its flag. Checked on random lists and runs of a few ids, so that
// repeated ids meet in every order.
void TstRecords::marksFollowTheListRuleStepByStep()
{
    const QStringList pool{"0001", "0002", "0003", "0105"};
    // A fixed seed makes the 300 rounds the same on every run, so a failing round can be met
    // again.
    QRandomGenerator gen(2929);
    Folder f;
    for (int round = 0; round < 300; ++round) {
        QStringList entries;
        QString flags;
        // Stores zero to eight entries drawn from four ids, so repeats are frequent.
        for (int k = int(gen.bounded(9)); k > 0; --k) {
            entries << pool[int(gen.bounded(4))];
            flags += gen.bounded(2) ? u'T' : u'F';
        }
        QString ids, states;
        for (int n = int(gen.bounded(1, 7)); n > 0; --n) {
            ids += pool[int(gen.bounded(4))];
            // Each state is 0, 2, 4 or 6. Bit 2 marks the question and bit 4 completes it, each
            // drawn separately.
            states += QChar(u'0' + 2 * int(gen.bounded(2)) + 4 * int(gen.bounded(2)));
        }
        // Set 5 adds marked ids; set 11 stands for the sets that add none.
        const int paperType = gen.bounded(2) ? 5 : 11;

        QStringList wantIds = entries;
        QString wantFlags = flags;
        // The model's add pass: a marked question appends its id with "F" only when the list built
        // so far lacks it.
        for (int n = 0; paperType == 5 && n < states.size(); ++n)
            if ((states[n].digitValue() & 2) && !wantIds.contains(ids.mid(4 * n, 4))) {
                wantIds << ids.mid(4 * n, 4);
                wantFlags += u'F';
            }
        for (int n = 0; n < states.size(); ++n) {
            // The removal pass: a question without bit 2 takes away the first entry equal to its
            // id, together with the flag at the same index. A marked question removes nothing.
            const qsizetype k = (states[n].digitValue() & 2) ? -1 : wantIds.indexOf(ids.mid(4 * n, 4));
            if (k >= 0) {
                wantIds.removeAt(k);
                wantFlags.remove(k, 1);
            }
        }

        f.putFiles({"288862=" + entries.join(QString()), "288872=" + flags});
        // setRun writes only entries 1 to TmSum, so resetRunState runs before it in every round.
        run::resetRunState();
        setRun(paperType, 14, 0, ids, states);
        const QString row = QStringLiteral("list %1 / %2, set %3, run %4 / %5")
                                .arg(entries.join(u' '), flags).arg(paperType).arg(ids, states);
        QVERIFY2(run::mergePracticeQuit(false).ok(), qPrintable(row));
        QVERIFY2(f.bytes(f.record("288862")) == crlf({wantIds.join(QString())}), qPrintable(row));
        QVERIFY2(f.bytes(f.record("288872")) == crlf({wantFlags}), qPrintable(row));
    }
}

void TstRecords::quitAsksOnlyForSet2WithSomethingCompleted()
{
    Folder f;
    // The states "04" complete question 2, so the quit asks about dropping completed questions.
    setRun(2, 17, 3, "01050307", "04");
    QVERIFY(run::quitAsksToDropCompleted());
    // A state of 1 completes nothing, so nothing is asked.
    setRun(2, 17, 3, "01050307", "01");
    QVERIFY(!run::quitAsksToDropCompleted());
    // Completed questions in set 12 do not bring the question either; it belongs to set 2 alone.
    setRun(12, 7, 3, "01050307", "44");
    QVERIFY(!run::quitAsksToDropCompleted());
}

// A run's start marks each of the 500 questions whose id is a whole entry
// of the marked list.
void TstRecords::presetMarks_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("marked"); // of questions 1 to 3 (ids 102, 305, 7), a digit each
    QTest::newRow("both whole entries") << "01020305" << "110";
    // The blank turns the groups into "0102", " 030" and "5", so only 102 is found.
    QTest::newRow("a blank shifts the later groups") << "0102 0305" << "100";
    QTest::newRow("straddling two entries is no entry") << "00010203" << "000";
    // The groups are 0005 and 0007, and the trailing "030" is dropped, so only id 7 is marked.
    QTest::newRow("trailing characters are no entry") << "00050007030" << "001";
    QTest::newRow("outer blanks are trimmed first") << "  03050007" << "011";
    // The list has 5001 entries; it is still searched to its end, where 0102 is found.
    QTest::newRow("an id many times over") << QStringLiteral("0007").repeated(5000) + "0102" << "101";
    QTest::newRow("empty") << "" << "000";
}

void TstRecords::presetMarks()
{
    QFETCH(QString, list);
    QFETCH(QString, marked);
    Folder f;
    f.putFiles({"288862=" + list});
    run::TmSum = 3;
    run::TmId[1] = 102;
    run::TmId[2] = 305;
    run::TmId[3] = 7;
    // Bit 4 of question 1 is set beforehand and checked afterwards, to show that presetting marks
    // keeps a state's other bits.
    run::TmState[1] = 4;
    run::TmId[500] = 305; // beyond the set: every entry of the table counts
    run::presetMarkedBits();
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(run::questionMarked(i), marked[i - 1] == u'1');
    QCOMPARE(run::TmState[1] & 4, 4);
    QCOMPARE(run::questionMarked(500), marked[1] == u'1');
    QVERIFY(!run::questionMarked(4)); // id 0: "0000" is in no list here
}

// A list split by its flags keeps the order of each part; "T" is reviewed,
// every other flag not.
void TstRecords::splitByReviewFlags_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("notReviewed");
    QTest::addColumn<QString>("reviewed");
    // Each part keeps the list's order. With "TTFFT", 0003 and 0004 go to the not-reviewed part,
    // and 0001, 0002 and 0005 to the reviewed one.
    QTest::newRow("runs of both") << "00010002000300040005" << "TTFFT" << "00030004" << "000100020005";
    QTest::newRow("other flags are not reviewed") << "000100020003" << "FxF" << "000100020003" << "";
    QTest::newRow("all reviewed") << "00010002" << "TT" << "" << "00010002";
    QTest::newRow("alternating") << "0001000200030004" << "FTFT" << "00010003" << "00020004";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void TstRecords::splitByReviewFlags()
{
    QFETCH(QString, ids);
    QFETCH(QString, flags);
    QFETCH(QString, notReviewed);
    QFETCH(QString, reviewed);
    const run::ReviewSplit s = run::splitReviewed(run::FlaggedList{ids, flags});
    QCOMPARE(s.notReviewed, notReviewed);
    QCOMPARE(s.reviewed, reviewed);
}

void TstRecords::returnPage_data()
{
    QTest::addColumn<int>("paperType");
    QTest::addColumn<int>("page");
    // The return page depends only on the set: 16 for sets 5, 6 and 20, 18 for 9 to 11, 19 for 12
    // to 14, and 0 for the other sets tried.
    for (int t : {5, 6, 20})
        QTest::addRow("set %d", t) << t << 16;
    for (int t : {9, 10, 11})
        QTest::addRow("set %d", t) << t << 18;
    for (int t : {12, 13, 14})
        QTest::addRow("set %d", t) << t << 19;
    for (int t : {0, 2, 8})
        QTest::addRow("set %d", t) << t << 0;
}

void TstRecords::returnPage()
{
    QFETCH(int, paperType);
    QFETCH(int, page);
    QCOMPARE(run::returnPage(paperType), page);
}

// ---- The scored exam ----------------------------------------------------------------------

void TstRecords::scoredExam_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("states");
    QTest::addColumn<Files>("before");
    QTest::addColumn<QString>("score");
    QTest::addColumn<Files>("after");

    // Questions 1 to 3 are completed (state 4) and question 5 is marked (state 3 has bit 2). Each
    // question is worth 2.5 points, so the score is 3 × 2.5 = 7.5.
    QString states3(40, u'0');
    states3[0] = states3[1] = states3[2] = u'4';
    states3[4] = u'3';
    // The first three ids are the completed ones. The other 37 stay in the paper's list 182400 and
    // go to the wrong list 288863, one "F" each. 0005, the marked question, goes to the marked
    // list.
    const QString others = Paper0.mid(12);
    QTest::newRow("fixed paper 0, three completed, one marked")
        << Paper0 << states3 << Files{} << "7.5"
        << Files{"182400=" + others, "288863=" + others, "288873=" + QString(37, u'F'), "288862=0005",
                 "288872=F"};
    // With every question completed, the paper's list and both marked files are written empty. The
    // wrong list keeps its stored entry.
    QTest::newRow("all completed")
        << Paper0 << QString(40, u'4') << Files{"288863=0001", "288873=T"} << "100"
        << Files{"182400=", "288863=0001", "288873=T", "288862=", "288872="};
    QString dup(40, u'4');
    dup[5] = dup[6] = u'0';
    QString twice = Paper0;
    // Question 7 gets the id of question 6, 0006, and dup leaves both uncompleted, so the score is
    // 38 × 2.5 = 95. The paper's list then holds 0006 twice, and the wrong list adds it once.
    twice.replace(24, 4, Paper0.mid(20, 4)); // question 7 is question 6's id again
    QTest::newRow("an id twice: once in the collection, twice in the paper's list")
        << twice << dup << Files{"288863=0201", "288873=T"} << "95"
        << Files{"182400=00060006", "288863=02010006", "288873=TF"};
    // Paper0.left(152) is the first 38 ids. The leftover state 4 of questions 39 and 40 must not
    // score, and nothing else is completed, so the score is 0.
    QTest::newRow("a set of 38: questions 39 and 40 have no id and do not score")
        << Paper0.left(152) << QString(38, u'0') << Files{} << "0"
        << Files{"182400=" + Paper0.left(152), "288863=" + Paper0.left(152), "288873=" + QString(38, u'F')};
    // State 6 is both completed and marked. The score is 100, and every id is appended to the
    // stored marked list with its own "F".
    QString marks(40, u'6');
    QTest::newRow("forty new marks: one flag each, the old kept")
        << Paper0 << marks << Files{"288862=9901", "288872=T"} << "100"
        << Files{"288862=9901" + Paper0, "288872=T" + QString(40, u'F')};
}

void TstRecords::scoredExam()
{
    QFETCH(QString, ids);
    QFETCH(QString, states);
    QFETCH(Files, before);
    QFETCH(QString, score);
    QFETCH(Files, after);
    Folder f;
    f.putFiles(before);
    // What an earlier, longer set left beyond this one's end.
    run::TmState[39] = run::TmState[40] = 4;
    run::TmId[39] = run::TmId[40] = 1999;
    setRun(0, 0, 0, ids, states);
    run::ExamStart = QStringLiteral("2024-03-05 14:07:09");
    // An invalid QDateTime is passed. With ExamStart holding a real time, the stored time comes
    // from ExamStart, as the history check below shows.
    const run::ExamScore r = run::recordScoredExam(QDateTime());
    QVERIFY(r.writes.ok());
    QCOMPARE(r.scoreText, score);
    QCOMPARE(r.caption, QStringLiteral("第1套得分：") + score + QStringLiteral("分"));
    // completed[i] is true only for questions inside the set with a state of 4 or more.
    for (int i = 1; i <= 40; ++i)
        QCOMPARE(r.completed[size_t(i)], i <= states.size() && states[i - 1].digitValue() >= 4);
    for (const QString &file : after)
        QCOMPARE(f.bytes(f.record(file.section(u'=', 0, 0))), crlf({file.section(u'=', 1)}));
    // Recording the exam sets ExamStart to "-1".
    QCOMPARE(run::ExamStart, QStringLiteral("-1"));

    QStringList history{QStringLiteral("2024-03-05 14:07:09"), score, "E"};
    for (int k = 4; k <= 93; ++k)
        history << run::presetHistoryLine(k);
    QCOMPARE(f.bytes(f.record("288892")), crlf(history) + "\r\n");
    QVERIFY(f.bytes(f.record("288892")).endsWith("E\r\n\r\n"));
}

void TstRecords::examHistorySlot_data()
{
    QTest::addColumn<int>("paperType");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("completed");
    QTest::addColumn<QString>("examStart");
    QTest::addColumn<QString>("storedBest");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("best");
    QTest::addColumn<QString>("caption");
    QTest::newRow("a better stored score stays")
        << 0 << 0 << 34 << "2024-03-05 14:07:09" << "87.5" << "2024-03-05 14:07:09" << "87.5" << "第1套得分：85分";
    QTest::newRow("an equal score leaves it")
        << 0 << 4 << 35 << "2024-03-05 14:07:09" << "87.5" << "2024-03-05 14:07:09" << "87.5" << "第5套得分：87.5分";
    QTest::newRow("a smaller stored score is replaced")
        << 0 << 4 << 35 << "2024-03-05 14:07:09" << "80" << "2024-03-05 14:07:09" << "87.5" << "第5套得分：87.5分";
    // "x" reads as 0, so one completed question, worth 2.5, is better and replaces it.
    QTest::newRow("a stored score that is no number reads 0")
        << 0 << 4 << 1 << "2024-03-05 14:07:09" << "x" << "2024-03-05 14:07:09" << "2.5" << "第5套得分：2.5分";
    // With ExamStart "-1", the time written is the QDateTime passed in, formatted as stored times
    // are. A score of 100 does not replace the best.
    QTest::newRow("answers shown: now is the time, the best stays")
        << 0 << 0 << 40 << "-1" << "87.5" << "2024-06-01 09:05:03" << "87.5" << "第1套得分：100分";
    QTest::newRow("random paper in slot 23")
        << 8 << 23 << 0 << "2024-03-05 14:07:09" << "0" << "2024-03-05 14:07:09" << "0" << "随机题得分：0分";
}

void TstRecords::examHistorySlot()
{
    QFETCH(int, paperType);
    QFETCH(int, slot);
    QFETCH(int, completed);
    QFETCH(QString, examStart);
    QFETCH(QString, storedBest);
    QFETCH(QString, time);
    QFETCH(QString, best);
    QFETCH(QString, caption);
    Folder f;
    QStringList stored;
    for (int k = 1; k <= 93; ++k)
        stored << QStringLiteral("H%1").arg(k);
    stored[3 * slot + 1] = storedBest;
    f.putRecord(QStringLiteral("288892"), stored);
    // Fixed papers use the slot as their TaoNo; the random paper (set 8) gets TaoNo 11. RecNo is
    // the slot in both cases.
    setRun(paperType, paperType == 8 ? 11 : slot, slot, Paper0,
           QString(completed, u'4') + QString(40 - completed, u'0'));
    run::ExamStart = examStart;
    const run::ExamScore r = run::recordScoredExam(QDateTime(QDate(2024, 6, 1), QTime(9, 5, 3)));
    QVERIFY(r.writes.ok());
    QCOMPARE(r.caption, caption);
    QStringList expected = stored;
    // The time line is always written. The best line takes the larger of the stored and the new
    // score, except when answers were shown.
    expected[3 * slot] = time;
    expected[3 * slot + 1] = best;
    QCOMPARE(f.bytes(f.record("288892")), crlf(expected) + "\r\n");
    // The slot's paper list, named 1824 followed by the two-digit slot, exists after the exam.
    QVERIFY(QFile::exists(f.record(QStringLiteral("1824%1").arg(slot, 2, 10, QChar(u'0')))));
}

void TstRecords::examWithMissingRecordFolder()
{
    // Builds the folder without ksdata; the exam's writes must create it.
    Folder f(false);
    QVERIFY(!QFileInfo::exists(f.ks()));
    // Thirty-nine questions are completed and question 40 (id 0212) is only marked, so the score
    // is 39 × 2.5 = 97.5. 0212 is the one id left in the paper's list and the one added to the
    // marked list.
    setRun(0, 0, 0, Paper0, QString(39, u'4') + u'2');
    run::ExamStart = QStringLiteral("2024-03-05 14:07:09");
    const run::ExamScore r = run::recordScoredExam(QDateTime());
    QVERIFY(r.writes.ok());
    QCOMPARE(f.bytes(f.record("182400")), QByteArray("0212\r\n"));
    QCOMPARE(f.bytes(f.record("288862")), QByteArray("0212\r\n"));
    QVERIFY(f.bytes(f.record("288892")).startsWith("2024-03-05 14:07:09\r\n97.5\r\nE\r\n"));
}

void TstRecords::slotOutOfRangeWritesNoSlotFile()
{
    Folder f;
    // Slot 30 is out of range for set 2's paper list, so the quit reports failure.
    setRun(2, 17, 30, "0001", "4");
    run::RecordWrites w = run::mergePracticeQuit(true);
    QVERIFY(!w.ok());
    // A random paper in slot 30 still gets its score, 0 with nothing completed, but its writes
    // fail.
    setRun(8, 11, 30, Paper0, QString(40, u'0'));
    run::ExamStart = QStringLiteral("2024-03-05 14:07:09");
    const run::ExamScore r = run::recordScoredExam(QDateTime());
    QVERIFY(!r.writes.ok());
    QCOMPARE(r.scoreText, QStringLiteral("0"));
    // The lists are merged; nothing names slot 30.
    QCOMPARE(QDir(f.ks()).entryList(QDir::Files), (QStringList{"288862.mxy", "288863.mxy", "288872.mxy", "288873.mxy"}));
    // There is one report for each of the two actions, and each names slot 30.
    QCOMPARE(f.reports().size(), 2);
    for (const QString &report : f.reports())
        QVERIFY2(report.contains(QStringLiteral("slot 30")), qPrintable(report));
}

void TstRecords::failedWriteKeepsOldFilesAndIsReported()
{
    Folder f;
    // Makes the log's folder first, so the reports of the failed writes have somewhere to go.
    QDir().mkpath(QFileInfo(fnd::ErrLogFile).absolutePath());
    // The stored history and wrong list are kept to show that a failed exam leaves both byte for
    // byte.
    f.putRecord(QStringLiteral("288892"), {"2020-01-01 00:00:00", "50", "E"});
    f.putRecord(QStringLiteral("288863"), {"0001"});
    const QByteArray history = f.bytes(f.record("288892"));
    setRun(0, 0, 0, Paper0, QString(40, u'0'));
    run::ExamStart = QStringLiteral("2024-03-05 14:07:09");
    run::ExamScore r;
    {
        // ksdata is read-only only for the call, so the files can be read again afterwards.
        ReadOnlyFolder ro(f.root(), f.ks());
        r = run::recordScoredExam(QDateTime());
    }
    QCOMPARE(r.scoreText, QStringLiteral("0"));
    QVERIFY(!r.writes.ok());
    QVERIFY(r.writes.failed.contains(QStringLiteral("288892")));
    QVERIFY(r.writes.failed.contains(QStringLiteral("182400")));
    QCOMPARE(f.bytes(f.record("288892")), history);
    QCOMPARE(f.bytes(f.record("288863")), QByteArray("0001\r\n"));
    // The exam's files are one group: the first that cannot be written
    // leaves every one as it was, and one entry names them all, after its
    // tag and a separator. The learner is told of the record folder, not
    // writable.
    const QStringList reports = f.reports();
    const QStringList none = reports.filter(QStringLiteral("none of"));
    QVERIFY2(none.size() == 1 && none[0].startsWith(QStringLiteral("records: "))
                 && none[0].contains(QStringLiteral("could not be written")) && none[0].contains(QStringLiteral("288892"))
                 && none[0].contains(QStringLiteral("182400")),
             qPrintable(reports.join(u'\n')));
    // The trouble noted for the learner is an unwritten file, for want of the right, in the record
    // folder.
    const auto told = fnd::lastFileTrouble();
    QVERIFY(told && told->kind == fnd::FileTrouble::Unwritten && told->cause == plat::FileCause::NoRight);
    QCOMPARE(told->folder, fnd::recordFolder());

    // The quit reports its failures the same way.
    setRun(5, 14, 0, "0001", "2");
    run::RecordWrites w;
    {
        ReadOnlyFolder ro(f.root(), f.ks());
        w = run::mergePracticeQuit(false);
    }
    QVERIFY(w.failed.contains(QStringLiteral("288862")));
    QVERIFY(!QFile::exists(f.record("288862")));
}

// A record larger than any real one (short lines, then a hole up to 16
// MiB) is not read: its readers give nothing, the learner is told that a
// file of the record folder is too large, and the action that needs it
// writes none of its files, so the record keeps every byte.
// The learner's words for a file's cause, as every box names it, from the
// cause or from the system's error number: an error number no cause says is
// given as its number, never as the system's English text.
void TstRecords::causeWords_data()
{
    // Each errno maps to the learner's words, and several errors share the same words. Errors
    // without a cause of their own come out as "系统错误号" followed by the number.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("words");
    const QString noRight = QStringLiteral("没有权限"), quota = QStringLiteral("超出了磁盘配额或文件大小限制");
    QTest::newRow("not allowed") << EACCES << noRight;
    QTest::newRow("not permitted") << EPERM << noRight;
    QTest::newRow("read-only file system") << EROFS << noRight;
    QTest::newRow("disk full") << ENOSPC << QStringLiteral("磁盘已满");
    QTest::newRow("quota") << EDQUOT << quota;
    QTest::newRow("file-size limit") << EFBIG << quota;
    QTest::newRow("disk error") << EIO << QStringLiteral("磁盘出错（输入/输出错误）");
    // These two rows carry the numbers that Linux gives ENAMETOOLONG (36) and EAGAIN (11).
    QTest::newRow("another error") << ENAMETOOLONG << QStringLiteral("系统错误号 36");
    QTest::newRow("tried too often") << EAGAIN << QStringLiteral("系统错误号 11");
}

void TstRecords::causeWords()
{
    QFETCH(int, error);
    QFETCH(QString, words);
    QCOMPARE(fnd::systemErrorWords(error), words);
    // causeWords of the cause derived from the errno gives the same words, or an empty string
    // where the words are only the error number.
    QCOMPARE(fnd::causeWords(plat::causeOf(error)), words.startsWith(QStringLiteral("系统错误号")) ? QString() : words);
    // Too large is the program's own cause, no error number's.
    QCOMPARE(fnd::causeWords(plat::FileCause::TooLarge), QStringLiteral("文件过大"));
}

void TstRecords::recordsOverTheCapAreKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::newRow("unit progress, a unit's practice quit") << "288893" << "quit";
    QTest::newRow("marked list, a practice quit") << "288862" << "quit";
    QTest::newRow("marked flags, a clear") << "288872" << "clear";
    QTest::newRow("history, a scored exam") << "288892" << "exam";
    QTest::newRow("random papers, a new random paper") << "288891" << "paper";
    QTest::newRow("a random paper's list, a new random paper") << "182420" << "paper";
}

void TstRecords::recordsOverTheCapAreKept()
{
    QFETCH(QString, name);
    QFETCH(QString, action);
    Folder f;
    QDir().mkpath(QFileInfo(fnd::ErrLogFile).absolutePath());
    // Every record the actions read first gets small, valid content, so the only trouble a row
    // meets is the oversized file.
    f.putFiles({"288893=TTFF", "288862=01010005", "288872=TF", "288891=" + Paper0, "182420=0001"});
    f.putRecord(QStringLiteral("288892"), {"2020-01-01 00:00:00", "50", "E"});
    {
        // Writes 1000 lines of ten characters plus CR LF, 10,000 bytes, then extends the file to
        // 16 << 20 = 16,777,216 bytes. The rest reads as zeros.
        QFile huge(f.record(name));
        QVERIFY(huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int i = 0; i < 1000; ++i)
            huge.write("TTFF0101\r\n");
        QVERIFY(huge.resize(qint64(16) << 20));
    }
    // Inode, size and modification time are taken before and compared after. A replaced file would
    // change the inode, and a rewrite would change the size or the time.
    struct stat before, after;
    QCOMPARE(::stat(QFile::encodeName(f.record(name)).constData(), &before), 0);
    // Clears the last noted trouble, so the check below sees only what these reads note.
    fnd::resetFileTrouble();

    // Both readers refuse the file instead of reading 16 MiB.
    QVERIFY(!run::readRecordLines(name));
    QVERIFY(!run::tryReadRecordLine(name));
    const auto told = fnd::lastFileTrouble();
    QVERIFY(told && told->kind == fnd::FileTrouble::Unreadable && told->cause == plat::FileCause::TooLarge);
    QCOMPARE(told->folder, fnd::recordFolder());
    QVERIFY(fnd::fileTroubleText(*told).contains(QStringLiteral("过大")));
    if (action == u"quit") {
        // Question 1 is completed and question 2 marked, so the set-20 quit needs both the
        // progress file and the marked list.
        setRun(20, 0, 0, "00010002", "42"); // question 1 completed, question 2 marked
        QVERIFY(run::mergePracticeQuit(false).failed.contains(name));
    } else if (action == u"clear") {
        // Clearing a marked list reads the flags as well; the call reports Failed.
        QCOMPARE(run::clearList(run::markedListFiles(), 1), run::Cleared::Failed);
    } else if (action == u"exam") {
        setRun(0, 0, 3, Paper0, QString(40, u'4'));
        run::ExamStart = QStringLiteral("2024-03-05 14:07:09");
        QVERIFY(run::recordScoredExam(QDateTime()).writes.failed.contains(name));
    } else {
        // A new random paper reads the random papers and the slot lists, so it fails as a whole.
        QVERIFY(!run::recordNewRandomPaper(Paper0, 1, QDateTime::currentDateTime()).ok());
    }
    QCOMPARE(::stat(QFile::encodeName(f.record(name)).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // The error log names the file and the reason: it is larger than the cap.
    QVERIFY2(!f.reports().filter(name + QStringLiteral(".mxy could not be read (larger than")).isEmpty(),
             qPrintable(f.reports().join(u'\n')));
}

// A record of exactly the cap is read whole; one a byte larger is refused
// as too large, the learner told, and the quit that needs it keeps it as it
// is.
void TstRecords::recordAtTheCap_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("exactly the cap") << run::MaxRecordBytes << true;
    QTest::newRow("a byte over the cap") << run::MaxRecordBytes + 1 << false;
}

void TstRecords::recordAtTheCap()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    Folder f;
    QDir().mkpath(QFileInfo(fnd::ErrLogFile).absolutePath());
    // The unit progress: lines of done flags, the last one long enough to
    // make the size.
    QStringList lines;
    // Each "TTFFTTFFTT" line is 12 bytes with its CR LF. Lines are added while more than 24 bytes
    // remain, then a last line of "F"s takes the rest, less its CR LF. Example: a size of 100
    // gives seven full lines, 84 bytes, and a last line of 14 "F"s plus CR LF, 16 bytes.
    qint64 length = 0;
    for (; size - length > 24; length += 12)
        lines << QStringLiteral("TTFFTTFFTT");
    lines << QString(qsizetype(size - length - 2), u'F');
    f.putRecord(QStringLiteral("288893"), lines);
    struct stat before, after;
    QCOMPARE(::stat(QFile::encodeName(f.record("288893")).constData(), &before), 0);
    // The file on disk must be exactly the row's size before anything reads it.
    QCOMPARE(qint64(before.st_size), size);
    fnd::resetFileTrouble();

    const auto got = run::readRecordLines(QStringLiteral("288893"));
    QCOMPARE(got.has_value(), read);
    if (read) {
        // At the cap the reader returns every line, and no trouble is noted.
        QCOMPARE(*got, lines);
        QVERIFY(!fnd::lastFileTrouble());
        return;
    }
    const auto told = fnd::lastFileTrouble();
    QVERIFY(told && told->kind == fnd::FileTrouble::Unreadable && told->cause == plat::FileCause::TooLarge);
    // Uses the same run as the oversized records: the quit needs a progress file it cannot read,
    // so it fails without touching it.
    setRun(20, 0, 0, "00010002", "42");
    QVERIFY(run::mergePracticeQuit(false).failed.contains(QStringLiteral("288893")));
    QCOMPARE(::stat(QFile::encodeName(f.record("288893")).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QVERIFY2(!f.reports().filter(QStringLiteral("288893.mxy could not be read (larger than")).isEmpty(),
             qPrintable(f.reports().join(u'\n')));
}

// ---- Random papers -------------------------------------------------------------------------

// The slots at the ends of the random range, with all ten papers stored:
// a new paper drops the oldest (its list copied to slot 30, which nothing
// reads), a deletion moves the slots after it back and the last keeps its
// own. Paper k (from 1) is line k, slot 19 + k, its list two ids of k, its
// history "T<k>", "<k>", "E"; slot 19 is a fixed paper's.
void TstRecords::randomPapersAtTheEnds_data()
{
    QTest::addColumn<int>("deleted");      // the slot deleted, 0 for a new paper
    QTest::addColumn<QList<int>>("papers"); // the papers of lines 1 to 10 after (0 the new one, -1 none)
    QTest::addColumn<QList<int>>("holders"); // the papers whose list and history stand in slots 20 to 30 after
    QTest::newRow("new paper over ten") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}
                                        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("slot 20 of ten deleted") << 20 << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, -1}
                                            << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 10, -1};
    QTest::newRow("slot 29 of ten deleted") << 29 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, -1}
                                            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1};
}

void TstRecords::randomPapersAtTheEnds()
{
    QFETCH(int, deleted);
    QFETCH(QList<int>, papers);
    QFETCH(QList<int>, holders);
    Folder f;
    // Paper k is 40 copies of its last digit followed by its own id, so papers are told apart by
    // their ends. Its list is its id twice.
    auto paperOf = [](int k) { return QString(40, QChar(u'0' + k % 10)) + run::idText(k); };
    auto listOf = [](int k) { return run::idText(k) + run::idText(k); };
    QStringList random, history;
    for (int k = 1; k <= 10; ++k)
        random << paperOf(k);
    // Stores ten papers, then an empty line.
    f.putRecord(QStringLiteral("288891"), random << QString());
    // Slots 0 to 19 hold "F<slot>", the slot number and "E". Slots 20 to 29 hold paper k = slot -
    // 19 as "T<k>", the slot number and "E".
    for (int slot = 0; slot < 30; ++slot) {
        const int k = slot - 19;
        history << (k >= 1 ? QStringLiteral("T%1").arg(k) : QStringLiteral("F%1").arg(slot))
                << QString::number(slot) << QStringLiteral("E");
    }
    f.putRecord(QStringLiteral("288892"), history << QString());
    for (int k = 1; k <= 10; ++k)
        f.putRecord(QStringLiteral("1824%1").arg(19 + k), {listOf(k)});
    const QDateTime now(QDate(2026, 12, 11), QTime(8, 30, 5));
    // With ten papers stored, a nonzero row deletes that slot, and a zero row records paper 0 at
    // the given time.
    const run::RecordWrites w = deleted ? run::deleteRandomPaper(deleted, 10)
                                        : run::recordNewRandomPaper(paperOf(0), 10, now);
    QVERIFY(w.ok());

    QStringList expected;
    for (int k : papers)
        expected << (k < 0 ? QString() : paperOf(k));
    QCOMPARE(fnd::readLines(f.record(QStringLiteral("288891"))).value(), expected);
    const QStringList after = fnd::readLines(f.record(QStringLiteral("288892"))).value();
    // Ninety history lines, 30 slots of three, plus the closing empty line. Slot 30 has a list
    // file but no history lines.
    QCOMPARE(after.size(), 91);
    // Slots 0 to 19 are untouched by random papers.
    QCOMPARE(after.mid(0, 60), history.mid(0, 60)); // the fixed papers' slots
    QCOMPARE(after.last(), QString());
    for (int slot = 20; slot <= 30; ++slot) {
        const int k = holders[slot - 20];
        const QString list = fnd::readLines(f.record(QStringLiteral("1824%1").arg(slot))).value_or(QStringList{QStringLiteral("<none>")}).value(0);
        QCOMPARE(list, k < 0 ? QStringLiteral("<none>") : k == 0 ? QString() : listOf(k));
        if (slot == 30)
            continue;
        // A new paper's history is the current time, "0" and "E". A moved paper keeps "T<k>" and
        // its old slot number 19 + k, which shows the history moving with the list.
        const QStringList lines = k == 0 ? QStringList{now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), "0", "E"}
                                         : QStringList{QStringLiteral("T%1").arg(k), QString::number(19 + k), "E"};
        QCOMPARE(after.mid(3 * slot, 3), lines);
    }
}

// A new random paper or a deletion replaces its files together: a record it
// cannot read, or one it cannot write (a folder in its place), leaves every
// record file as it was, and the action's report names the files.
void TstRecords::randomPapersFailWhole_data()
{
    QTest::addColumn<bool>("create"); // a new paper over the three, or row 20 deleted
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("folder"); // a folder in the file's place, or the file unreadable
    QTest::newRow("new: random papers unreadable") << true << "288891" << false;
    QTest::newRow("new: history unreadable") << true << "288892" << false;
    QTest::newRow("new: slot 21's list unreadable") << true << "182421" << false;
    QTest::newRow("new: a folder for slot 22's list") << true << "182422" << true;
    QTest::newRow("new: a folder for the history") << true << "288892" << true;
    QTest::newRow("deletion: random papers unreadable") << false << "288891" << false;
    QTest::newRow("deletion: history unreadable") << false << "288892" << false;
    QTest::newRow("deletion: slot 22's list unreadable") << false << "182422" << false;
    QTest::newRow("deletion: a folder for slot 21's list") << false << "182421" << true;
    QTest::newRow("deletion: a folder for the random papers") << false << "288891" << true;
}

void TstRecords::randomPapersFailWhole()
{
    QFETCH(bool, create);
    QFETCH(QString, file);
    QFETCH(bool, folder);
    Folder f;
    QDir().mkpath(QFileInfo(fnd::ErrLogFile).absolutePath());
    // Stores three random papers, told apart by their ends, then an empty line.
    f.putRecord(QStringLiteral("288891"), {Paper0, Paper0.mid(4) + "0001", Paper0.mid(8) + "00010002", ""});
    QStringList history;
    for (int k = 1; k <= 90; ++k)
        history << QStringLiteral("L%1").arg(k);
    f.putRecord(QStringLiteral("288892"), history << QString());
    for (int slot : {20, 21, 22})
        f.putRecord(QStringLiteral("1824%1").arg(slot), {run::idText(slot) + run::idText(slot)});
    // Removes the record and puts a folder of the same name in its place, so any write to it
    // fails.
    if (folder)
        QVERIFY(QFile::remove(f.record(file)) && QDir().mkdir(f.record(file)));
    // Takes a snapshot of every file's bytes in ksdata, to compare after the action.
    QMap<QString, QByteArray> before;
    for (const QString &name : QDir(f.ks()).entryList(QDir::Files))
        before[name] = f.bytes(f.ks() + u'/' + name);

    run::RecordWrites w;
    bool told = true;
    {
        ts::AsNobody nobody(f.root());
        // The file loses every permission while the action runs. It gets read and write back
        // inside the same block, so the comparison afterwards can read it.
        if (!folder)
            QVERIFY(QFile::setPermissions(f.record(file), QFile::Permissions()));
        w = create ? run::recordNewRandomPaper(Paper0, 3, QDateTime(QDate(2026, 12, 11), QTime(8, 0)))
                   : run::deleteRandomPaper(20, 3);
        if (!folder)
            QVERIFY(QFile::setPermissions(f.record(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        // By the user who wrote: the run's log is that user's file.
        told = run::reportUnwritten(QStringLiteral("clickbotn"), w);
    }
    QCOMPARE(QFileInfo(f.record(file)).isDir(), folder);
    QMap<QString, QByteArray> after;
    for (const QString &name : QDir(f.ks()).entryList(QDir::Files))
        after[name] = f.bytes(f.ks() + u'/' + name);
    // The names and the bytes must both match: nothing was written, made or removed.
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after[it.key()] == it.value(), qPrintable(it.key()));
    QVERIFY(!w.ok());
    // Whichever file fails, the failed list names the three files every row shares: the random
    // papers, the history and slot 21's list.
    for (const QString &name : {QStringLiteral("288891"), QStringLiteral("288892"), QStringLiteral("182421")})
        QVERIFY2(w.failed.contains(name), qPrintable(w.failed.join(u' ')));
    QVERIFY(!told);
    const QStringList reports = f.reports();
    // Exactly one report names the file that failed, one says none of the group was written, and
    // one holds "not written: ".
    QVERIFY2(reports.filter(file + QStringLiteral(".mxy could not be")).size() == 1, qPrintable(reports.join(u'\n')));
    QVERIFY2(reports.filter(QStringLiteral("none of")).size() == 1, qPrintable(reports.join(u'\n')));
    QVERIFY2(reports.filter(QStringLiteral("not written: ")).size() == 1, qPrintable(reports.join(u'\n')));
}

// ---- Composition --------------------------------------------------------------------------------

void TstRecords::composeSampleReviewSet()
{
    Folder f;
    // Slot 5's list names unit 2's questions 7 and 3, in that order.
    f.putRecord(QStringLiteral("182405"), {"02070203"});
    run::RecNo = 5;
    // Question 1 gets a stale state and question 2 a stale done flag, to see that composing the
    // set resets them.
    run::TmState[1] = 7;
    run::TmDone[2] = QStringLiteral("T");
    QCOMPARE(run::composeExamReviewSet(), run::ReviewSet::Composed);
    QCOMPARE(f.bytes(f.dataFile("288869")), unitLine(f, 2, 7) + unitLine(f, 2, 3));
    QCOMPARE(f.bytes(f.dataFile("288819")), unitSteps(f, 2, 7) + unitSteps(f, 2, 3));
    // StepStart[i] is the line number, counted from 1, of question i's first step, and
    // StepStart[TmSum + 1] is one past the last step. Example: 3 steps for question 7 and 2 for
    // question 3 give 1, 4 and 6.
    const int c1 = unitSteps(f, 2, 7).count("\r\n"), c2 = unitSteps(f, 2, 3).count("\r\n");
    QCOMPARE(run::StepStart[1], qint16(1));
    QCOMPARE(run::StepStart[2], qint16(1 + c1));
    QCOMPARE(run::StepStart[3], qint16(1 + c1 + c2));
    QCOMPARE(run::TmSum, qint16(2));
    QCOMPARE(run::TmId[1], qint16(207));
    QCOMPARE(run::TmId[2], qint16(203));
    QCOMPARE(run::PaperType, qint16(2));
    QCOMPARE(run::TaoNo, qint16(17));
    QCOMPARE(run::RecNo, qint16(5));
    QCOMPARE(run::AnswerMode, qint16(2));
    QCOMPARE(run::TmNo, qint16(1));
    QCOMPARE(run::LeftMinutes, qint16(50));
    QCOMPARE(run::TmState[1], qint16(0));
    QCOMPARE(run::TmDone[2], QStringLiteral("F"));
    // The run's working files point at the composed pair, and the common data file at 288890.
    QCOMPARE(run::StepFile, f.dataFile("288819"));
    QCOMPARE(run::TmFile, f.dataFile("288869"));
    QCOMPARE(run::CommonDataFile, f.dataFile("288890"));
}

void TstRecords::compose_data()
{
    // Unit 0 and unit 1 of a small bank: question p of unit u has the text
    // "Qu.p" and p steps "Su.p.s".
    QTest::addColumn<QString>("ids");
    // Question p of unit u is written "u.p"; id 0102 is unit 1, position 2.
    QTest::addColumn<QStringList>("questions"); // "u.p" of each working question line
    QTest::newRow("two units, any order") << "010200010101" << QStringList{"1.2", "0.1", "1.1"};
    QTest::newRow("the same id twice") << "00020002" << QStringList{"0.2", "0.2"};
    // Position 99 is past unit 0's three questions, so the last line is taken.
    QTest::newRow("position past the end gives the last line") << "0099" << QStringList{"0.3"};
    QTest::newRow("position 0 gives the first line") << "0100" << QStringList{"1.1"};
    // With six characters the count is 1.5, rounded to 2. The second id is the two characters
    // left, "03", which is unit 0, question 3. With ten characters, 2.5 also rounds to 2, so
    // halves go to the even count.
    QTest::newRow("6 characters: 1.5 rounds to 2, the last id from 2 characters") << "010203" << QStringList{"1.2", "0.3"};
    QTest::newRow("10 characters: 2.5 rounds to 2") << "0102000301" << QStringList{"1.2", "0.3"};
    // " 102" reads as the number 102: unit 1, question 2.
    QTest::newRow("blanks in an id do not count") << " 102" << QStringList{"1.2"};
    QTest::newRow("empty list") << "" << QStringList{};
    // The 501 ids are cut to 500, the size of the run's tables.
    QTest::newRow("more than 500 ids are cut to 500") << QString("0001").repeated(501) << QStringList(500, "0.1");
}

static void writeSmallBank(const Folder &f)
{
    for (int u = 0; u <= 1; ++u) {
        QStringList tm, steps;
        for (int p = 1; p <= 3; ++p) {
            tm << QStringLiteral("%1%2Q%3.%4").arg(u * 100 + p + 100, 4, 10, QChar(u'0')).arg(p, 2, 10, QChar(u'0')).arg(u).arg(p);
            for (int s = 1; s <= p; ++s)
                steps << QStringLiteral("S%1.%2.%3").arg(u).arg(p).arg(s);
        }
        fnd::writeLines(f.dataFile(QStringLiteral("2888%1").arg(70 + u)), tm);
        fnd::writeLines(f.dataFile(QStringLiteral("2888%1").arg(20 + u)), steps);
    }
}

void TstRecords::compose()
{
    QFETCH(QString, ids);
    QFETCH(QStringList, questions);
    Folder f;
    writeSmallBank(f);
    // File number 7 names the working pair 288857 (questions) and 288807 (steps); the review set's
    // 19 gives 288869 and 288819.
    QVERIFY(run::composeWorkFiles(ids, 7, fnd::dataFolder()));
    QStringList tm, steps;
    for (const QString &q : questions) {
        const int u = q.section(u'.', 0, 0).toInt(), p = q.section(u'.', 1).toInt();
        // Builds the expected question and step lines in the list's order, so a repeated id
        // repeats both.
        tm << QStringLiteral("%1%2Q%3").arg(u * 100 + p + 100, 4, 10, QChar(u'0')).arg(p, 2, 10, QChar(u'0')).arg(q);
        for (int s = 1; s <= p; ++s)
            steps << QStringLiteral("S%1.%2").arg(q).arg(s);
    }
    QCOMPARE(f.bytes(f.dataFile("288857")), crlf(tm));
    QCOMPARE(f.bytes(f.dataFile("288807")), crlf(steps));
    QVERIFY(QFile::exists(f.dataFile("288857")));
    QCOMPARE(run::TmSum, qint16(questions.size()));
    for (int i = 1; i <= questions.size(); ++i) {
        const QString &q = questions[i - 1];
        // Question lines begin with u × 100 + p + 100, not with the id. A TmId[i] / 100 equal to u
        // therefore shows that TmId is taken from the list.
        QCOMPARE(run::TmId[i] / 100, qint16(q.section(u'.', 0, 0).toInt()));
    }
}

// A set's two working files are replaced together without the record
// folder: one the program cannot write to starts every practice still.
void TstRecords::composeBesideAReadOnlyRecordFolder()
{
    Folder f;
    writeSmallBank(f);
    {
        // ksdata is read-only while composing, and the working files are written only in wydata.
        ReadOnlyFolder ro(f.root(), f.ks());
        QVERIFY(run::composeWorkFiles(QStringLiteral("00010102"), 7, fnd::dataFolder()));
    }
    QCOMPARE(f.bytes(f.dataFile("288857")), crlf({"0101" + QStringLiteral("01Q0.1"), "0202" + QStringLiteral("02Q1.2")}));
    // No journal files or temporary copies may be left beside the working files.
    QCOMPARE(QDir(f.data()).entryList({QStringLiteral("*journal*"), QStringLiteral("*.mxy.*")}, QDir::Files), QStringList());
    QCOMPARE(QDir(f.ks()).entryList(QDir::Files), QStringList());
}

void TstRecords::composeFailureChangesNothing_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("fileNo");
    QTest::addColumn<QString>("removed"); // a unit file taken away first
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("noted"); // the trouble's kind, -1 none; in the data folder, or the list's (the records)
    using fnd::FileTrouble;
    // Missing unit files are noted as unreadable. Ids naming unit 20, a unit past the bank's, or a
    // negative number are noted as naming no question. File number 20 is refused without a noted
    // trouble, though one report is still logged.
    QTest::newRow("a unit's question file missing") << "00010101" << 19 << "288871" << "288871"
                                                    << int(FileTrouble::Unreadable);
    QTest::newRow("a unit's step file missing") << "00010101" << 19 << "288821" << "288821"
                                                << int(FileTrouble::Unreadable);
    QTest::newRow("unit 20 would be the answer-text file") << "00012001" << 19 << "" << "2001"
                                                           << int(FileTrouble::NamesNoQuestion);
    QTest::newRow("a unit past the bank's, without files") << "00010501" << 19 << "" << "0501"
                                                           << int(FileTrouble::NamesNoQuestion);
    QTest::newRow("a negative id") << "0001-001" << 19 << "" << "-001" << int(FileTrouble::NamesNoQuestion);
    QTest::newRow("working files 20 are a unit's own") << "0001" << 20 << "" << "20" << -1;
}

void TstRecords::composeFailureChangesNothing()
{
    QFETCH(QString, ids);
    QFETCH(int, fileNo);
    QFETCH(QString, removed);
    QFETCH(QString, logged);
    QFETCH(int, noted);
    Folder f;
    writeSmallBank(f);
    // The bank has two units, 0 and 1, so unit 5 lies past it.
    run::UnitCount = 2; // the bank's table, as the cover's load reads it
    if (!removed.isEmpty())
        QVERIFY(QFile::remove(f.dataFile(removed)));
    // Writes old working files, to show that a failed compose leaves them byte for byte.
    f.put(f.dataFile("288819"), "old steps\r\n");
    f.put(f.dataFile("288869"), "old questions\r\n");
    // Unit 0's step file 288820 is where a working pair numbered 20 would write its steps, so its
    // bytes are kept for comparison.
    const QByteArray unit0 = f.bytes(f.dataFile("288820"));
    // TmSum and TmId[1] get an earlier set's values, which must survive the failure.
    run::TmSum = 3;
    run::TmId[1] = 5;
    // troubleSince(mark) returns only what is noted after the mark, so earlier troubles do not
    // count.
    const fnd::TroubleMark mark = fnd::troubleMark();
    QVERIFY(!run::composeWorkFiles(ids, fileNo, fnd::recordFolder()));
    const auto trouble = fnd::troubleSince(mark);
    QCOMPARE(trouble ? int(trouble->kind) : -1, noted);
    if (trouble)
        QCOMPARE(trouble->folder,
                 noted == int(fnd::FileTrouble::NamesNoQuestion) ? fnd::recordFolder() : fnd::dataFolder());
    QCOMPARE(f.bytes(f.dataFile("288819")), QByteArray("old steps\r\n"));
    QCOMPARE(f.bytes(f.dataFile("288869")), QByteArray("old questions\r\n"));
    QCOMPARE(f.bytes(f.dataFile("288820")), unit0);
    QCOMPARE(run::TmSum, qint16(3));
    QCOMPARE(run::TmId[1], qint16(5));
    const QStringList reports = f.reports();
    // Exactly one report is logged, starting with "initshiti" and naming the file or id at fault.
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].startsWith(QStringLiteral("initshiti")) && reports[0].contains(logged), qPrintable(reports[0]));

    // The review set keeps its variables too.
    f.putRecord(QStringLiteral("182401"), {ids});
    run::RecNo = 1;
    run::PaperType = 0;
    run::TaoNo = 1;
    // The review set composes into working pair 19, so it is tried only for those rows. When it
    // fails, PaperType, TaoNo and the old question file stay.
    if (fileNo == 19) {
        QCOMPARE(run::composeExamReviewSet(), run::ReviewSet::Failed);
        QCOMPARE(run::PaperType, qint16(0));
        QCOMPARE(run::TaoNo, qint16(1));
        QCOMPARE(f.bytes(f.dataFile("288869")), QByteArray("old questions\r\n"));
    }
}

// ---- Step starts ------------------------------------------------------------------

// Question lines "0001" & count & "Q": the starts are 16-bit line numbers.
void TstRecords::stepStarts_data()
{
    QTest::addColumn<QStringList>("counts"); // one question line each
    QTest::addColumn<bool>("fit");
    QTest::addColumn<int>("lastStart"); // StepStart(lines + 1) when they fit
    QTest::addColumn<int>("secondStart"); // StepStart(2) when they fit
    // 330 questions of 99 steps and one of 96 give 1 + 330 × 99 + 96 = 32767, the largest qint16.
    // The second start is 1 + 99 = 100.
    const QStringList to32767 = QStringList(330, QStringLiteral("99")) << QStringLiteral("96");
    QTest::newRow("up to line 32767") << to32767 << true << 32767 << 100;
    // One more step puts the last start at 32768, past qint16.
    QTest::newRow("one step more") << (QStringList(to32767) << QStringLiteral("01")) << false << 0 << 0;
    // 499 × 99 = 49,401 lines, far past the limit.
    QTest::newRow("499 questions of 99 steps") << QStringList(499, QStringLiteral("99")) << false << 0 << 0;
    // The scan stops at the empty line, so the 200 questions after it do not count: 1 + 300 × 99 =
    // 29,701.
    QTest::newRow("a blank line ends the scan before the limit")
        << (QStringList(300, QStringLiteral("99")) << QString() << QStringList(200, QStringLiteral("99"))) << true
        << 1 + 300 * 99 << 100;
    // The third line is a tab, a space and an ideographic space. It ends the scan like an empty
    // line, so only two questions count.
    QTest::newRow("a line of white space ends the scan")
        << QStringList{"99", "99", "\t \u3000", "99"} << true << 1 + 2 * 99 << 100;
    // A count starting with anything but a digit reads as 0.
    QTest::newRow("a sign is no count") << QStringList{"-9", "-9", "05"} << true << 1 + 0 + 0 + 5 << 1;
}

void TstRecords::stepStarts()
{
    QFETCH(QStringList, counts);
    QFETCH(bool, fit);
    QFETCH(int, lastStart);
    QFETCH(int, secondStart);
    Folder f;
    QStringList lines;
    for (const QString &c : counts)
        lines << (c.isEmpty() || c.at(0).isSpace() ? c : QStringLiteral("0001") + c + u'Q');
    // Every entry holds 77 first, so the entries a failed fill leaves alone can be seen.
    run::StepStart.fill(77); // what an earlier set left
    // The check alone and the fill must agree on whether the set fits.
    QCOMPARE(run::stepStartsFit(lines), fit);
    QCOMPARE(run::fillStepStart(lines), fit);
    // Entry 1 is 1 whether or not the starts fit.
    QCOMPARE(run::StepStart[1], qint16(1));
    if (fit) {
        qsizetype n = 0;
        // The fill stops at the first blank line or after 499 questions, so the last start written
        // is entry n + 1.
        while (n < lines.size() && n < 499 && !lines[n].trimmed().isEmpty())
            ++n;
        QCOMPARE(int(run::StepStart[size_t(n + 1)]), lastStart);
        QCOMPARE(int(run::StepStart[2]), secondStart);
        QVERIFY(f.reports().isEmpty());
    } else {
        // Nothing past entry 1 is filled: no start is a wrapped number.
        for (size_t i = 2; i <= size_t(run::MaxQuestions); ++i)
            QCOMPARE(run::StepStart[i], qint16(77));
        const QStringList reports = f.reports();
        QCOMPARE(reports.size(), 1);
        // Exactly one report, starting with "startlianxi" and naming the overflow.
        QVERIFY2(reports[0].startsWith(QStringLiteral("startlianxi")) && reports[0].contains(QStringLiteral("Overflow")),
                 qPrintable(reports[0]));
    }
}

// A set whose steps would run past line 32767 is not composed: the working
// files and the set's variables stay, the overflow is logged, and the set is
// told as too long, in the data folder whatever folder its list is in.
void TstRecords::setPastLine32767IsNotComposed()
{
    Folder f;
    QStringList steps;
    for (int s = 1; s <= 99; ++s)
        steps << QStringLiteral("S%1").arg(s);
    // Unit 0 holds one question line, 0101 with 99 steps, and 99 step lines.
    QVERIFY(fnd::writeLines(f.dataFile("288870"), {QStringLiteral("010199Q")}));
    QVERIFY(fnd::writeLines(f.dataFile("288820"), steps));
    // 330 questions of 99 steps end on line 32670: composed.
    QVERIFY(run::composeWorkFiles(QStringLiteral("0001").repeated(330), 19, fnd::dataFolder()));
    QCOMPARE(run::TmSum, qint16(330));
    QVERIFY(f.reports().isEmpty());
    // 331 would put the set's last start past line 32767 (1 + 331 x 99).
    const QByteArray tm = f.bytes(f.dataFile("288869")), stepFile = f.bytes(f.dataFile("288819"));
    const fnd::TroubleMark mark = fnd::troubleMark();
    QVERIFY(!run::composeWorkFiles(QStringLiteral("0001").repeated(331), 19, fnd::recordFolder()));
    const auto trouble = fnd::troubleSince(mark);
    // The trouble is a set too long, noted in the data folder although the list's folder given was
    // the record folder.
    QVERIFY(trouble && trouble->kind == fnd::FileTrouble::SetTooLong && trouble->folder == fnd::dataFolder());
    // TmSum stays that of the 330-question set.
    QCOMPARE(run::TmSum, qint16(330));
    QCOMPARE(f.bytes(f.dataFile("288869")), tm);
    QCOMPARE(f.bytes(f.dataFile("288819")), stepFile);
    const QStringList reports = f.reports();
    QCOMPARE(reports.size(), 1);
    // The overflow is logged once, under "initshiti".
    QVERIFY2(reports[0].startsWith(QStringLiteral("initshiti")) && reports[0].contains(QStringLiteral("Overflow")),
             qPrintable(reports[0]));
}

// Runs the test class from a main built on QCoreApplication. The moc include supplies the
// meta-object code that the Q_OBJECT class declared in this file needs.
QTEST_GUILESS_MAIN(TstRecords)
#include "tst_records.moc"

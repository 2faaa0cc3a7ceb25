// GBK line files and number reading: the ground every data file stands on.
#include "asnobody.h"
#include "foundation/filetrouble.h"
#include "foundation/gbkfile.h"
#include "foundation/globals.h"
#include "foundation/groupcommit.h"
#include "foundation/stagedsweep.h"
#include "foundation/numparse.h"
#include "foundation/programfolder.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

class TstTextFiles : public QObject
{
    Q_OBJECT
private slots:
    void splitLines_data();
    void splitLines();
    void roundTripGbkWithCrlf();
    void gbkDecoding_data();
    void gbkDecoding();
    void gbkEncoding_data();
    void gbkEncoding();
    void clampedLineReading();
    void unreadableFileGivesNothing();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void oneLineReadsOnlyUpToIt();
    void oneLineKeepsItsBound();
    void appendAddsCrlfLines();
    void failedRewriteKeepsOldFile();
    void firstLineTellsEmptyFromUnreadable();
    void groupCommit_data();
    void groupCommit();
    void startCompletesAJournal_data();
    void startCompletesAJournal();
    void journalThatStaysKeepsItsFiles();
    void journalOfLinksSetAside_data();
    void journalOfLinksSetAside();
    void changedStagedFileNotPutInPlace_data();
    void changedStagedFileNotPutInPlace();
    void sameFile_data();
    void sameFile();
    void leadingInt_data();
    void leadingInt();
    void leadingValue_data();
    void leadingValue();
    void roundHalfEven();
    void hex_data();
    void hex();
};

void TstTextFiles::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("lone lf") << QByteArray("a\nb") << QList<QByteArray>{"a", "b"};
    QTest::newRow("mixed") << QByteArray("a\r\n\nb\r") << QList<QByteArray>{"a", "", "b"};
    QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("blank lines kept") << QByteArray("\r\n\r\n") << QList<QByteArray>{"", ""};
}

void TstTextFiles::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(fnd::splitLines(bytes), lines);
}

void TstTextFiles::roundTripGbkWithCrlf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.mxy");
    const QStringList lines{QStringLiteral("考试练习"), QString(), QStringLiteral("abc|网页")};
    QVERIFY(fnd::writeLines(path, lines));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    // 考 is 0xBFBC in GBK; lines end in CR LF.
    QVERIFY(raw.startsWith("\xBF\xBC"));
    QVERIFY(raw.endsWith("\r\n"));
    QCOMPARE(raw.count("\r\n"), 3);
    QCOMPARE(*fnd::readLines(path), lines);
}

// Every ASCII byte, 0 to 0x7F, and the same as text.
static std::pair<QByteArray, QString> everyAscii()
{
    QByteArray bytes;
    QString text;
    for (int c = 0; c < 0x80; ++c) {
        bytes += char(c);
        text += QChar(c);
    }
    return {bytes, text};
}

// Bytes below 0x80 are ASCII (text of them alone takes a path of its own,
// without the codec); a two-byte character is a lead byte 0x81 to 0xFE and
// a trail byte 0x40 to 0xFE but 0x7F; 0x80 is the euro sign. A lead byte
// with a trail outside that range is U+FFFD and the trail read again; 0xFF
// is a private-use character; a lead byte at the very end is dropped.
void TstTextFiles::gbkDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const auto [ascii, asciiText] = everyAscii();
    QTest::newRow("every ASCII byte") << ascii << asciiText;
    QTest::newRow("every ASCII byte beside a two-byte character")
        << ascii + "\xC4\xE3" << asciiText + QChar(0x4F60);
    QTest::newRow("a two-byte character first") << QByteArray("\xC4\xE3" "abc") << QString(QChar(0x4F60)) + "abc";
    QTest::newRow("ASCII record line") << QByteArray("0001000200030004") << "0001000200030004";
    QTest::newRow("lowest lead and trail") << QByteArray("\x81\x40") << QString(QChar(0x4E02));
    QTest::newRow("0x80") << QByteArray("\x80") << QString(QChar(0x20AC));
    QTest::newRow("0xFF") << QByteArray("a\xFF") << QStringLiteral(u"a\uF8F5");
    QTest::newRow("trail below 0x40") << QByteArray("\x81" "0") << QStringLiteral(u"\uFFFD0");
    QTest::newRow("trail 0x7F") << QByteArray("\xA1\x7F") << QStringLiteral(u"\uFFFD\u007F");
    QTest::newRow("lead byte at the end") << QByteArray("a\xC4") << "a";
    QTest::newRow("empty") << QByteArray() << QString();
}

void TstTextFiles::gbkDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(fnd::decodeGbk(bytes), text);
}

void TstTextFiles::gbkEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    const auto [ascii, asciiText] = everyAscii();
    QTest::newRow("every ASCII character") << asciiText << ascii;
    QTest::newRow("every ASCII character beside a two-byte one")
        << asciiText + QChar(0x8003) << ascii + "\xBF\xBC";
    QTest::newRow("euro sign") << QString(QChar(0x20AC)) << QByteArray("\x80");
    QTest::newRow("Latin-1 but not ASCII") << QString(QChar(0xE9)) << QByteArray("\xA8\xA6");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TstTextFiles::gbkEncoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(fnd::encodeGbk(text), bytes);
}

void TstTextFiles::clampedLineReading()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("l.mxy");
    QVERIFY(fnd::writeLines(path, {"one", "two", "three"}));
    QCOMPARE(*fnd::readLineClamped(path, 2), QString("two"));
    QCOMPARE(*fnd::readLineClamped(path, 99), QString("three"));
    QVERIFY(!fnd::readLineClamped(path, 0));
    QCOMPARE(*fnd::readLineExact(path, 3), QString("three"));
    QVERIFY(!fnd::readLineExact(path, 4));
}

void TstTextFiles::unreadableFileGivesNothing()
{
    QVERIFY(!fnd::readLines("/nonexistent/x.mxy"));
    QVERIFY(!fnd::readLineClamped("/nonexistent/x.mxy", 1));
    QTemporaryDir dir;
    QVERIFY(fnd::writeLines(dir.filePath("e"), {}));
    QVERIFY(!fnd::readLineClamped(dir.filePath("e"), 1));
}

// A FIFO or a folder where a file should be: every reader gives nothing at
// once, where opening a FIFO would wait for a writer for ever.
void TstTextFiles::onlyRegularFilesAreOpened_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("fifo") << true;
    QTest::newRow("folder") << false;
}

void TstTextFiles::onlyRegularFilesAreOpened()
{
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    const QString path = dir.filePath("ver.txt");
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else
        QVERIFY(QDir().mkdir(path));
    QVERIFY(!fnd::readLines(path));
    QVERIFY(!fnd::readLineExact(path, 1));
    QVERIFY(!fnd::readLineClamped(path, 1));
    QVERIFY(!fnd::isReadableFile(path));
    QFile f(path);
    QVERIFY(!fnd::openForReading(f));
    QVERIFY(fnd::writeLines(dir.filePath("plain"), {"1"}));
    QVERIFY(fnd::isReadableFile(dir.filePath("plain")));
}

// Line 1 of a file of 64 GiB (sparse: it takes no room) comes at once: the
// rest of the file is never read.
void TstTextFiles::oneLineReadsOnlyUpToIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("288899.mxy");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write("8\r\n\xC4\xA3\xBF\xE9\r\n") == 9);
    QVERIFY(f.resize(qint64(64) << 30));
    f.close();
    QCOMPARE(fnd::readLineExact(path, 1), std::optional<QString>(QStringLiteral("8")));
    QCOMPARE(fnd::readLineExact(path, 2), std::optional<QString>(QStringLiteral("模块")));
    QCOMPARE(fnd::readLineClamped(path, 2), std::optional<QString>(QStringLiteral("模块")));
}

// Of a long line only the bound is kept; the lines after it still count.
void TstTextFiles::oneLineKeepsItsBound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("288895.mxy");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300000, '7') + "\r\n\r\nlast");
    f.close();
    QCOMPARE(fnd::readLineExact(path, 1, 5), std::optional<QString>(QStringLiteral("77777")));
    QCOMPARE(fnd::readLineExact(path, 1)->size(), 300000);
    QCOMPARE(fnd::readLineExact(path, 2, 5), std::optional<QString>(QString()));
    QCOMPARE(fnd::readLineClamped(path, 9, 3), std::optional<QString>(QStringLiteral("las")));
    QVERIFY(!fnd::readLineExact(path, 4));
}

void TstTextFiles::appendAddsCrlfLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    QVERIFY(fnd::appendLines(path, {"a"}));
    QVERIFY(fnd::appendLines(path, {"b", "c"}));
    QCOMPARE(*fnd::readLines(path), (QStringList{"a", "b", "c"}));
    QVERIFY(!fnd::appendLines(dir.filePath("missing/log.txt"), {"a"}));
}

void TstTextFiles::failedRewriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("r.mxy");
    QVERIFY(fnd::writeLines(path, {"old"}));
    // A read-only folder refuses the temporary file: the old file stays
    // whole. Written as another user than the folder's (the test may run as
    // root, whose rights pass over permissions).
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    bool wrote = true;
    {
        const ts::AsNobody nobody(dir.path(), false);
        wrote = fnd::writeLines(path, {"new"});
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!wrote);
    QCOMPARE(*fnd::readLines(path), QStringList{"old"});
}

// Line 1 of a record: "" for an empty file, nothing for one that cannot be
// read; a name with nothing there is missing, a folder there is not.
void TstTextFiles::firstLineTellsEmptyFromUnreadable()
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("e.mxy"), blank = dir.filePath("b.mxy"), line = dir.filePath("l.mxy");
    QVERIFY(fnd::writeBytes(empty, {}) && fnd::writeBytes(blank, "\r\nx") && fnd::writeBytes(line, "ab"));
    QCOMPARE(fnd::readFirstLine(empty), std::optional<QString>(QString()));
    QCOMPARE(fnd::readFirstLine(blank), std::optional<QString>(QString()));
    QCOMPARE(fnd::readFirstLine(line), std::optional<QString>(QStringLiteral("ab")));
    QVERIFY(!fnd::readFirstLine(dir.path()));
    QVERIFY(!fnd::readFirstLine(dir.filePath("none.mxy")));
    QVERIFY(plat::isMissing(dir.filePath("none.mxy")));
    QVERIFY(plat::isMissing(line + QStringLiteral("/below")));
    QVERIFY(!plat::isMissing(dir.path()));
    QVERIFY(!plat::isMissing(empty));
}

namespace {
// A program folder of its own with a record folder and a data folder.
struct GroupFolder
{
    QTemporaryDir dir;
    GroupFolder()
    {
        QDir().mkpath(dir.filePath("ksdata"));
        QDir().mkpath(dir.filePath("wydata"));
        fnd::overrideProgramFolder(dir.path());
        fnd::DataPath = dir.filePath("wydata") + u'/';
    }
    ~GroupFolder() { fnd::overrideProgramFolder(QString()); }
    QString ks(const QString &name) const { return dir.filePath(QStringLiteral("ksdata/") + name); }
    QStringList entries(const char *folder) const
    {
        return QDir(dir.filePath(QLatin1String(folder))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
};
// A journal as the program writes it: its group, how the group commits
// ("here", or "with the record folder"), and one rename.
QByteArray journalOf(const QByteArray &group, const QByteArray &commits, const QByteArray &staged, const QByteArray &target)
{
    return "examsim journal 2\ngroup " + group + " commits " + commits + '\n' + staged + '\t' + target + "\nend\n";
}
// The group a kill interrupted, its journals left.
const QByteArray KilledGroup = "00112233445566ff";
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}
} // namespace

// Files replaced together: all of them, or, when one cannot be (a folder in
// its place), none, with nothing left beside them.
void TstTextFiles::groupCommit_data()
{
    QTest::addColumn<bool>("secondThere");
    QTest::addColumn<bool>("secondFolder");
    QTest::newRow("two files replaced") << true << false;
    QTest::newRow("a missing file is made") << false << false;
    QTest::newRow("a folder in a file's place: none changes") << true << true;
}

void TstTextFiles::groupCommit()
{
    QFETCH(bool, secondThere);
    QFETCH(bool, secondFolder);
    GroupFolder g;
    QVERIFY(fnd::writeBytes(g.ks("288862.mxy"), "old a"));
    if (secondFolder)
        QVERIFY(QDir().mkdir(g.ks("288872.mxy")));
    else if (secondThere)
        QVERIFY(fnd::writeBytes(g.ks("288872.mxy"), "old b"));
    fnd::GroupCommit group;
    group.replace(g.ks("288862.mxy"), "new a");
    group.replace(g.ks("288872.mxy"), "new b");
    QString why;
    const auto result = group.commit(&why);
    QCOMPARE(g.entries("ksdata"), (QStringList{"288862.mxy", "288872.mxy"}));
    if (secondFolder) {
        QCOMPARE(result, fnd::GroupCommit::Result::NoneChanged);
        QVERIFY2(why.contains(QStringLiteral("288872.mxy")), qPrintable(why));
        QCOMPARE(bytesOf(g.ks("288862.mxy")), QByteArray("old a"));
    } else {
        QCOMPARE(result, fnd::GroupCommit::Result::Done);
        QCOMPARE(bytesOf(g.ks("288862.mxy")), QByteArray("new a"));
        QCOMPARE(bytesOf(g.ks("288872.mxy")), QByteArray("new b"));
    }
}

// The start, on the journals a kill left: a group's renames are done (one
// done before is passed over) and its journals go, with the program's own
// staged files ("<target>.tmp-" and six letters or digits, for a target
// the program writes in that folder: a record, the journal, a working file,
// the first-run flag, a file the update writes) and nothing
// else: a learner's "288862.mxy.backup" or "notes.txt.tmp-backup", a bank
// file's "288890.mxy.tmp-edit01", another name's six letters, an earlier
// version's "<name>.XXXXXX" stay, in every folder. A group of both folders
// is committed by the record folder's journal of that group: the data
// folder's part alone, or beside the record folder's journal of another
// group, was never committed, and is dropped.
void TstTextFiles::startCompletesAJournal_data()
{
    QTest::addColumn<bool>("firstDone");         // the record's rename done before the kill
    QTest::addColumn<QByteArray>("recordsGroup"); // the record folder's journal's group; empty: none written
    QTest::newRow("both renames to do") << false << KilledGroup;
    QTest::newRow("the first done before") << true << KilledGroup;
    QTest::newRow("the data folder's part alone") << false << QByteArray();
    QTest::newRow("the data folder's part beside another group's journal") << false << QByteArray("8899aabbccddeeff");
}

void TstTextFiles::startCompletesAJournal()
{
    QFETCH(bool, firstDone);
    QFETCH(QByteArray, recordsGroup);
    const bool recordsPart = !recordsGroup.isEmpty();
    // The data folder's part is committed only by its own group's journal.
    const bool dataCommitted = recordsGroup == KilledGroup;
    GroupFolder g;
    const QString step = g.dir.filePath("wydata/288819.mxy");
    QVERIFY(fnd::writeBytes(g.ks("288862.mxy"), firstDone ? "new a" : "old a"));
    QVERIFY(fnd::writeBytes(step, "old steps"));
    if (!firstDone)
        QVERIFY(fnd::writeBytes(g.ks("288862.mxy.tmp-QwErT1"), "new a"));
    QVERIFY(fnd::writeBytes(step + ".tmp-AsDfG2", "new steps"));
    QVERIFY(fnd::writeBytes(g.dir.filePath("wydata/records.journal"),
                            journalOf(KilledGroup, "with the record folder", "288819.mxy.tmp-AsDfG2", "288819.mxy")));
    if (recordsPart)
        QVERIFY(fnd::writeBytes(g.ks(fnd::GroupJournalName),
                                journalOf(recordsGroup, "here", "288862.mxy.tmp-QwErT1", "288862.mxy")));
    // Beside them: staged files a kill left of files the program writes
    // alone (a record, the journal, the first-run flag, a working file, an
    // update's manifest copy, bank version, picture and hand-off file), and
    // files that are not the program's staged files.
    QVERIFY(QDir().mkpath(g.dir.filePath("examdata")));
    const QStringList own{"ksdata/288893.mxy.tmp-ZxCvB3", "ksdata/records.journal.tmp-Jn1234", "ksdata/288895.mxy.tmp-Mf1234",
                          "wydata/288892.mxy.tmp-Fr1234", "wydata/288895.mxy.tmp-Bv1234", "wydata/288869.mxy.tmp-Wk1234",
                          "wydata/records.journal.tmp-Jn5678", "examdata/p1.bmp.tmp-Up1234", "uprun.dll.tmp-Hf1234"};
    for (const QString &f : own)
        QVERIFY(fnd::writeBytes(g.dir.filePath(f), "half"));
    const QStringList others{"288862.mxy.backup", "288892.mxy.before", "288893.mxy.ZxCvBn", "288893.mxy.new",
                             "288893.mxy.tmp-abc", "notes.txt.abcdef", "notes.txt.tmp-backup", "288862.mxy.bak.tmp-AbCdE1"};
    for (const QString &other : others)
        QVERIFY(fnd::writeBytes(g.ks(other), "kept"));
    const QStringList learners{"wydata/mine.doc.tmp-v2copy", "wydata/288890.mxy.tmp-edit01", "examdata/x.png.tmp-backup",
                               "ver.txt.tmp-abcdef", "readme.txt.tmp-backup"};
    for (const QString &f : learners)
        QVERIFY(fnd::writeBytes(g.dir.filePath(f), "kept"));

    // The update writes its manifest's copy, the bank version,
    // examdata/p1.bmp and the hand-off file.
    const fnd::GroupRecovery r = fnd::recoverAtStart({g.ks("288895.mxy"), g.dir.filePath("wydata/288895.mxy"),
                                                            g.dir.filePath("examdata/p1.bmp"), g.dir.filePath("uprun.dll")});
    QCOMPARE(r.completed, recordsPart);
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(u'\n')));
    QCOMPARE(r.setAside, QStringList());
    QCOMPARE(bytesOf(g.ks("288862.mxy")), recordsPart || firstDone ? QByteArray("new a") : QByteArray("old a"));
    QCOMPARE(bytesOf(step), dataCommitted ? QByteArray("new steps") : QByteArray("old steps"));
    QStringList left = QStringList{"288862.mxy"} + others;
    left.sort(Qt::CaseInsensitive);
    QCOMPARE(g.entries("ksdata"), left);
    QCOMPARE(g.entries("wydata"), (QStringList{"288819.mxy", "288890.mxy.tmp-edit01", "mine.doc.tmp-v2copy"}));
    QCOMPARE(g.entries("examdata"), QStringList{"x.png.tmp-backup"});
    for (const QString &f : learners)
        QCOMPARE(bytesOf(g.dir.filePath(f)), QByteArray("kept"));
    for (const QString &f : own)
        QVERIFY2(!QFile::exists(g.dir.filePath(f)), qPrintable(f));
}

// A usable journal whose renames fail at the start (the data folder refuses
// them) stays for the next start with every staged file of its group, in
// both folders: none is swept as a leftover, and the start tells the group
// as not yet in place. The next start, the folder writable again, puts the
// whole group in place.
void TstTextFiles::journalThatStaysKeepsItsFiles()
{
    GroupFolder g;
    fnd::resetFileTrouble();
    const QString data = g.dir.filePath("wydata"), step = data + "/288819.mxy";
    const QString stagedStep = step + ".tmp-AsDfG2", stagedRecord = g.ks("288862.mxy.tmp-QwErT1");
    const QString dataJournal = data + u'/' + fnd::GroupJournalName, recordJournal = g.ks(fnd::GroupJournalName);
    QVERIFY(fnd::writeBytes(g.ks("288862.mxy"), "old a"));
    QVERIFY(fnd::writeBytes(step, "old steps"));
    QVERIFY(fnd::writeBytes(stagedRecord, "new a"));
    QVERIFY(fnd::writeBytes(stagedStep, "new steps"));
    QVERIFY(fnd::writeBytes(dataJournal,
                            journalOf(KilledGroup, "with the record folder", "288819.mxy.tmp-AsDfG2", "288819.mxy")));
    QVERIFY(fnd::writeBytes(recordJournal, journalOf(KilledGroup, "here", "288862.mxy.tmp-QwErT1", "288862.mxy")));

    // The data folder read-only, for a user who is not root (whose rights
    // pass over permissions); the record folder stays writable.
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QVERIFY(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner));
    fnd::GroupRecovery refused;
    {
        const ts::AsNobody nobody(g.dir.path());
        refused = fnd::recoverAtStart();
    }
    const std::optional<fnd::TroubleToTell> told = fnd::lastFileTrouble();
    QVERIFY(QFile::setPermissions(data, writable));
    QVERIFY(!refused.completed);
    QCOMPARE(refused.problemFolder, data);
    QVERIFY(told && told->kind == fnd::FileTrouble::NotYetInPlace && told->folder == data);
    const QList<std::pair<QString, QByteArray>> kept{
        {stagedRecord, "new a"}, {stagedStep, "new steps"}, {g.ks("288862.mxy"), "old a"}, {step, "old steps"}};
    for (const auto &[path, bytes] : kept)
        QVERIFY2(bytesOf(path) == bytes, qPrintable(path));
    QVERIFY(QFile::exists(dataJournal) && QFile::exists(recordJournal));

    const fnd::GroupRecovery next = fnd::recoverAtStart();
    QVERIFY2(next.problems.isEmpty(), qPrintable(next.problems.join(u'\n')));
    QVERIFY(next.completed);
    QCOMPARE(bytesOf(g.ks("288862.mxy")), QByteArray("new a"));
    QCOMPARE(bytesOf(step), QByteArray("new steps"));
    QCOMPARE(g.entries("ksdata"), QStringList{"288862.mxy"});
    QCOMPARE(g.entries("wydata"), QStringList{"288819.mxy"});
    fnd::resetFileTrouble();
}

// A journal that is a link, or names a staged file that is one (symbolic,
// or a hard link: a file with another name outside the folder), is not
// acted on: it is set aside, the record keeps its bytes, and the file
// outside is neither moved nor changed.
void TstTextFiles::journalOfLinksSetAside_data()
{
    QTest::addColumn<QString>("link");     // "journal" or "staged"
    QTest::addColumn<bool>("symbolic");    // else a hard link
    QTest::newRow("the journal a symbolic link") << "journal" << true;
    QTest::newRow("the journal a hard link") << "journal" << false;
    QTest::newRow("a staged file a symbolic link") << "staged" << true;
    QTest::newRow("a staged file a hard link") << "staged" << false;
}

void TstTextFiles::journalOfLinksSetAside()
{
    QFETCH(QString, link);
    QFETCH(bool, symbolic);
    GroupFolder g;
    const QByteArray journal = journalOf(KilledGroup, "here", "288862.mxy.tmp-QwErT1", "288862.mxy");
    QVERIFY(fnd::writeBytes(g.ks("288862.mxy"), "old a"));
    const QString outside = g.dir.filePath("outside");
    const QString linked = link == u"journal" ? g.ks(fnd::GroupJournalName) : g.ks("288862.mxy.tmp-QwErT1");
    QVERIFY(fnd::writeBytes(outside, link == u"journal" ? journal : QByteArray("outside's")));
    if (link == u"staged")
        QVERIFY(fnd::writeBytes(g.ks(fnd::GroupJournalName), journal));
    const QByteArray from = QFile::encodeName(outside), to = QFile::encodeName(linked);
    QCOMPARE(symbolic ? ::symlink(from.constData(), to.constData()) : ::link(from.constData(), to.constData()), 0);
    const QByteArray outsideBytes = bytesOf(outside);

    const fnd::GroupRecovery r = fnd::recoverAtStart();
    QCOMPARE(r.setAside.size(), 1);
    QVERIFY(!r.completed);
    QCOMPARE(bytesOf(g.ks("288862.mxy")), QByteArray("old a"));
    QCOMPARE(bytesOf(outside), outsideBytes);
    QVERIFY(!QFileInfo(g.ks(fnd::GroupJournalName)).exists() && !QFileInfo(g.ks(fnd::GroupJournalName)).isSymLink());
}

// A staged file another hand changed between its write and its commit (cut
// short, or lengthened) is not put in place: the target keeps its old
// bytes, and nothing is left beside it.
void TstTextFiles::changedStagedFileNotPutInPlace_data()
{
    QTest::addColumn<qint64>("size"); // the staged file's size once changed
    QTest::newRow("cut short") << qint64(3);
    QTest::newRow("lengthened") << qint64(64);
}

void TstTextFiles::changedStagedFileNotPutInPlace()
{
    QFETCH(qint64, size);
    QTemporaryDir dir;
    const QString target = dir.filePath("288862.mxy");
    QVERIFY(fnd::writeBytes(target, "old content"));
    plat::StagedFile file(target);
    QString why;
    QVERIFY2(file.open(&why) && file.write(QByteArray("new content, whole"), &why), qPrintable(why));
    QCOMPARE(::truncate(QFile::encodeName(file.path()).constData(), size), 0);
    QVERIFY(!file.commit(&why));
    QVERIFY2(why.contains(QStringLiteral("288862.mxy")), qPrintable(why));
    QCOMPARE(bytesOf(target), QByteArray("old content"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"288862.mxy"});
}

// One file or folder is one whatever its names, and two are two even where
// their inode numbers are one: an inode number is a file's only on its own
// device. Each row first checks what it stands on, and both forms of the
// question (two descriptions, two paths) answer it.
void TstTextFiles::sameFile_data()
{
    QTest::addColumn<QString>("a"); // a name in the test's folder, or an absolute path
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("oneInodeNumber");
    QTest::addColumn<bool>("oneDevice");
    QTest::addColumn<bool>("same");
    QTest::newRow("one name twice") << "file" << "file" << true << true << true;
    QTest::newRow("a file and its hard link") << "file" << "hard link" << true << true << true;
    QTest::newRow("a file and a symbolic link to it") << "file" << "symbolic link" << true << true << true;
    QTest::newRow("two files of one folder") << "file" << "other" << false << true << false;
    // Two file systems every Linux system mounts, each root numbered 1.
    QTest::newRow("the roots of /proc and /sys: one inode number, two devices")
        << "/proc" << "/sys" << true << false << false;
}

void TstTextFiles::sameFile()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, oneInodeNumber);
    QFETCH(bool, oneDevice);
    QFETCH(bool, same);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(fnd::writeLines(dir.filePath("file"), {"1"}));
    QVERIFY(fnd::writeLines(dir.filePath("other"), {"1"}));
    QCOMPARE(::link(QFile::encodeName(dir.filePath("file")).constData(),
                    QFile::encodeName(dir.filePath("hard link")).constData()),
             0);
    QVERIFY(QFile::link(dir.filePath("file"), dir.filePath("symbolic link")));
    const auto at = [&](const QString &name) { return QDir::isAbsolutePath(name) ? name : dir.filePath(name); };
    struct stat sa, sb;
    QCOMPARE(::stat(QFile::encodeName(at(a)).constData(), &sa), 0);
    QCOMPARE(::stat(QFile::encodeName(at(b)).constData(), &sb), 0);
    QCOMPARE(sa.st_ino == sb.st_ino, oneInodeNumber);
    QCOMPARE(sa.st_dev == sb.st_dev, oneDevice);
    QCOMPARE(plat::sameFile(sa, sb), same);
    QCOMPARE(plat::sameFile(at(a), at(b)), same);
}

void TstTextFiles::leadingInt_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "00125" << 125;
    QTest::newRow("stops at letter") << "12A45" << 12;
    QTest::newRow("letter first") << "H3300" << 0;
    QTest::newRow("leading blanks skipped") << "  12" << 12;
    QTest::newRow("a box field written with a leading blank") << " 3000" << 3000;
    QTest::newRow("blanks, then a letter") << "  H3" << 0;
    QTest::newRow("a blank after the digits ends them") << "3 000" << 3;
    QTest::newRow("only blanks") << "   " << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("twenty digits saturate") << "99999999999999999999" << INT_MAX;
}

void TstTextFiles::leadingInt()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QCOMPARE(fnd::leadingInt(field), value);
}

void TstTextFiles::leadingValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "240" << 240.0;
    QTest::newRow("blanks and sign") << "  -12.5abc" << -12.5;
    QTest::newRow("no digits") << "abc" << 0.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
}

void TstTextFiles::leadingValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(fnd::leadingValue(text), value);
    QCOMPARE(fnd::leadingValueIgnoringSpaces(QStringLiteral(" 2 49 084")), 249084.0);
}

void TstTextFiles::roundHalfEven()
{
    QCOMPARE(fnd::roundHalfEven(2.5), 2LL);
    QCOMPARE(fnd::roundHalfEven(3.5), 4LL);
    QCOMPARE(fnd::roundHalfEven(-157.5), -158LL);
    QCOMPARE(fnd::roundHalfEven(202.5), 202LL);
}

void TstTextFiles::hex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("value");
    QTest::newRow("grey") << "&H666666" << qlonglong(0x666666);
    QTest::newRow("lower h") << "&hff" << qlonglong(255);
    QTest::newRow("white with alpha") << "&H00FFFFFF" << qlonglong(0xFFFFFF);
    QTest::newRow("decimal") << "42" << qlonglong(42);
    QTest::newRow("bad digit ends") << "&H12G4" << qlonglong(0x12);
}

void TstTextFiles::hex()
{
    QFETCH(QString, text);
    QFETCH(qlonglong, value);
    QCOMPARE(fnd::hexOrDecimal(text), value);
}

QTEST_GUILESS_MAIN(TstTextFiles)
#include "tst_textfiles.moc"

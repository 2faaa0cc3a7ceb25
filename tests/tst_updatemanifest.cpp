// The update manifest and the update's plain rules: entry lines, target
// folders with the letter carried over, local and server names, refused
// names, the check's stamp and the ordinal comparisons, local stamps, the
// program file's name, the server's addresses and the files an update
// writes.
#include "update/manifest.h"
#include "update/updatefiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Builds each non-ASCII expectation from a UTF-8 literal explicitly, so the GBK and title rows
// compare against the intended characters.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// One entry as "letter|folder|file stamp|local name|remote name|+ or -".
QString describe(const upd::Entry &e)
{
    // Packs one entry into one string so a whole manifest compares as a QStringList and a failure
    // prints the differing entry, e.g. "D|wydata/|202501151020|288001.mxy|288001.rar|+".
    return QStringList{e.letter, e.folder, e.fileStamp, e.localName, e.remoteName,
                       e.accepted ? QStringLiteral("+") : QStringLiteral("-")}
        .join(u'|');
}
} // namespace

// Data-driven QTest: each *_data slot adds rows and Qt runs the matching slot once per row,
// reading the columns with QFETCH.
class TstUpdateManifest : public QObject
{
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void refusedNames_data();
    void refusedNames();
    void checkedStamp_data();
    void checkedStamp();
    void comparisons_data();
    void comparisons();
    void localStamp();
    void dataFolderName();
    void programFile_data();
    void programFile();
    void addresses();
    void serverAddress();
    void writtenFiles_data();
    void writtenFiles();
};

void TstUpdateManifest::entries_data()
{
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QStringList>("expected");
    // Each entry line is a letter, a 12-character stamp and a name. D maps to the data folder
    // passed to parseManifest, here "wydata/". K maps to ksdata/, E to examdata/ and M to the
    // program folder (empty). All-digit names gain .mxy locally and .rar on the server, while
    // sMenu.sys becomes sMenu.rar.
    QTest::newRow("the four letters, CR LF")
        << QByteArray("202501151030\r\nD202501151020288001\r\nK202501151020170200\r\nE202501151020030077\r\n"
                      "M202501151020sMenu.sys\r\n")
        << "202501151030"
        << QStringList{"D|wydata/|202501151020|288001.mxy|288001.rar|+",
                       "K|ksdata/|202501151020|170200.mxy|170200.rar|+",
                       "E|examdata/|202501151020|030077.mxy|030077.rar|+", "M||202501151020|sMenu.sys|sMenu.rar|+"};
    // An unknown letter reuses the folder of the last known letter, so Q after K gets ksdata/, and
    // X before any known letter gets the program folder.
    QTest::newRow("another letter keeps the last folder; the program folder before any")
        << QByteArray("202501151030\nX202501151020aaaaaa\nK202501151020bbbbbb\nQ202501151020cccccc\n")
        << "202501151030"
        << QStringList{"X||202501151020|aaaaaa.mxy|aaaaaa.rar|+", "K|ksdata/|202501151020|bbbbbb.mxy|bbbbbb.rar|+",
                       "Q|ksdata/|202501151020|cccccc.mxy|cccccc.rar|+"};
    // Lines are split on a lone CR and trimmed. "D20250115102012345" has 18 characters and yields
    // nothing; the padded 19-character D line is taken; the line starting with a digit is passed
    // over like the stamp line.
    QTest::newRow("18 characters passed over, 19 taken; blanks and stamp lines passed over; CR only")
        << QByteArray("202501151030\r\rD20250115102012345\r   D202501151020123456   \r2025D202501151020123\r")
        << "202501151030" << QStringList{"D|wydata/|202501151020|123456.mxy|123456.rar|+"};
    // A name with a dot keeps its local form, and its server name drops the last four characters
    // before adding ".rar". So "a.jpeg" gives "a." plus ".rar", which is "a..rar", and "x.y.zzzz"
    // gives "x.y..rar".
    QTest::newRow("names with a dot: the last four characters swapped for .rar on the server")
        << QByteArray("202501151030\nM202501151020a.jpeg\nM202501151020pic001.gif\nM202501151020x.y.zzzz\n")
        << "202501151030"
        << QStringList{"M||202501151020|a.jpeg|a..rar|+", "M||202501151020|pic001.gif|pic001.rar|+",
                       "M||202501151020|x.y.zzzz|x.y..rar|+"};
    // The name bytes are expected to be decoded as GBK into the characters written in the expected
    // row.
    QTest::newRow("GBK name")
        << (QByteArray("202501151030\nD202501151020") + QByteArray::fromHex("cec4bcfecbb5c3f7") + "01\n")
        << "202501151030" << QStringList{s("D|wydata/|202501151020|文件说明01.mxy|文件说明01.rar|+")};
    // The line holding bytes that are not GBK yields no entry, and the D line after it still
    // parses, so the bad bytes do not swallow the line break.
    QTest::newRow("bytes that are no GBK stay in their line")
        << QByteArray("202501151030\nM2025\xff\x81\x80\nD202501151020abcdef\n") << "202501151030"
        << QStringList{"D|wydata/|202501151020|abcdef.mxy|abcdef.rar|+"};
    // Empty input gives an empty first line and no entries.
    QTest::newRow("empty") << QByteArray() << "" << QStringList{};
    // Without a stamp line the entry line is still reported as firstLine and is parsed as an entry
    // too.
    QTest::newRow("no stamp line, an entry first") << QByteArray("K202501151020abcdef") << "K202501151020abcdef"
                                                    << QStringList{"K|ksdata/|202501151020|abcdef.mxy|abcdef.rar|+"};
}

void TstUpdateManifest::entries()
{
    QFETCH(QByteArray, manifest);
    QFETCH(QString, firstLine);
    QFETCH(QStringList, expected);
    // Every row uses "wydata" as the data folder, which is why D entries show "wydata/".
    const upd::Manifest m = upd::parseManifest(manifest, QStringLiteral("wydata"));
    QCOMPARE(m.firstLine, firstLine);
    QStringList got;
    for (const upd::Entry &e : m.entries)
        got << describe(e);
    QCOMPARE(got, expected);
}

void TstUpdateManifest::refusedNames_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("up and out") << "D202501151020../../x1" << false;
    QTest::newRow("up with backslashes") << "K202501151020..\\..\\x1" << false;
    QTest::newRow("absolute") << "M202501151020/tmp/x1" << false;
    QTest::newRow("a subfolder") << "E202501151020a/b/cd" << false;
    QTest::newRow("a drive") << "M202501151020c:abcd" << false;
    // The literal is split after \x01 so that "cdef" is not read as more hex digits of the escape.
    QTest::newRow("a control character") << "M202501151020ab\x01" "cdef" << false;
    QTest::newRow("a tab inside") << "M202501151020ab\tcdef" << false;
    QTest::newRow("dots only, a file name") << "M202501151020......" << true;
    QTest::newRow("plain") << "M202501151020sMenu.sys" << true;
}

// A refused entry stays in the list (it counts) but has no local path.
void TstUpdateManifest::refusedNames()
{
    QFETCH(QString, line);
    QFETCH(bool, accepted);
    // A stamp line is put first so the tested line is parsed as an entry. The rows are plain ASCII
    // plus control characters, so toLatin1 keeps every byte.
    const upd::Manifest m = upd::parseManifest("202501151030\n" + line.toLatin1(), QStringLiteral("wydata"));
    QCOMPARE(m.entries.size(), 1);
    QCOMPARE(m.entries[0].accepted, accepted);
    // localPath gives no value for a refused entry. An accepted one must resolve under "/p/prog/",
    // never outside the program folder.
    const auto path = upd::localPath(QStringLiteral("/p/prog"), m.entries[0]);
    QCOMPARE(path.has_value(), accepted);
    if (path)
        QVERIFY(path->startsWith(QStringLiteral("/p/prog/")));
}

// The stamp is the trimmed first line, cut to 12 characters: "20ab0115x030zz" gives "20ab0115x030"
// and a short "2025" is kept. Empty text, the time-out text, an HTML page and the 1900 stamp give
// none, which is written "-".
void TstUpdateManifest::checkedStamp_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stamp"); // "-" none
    QTest::newRow("a manifest") << "202501151030\r\nD202501151020288001" << "202501151030";
    QTest::newRow("blanks around") << "  202501151030  " << "202501151030";
    QTest::newRow("short") << "2025" << "2025";
    QTest::newRow("letters") << "20ab0115x030zz" << "20ab0115x030";
    QTest::newRow("empty") << "" << "-";
    QTest::newRow("the time-out text") << s("error-timeout，网络状况不好，请重试！") << "-";
    QTest::newRow("an error page") << "<html><body>404</body></html>" << "-";
    QTest::newRow("a year of another century") << "190001010000" << "-";
}

void TstUpdateManifest::checkedStamp()
{
    QFETCH(QString, answer);
    QFETCH(QString, stamp);
    const auto got = upd::checkedStamp(answer);
    // value_or maps "no stamp" to "-" so one string column covers both outcomes.
    QCOMPARE(got.value_or(QStringLiteral("-")), stamp);
}

void TstUpdateManifest::comparisons_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("greater");
    QTest::newRow("newer") << "202501151030" << "202401010000" << true;
    QTest::newRow("equal") << "202501151030" << "202501151030" << false;
    QTest::newRow("older") << "202401010000" << "202501151030" << false;
    // The comparison is ordinal, character by character. Any non-empty stamp is above the empty
    // one; 'a' is above '9', so "20a" beats "2099"; and "203" beats "2025" at the third character.
    QTest::newRow("any stamp beats no version") << "20" << "" << true;
    QTest::newRow("a letter is above every digit") << "20a" << "2099" << true;
    QTest::newRow("character by character, not by length") << "203" << "2025" << true;
    // 190011011030 is what localStamp returns for a missing file, so any real stamp makes such a
    // file due.
    QTest::newRow("local stamp of a missing file") << "202501151030" << "190011011030" << true;
}

// Newer for the version, due for a file: one ordinal order.
void TstUpdateManifest::comparisons()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, greater);
    // isNewer(left, right) and isDue(right, left) must agree: a file whose local stamp is right is
    // due exactly when the manifest stamp left is greater.
    QCOMPARE(upd::isNewer(left, right), greater);
    QCOMPARE(upd::isDue(right, left), greater);
}

void TstUpdateManifest::localStamp()
{
    // A missing path and a folder both give the missing-file stamp, checked before the file is
    // created.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("288001.mxy"));
    QCOMPARE(upd::localStamp(path), QStringLiteral("190011011030"));
    QCOMPARE(upd::localStamp(dir.path()), QStringLiteral("190011011030")); // a folder is no file
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    // Flushing before setFileTime keeps the buffered byte from being written at close, which could
    // move the modification time again.
    QVERIFY(f.flush());
    QVERIFY(f.setFileTime(QDateTime(QDate(2025, 1, 15), QTime(10, 20, 59)), QFileDevice::FileModificationTime));
    f.close();
    // The time 10:20:59 comes back as "202501151020": the stamp keeps minutes and drops seconds.
    QCOMPARE(upd::localStamp(path), QStringLiteral("202501151020"));
    // The minute of the stamp itself is not due; one minute less is.
    QVERIFY(!upd::isDue(upd::localStamp(path), QStringLiteral("202501151020")));
    QVERIFY(upd::isDue(upd::localStamp(path), QStringLiteral("202501151021")));
}

void TstUpdateManifest::dataFolderName()
{
    // The data folder's name is its path relative to the program folder without the trailing
    // separator, with '/' and '\' both handled.
    QCOMPARE(upd::dataFolderName(QStringLiteral("/p/prog/wydata/"), QStringLiteral("/p/prog")), QStringLiteral("wydata"));
    QCOMPARE(upd::dataFolderName(QStringLiteral("C:\\prog\\wydata\\"), QStringLiteral("C:\\prog")),
             QStringLiteral("wydata"));
}

void TstUpdateManifest::programFile_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<bool>("isProgram");
    // programFileName adds ".exe" unless the name already ends in it, so "kv.exe" stays "kv.exe".
    QTest::newRow("plain") << "examsim" << "examsim.exe" << "examsim.exe" << true;
    // isProgramFile matches the entry's local name against the program name ignoring case.
    QTest::newRow("case ignored") << "examsim" << "examsim.exe" << "ExamSim.EXE" << true;
    QTest::newRow("doubled .exe reduced") << "kv.exe" << "kv.exe" << "kv.exe" << true;
    QTest::newRow("another file") << "examsim" << "examsim.exe" << "examsim.dll" << false;
    // An M name without a dot gets ".mxy" locally, so "examsim" becomes "examsim.mxy" and no
    // longer matches "examsim.exe".
    QTest::newRow("without extension the local name has .mxy") << "examsim" << "examsim.exe" << "examsim" << false;
}

void TstUpdateManifest::programFile()
{
    QFETCH(QString, executable);
    QFETCH(QString, name);
    QFETCH(QString, entryName);
    QFETCH(bool, isProgram);
    QCOMPARE(upd::programFileName(executable), name);
    // An empty data folder is enough here because M entries live in the program folder.
    const upd::Manifest m = upd::parseManifest(("202501151030\nM202501151020" + entryName).toUtf8(), QString());
    QCOMPARE(m.entries.size(), 1);
    QCOMPARE(upd::isProgramFile(m.entries[0], name), isProgram);
}

void TstUpdateManifest::addresses()
{
    const QString server = QStringLiteral("http://up.example.invalid/base/");
    const QString title = s("计算机 考试");
    const QString titleEncoded = QStringLiteral("%E8%AE%A1%E7%AE%97%E6%9C%BA%20%E8%80%83%E8%AF%95");
    // The manifest address is server, "up/quilt/", the percent-encoded UTF-8 title (space as %20),
    // the data folder and "288895.txt".
    QCOMPARE(upd::manifestAddress(server, title, QStringLiteral("wydata")),
             server + "up/quilt/" + titleEncoded + "/wydata/288895.txt");
    const upd::Manifest m = upd::parseManifest(
        QByteArray("202501151030\nD202501151020288001\nM202501151020a b.jpeg\nE202501151020") + QByteArray::fromHex("cec4bcfe") + "0001",
        QStringLiteral("wydata"));
    QCOMPARE(m.entries.size(), 3);
    // File addresses add the entry's folder and server name, percent-encoded. The M entry has no
    // folder segment, so "a b.jpeg" becomes "/a%20b..rar".
    QCOMPARE(upd::fileAddress(server, title, m.entries[0]), server + "up/quilt/" + titleEncoded + "/wydata/288001.rar");
    QCOMPARE(upd::fileAddress(server, title, m.entries[1]), server + "up/quilt/" + titleEncoded + "/a%20b..rar");
    QCOMPARE(upd::fileAddress(server, title, m.entries[2]),
             server + "up/quilt/" + titleEncoded + "/examdata/%E6%96%87%E4%BB%B60001.rar");
    // The advert name's slash is encoded as %2F, so it stays one path segment.
    QCOMPARE(upd::advertAddress(server, QStringLiteral("kv/01")), server + "up/ad/kv%2F01/170100.rar");
}

void TstUpdateManifest::serverAddress()
{
    // Clearing the variable and the set value first keeps the outer environment or an earlier test
    // from deciding the first check.
    qunsetenv("EXAMSIM_UPDATE_SERVER");
    upd::setUpdateServer(QString());
    QCOMPARE(upd::updateServer(), QString());
    qputenv("EXAMSIM_UPDATE_SERVER", "http://env.invalid");
    // A value from the environment gains a trailing slash.
    QCOMPARE(upd::updateServer(), QStringLiteral("http://env.invalid/"));
    upd::setUpdateServer(QStringLiteral("http://set.invalid/x/"));
    // A value set in code takes precedence over the environment and is used as given.
    QCOMPARE(upd::updateServer(), QStringLiteral("http://set.invalid/x/"));
    upd::setUpdateServer(QString());
    // Clearing the set value falls back to the environment again. The variable is then removed so
    // it does not leak into other tests.
    QCOMPARE(upd::updateServer(), QStringLiteral("http://env.invalid/"));
    qunsetenv("EXAMSIM_UPDATE_SERVER");
}

// The files the last update wrote, by the manifest's copy it stored, each
// where it is written (relative to the program folder): the copy, the bank
// version and the hand-off file always, then each entry's file.
void TstUpdateManifest::writtenFiles_data()
{
    QTest::addColumn<QByteArray>("copy"); // null: none stored
    QTest::addColumn<QStringList>("files");
    // These three paths head every result in this order, whether or not a copy is stored.
    const QStringList always{"ksdata/288895.mxy", "wydata/288895.mxy", "uprun.dll"};
    const QByteArray stamp = "202501151030\r\n";
    // A null copy means the test writes no file at ksdata/288895.mxy.
    QTest::newRow("no manifest stored") << QByteArray() << always;
    QTest::newRow("a data-folder file (D)") << stamp + "D202501151020288001\r\n" << always + QStringList{"wydata/288001.mxy"};
    QTest::newRow("a record-folder file (K)") << stamp + "K202501151020170200\r\n" << always + QStringList{"ksdata/170200.mxy"};
    QTest::newRow("a bar picture (E)") << stamp + "E202501151020p1.bmp\r\n" << always + QStringList{"examdata/p1.bmp"};
    QTest::newRow("a program-folder file (M)") << stamp + "M202501151020sMenu.sys\r\n" << always + QStringList{"sMenu.sys"};
    // The entry matching the program name "examsim.exe", ignoring case, is reported as its
    // manifest name plus "_bak".
    QTest::newRow("the program file, beside the running one")
        << stamp + "M202501151020ExamSim.EXE\r\n" << always + QStringList{"ExamSim.EXE_bak"};
    // A refused name adds no file.
    QTest::newRow("a refused name") << stamp + "D202501151020../../x1\r\n" << always;
    QTest::newRow("entries in file order")
        << stamp + "E202501151020p2.bmp\r\nD202501151020288002\r\nE202501151020p1.bmp\r\n"
        << always + QStringList{"examdata/p2.bmp", "wydata/288002.mxy", "examdata/p1.bmp"};
    const QByteArray entry = stamp + "D202501151020288001\r\n";
    // Padding with blank lines, which parsing passes over, brings the copy to exactly
    // MaxManifestBytes, and its entry still counts. One byte more and only the three fixed paths
    // remain.
    QTest::newRow("a copy of the largest manifest")
        << entry + QByteArray(upd::MaxManifestBytes - entry.size(), '\n') << always + QStringList{"wydata/288001.mxy"};
    QTest::newRow("a copy larger than a manifest is")
        << entry + QByteArray(upd::MaxManifestBytes - entry.size() + 1, '\n') << always;
}

void TstUpdateManifest::writtenFiles()
{
    QFETCH(QByteArray, copy);
    QFETCH(QStringList, files);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    const QString folder = program.path();
    // The stored copy goes where the first fixed path says, ksdata/288895.mxy under the program
    // folder.
    if (!copy.isNull()) {
        QVERIFY(QDir(folder).mkpath(QStringLiteral("ksdata")));
        QFile f(folder + QStringLiteral("/ksdata/288895.mxy"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Comparing the written count makes a short write fail the row instead of testing a cut
        // copy.
        QCOMPARE(f.write(copy), copy.size());
    }
    QStringList got;
    // Every returned path must lie under the program folder. mid strips the folder and its slash
    // so the rows can list relative paths.
    for (const QString &path : upd::lastUpdateFiles(folder, folder + QStringLiteral("/wydata/"), QStringLiteral("examsim.exe"))) {
        QVERIFY2(path.startsWith(folder + u'/'), qPrintable(path));
        got << path.mid(folder.size() + 1);
    }
    QCOMPARE(got, files);
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstUpdateManifest)
#include "tst_updatemanifest.moc"

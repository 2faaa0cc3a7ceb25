// Error reports: the exact log entry in GBK, the exact request the endpoint
// receives, and reports that never nest.
#include "app/startup.h"
#include "asnobody.h"
#include "childfaults.h"
#include "foundation/errreport.h"
#include "foundation/filetrouble.h"
#include "foundation/gbkfile.h"
#include "foundation/globals.h"
#include "foundation/groupcommit.h"
#include "foundation/productinfo.h"
#include "foundation/programfolder.h"
#include "foundation/singleinstance.h"
#include "foundation/stagedsweep.h"
#include "httpserver.h"
#include "planted.h"
#include "reportlog.h"
#include "run/runstate.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <optional>
#include <unistd.h>
#include <vector>

using ts::fileBytes;
static QStringList reported(const QString &log) { return ts::loggedReports(log); }

// The exam title of the sample bank (its ver.txt's first line), and as the
// report's query carries it: UTF-8, percent-encoded.
static const QString SampleTitle = QStringLiteral("网页制作");
static const QString SampleTitleInQuery = QStringLiteral("%E7%BD%91%E9%A1%B5%E5%88%B6%E4%BD%9C");

class TstErrReport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void logEntryBytes();
    void twoReportsInOneSecond();
    void noLogBeforeItIsNamed();
    void holdBeginsAfresh();
    void longTextIsBoundedAndWhole();
    void logNameTaken_data();
    void logNameTaken();
    void requestLine_data();
    void requestLine();
    void bankVersionEncoded_data();
    void bankVersionEncoded();
    void failedSendIsLoggedNotReportedAgain();
    void reportDuringAWaitIsNotSent();
    void productFileReportNamesTheTitle_data();
    void productFileReportNamesTheTitle();
    void lockedFolderNamedInTheLog_data();
    void lockedFolderNamedInTheLog();

private:
    QTemporaryDir dir_;
    QString log_;
};

void TstErrReport::init()
{
    // The report's sender and bank version, as the program's start wires them.
    app::wire();
    fnd::resetGlobals();
    run::resetRunState();
    fnd::setErrorEndpoint(QString());
    fnd::ExamTitle = SampleTitle;
    fnd::OsVer = QStringLiteral("6.1");
    run::BankVersion = QStringLiteral("202401150900");
    // The log's folder does not exist yet: the report creates it.
    log_ = dir_.filePath(QStringLiteral("ksdata/20240305140709.txt"));
    fnd::ErrLogFile = log_;
}

void TstErrReport::cleanup()
{
    QFile::remove(log_);
    QDir(dir_.filePath("ksdata")).removeRecursively();
}

void TstErrReport::logEntryBytes()
{
    const QDateTime before = QDateTime::currentDateTime();
    fnd::trapError(QStringLiteral("readInfo"), 53, QStringLiteral("File not found"));
    const QDateTime after = QDateTime::currentDateTime();

    const QByteArray bytes = fileBytes(log_);
    const QByteArray stamp = bytes.mid(2, 19);
    const QDateTime at = QDateTime::fromString(QString::fromLatin1(stamp), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(at.isValid());
    QVERIFY(at >= before.addMSecs(-before.time().msec()) && at <= after);
    const QByteArray expected = "\r\n" + stamp + "\r\n"
                                "\xC8\xED\xBC\xFE\xD4\xCB\xD0\xD0\xCC\xE1\xCA\xBE:readInfoFile not found\r\n"
                                "\xCF\xB5\xCD\xB3\xB0\xE6\xB1\xBE:6.1,\xC8\xED\xBC\xFE\xB0\xE6\xB1\xBE:202401150900,53\r\n"
                                "\r\n";
    QCOMPARE(bytes, expected);
}

void TstErrReport::twoReportsInOneSecond()
{
    fnd::trapError(QStringLiteral("clickbotn"), -5, QStringLiteral("a"));
    fnd::trapError(QStringLiteral("clickbotn"), 7, QStringLiteral("b"));
    const QStringList lines = *fnd::readLines(log_);
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[3], QStringLiteral("系统版本:6.1,软件版本:202401150900,-5"));
    QCOMPARE(lines[7], QStringLiteral("软件运行提示:clickbotnb"));
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(lines[6]).hasMatch());
}

void TstErrReport::noLogBeforeItIsNamed()
{
    fnd::ErrLogFile.clear();
    fnd::trapError(QStringLiteral("startload"), 1, QStringLiteral("x"));
    QVERIFY(!QFile::exists(log_));
}

// A run's hold begins afresh: what an earlier one held and never wrote (a
// start that ended before its log was named) is dropped, and a missing
// file it took is reported again, to the new run's log.
void TstErrReport::holdBeginsAfresh()
{
    fnd::ErrLogFile.clear();
    fnd::holdRunLog();
    fnd::trapError(QStringLiteral("startload"), 53, QStringLiteral("File not found: earlier"));
    fnd::reportMissingFile(QStringLiteral("form_load"), QStringLiteral("l20059"));
    fnd::holdRunLog();
    fnd::reportMissingFile(QStringLiteral("form_load"), QStringLiteral("l20059"));
    fnd::nameRunLog(log_);
    QCOMPARE(reported(log_), QStringList{QStringLiteral("form_loadFile not found: l20059")});
}

// A bank version of megabytes (a damaged version file) makes no entry of
// megabytes: the entry is cut to its bound and still ends its lines; the
// entry before it stays as it was.
void TstErrReport::longTextIsBoundedAndWhole()
{
    fnd::trapError(QStringLiteral("readInfo"), 53, QStringLiteral("File not found"));
    const QByteArray first = fileBytes(log_);
    run::BankVersion = QString(5 * 1024 * 1024, u'9');
    fnd::trapError(QStringLiteral("fengmaincsh"), 53, QStringLiteral("File not found"));
    const QByteArray bytes = fileBytes(log_);
    QVERIFY(bytes.startsWith(first));
    const QByteArray second = bytes.mid(first.size());
    // An empty line, the time, the text's first 4096 characters, a line end.
    QCOMPARE(fnd::decodeGbk(second).size(), 2 + 19 + 2 + 4096 + 2);
    QVERIFY(second.startsWith("\r\n"));
    QVERIFY(second.endsWith("9999\r\n"));
    QVERIFY(second.mid(23).startsWith("\xC8\xED\xBC\xFE\xD4\xCB\xD0\xD0\xCC\xE1\xCA\xBE:fengmaincshFile not found\r\n"));
}

namespace {
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}
} // namespace

// The record folder is shared by everyone who runs the program folder:
// what stands at the run's log's name and is not a file of one name this
// user owns and may write (a link to a file elsewhere, a pipe, a folder, a
// file of another user's, a file no one may write) is never written through nor
// waited on. The log goes to the next of its numbered names
// ("<stamp>-2.txt" to "<stamp>-9.txt"), the entries held before it was
// named with it; with every name taken nothing is logged. Each row runs
// alone: a pipe waited on would stop the test's own process.
void TstErrReport::logNameTaken_data()
{
    QTest::addColumn<QString>("kind");      // planted at the names (ts::plant), or a "read pipe", or an "immutable" file
    QTest::addColumn<int>("taken");         // how many of the names, from the first
    QTest::addColumn<bool>("afterAnEntry"); // planted once the first entries were written at the first name
    QTest::addColumn<QString>("logName");   // where the later entries go; empty: nowhere
    const QString second = QStringLiteral("20240305140709-2.txt");
    QTest::newRow("symbolic link to a file outside") << "symlink" << 1 << false << second;
    QTest::newRow("hard link to a file outside") << "hardlink" << 1 << false << second;
    QTest::newRow("pipe") << "pipe" << 1 << false << second;
    QTest::newRow("pipe being read") << "read pipe" << 1 << false << second;
    QTest::newRow("folder") << "folder" << 1 << false << second;
    // Refused with EACCES (as root, the test acts as another user).
    QTest::newRow("a file it may not write") << "unwritable" << 1 << false << second;
    // Refused with EPERM: the preloaded library refuses to write it.
    QTest::newRow("an immutable file") << "immutable" << 1 << false << second;
    // Opened all the same, by root, or by anyone where it lets others write.
    QTest::newRow("another user's file") << "others" << 1 << false << second;
    QTest::newRow("another user's file anyone may write") << "others shared" << 1 << false << second;
    QTest::newRow("three names taken") << "symlink" << 3 << false << "20240305140709-4.txt";
    QTest::newRow("every name a link") << "symlink" << 9 << false << "";
    QTest::newRow("every name a pipe") << "pipe" << 9 << false << "";
    QTest::newRow("a link planted once the log was written") << "symlink" << 1 << true << second;
}

void TstErrReport::logNameTaken()
{
    QFETCH(QString, kind);
    QFETCH(int, taken);
    QFETCH(bool, afterAnEntry);
    QFETCH(QString, logName);
    QList<QPair<QString, QString>> values;
    // The first name is immutable, or another user's, there (the rows take
    // only that one).
    const QString first = QStringLiteral("*/ksdata/20240305140709.txt");
    if (kind == u"immutable")
        values = {{QStringLiteral("LD_PRELOAD"), ts::faultsLibrary()}, {QStringLiteral("EXAMSIM_FAULT_IMMUTABLE"), first}};
    else if (kind.startsWith(u"others"))
        values = ts::othersFilesShown(first);
    if (!ts::inOwnProcess(*this, values))
        return;
    const QString ksdata = dir_.filePath(QStringLiteral("ksdata"));
    QVERIFY(QDir().mkpath(ksdata));
    // A file outside the record folder, which a link points at.
    const QString outside = dir_.filePath(QStringLiteral("outside.txt"));
    const QByteArray outsideBytes = "another user's file\n";
    {
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(outsideBytes) == outsideBytes.size());
    }
    QCOMPARE(::chmod(QFile::encodeName(outside).constData(), 0640), 0);
    const auto name = [&](int n) {
        return ksdata + QStringLiteral("/20240305140709") + (n == 1 ? QString() : u'-' + QString::number(n))
               + QStringLiteral(".txt");
    };
    // A file's modes hold for a user other than root: as root, the test
    // takes an ordinary user's identity, whose folder it then is.
    std::optional<ts::AsNobody> nobody;
    if (kind == u"unwritable")
        nobody.emplace(dir_.path());
    std::vector<int> readers; // the planted pipes' readers
    QMap<QString, QString> planted; // what stands at each name taken
    const auto plant = [&](const QString &at) {
        const QString as = kind == u"read pipe" ? QStringLiteral("pipe") : kind == u"immutable" ? QStringLiteral("file") : kind;
        if (!ts::plant(at, as, outside))
            return false;
        planted.insert(at, ts::standing(at));
        if (kind == u"read pipe")
            readers.push_back(::open(QFile::encodeName(at).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        return kind != u"read pipe" || readers.back() >= 0;
    };
    const QString held = QStringLiteral("fengmaincshheld"), later = QStringLiteral("clickbotnlater");

    // What the cover reports before the log is named is held for it.
    fnd::ErrLogFile.clear();
    fnd::holdRunLog();
    fnd::trapErrorLogged(QStringLiteral("fengmaincsh"), 53, QStringLiteral("held"));
    if (!afterAnEntry)
        for (int n = 1; n <= taken; ++n)
            QVERIFY(plant(name(n)));
    fnd::nameRunLog(name(1));
    if (afterAnEntry) {
        QCOMPARE(reported(name(1)), QStringList{held});
        QVERIFY(QFile::remove(name(1)));
        QVERIFY(plant(name(1)));
    }
    fnd::trapError(QStringLiteral("clickbotn"), 5, QStringLiteral("later"));

    QCOMPARE(ts::fileBytes(outside), outsideBytes);
    QCOMPARE(modeOf(outside), mode_t(0640));
    QCOMPARE(planted.size(), taken);
    QStringList plantedNames;
    for (auto it = planted.cbegin(); it != planted.cend(); ++it) {
        QCOMPARE(ts::standing(it.key()), it.value());
        plantedNames << QFileInfo(it.key()).fileName();
    }
    for (const int reader : readers) {
        char byte;
        QVERIFY2(::read(reader, &byte, 1) <= 0, "an entry went into the pipe");
        ::close(reader);
    }
    // Nothing else is made in the folder.
    QStringList inFolder = QDir(ksdata).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    inFolder.sort();
    QStringList expected = plantedNames;
    if (!logName.isEmpty())
        expected << logName;
    expected.sort();
    QCOMPARE(inFolder, expected);
    if (logName.isEmpty())
        return;
    QCOMPARE(fnd::ErrLogFile, ksdata + u'/' + logName);
    QCOMPARE(ts::kindAt(fnd::ErrLogFile), QStringLiteral("file"));
    QCOMPARE(reported(fnd::ErrLogFile), afterAnEntry ? QStringList{later} : (QStringList{held, later}));
}

void TstErrReport::requestLine_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("query");
    const QString head = QStringLiteral("pronm=") + SampleTitleInQuery + "&pver=202401150900&osver=6.1&errsub=readInfo";
    QTest::newRow("plain") << "File not found" << 53L << head + "&errno=53&errdescript=File%20not%20found";
    QTest::newRow("cannot inject keys") << "a&errno=1&x=y" << -2L
                                        << head + "&errno=-2&errdescript=a%26errno%3D1%26x%3Dy";
    QTest::newRow("Chinese and symbols") << "文件 #?%+/" << 0L
                                         << head + "&errno=0&errdescript=%E6%96%87%E4%BB%B6%20%23%3F%25%2B%2F";
}

void TstErrReport::requestLine()
{
    QFETCH(QString, description);
    QFETCH(long, number);
    QFETCH(QString, query);
    ts::HttpServer server;
    server.answer(200, "ok");
    fnd::setErrorEndpoint(server.base() + "/");
    fnd::trapError(QStringLiteral("readInfo"), number, description);
    QCOMPARE(server.requestLines(), QStringList{"GET /up/error/submit.asp?" + query + " HTTP/1.1"});
    QCOMPARE(reported(log_), QStringList{"readInfo" + description});
}

// The bank version is the first line of a data file anyone may edit: it
// reaches the endpoint as one value, whatever it holds. The endpoint reads
// the query as a form does ("&" between fields, "+" a blank).
void TstErrReport::bankVersionEncoded_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("blank") << "2024 01";
    QTest::newRow("ampersand") << "2024&errno=1";
    QTest::newRow("equals") << "2024=01";
    QTest::newRow("hash") << "2024#01";
    QTest::newRow("plus") << "2024+01";
    QTest::newRow("GBK text") << QString::fromUtf8("题库版本 二〇二四");
    QTest::newRow("percent") << "2024%2601";
}

void TstErrReport::bankVersionEncoded()
{
    QFETCH(QString, version);
    run::BankVersion = version;
    ts::HttpServer server;
    server.answer(200, "ok");
    fnd::setErrorEndpoint(server.base());
    fnd::trapError(QStringLiteral("readInfo"), 53, QStringLiteral("File not found"));
    const QStringList lines = server.requestLines();
    QCOMPARE(lines.size(), 1);
    const QByteArray target = lines[0].section(u' ', 1, 1).toLatin1();
    QVERIFY2(target.startsWith("/up/error/submit.asp?"), target.constData());
    QList<std::pair<QString, QString>> fields;
    for (QByteArray field : target.mid(target.indexOf('?') + 1).split('&')) {
        field.replace('+', ' ');
        const qsizetype eq = field.indexOf('=');
        fields.append({QString::fromUtf8(QByteArray::fromPercentEncoding(field.left(eq))),
                       eq < 0 ? QString() : QString::fromUtf8(QByteArray::fromPercentEncoding(field.mid(eq + 1)))});
    }
    const QList<std::pair<QString, QString>> expected{{"pronm", SampleTitle},
                                                      {"pver", version},
                                                      {"osver", "6.1"},
                                                      {"errsub", "readInfo"},
                                                      {"errno", "53"},
                                                      {"errdescript", "File not found"}};
    QCOMPARE(fields, expected);
}

void TstErrReport::failedSendIsLoggedNotReportedAgain()
{
    quint16 closedPort;
    {
        ts::HttpServer gone;
        closedPort = gone.port();
    }
    fnd::setErrorEndpoint(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    fnd::trapError(QStringLiteral("readInfo"), 53, QStringLiteral("File not found"));
    // The request's own failure is logged (inside the report, so first), and
    // the report still logs its own tag and text.
    const QStringList r = reported(log_);
    QCOMPARE(r.size(), 2);
    QVERIFY(r[0].startsWith(QStringLiteral("getHtmlStr")));
    QCOMPARE(r[1], QStringLiteral("readInfoFile not found"));
    QVERIFY(fileBytes(log_).endsWith(",53\r\n\r\n"));
}

void TstErrReport::reportDuringAWaitIsNotSent()
{
    ts::HttpServer server;
    server.setSilent(true);
    fnd::setErrorEndpoint(server.base());
    // A handler that fails while the first report waits for the endpoint.
    QTimer::singleShot(200, [] { fnd::trapError(QStringLiteral("lblinfo"), 5, QStringLiteral("inner")); });
    fnd::trapError(QStringLiteral("clickbotn"), 6, QStringLiteral("outer"));
    QCOMPARE(server.requestLines().size(), 1);
    QVERIFY(server.requestLines()[0].contains("errsub=clickbotn"));
    QCOMPARE(reported(log_), (QStringList{"lblinfoinner", "clickbotnouter"}));
}

// A failure in the data folder's product file, met at the start, is
// reported with the exam's title: the title comes from ver.txt, read first.
void TstErrReport::productFileReportNamesTheTitle_data()
{
    QTest::addColumn<QByteArray>("product"); // the product file; empty: none
    QTest::newRow("product file missing") << QByteArray();
    // A group whose character code lies past the code page.
    QTest::newRow("character code out of range") << QByteArray("999999\r\n");
}

void TstErrReport::productFileReportNamesTheTitle()
{
    QFETCH(QByteArray, product);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Title 考试 (GBK BFBC CAD4), module 网页, data folder wydata, module 8.
    const QByteArray ver = "249084251924\r\n"
                           "252728253939\r\n"
                           "200119200121200100200097200116200097\r\n"
                           "200056\r\n";
    QFile v(folder.filePath(QStringLiteral("ver.txt")));
    QVERIFY(v.open(QIODevice::WriteOnly) && v.write(ver) == ver.size());
    v.close();
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("wydata")));
    if (!product.isEmpty()) {
        QFile f(folder.filePath(QStringLiteral("wydata/288901.mxy")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(product) == product.size());
    }
    fnd::ExamTitle.clear();
    fnd::ErrLogFile.clear();
    ts::HttpServer server;
    server.answer(200, "ok");
    fnd::setErrorEndpoint(server.base());
    fnd::overrideProgramFolder(folder.path());
    fnd::loadInfo();
    fnd::overrideProgramFolder(QString());
    QCOMPARE(fnd::ExamTitle, QStringLiteral("考试"));
    const QStringList lines = server.requestLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("GET /up/error/submit.asp?pronm=%E8%80%83%E8%AF%95&pver="), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains("&errsub=readInfo&"), qPrintable(lines[0]));
}

// An entry about a file in a folder the run locked names the folder as the
// learner knows it, never by the name the run reaches it through (its
// descriptor's, /proc/self/fd/N): a journal that cannot be used, set aside
// at the start in the record folder (in the locked program folder) or in
// the locked data folder, read back from the run's log.
void TstErrReport::lockedFolderNamedInTheLog_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("the record folder") << QStringLiteral("ksdata");
    QTest::newRow("the data folder") << QStringLiteral("wydata");
}

void TstErrReport::lockedFolderNamedInTheLog()
{
    QFETCH(QString, folder);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("ksdata")) && QDir(program.path()).mkdir(QStringLiteral("wydata")));
    fnd::overrideProgramFolder(program.path());
    const auto unlock = qScopeGuard([] {
        fnd::releaseSingleInstance();
        fnd::DataPath.clear();
        fnd::overrideProgramFolder(QString());
    });
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours);
    // As the start names the data folder: in the program folder it locked.
    fnd::DataPath = fnd::acquireDataFolder(fnd::programFolder() + QStringLiteral("/wydata/"));
    const QString reached = folder == u"ksdata" ? fnd::recordFolder() : fnd::dataFolder();
    QVERIFY2(reached.startsWith(QStringLiteral("/proc/self/fd/")), qPrintable(reached));
    const QString named = QDir::cleanPath(program.filePath(folder));
    QVERIFY(fnd::writeBytes(named + u'/' + fnd::GroupJournalName, "not a journal\n"));
    fnd::ErrLogFile = fnd::recordFolder() + QStringLiteral("/20240305140709.txt");
    // The log only: the box that tells the learner is the windows' (this
    // program has none).
    fnd::setFileTroubleObserver({});
    const auto forget = qScopeGuard([] { fnd::resetFileTrouble(); });
    fnd::recoverAtStart();
    const QString logged = ts::runLogs(program.path());
    QVERIFY2(logged.contains(QStringLiteral("%1 in %2 could not be used").arg(fnd::GroupJournalName, named)),
             qPrintable(logged));
    QVERIFY2(!logged.contains(QStringLiteral("/proc/")), qPrintable(logged));
}

QTEST_GUILESS_MAIN(TstErrReport)
#include "tst_errreport.moc"

// examsim-probe app: the whole program in a probe process, on copies of the
// sample bank: the ready line, the windows and their controls, the program's
// end (a data folder of another module), a wrong set-up told in the
// program's own box, the start's first troubles in the run's log, the note of a start without a Chinese font, a box the
// start opens (a second instance) answered
// through the probe, and the modal about window and
// input-method notice reached, read and closed through the probe; a unit's
// practice started from the cover, played and quit, and the same practice
// through `play` leaving the same records; the wrong-question page's refusal
// of an empty collection.
#include "banksolver.h"
#include "childfaults.h"
#include "lockwaits.h"
#include "reportlog.h"
#include "testsupport.h"

#include "bank/bankfiles.h"
#include "foundation/gbkfile.h"
#include "platform/lockfiles.h"
#include "run/compose.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

using solver::findNamed;
using solver::logIn;
using solver::windowNames;

QString probePath() { return ts::toolPath(QStringLiteral("examsim-probe")); }

// Every file under a folder with a digest of its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files[QDir(folder).relativeFilePath(path)] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }
    return files;
}

} // namespace

class TstProbeApp : public QObject
{
    Q_OBJECT

private slots:
    void readyAndCover();
    void otherModuleEnds();
    void wrongSetupIsTold_data();
    void wrongSetupIsTold();
    void verUnreadableWhenRead();
    void startTroublesAreLogged_data();
    void startTroublesAreLogged();
    void missingRecordFolderIsMade();
    void noChineseFontIsSaid_data();
    void noChineseFontIsSaid();
    void secondInstanceIsAnswered();
    void aboutWindowFromTheCover();
    void noticeFromThePracticeQuestionWindow();
    void coverNavigation();
    void mockExam();
    void examTimeUp();
    void platformBoxesSpeakChinese_data();
    void platformBoxesSpeakChinese();
    void unitPracticeRoad();
    void playWritesWhatTheCoverRoadWrites();
    void playQuitKeepsEarlierMarks();
    void questionPastTheUnitFiles();
    void emptyWrongCollection();
};

// A unit whose files hold one question fewer than the paper list counts
// (the paper list updated, the unit's files not): the question past them has
// no step record and reads another question's final scene; showing it does
// not complete it, and the practice's quit does not store it as done.
void TstProbeApp::questionPastTheUnitFiles()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    const bank::WorkFiles files = bank::unitFiles(0);
    const QString tmPath = copy.file(QStringLiteral("wydata/") + files.tm + QStringLiteral(".mxy"));
    const QString stepPath = copy.file(QStringLiteral("wydata/") + files.step + QStringLiteral(".mxy"));
    QStringList questions = fnd::readLines(tmPath).value_or(QStringList());
    QStringList steps = fnd::readLines(stepPath).value_or(QStringList());
    const int count = run::questionCountOf(questions);
    QVERIFY(count >= 2);
    int kept = 0; // the step records of the questions kept
    for (int q = 1; q < count; ++q)
        kept += run::stepCountOf(questions[q - 1]);
    QVERIFY(kept < steps.size());
    QVERIFY(fnd::writeLines(tmPath, questions.mid(0, count - 1)));
    QVERIFY(fnd::writeLines(stepPath, steps.mid(0, kept)));

    solver::ProbeSession probe(probePath(), copy.path(), 0, count);
    const QJsonObject state = probe.send(QStringLiteral("state"));
    QCOMPARE(state["TmSum"].toInt(), count);
    QCOMPARE(state["TmNo"].toInt(), count);
    QCOMPARE(state["TmState"].toArray()[count - 1].toInt() & 4, 0);
    const QJsonArray widgets = probe.send(QStringLiteral("widgets FrmTm"))["widgets"].toArray();
    const QString header = findNamed(widgets, QStringLiteral("LblBiao"))["text"].toString();
    QVERIFY2(header.contains(QStringLiteral("(未完成)")), qPrintable(header));
    QVERIFY(solver::practiceButtonsShown(probe));
    QVERIFY(!probe.send(QStringLiteral("click FrmTm/CmdGN_5")).contains(u"error"));
    QVERIFY(solver::windowsBecome(probe, {QStringLiteral("FrmFengmian")}));
    QCOMPARE(probe.finish(), 0);
    const QString progress = fnd::readLines(copy.file(QStringLiteral("ksdata/288893.mxy"))).value_or(QStringList()).value(0);
    QVERIFY2(progress.size() >= count && progress[count - 1] == u'F', qPrintable(progress));
}

void TstProbeApp::readyAndCover()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    const QJsonObject ready = probe.next();
    QVERIFY2(ready["ready"].toBool(), qPrintable(QJsonDocument(ready).toJson() + probe.errors()));
    const QJsonArray windows = ready["windows"].toArray();
    QCOMPARE(windows.size(), 1);
    const QJsonObject cover = windows.first().toObject();
    QCOMPARE(cover["name"].toString(), QStringLiteral("FrmFengmian"));
    QCOMPARE(cover["w"].toInt(), 800);
    QCOMPARE(cover["h"].toInt(), 600);
    QVERIFY(cover["frameless"].toBool());

    const QJsonObject widgets = probe.send(QStringLiteral("widgets FrmFengmian"));
    const QJsonArray list = widgets["widgets"].toArray();
    QCOMPARE(findNamed(list, QStringLiteral("ClickBotn_4"))["picture"].toString(), QStringLiteral("l20004"));
    QFile version(copy.file(QStringLiteral("wydata/288895.mxy")));
    QVERIFY(version.open(QIODevice::ReadOnly));
    const QString stamp = QString::fromLatin1(version.readLine()).remove(u'\r').remove(u'\n');
    QCOMPARE(findNamed(list, QStringLiteral("LblInfo_0"))["text"].toString(), QStringLiteral("题库版本：V") + stamp);

    // Bare names act on the simulated window only while it is open: the
    // probe never loads it.
    QVERIFY(probe.send(QStringLiteral("scene")).contains(u"error"));
    QVERIFY(probe.send(QStringLiteral("click Label1")).contains(u"error"));
    QCOMPARE(probe.send(QStringLiteral("windows"))["windows"].toArray().size(), 1);
    QCOMPARE(probe.finish(), 0);
}

void TstProbeApp::otherModuleEnds()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    QFile module(copy.file(QStringLiteral("wydata/288899.mxy")));
    QVERIFY(module.open(QIODevice::WriteOnly | QIODevice::Truncate));
    module.write("9\r\n");
    module.close();
    const auto before = snapshot(copy.file(QStringLiteral("ksdata")));

    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    const QJsonObject first = probe.next();
    QVERIFY2(first.contains(u"ended"), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
    QCOMPARE(first["ended"].toInt(), 0);
    QCOMPARE(probe.finish(), 0);
    QCOMPARE(snapshot(copy.file(QStringLiteral("ksdata"))), before);
}

void TstProbeApp::wrongSetupIsTold_data()
{
    // Relative to the program folder; with a trailing "/", a folder is made
    // in its place.
    QTest::addColumn<QString>("removed");
    // The prompt's lines; "{copy}" is the copy's folder.
    QTest::addColumn<QStringList>("prompt");
    const QString dataGone = QStringLiteral("程序文件夹中应有 ver.txt 和它指明的题库数据文件夹，请重新复制完整的程序文件夹。");
    QTest::newRow("data folder missing") << "wydata"
                                         << QStringList{QStringLiteral("找不到题库数据文件夹："),
                                                        QStringLiteral("{copy}/wydata"), dataGone};
    // The program folder named, then what is wrong with its ver.txt.
    const auto verTxt = [](const QString &wrong) {
        return QStringList{QStringLiteral("程序文件夹"), QStringLiteral("{copy}"),
                           wrong + QStringLiteral("或重新复制完整的程序文件夹。")};
    };
    QTest::newRow("ver.txt missing")
        << "ver.txt" << verTxt(QStringLiteral("中缺少产品信息文件 ver.txt，请把 ver.txt 放回程序文件夹，"));
    QTest::newRow("ver.txt a folder")
        << "ver.txt/" << verTxt(QStringLiteral("中的产品信息文件 ver.txt 无法读取，请把完整的 ver.txt 放回程序文件夹，"));
    QTest::newRow("module file missing")
        << "wydata/288899.mxy"
        << QStringList{QStringLiteral("题库数据文件夹"), QStringLiteral("{copy}/wydata"),
                       QStringLiteral("中缺少模块号文件 288899.mxy，请重新复制完整的题库数据文件夹。")};
    QTest::newRow("paper list missing")
        << "wydata/288891.mxy"
        << QStringList{QStringLiteral("题库数据文件夹"), QStringLiteral("{copy}/wydata"),
                       QStringLiteral("中缺少试卷列表文件 288891.mxy，请重新复制完整的题库数据文件夹。")};
    QTest::newRow("examdata missing")
        << "examdata"
        << QStringList{QStringLiteral("找不到界面图片文件夹："), QStringLiteral("{copy}/examdata"),
                       QStringLiteral("请把 examdata 文件夹复制到程序文件夹中，或重新复制完整的程序文件夹。")};
}

// A program folder set up wrong: instead of silence or a dead window, the
// program's own box says in Chinese which folder is wrong and what to do,
// the run's log says the same, and once the box is answered the program
// ends with exit code 1, having written nothing but that log.
void TstProbeApp::wrongSetupIsTold()
{
    QFETCH(QString, removed);
    QFETCH(QStringList, prompt);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    const bool folderInstead = removed.endsWith(u'/');
    const QString gone = copy.file(folderInstead ? removed.chopped(1) : removed);
    QVERIFY(QFileInfo(gone).isDir() ? QDir(gone).removeRecursively() : QFile::remove(gone));
    if (folderInstead)
        QVERIFY(QDir().mkdir(gone));
    const QString folder = QDir::cleanPath(copy.path());
    const auto before = snapshot(copy.path());

    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    // Standard error as it comes (each read takes what came so far).
    QString err;
    const QJsonObject modal = probe.next();
    err += probe.errors();
    QVERIFY2(modal["modal"].toString() == u"FrmKVMSGBOX", qPrintable(QJsonDocument(modal).toJson() + err));
    QCOMPARE(modal["title"].toString(), QStringLiteral("无法启动"));
    const QStringList shown = modal["prompt"].toString().split(u'\n');
    QCOMPARE(shown.size(), prompt.size());
    for (qsizetype i = 0; i < prompt.size(); ++i)
        QCOMPARE(shown[i], QString(prompt[i]).replace(QStringLiteral("{copy}"), folder));

    // The box can be used without the data folder's pictures: its confirm
    // button shows.
    const QJsonObject confirm = solver::findNamed(probe.send(QStringLiteral("widgets FrmKVMSGBOX"))["widgets"].toArray(),
                                                  QStringLiteral("LblClick_1"));
    const QString shot = copy.file(QStringLiteral("box.png"));
    QVERIFY(probe.send(QStringLiteral("grab FrmKVMSGBOX ") + shot)["ok"].toBool());
    const QImage box(shot);
    QVERIFY(QFile::remove(shot));
    QSet<QRgb> colours;
    for (int y = confirm["y"].toInt(); y < confirm["y"].toInt() + confirm["h"].toInt(); ++y)
        for (int x = confirm["x"].toInt(); x < confirm["x"].toInt() + confirm["w"].toInt(); ++x)
            colours.insert(box.pixel(x, y));
    QVERIFY2(colours.size() > 1, "the confirm button does not show");

    QCOMPARE(probe.send(QStringLiteral("answer 1"))["answered"].toString(), QStringLiteral("1"));
    QCOMPARE(probe.next()["ended"].toInt(), 1);
    QCOMPARE(probe.finish(), 1);
    // Standard error says the same, for a folder that cannot hold the log.
    err += probe.errors();
    for (const QString &line : shown)
        QVERIFY2(err.contains(line), qPrintable(err));

    // The run's log, the one file written, holds the box's text.
    auto after = snapshot(copy.path());
    QStringList logs;
    for (auto it = after.begin(); it != after.end();) {
        if (QRegularExpression(QStringLiteral("^ksdata/\\d{14}\\.txt$")).match(it.key()).hasMatch() && !before.contains(it.key())) {
            logs << copy.file(it.key());
            it = after.erase(it);
        } else {
            ++it;
        }
    }
    QCOMPARE(after, before);
    QCOMPARE(logs.size(), 1);
    const QStringList logged = fnd::readLines(logs.first()).value_or(QStringList());
    for (const QString &line : shown)
        QVERIFY2(logged.contains(line), qPrintable(logged.join(u'\n')));
}

// ver.txt that cannot be read when the start reads it (a disk error on
// its first read) but can by the time the set-up is checked: the box tells
// what the read found, ver.txt unreadable, and not a data folder that the
// built-in defaults name.
void TstProbeApp::verUnreadableWhenRead()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    ts::ChildEnvironment env;
    env.set("LD_PRELOAD", QFile::encodeName(ts::faultsLibrary()));
    env.set("EXAMSIM_FAULT_READ", QFile::encodeName(QFileInfo(copy.file(bank::VerFile)).canonicalFilePath()));
    env.set("EXAMSIM_FAULT_READ_TIMES", "1");
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    const QJsonObject modal = probe.next();
    QVERIFY2(modal["modal"].toString() == u"FrmKVMSGBOX", qPrintable(QJsonDocument(modal).toJson() + probe.errors()));
    QCOMPARE(modal["title"].toString(), QStringLiteral("无法启动"));
    QCOMPARE(modal["prompt"].toString().split(u'\n'),
             (QStringList{QStringLiteral("程序文件夹"), QDir::cleanPath(copy.path()),
                          QStringLiteral("中的产品信息文件 ver.txt 无法读取，请把完整的 ver.txt 放回程序文件夹，"
                                         "或重新复制完整的程序文件夹。")}));
    probe.send(QStringLiteral("answer 1"));
    QCOMPARE(probe.finish(), 1);
}

void TstProbeApp::startTroublesAreLogged_data()
{
    QTest::addColumn<bool>("badCode");        // ver.txt's line 10 a character code out of range
    QTest::addColumn<QString>("removed");     // relative to the program folder; empty: nothing
    QTest::addColumn<bool>("dataHeld");       // another run holds the data folder
    QTest::addColumn<QString>("refusal");     // the title of the box that refuses the start; empty: it comes up
    QTest::addColumn<QStringList>("reports"); // in the run's log, in their order
    const QString badCode =
        QStringLiteral("readInfoInvalid procedure call or argument: character code out of range in ver.txt line 10");
    QTest::newRow("a character code out of range in ver.txt") << true << QString() << false << QString()
                                                              << QStringList{badCode};
    QTest::newRow("no product file in the data folder")
        << false << "wydata/288901.mxy" << false << QString() << QStringList{QStringLiteral("readInfoFile not found: 288901.mxy")};
    QTest::newRow("then refused for a wrong set-up") << true << "examdata" << false << QStringLiteral("无法启动")
                                                     << QStringList{badCode};
    QTest::newRow("then refused for the data folder's lock") << true << QString() << true << QStringLiteral("系统提示")
                                                             << QStringList();
}

// What goes wrong from the start's first step on, the product information
// read before any window shows, is held and written once the run's log is
// named: by the cover, or by the refusal of a wrong set-up, after what was
// held. A start refused for a lock writes nothing.
void TstProbeApp::startTroublesAreLogged()
{
    QFETCH(bool, badCode);
    QFETCH(QString, removed);
    QFETCH(bool, dataHeld);
    QFETCH(QString, refusal);
    QFETCH(QStringList, reports);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    if (badCode) {
        QStringList lines = fnd::readLines(copy.file(bank::VerFile)).value_or(QStringList());
        QVERIFY(lines.size() >= 10);
        lines[9] = QStringLiteral("999999");
        QVERIFY(fnd::writeLines(copy.file(bank::VerFile), lines));
    }
    if (!removed.isEmpty()) {
        const QString gone = copy.file(removed);
        QVERIFY(QFileInfo(gone).isDir() ? QDir(gone).removeRecursively() : QFile::remove(gone));
    }
    const QString data = copy.file(QStringLiteral("wydata"));
    plat::FolderLock other(data);
    if (dataHeld)
        QVERIFY(other.take() == plat::FolderLock::Result::Taken);

    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    QJsonObject first;
    {
        // A start that waited for the other run's lock is killed at once.
        const ts::LockWaitWatch watch(data);
        first = probe.next();
        QVERIFY2(watch.waited().isEmpty(), qPrintable(watch.waited()));
    }
    if (refusal.isEmpty()) {
        QVERIFY2(first["ready"].toBool(), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
        QCOMPARE(probe.finish(), 0);
    } else {
        QVERIFY2(first["title"].toString() == refusal, qPrintable(QJsonDocument(first).toJson() + probe.errors()));
        probe.send(QStringLiteral("answer 1"));
        QCOMPARE(probe.finish(), dataHeld ? 0 : 1);
    }

    const QDir ksdata(copy.file(QStringLiteral("ksdata")));
    const QStringList logs = ksdata.entryList({QStringLiteral("*.txt")}, QDir::Files);
    if (dataHeld) {
        QCOMPARE(logs, QStringList());
        return;
    }
    QCOMPARE(logs.size(), 1);
    const QString log = ksdata.filePath(logs.first());
    QCOMPARE(ts::loggedReports(log), reports);
    if (!refusal.isEmpty()) {
        // The refusal's own words follow what was held.
        const QStringList lines = fnd::readLines(log).value_or(QStringList());
        const qsizetype box = lines.indexOf(QStringLiteral("找不到界面图片文件夹："));
        QVERIFY2(box > lines.indexOf(QStringLiteral("软件运行提示:") + reports.last()), qPrintable(lines.join(u'\n')));
    }
}

void TstProbeApp::noChineseFontIsSaid_data()
{
    QTest::addColumn<bool>("latinOnly"); // fontconfig knows one Latin font only
    QTest::newRow("no Chinese font") << true;
    QTest::newRow("the installed fonts") << false;
}

// Without a font that writes Chinese every text shows as empty boxes: the
// start says so on standard error and in the run's log, in words that need
// no Chinese font, naming the package that gives one.
void TstProbeApp::noChineseFontIsSaid()
{
    QFETCH(bool, latinOnly);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    QTemporaryDir fonts;
    QVERIFY(fonts.isValid());
    std::optional<ts::ChildEnvironment> env;
    if (latinOnly) {
        QVERIFY(QDir(fonts.path()).mkdir(QStringLiteral("fonts")));
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                            fonts.filePath(QStringLiteral("fonts/DejaVuSans.ttf"))));
        QFile conf(fonts.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n  <dir>"
                   + QFile::encodeName(fonts.filePath(QStringLiteral("fonts"))) + "</dir>\n  <cachedir>"
                   + QFile::encodeName(fonts.filePath(QStringLiteral("cache"))) + "</cachedir>\n</fontconfig>\n");
        conf.close();
        env.emplace().set("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
    }
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    env.reset();
    QString err;
    const QJsonObject ready = probe.next();
    err += probe.errors();
    QVERIFY2(ready["ready"].toBool(), qPrintable(QJsonDocument(ready).toJson() + err));
    QCOMPARE(probe.finish(), 0);
    err += probe.errors();
    const QString note = QStringLiteral("no installed font writes Chinese");
    const QString package = QStringLiteral("fonts-wqy-microhei");
    const QString logged = ts::runLogs(copy.path());
    QCOMPARE(err.contains(note) && err.contains(package), latinOnly);
    QCOMPARE(logged.contains(note) && logged.contains(package), latinOnly);
}

// A program folder without its record folder starts as usual and makes it.
void TstProbeApp::missingRecordFolderIsMade()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    QVERIFY(QDir(copy.file(QStringLiteral("ksdata"))).removeRecursively());
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    QVERIFY2(probe.next()["ready"].toBool(), qPrintable(probe.errors()));
    QVERIFY(QFileInfo(copy.file(QStringLiteral("ksdata"))).isDir());
    QCOMPARE(probe.finish(), 0);
}

void TstProbeApp::secondInstanceIsAnswered()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    solver::ProbeSession first(probePath(), {QStringLiteral("app"), copy.path()});
    QVERIFY(first.next()["ready"].toBool());

    solver::ProbeSession second(probePath(), {QStringLiteral("app"), copy.path()});
    const QJsonObject modal = second.next();
    QVERIFY2(modal.contains(u"modal"), qPrintable(QJsonDocument(modal).toJson() + second.errors()));
    QCOMPARE(modal["title"].toString(), QStringLiteral("系统提示"));
    QVERIFY(!modal["prompt"].toString().isEmpty());
    // The box's own window is there to look at while it waits.
    QVERIFY(findNamed(second.send(QStringLiteral("windows"))["windows"].toArray(), modal["modal"].toString())
                .contains(u"w"));
    QCOMPARE(second.send(QStringLiteral("answer OK"))["answered"].toString(), QStringLiteral("OK"));
    QCOMPARE(second.next()["ended"].toInt(), 0);
    QCOMPARE(second.finish(), 0);

    // The first program runs on.
    QCOMPARE(first.send(QStringLiteral("windows"))["windows"].toArray().size(), 1);
    QCOMPARE(first.finish(), 0);
}

// The cover's info label 0 opens the about window: its modal line, its
// place among the windows, its texts; the folder line goes to the opener's
// log; a right click on the bottom button closes it.
void TstProbeApp::aboutWindowFromTheCover()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    const QString openLog = copy.file(QStringLiteral("open.log"));
    qputenv("EXAMSIM_OPEN_LOG", openLog.toUtf8());
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    qunsetenv("EXAMSIM_OPEN_LOG");
    QVERIFY2(probe.next()["ready"].toBool(), qPrintable(probe.errors()));
    const QString version =
        findNamed(probe.send(QStringLiteral("widgets FrmFengmian"))["widgets"].toArray(), QStringLiteral("LblInfo_0"))["text"]
            .toString();

    const QJsonObject modal = probe.send(QStringLiteral("click FrmFengmian/LblInfo_0"));
    QCOMPARE(modal["modal"].toString(), QStringLiteral("FrmAbout"));
    QCOMPARE(modal["title"].toString(), QStringLiteral("Velkor考试练习系统——网页制作模块"));
    const QJsonObject about =
        findNamed(probe.send(QStringLiteral("windows"))["windows"].toArray(), QStringLiteral("FrmAbout"));
    // Centred on the probe's screen: the tests' 1024 x 768, which every test
    // program gives the children it starts (support/ownfolders.cpp).
    QCOMPARE(QRect(about["x"].toInt(), about["y"].toInt(), about["w"].toInt(), about["h"].toInt()),
             QRect((1024 - 420) / 2, (768 - 280) / 2, 420, 280));
    const QJsonArray widgets = probe.send(QStringLiteral("widgets FrmAbout"))["widgets"].toArray();
    QCOMPARE(findNamed(widgets, QStringLiteral("Label1_0"))["text"].toString(), version);
    QCOMPARE(findNamed(widgets, QStringLiteral("Label1_4"))["text"].toString(), QStringLiteral("── 网页制作"));
    const QJsonObject folder = findNamed(widgets, QStringLiteral("Label1_3"));
    QCOMPARE(folder["text"].toString(), QStringLiteral("系统工作目录: ") + QDir::cleanPath(copy.path()));
    QCOMPARE(QRect(folder["x"].toInt(), folder["y"].toInt(), folder["w"].toInt(), folder["h"].toInt()),
             QRect(32, 120, 366, 36));
    QCOMPARE(findNamed(widgets, QStringLiteral("LblClick_1"))["picture"].toString(), QStringLiteral("l20001"));

    QVERIFY(!probe.send(QStringLiteral("click FrmAbout/Label1_3")).contains(u"error"));
    QFile log(openLog);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), (QDir::cleanPath(copy.path()) + u'\n').toUtf8());

    QVERIFY(!probe.send(QStringLiteral("click FrmAbout/LblClick_1 right")).contains(u"error"));
    const QJsonArray windows = probe.send(QStringLiteral("windows"))["windows"].toArray();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first().toObject()["name"].toString(), QStringLiteral("FrmFengmian"));
    QCOMPARE(probe.finish(), 0);
}

// The question window's input-method button, in a practice the probe
// started: the notice's modal line, the box's state, a tick stored, and the
// question window back at full size at the simulated window's corner.
void TstProbeApp::noticeFromThePracticeQuestionWindow()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    const QString option = copy.file(QStringLiteral("ksdata/288890.mxy"));
    QFile::remove(option);
    solver::ProbeSession probe(probePath(), copy.path(), 0, 1);

    const QJsonObject modal = probe.send(QStringLiteral("click FrmTm/CmdEn"));
    QVERIFY2(modal["modal"].toString() == QStringLiteral("FrmIME"), qPrintable(QJsonDocument(modal).toJson() + probe.errors()));
    const QJsonObject box =
        findNamed(probe.send(QStringLiteral("widgets FrmIME"))["widgets"].toArray(), QStringLiteral("Check1"));
    QCOMPARE(box["text"].toString(), QStringLiteral("调用输入法"));
    QCOMPARE(box["checked"].toBool(), false);
    QCOMPARE(QRect(box["x"].toInt(), box["y"].toInt(), box["w"].toInt(), box["h"].toInt()), QRect(160, 168, 97, 17));

    QVERIFY(!probe.send(QStringLiteral("click FrmIME/Check1")).contains(u"error"));
    QCOMPARE(findNamed(probe.send(QStringLiteral("widgets FrmIME"))["widgets"].toArray(), QStringLiteral("Check1"))["checked"]
                 .toBool(),
             true);
    QFile f(option);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("1\r\n"));

    QVERIFY(!probe.send(QStringLiteral("click FrmIME/LblClick_0")).contains(u"error"));
    const QJsonArray windows = probe.send(QStringLiteral("windows"))["windows"].toArray();
    QVERIFY(findNamed(windows, QStringLiteral("FrmIME")).isEmpty());
    const QJsonObject tm = findNamed(windows, QStringLiteral("FrmTm"));
    const QJsonObject main = findNamed(windows, QStringLiteral("FrmMain"));
    QCOMPARE(tm["w"].toInt(), 332);
    QCOMPARE(tm["h"].toInt(), 242);
    QCOMPARE(tm["x"].toInt() + tm["w"].toInt(), main["x"].toInt() + main["w"].toInt());
    QCOMPARE(tm["y"].toInt() + tm["h"].toInt(), main["y"].toInt() + main["h"].toInt());
}

// The cover's pages through the whole program: the units page with a unit
// chosen, home, the help page's view, home again, and the exit question.
void TstProbeApp::coverNavigation()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    QVERIFY2(probe.next()["ready"].toBool(), qPrintable(probe.errors()));
    auto widgets = [&probe] { return probe.send(QStringLiteral("widgets FrmFengmian"))["widgets"].toArray(); };

    QVERIFY(!probe.send(QStringLiteral("click FrmFengmian/ClickBotn_4")).contains(u"error"));
    QJsonArray list = widgets();
    QVERIFY(findNamed(list, QStringLiteral("PicTiKu")).contains(u"w"));
    QVERIFY(findNamed(list, QStringLiteral("PicAd")).contains(u"w"));
    QCOMPARE(findNamed(list, QStringLiteral("ClickBotn_16"))["enabled"].toBool(), false);
    int chosen = 0;
    for (int i = 49; i <= 69; ++i)
        if (findNamed(list, QStringLiteral("ClickBotn_%1").arg(i))["enabled"] == QJsonValue(false))
            chosen = i;
    QVERIFY2(chosen >= 50, "a unit is chosen");
    QVERIFY(findNamed(list, QStringLiteral("LblUnitDQCAP_1"))["text"].toString().startsWith(
        QStringLiteral("第%1单元 ").arg(chosen - 49)));

    // The help button is the home page's: the units page covers it.
    QVERIFY(probe.send(QStringLiteral("click FrmFengmian/ClickBotn_11"))["error"].toString().contains(u"covered"));
    QVERIFY(!probe.send(QStringLiteral("click FrmFengmian/ClickBotn_15")).contains(u"error"));
    QVERIFY(!probe.send(QStringLiteral("click FrmFengmian/ClickBotn_11")).contains(u"error"));
    const QJsonObject view = findNamed(widgets(), QStringLiteral("WebHelpCON"));
    QCOMPARE(view["file"].toString(), QStringLiteral("l38180.mxy"));
    QCOMPARE(view["title"].toString(), QStringLiteral("软件介绍"));

    QVERIFY(!probe.send(QStringLiteral("click FrmFengmian/ClickBotn_15")).contains(u"error"));
    list = widgets();
    QVERIFY(!findNamed(list, QStringLiteral("PicHelp")).contains(u"w"));
    QVERIFY(!findNamed(list, QStringLiteral("PicAd")).contains(u"w"));
    QVERIFY(findNamed(list, QStringLiteral("ClickBotn_4")).contains(u"w"));

    QJsonObject modal = probe.send(QStringLiteral("click FrmFengmian/ClickBotn_3"));
    QCOMPARE(modal["title"].toString(), QStringLiteral("退出系统"));
    QCOMPARE(probe.send(QStringLiteral("answer 0"))["answered"].toString(), QStringLiteral("0"));
    QCOMPARE(probe.send(QStringLiteral("windows"))["windows"].toArray().size(), 1);
    modal = probe.send(QStringLiteral("click FrmFengmian/ClickBotn_3"));
    QCOMPARE(modal["title"].toString(), QStringLiteral("退出系统"));
    probe.send(QStringLiteral("answer 1"));
    QCOMPARE(probe.next()["ended"].toInt(), 0);
    QCOMPARE(probe.finish(), 0);
}

// A mock exam of fixed paper 0, black box: logon, two questions answered,
// the hand-in button's confirmations, the score window and the records.
void TstProbeApp::mockExam()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    solver::ProbeSession probe(probePath(), {QStringLiteral("play"), copy.path(), QStringLiteral("paper"), QStringLiteral("0")});
    QVERIFY2(logIn(probe), qPrintable(probe.errors()));
    const QString answers = copy.file(QStringLiteral("wydata/288890.mxy"));
    for (int q = 1; q <= 2; ++q) {
        if (q > 1)
            probe.send(QStringLiteral("click FrmTm/CmdGN_1"));
        const QString problem = solver::solveQuestion(probe, answers);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    const QJsonObject end1 = probe.send(QStringLiteral("click FrmTm/CmdGN_8"));
    QCOMPARE(end1["modal"].toString(), QStringLiteral("FrmEnd1"));
    QVERIFY(end1["prompt"].toString().startsWith(QStringLiteral("您还有题目未做或仍处于标识状态！")));
    QCOMPARE(probe.send(QStringLiteral("click FrmEnd1/Command1"))["modal"].toString(), QStringLiteral("FrmEnd2"));
    QVERIFY(probe.send(QStringLiteral("click FrmEnd2/Command1"))["ok"].toBool());
    QCOMPARE(windowNames(probe.send(QStringLiteral("windows"))), QStringList{QStringLiteral("FrmChengji")});
    const QJsonArray widgets = probe.send(QStringLiteral("widgets FrmChengji"))["widgets"].toArray();
    QCOMPARE(findNamed(widgets, QStringLiteral("Label1"))["text"].toString(), QStringLiteral("第1套得分：5分"));
    QCOMPARE(probe.finish(), 0);

    // The records of a scored exam: questions 3 to 40 are the paper's wrong
    // list, in order, and join the collection; the history's slot 0 has the
    // time and the best score.
    const auto list = fnd::readLines(copy.file(QStringLiteral("wydata/288891.mxy")));
    QVERIFY(list && list->size() > 2);
    const QString ids = list->at(2).trimmed();
    QFile wrong(copy.file(QStringLiteral("ksdata/182400.mxy")));
    QVERIFY(wrong.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(wrong.readAll()).trimmed(), ids.mid(8));
    QFile collection(copy.file(QStringLiteral("ksdata/288863.mxy")));
    QVERIFY(collection.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromLatin1(collection.readAll()).contains(ids.mid(8)));
    const auto history = fnd::readLines(copy.file(QStringLiteral("ksdata/288892.mxy")));
    QVERIFY(history && history->size() >= 3);
    QVERIFY(QDateTime::fromString(history->at(0).trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    QCOMPARE(history->at(1).trimmed(), QStringLiteral("5"));
}

// With the clock shortened, the time-up box comes, and OK brings FrmEnd1.
void TstProbeApp::examTimeUp()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    solver::ProbeSession probe(probePath(), {QStringLiteral("play"), copy.path(), QStringLiteral("paper"), QStringLiteral("0")});
    QVERIFY2(logIn(probe), qPrintable(probe.errors()));
    QVERIFY(probe.send(QStringLiteral("timer FrmTm/TimeKS 50"))["ok"].toBool());
    const QJsonObject box = probe.send(solver::untilShown(QStringLiteral("MsgBox")));
    QCOMPARE(box["modal"].toString(), QStringLiteral("MsgBox"));
    QCOMPARE(box["prompt"].toString(), QStringLiteral("时间已到，自动交卷！"));
    QCOMPARE(probe.send(QStringLiteral("answer OK"))["modal"].toString(), QStringLiteral("FrmEnd1"));
    QCOMPARE(probe.send(QStringLiteral("click FrmEnd1/Command2"))["ok"].toBool(), true);
    QCOMPARE(probe.finish(), 0);
}

void TstProbeApp::platformBoxesSpeakChinese_data()
{
    QTest::addColumn<bool>("inExam"); // the commands begin in paper 0's exam, not at its logon
    QTest::addColumn<QStringList>("commands"); // "solve": the question on show answered
    QTest::addColumn<QString>("buttons");
    const QString yesNo = QString::fromUtf8("No=否(&N) Yes=是(&Y)");
    QTest::newRow("the logon's leave") << false << QStringList{QStringLiteral("click FrmLogon/CmdExit")} << yesNo;
    QTest::newRow("the show-answer question")
        << true << QStringList{QStringLiteral("click FrmTm/CmdGN_10"), QStringLiteral("click FrmCZTS/Command2")} << yesNo;
    QTest::newRow("the time-up box") << true
                                     << QStringList{QStringLiteral("timer FrmTm/TimeKS 50"),
                                                    solver::untilShown(QStringLiteral("MsgBox"))}
                                     << QString::fromUtf8("OK=确定");
    QTest::newRow("a review's quit") << true
                                     << QStringList{QStringLiteral("click FrmTm/CmdGN_8"),
                                                    QStringLiteral("click FrmEnd1/Command1"),
                                                    QStringLiteral("click FrmEnd2/Command1"),
                                                    QStringLiteral("click FrmChengji/Command3"),
                                                    // The review's windows, with the practice's own buttons.
                                                    solver::untilShown(QStringLiteral("FrmMain")),
                                                    solver::untilGone(QStringLiteral("FrmTm/CmdGN_8")),
                                                    QStringLiteral("solve"), QStringLiteral("click FrmTm/CmdGN_5")}
                                     << yesNo;
}

// The platform's boxes a candidate meets in a mock exam and after it have
// Chinese buttons, whatever the system's language.
void TstProbeApp::platformBoxesSpeakChinese()
{
    QFETCH(bool, inExam);
    QFETCH(QStringList, commands);
    QFETCH(QString, buttons);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    qputenv("LANG", "en_US.UTF-8");
    solver::ProbeSession probe(probePath(), {QStringLiteral("play"), copy.path(), QStringLiteral("paper"), QStringLiteral("0")});
    qunsetenv("LANG");
    if (inExam)
        QVERIFY2(logIn(probe), qPrintable(probe.errors()));
    QJsonObject answer;
    for (const QString &command : commands) {
        if (command != u"solve") {
            answer = probe.send(command);
            continue;
        }
        const QString problem = solver::solveQuestion(probe, copy.file(QStringLiteral("wydata/288890.mxy")));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    QVERIFY2(answer["modal"].toString() == u"MsgBox", qPrintable(QJsonDocument(answer).toJson() + probe.errors()));
    QCOMPARE(solver::platformButtons(probe), buttons);
}

// A unit's practice from the units page through the whole program: the
// cover gives way to the practice windows, question 1 is played, and the
// quit brings the cover back on the units page with the progress recorded.
void TstProbeApp::unitPracticeRoad()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    QVERIFY2(probe.next()["ready"].toBool(), qPrintable(probe.errors()));
    // A fresh bank: the units page opens on unit 0.
    QVERIFY(!probe.send(QStringLiteral("click FrmFengmian/ClickBotn_4")).contains(u"error"));
    QVERIFY(!probe.send(QStringLiteral("click FrmFengmian/ClickBotn_20")).contains(u"error"));
    QVERIFY2(solver::windowsBecome(probe, {QStringLiteral("FrmTm"), QStringLiteral("FrmMain")}),
             qPrintable(windowNames(probe.send(QStringLiteral("windows"))).join(u' ') + probe.errors()));
    QVERIFY(solver::practiceButtonsShown(probe));

    const QString problem = solver::solveQuestion(probe, copy.file(QStringLiteral("wydata/288890.mxy")));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QVERIFY(!probe.send(QStringLiteral("click FrmTm/CmdGN_5")).contains(u"error"));
    QVERIFY(solver::windowsBecome(probe, {QStringLiteral("FrmFengmian")}));
    // The cover goes back to its units page on its own timer.
    QVERIFY(probe.send(solver::untilShown(QStringLiteral("FrmFengmian/PicTiKu")))["shown"].toBool());
    const QJsonArray widgets = probe.send(QStringLiteral("widgets FrmFengmian"))["widgets"].toArray();
    QCOMPARE(findNamed(widgets, QStringLiteral("ClickBotn_16"))["enabled"].toBool(), false);
    QCOMPARE(probe.finish(), 0);

    const auto progress = fnd::readLines(copy.file(QStringLiteral("ksdata/288893.mxy")));
    QVERIFY(progress && !progress->isEmpty());
    QVERIFY2(progress->first().startsWith(u'T'), qPrintable(progress->first()));
}

namespace {

// A marked list of earlier runs: two of unit 0's questions (0007, 0003)
// among entries of other units.
void putEarlierMarks(const ts::ProgramCopy &copy)
{
    QVERIFY(fnd::writeLines(copy.file(QStringLiteral("ksdata/288862.mxy")), {QStringLiteral("1000512300070003")}));
    QVERIFY(fnd::writeLines(copy.file(QStringLiteral("ksdata/288872.mxy")), {QStringLiteral("TFFT")}));
}

// The record files of a program folder, by name (error logs aside).
QMap<QString, QByteArray> recordFiles(const ts::ProgramCopy &copy)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(copy.file(QStringLiteral("ksdata")), QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(u".txt"))
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files[it.fileName()] = f.readAll();
    }
    return files;
}

// On the practice's first question, once its own buttons show: the question
// played to its end, marked, and the practice quit back to the cover.
void answerMarkAndQuit(solver::ProbeSession &probe, const ts::ProgramCopy &copy)
{
    QVERIFY(solver::practiceButtonsShown(probe));
    const QString problem = solver::solveQuestion(probe, copy.file(QStringLiteral("wydata/288890.mxy")));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(!probe.send(QStringLiteral("click FrmTm/CmdGN_3")).contains(u"error"));
    QVERIFY(!probe.send(QStringLiteral("click FrmTm/CmdGN_5")).contains(u"error"));
    QVERIFY(solver::windowsBecome(probe, {QStringLiteral("FrmFengmian")}));
    QCOMPARE(probe.finish(), 0);
}

} // namespace

// Unit 1's practice, its first question answered and marked and the
// practice quit, once from the cover's units page and once through `play`:
// the same record files, byte for byte.
void TstProbeApp::playWritesWhatTheCoverRoadWrites()
{
    ts::ProgramCopy byCover, byPlay;
    QVERIFY(byCover.isValid() && byPlay.isValid());
    putEarlierMarks(byCover);
    putEarlierMarks(byPlay);

    solver::ProbeSession app(probePath(), {QStringLiteral("app"), byCover.path()});
    QVERIFY2(app.next()["ready"].toBool(), qPrintable(app.errors()));
    QVERIFY(!app.send(QStringLiteral("click FrmFengmian/ClickBotn_4")).contains(u"error"));
    QVERIFY(!app.send(QStringLiteral("click FrmFengmian/ClickBotn_20")).contains(u"error"));
    answerMarkAndQuit(app, byCover);

    solver::ProbeSession play(probePath(), byPlay.path(), 0, 1);
    answerMarkAndQuit(play, byPlay);

    const QMap<QString, QByteArray> cover = recordFiles(byCover);
    QVERIFY(cover.contains(QStringLiteral("288893.mxy")));
    QCOMPARE(cover.value(QStringLiteral("288862.mxy")), QByteArray("10005123000700030001\r\n"));
    QCOMPARE(recordFiles(byPlay), cover);
}

// A practice through `play` starts as every run does, the questions of the
// marked list marked: its quit keeps them in the list with their flags and
// adds the one marked now.
void TstProbeApp::playQuitKeepsEarlierMarks()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    putEarlierMarks(copy);
    solver::ProbeSession probe(probePath(), copy.path(), 0, 5);
    QCOMPARE(probe.send(QStringLiteral("state"))["TmNo"].toInt(), 5);
    QVERIFY(!probe.send(QStringLiteral("click FrmTm/CmdGN_3")).contains(u"error"));
    QVERIFY(!probe.send(QStringLiteral("click FrmTm/CmdGN_5")).contains(u"error"));
    QCOMPARE(probe.finish(), 0);
    QCOMPARE(ts::fileBytes(copy.file(QStringLiteral("ksdata/288862.mxy"))), QByteArray("10005123000700030005\r\n"));
    QCOMPARE(ts::fileBytes(copy.file(QStringLiteral("ksdata/288872.mxy"))), QByteArray("TFFTF\r\n"));
}

// The wrong-question page's practice with an empty collection: its refusal
// as a modal line, answered.
void TstProbeApp::emptyWrongCollection()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    QFile::remove(copy.file(QStringLiteral("ksdata/288863.mxy")));
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    QVERIFY2(probe.next()["ready"].toBool(), qPrintable(probe.errors()));
    // The sample's home page has two buttons: the page is reached by its tab.
    QVERIFY(!probe.send(QStringLiteral("click FrmFengmian/ClickBotn_4")).contains(u"error"));
    QVERIFY(!probe.send(QStringLiteral("click FrmFengmian/ClickBotn_19")).contains(u"error"));
    const QJsonObject modal = probe.send(QStringLiteral("click FrmFengmian/ClickBotn_24"));
    QCOMPARE(modal["title"].toString(), QStringLiteral("错题复习"));
    QVERIFY2(modal["prompt"].toString().split(u'\n').contains(QStringLiteral("您还没有错题记录！")),
             qPrintable(QJsonDocument(modal).toJson() + probe.errors()));
    QCOMPARE(probe.send(QStringLiteral("answer 1"))["answered"].toString(), QStringLiteral("1"));
    QCOMPARE(windowNames(probe.send(QStringLiteral("windows"))), QStringList{QStringLiteral("FrmFengmian")});
    QCOMPARE(probe.finish(), 0);
}

QTEST_MAIN(TstProbeApp)
#include "tst_probeapp.moc"

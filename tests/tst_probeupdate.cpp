// examsim-probe app with an update server: the cover's update button opens
// the update window, whose texts the probe reads; the question and the
// count message come as modal lines answered through the probe, and a
// performed update hands a new program file off and ends the program.
#include "banksolver.h"
#include "childfaults.h"
#include "routeserver.h"
#include "testsupport.h"
#include "waits.h"

#include "foundation/globals.h"
#include "foundation/productinfo.h"
#include "foundation/programfolder.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

using solver::findNamed;

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstProbeUpdate : public QObject
{
    Q_OBJECT
private slots:
    void updateThroughTheProbe_data();
    void updateThroughTheProbe();
};

void TstProbeUpdate::updateThroughTheProbe_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("program"); // the manifest lists a new program file
    // When the folder is renamed and another program folder put at its
    // name: "at the count" (while the count box is up, before the
    // hand-off), "as it starts" (the replacement program: in the started
    // process, just before it runs it).
    QTest::addColumn<QString>("renamed");
    QTest::newRow("Yes") << true << false << "";
    QTest::newRow("No") << false << false << "";
    QTest::newRow("Yes, a new program") << true << true << "";
    QTest::newRow("Yes, a new program, the folder renamed") << true << true << "at the count";
    QTest::newRow("Yes, a new program, the folder renamed as it starts") << true << true << "as it starts";
}

// The hand-off: the new program file waits beside the running one ("_bak",
// named in uprun.dll by the folder's own name), and the replacement
// program starts in the folder, a script that notes in its working folder
// which folder's script it is. Once the folder the program runs on
// has been renamed and another program folder put at its name, neither
// folder's replacement program is started: a box says so, and the new
// files stay in the folder the update wrote. A rename as the replacement
// program starts starts the program of the folder the update wrote all the
// same.
void TstProbeUpdate::updateThroughTheProbe()
{
    QFETCH(bool, yes);
    QFETCH(bool, program);
    QFETCH(QString, renamed);
    QTemporaryDir names;
    QVERIFY(names.isValid());
    const QString name = names.filePath(QStringLiteral("program")), moved = names.filePath(QStringLiteral("program.old"));
    const QString other = names.filePath(QStringLiteral("other"));
    QVERIFY(ts::copyTree(ts::sampleProgramDir(), name, true));
    QVERIFY(ts::copyTree(ts::sampleProgramDir(), other, true, [](const QString &f) { return f == u"ver.txt"; }));
    for (const QString &folder : {name, other}) {
        const QString file = folder + QStringLiteral("/kvitpk.rar");
        QVERIFY(plat::replaceWhole(file, "#!/bin/sh\necho " + QFileInfo(folder).fileName().toUtf8() + " > started\n"));
        QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner));
    }
    fnd::overrideProgramFolder(name);
    const auto restore = qScopeGuard([] { fnd::overrideProgramFolder(QString()); });
    fnd::resetGlobals();
    fnd::readInfo();
    const QString installed = QString::fromLatin1(bytesOf(name + QStringLiteral("/wydata/288895.mxy"))).section(u'\r', 0, 0);
    QVERIFY(!installed.isEmpty());

    ts::RouteServer server;
    QVERIFY(server.isListening());
    // The probe's program file is its own executable's name.
    const QByteArray exe = "examsim-probe.exe";
    const QByteArray manifest = "209901010000\r\nK209901010000170200\r\n" + (program ? "M209901010000" + exe + "\r\n" : QByteArray());
    const QString quilt = QStringLiteral("/up/quilt/") + fnd::ExamTitle + u'/';
    // The answer comes late enough for the window's texts to be read first.
    server.route(quilt + QStringLiteral("wydata/288895.txt"), ts::Route{200, manifest, ts::Route::Whole, 1000});
    server.route(quilt + QStringLiteral("ksdata/170200.rar"), 200, "served");
    server.route(quilt + QStringLiteral("examsim-probe.rar"), 200, "new program");

    std::optional<ts::ChildEnvironment> env(std::in_place);
    env->set("EXAMSIM_UPDATE_SERVER", server.base().toUtf8());
    if (renamed == u"as it starts") {
        env->set("LD_PRELOAD", QFile::encodeName(ts::faultsLibrary()));
        env->set("EXAMSIM_FAULT_EXCHANGE", QFile::encodeName(name));
        env->set("EXAMSIM_FAULT_EXCHANGE_WITH", QFile::encodeName(other));
        env->set("EXAMSIM_FAULT_EXCHANGE_AT", "kvitpk.rar");
    }
    solver::ProbeSession probe(ts::toolPath(QStringLiteral("examsim-probe")), {QStringLiteral("app"), name});
    env.reset();
    QVERIFY2(probe.next()["ready"].toBool(), qPrintable(probe.errors()));
    // A loaded machine may answer the click before the window has filled
    // its texts: they are read again until they are there. The question may
    // come meanwhile, even as the click's answer: its line comes in place of
    // an answer (or before it: a marker command tells which) and is kept for
    // below.
    QJsonObject question = probe.send(QStringLiteral("click FrmFengmian/ClickBotn_8"));
    QVERIFY(!question.contains(u"error"));
    if (!question.contains(u"modal"))
        question = {};
    QJsonArray widgets;
    const auto label4 = [&] {
        QJsonObject answer = probe.send(QStringLiteral("widgets FrmUpdata"));
        if (answer.contains(u"modal")) {
            question = answer;
            if (probe.send(QStringLiteral("windows")).contains(u"widgets"))
                probe.next(); // the marker's own answer
            answer = probe.send(QStringLiteral("widgets FrmUpdata"));
        }
        widgets = answer["widgets"].toArray();
        return findNamed(widgets, QStringLiteral("Label4"))["text"].toString();
    };
    QTRY_COMPARE(label4(), s("新版本检测——") + fnd::ModuleName);
    QCOMPARE(findNamed(widgets, QStringLiteral("Label3"))["text"].toString(), s("当前题库版本是："));
    QCOMPARE(findNamed(widgets, QStringLiteral("LblVer"))["text"].toString(), installed);
    // While the check waits it names no newest version and no notice; once
    // the server has answered, the version it found (the answer may have
    // come before the texts were read).
    const QString found = s("最新题库版本是：209901010000");
    const QString newest = findNamed(widgets, QStringLiteral("Label1"))["text"].toString();
    QVERIFY2(newest == s("正在连接升级服务器……") || newest == found, qPrintable(newest));
    QVERIFY(findNamed(widgets, QStringLiteral("Label2"))["text"].toString().isEmpty());
    QCOMPARE(findNamed(widgets, QStringLiteral("Command1"))["picture"].toString(), QStringLiteral("l20001"));

    if (question.isEmpty())
        question = probe.next();
    QCOMPARE(question["title"].toString(), s("升级软件"));
    QCOMPARE(question["prompt"].toString(), s("题库有新文件，是否要进行升级？"));
    QCOMPARE(solver::platformButtons(probe), s("No=否(&N) Yes=是(&Y)"));
    if (!yes) {
        QCOMPARE(probe.send(QStringLiteral("answer No"))["answered"].toString(), QStringLiteral("No"));
        const QJsonArray windows = probe.send(QStringLiteral("windows"))["windows"].toArray();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first().toObject()["name"].toString(), QStringLiteral("FrmFengmian"));
        widgets = probe.send(QStringLiteral("widgets FrmUpdata"))["widgets"].toArray();
        QCOMPARE(findNamed(widgets, QStringLiteral("Label1"))["text"].toString(), found);
        QVERIFY(findNamed(widgets, QStringLiteral("Label2"))["text"].toString().isEmpty());
        QVERIFY(!QFileInfo::exists(name + QStringLiteral("/ksdata/170200.mxy")));
        QCOMPARE(probe.finish(), 0);
        return;
    }
    // When the question came as the click's answer, the click is still
    // running: an answer closing the question is handed to it, and the next
    // window's line, or the end, comes in its place.
    QJsonObject count = probe.send(QStringLiteral("answer Yes"));
    if (!count.contains(u"modal")) {
        QCOMPARE(count["answered"].toString(), QStringLiteral("Yes"));
        count = probe.next();
    }
    QCOMPARE(count["title"].toString(), fnd::AppTitle);
    QCOMPARE(count["prompt"].toString(), program ? s("已更新2/2文件。请重新打开软件！") : s("已更新1/1文件。请重新打开软件！"));
    // Where the folder the program locked is by its end.
    const QString locked = renamed == u"at the count" ? moved : renamed == u"as it starts" ? other : name;
    if (renamed == u"at the count")
        QVERIFY(QDir().rename(name, moved) && QDir().rename(other, name));
    QJsonObject end = probe.send(QStringLiteral("answer OK"));
    if (!end.contains(u"ended") && !end.contains(u"modal")) {
        QCOMPARE(end["answered"].toString(), QStringLiteral("OK"));
        end = probe.next();
    }
    if (renamed == u"at the count") {
        QCOMPARE(end["title"].toString(), fnd::AppTitle);
        QCOMPARE(end["prompt"].toString(), s("程序文件夹\r\n%1\r\n已被改名或换成了另一个文件夹，没有启动升级程序。"
                                             "下载的新文件已留在原来的程序文件夹中，留待下次启动时使用。")
                                               .arg(name));
        end = probe.send(QStringLiteral("answer OK"));
        if (!end.contains(u"ended")) {
            QCOMPARE(end["answered"].toString(), QStringLiteral("OK"));
            end = probe.next();
        }
    }
    QCOMPARE(end, (QJsonObject{{"ended", 0}}));
    QCOMPARE(probe.finish(), 0);
    QCOMPARE(bytesOf(locked + QStringLiteral("/ksdata/170200.mxy")), QByteArray("served"));
    QCOMPARE(bytesOf(locked + QStringLiteral("/wydata/288895.mxy")), manifest);
    if (!program)
        return;
    const QString bak = QString::fromLatin1(exe) + QStringLiteral("_bak");
    QCOMPARE(bytesOf(locked + u'/' + bak), QByteArray("new program"));
    QCOMPARE(bytesOf(locked + QStringLiteral("/uprun.dll")), (name + u'/' + bak).toUtf8() + "\r\n");
    if (renamed != u"at the count") {
        // One program is started, in the locked folder: that folder's own.
        QTRY_VERIFY(QFileInfo::exists(locked + QStringLiteral("/started")) || QFileInfo::exists(name + QStringLiteral("/started")));
        QCOMPARE(bytesOf(locked + QStringLiteral("/started")), QByteArray("program\n"));
        if (renamed.isEmpty())
            return;
        // The name was given to the other folder on the way.
        QVERIFY(!QFileInfo::exists(name + QStringLiteral("/started")));
        QVERIFY(QFileInfo::exists(name + QStringLiteral("/ver.txt")) && !QFileInfo::exists(name + QStringLiteral("/wydata/288895.mxy")));
        return;
    }
    // Neither folder's replacement program ran by the program's end (and
    // the box said it would start none).
    QVERIFY(!QFileInfo::exists(name + QStringLiteral("/started")));
    QVERIFY(!QFileInfo::exists(moved + QStringLiteral("/started")));
    QVERIFY(!QFileInfo::exists(name + u'/' + bak));
    QVERIFY(!QFileInfo::exists(name + QStringLiteral("/ksdata/170200.mxy")));
}

QTEST_MAIN(TstProbeUpdate)
#include "tst_probeupdate.moc"

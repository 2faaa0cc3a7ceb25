// Every tool of the build, run in an empty folder: "--help" answers with its
// usage on standard output and exit status 0; an option it does not take is
// refused with its usage on standard error and exit status 2. Neither writes
// a file or folder, in the working folder or the temporary one. A benchmark
// asked for JSON writes one JSON document on standard output and nothing
// else (its notes go to standard error).
#include "waits.h"

#include "bank/bankfiles.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TstToolArgs : public QObject
{
    Q_OBJECT
private slots:
    void helpAndUnknownOptions_data();
    void helpAndUnknownOptions();
    void benchmarkJsonAlone_data();
    void benchmarkJsonAlone();
};

void TstToolArgs::helpAndUnknownOptions_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("help");
    const QStringList tools = QStringLiteral(EXAMSIM_TOOLS).split(u'|', Qt::SkipEmptyParts);
    QVERIFY(tools.size() >= 5);
    for (const QString &tool : tools) {
        const QByteArray name = QFileInfo(tool).fileName().toUtf8();
        QTest::newRow((name + " --help").constData()) << tool << QStringList{QStringLiteral("--help")} << true;
        QTest::newRow((name + " --bogus").constData()) << tool << QStringList{QStringLiteral("--bogus")} << false;
        // After an argument that would name a folder.
        QTest::newRow((name + " folder --help").constData()) << tool << QStringList{QStringLiteral("out"), QStringLiteral("--help")} << true;
        QTest::newRow((name + " folder -x").constData()) << tool << QStringList{QStringLiteral("out"), QStringLiteral("-x")} << false;
    }
}

void TstToolArgs::helpAndUnknownOptions()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    QFETCH(bool, help);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir dir(work.path());
    QVERIFY(dir.mkdir(QStringLiteral("tmp")) && dir.mkdir(QStringLiteral("home")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("EXAMSIM_REGISTRY"), dir.filePath(QStringLiteral("home/registry.ini")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.path());
    ts::endWithParent(p);
    p.start(tool, args);
    const bool ended = p.waitForFinished(ts::ChildWaitMs);
    if (!ended)
        p.kill(), p.waitForFinished(ts::ChildWaitMs);
    QVERIFY2(ended, "the tool went on running");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);

    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    const QString usage = QStringLiteral("usage: ") + QFileInfo(tool).fileName();
    if (help) {
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(out.startsWith(usage), qPrintable(out));
        QVERIFY2(err.isEmpty(), qPrintable(err));
    } else {
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(err.contains(usage) && err.contains(args.last()), qPrintable(err));
        QVERIFY2(out.isEmpty(), qPrintable(out));
    }
    // Nothing written anywhere the tool could write.
    const auto entries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    QCOMPARE(dir.entryList(entries), (QStringList{QStringLiteral("home"), QStringLiteral("tmp")}));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("home"))).entryList(entries), QStringList());
    QCOMPARE(QDir(dir.filePath(QStringLiteral("tmp"))).entryList(entries), QStringList());
}

void TstToolArgs::benchmarkJsonAlone_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args"); // "<bank>": a folder with the sample bank's paper list and unit files
    QTest::addColumn<QString>("benchmark"); // the one run; empty: none (the composition's take seconds)
    const QStringList tools = QStringLiteral(EXAMSIM_TOOLS).split(u'|', Qt::SkipEmptyParts);
    // A quick benchmark, or none, of those with notes (the cover's has
    // none, and makes a large bank of its own at every start, too slow
    // here).
    int rows = 0;
    for (const QString &tool : tools) {
        const QString name = QFileInfo(tool).fileName();
        rows += name == u"examsim-scenebench" || name == u"examsim-composebench";
        if (name == u"examsim-scenebench")
            QTest::newRow("scenebench") << tool
                                        << QStringList{QStringLiteral("--benchmark_filter=^StepLine/100$"),
                                                       QStringLiteral("--benchmark_min_time=0.01")}
                                        << QStringLiteral("StepLine/100");
        else if (name == u"examsim-composebench")
            QTest::newRow("composebench") << tool
                                          << QStringList{QStringLiteral("<bank>"),
                                                         QStringLiteral("--benchmark_filter=^none$")}
                                          << QString();
    }
    QCOMPARE(rows, 2);
}

void TstToolArgs::benchmarkJsonAlone()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    QFETCH(QString, benchmark);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    if (args.first() == u"<bank>") {
        // The sample bank's text files, without its pictures.
        const QDir from(ts::sampleProgramDir() + QStringLiteral("/wydata"));
        const QDir to(work.filePath(QStringLiteral("bank/wydata")));
        QVERIFY(QDir().mkpath(to.path()));
        QStringList names{bank::PaperListFile};
        for (int u = 0; u < 20; ++u)
            names << bank::unitFiles(u).tm << bank::unitFiles(u).step;
        int copied = 0;
        for (const QString &name : names) {
            const QString file = name + QStringLiteral(".mxy");
            if (from.exists(file))
                copied += QFile::copy(from.filePath(file), to.filePath(file));
        }
        QVERIFY(copied >= 3);
        args.first() = work.filePath(QStringLiteral("bank"));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("EXAMSIM_REGISTRY"), work.filePath(QStringLiteral("registry.ini")));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.path());
    ts::endWithParent(p);
    p.start(tool, args << QStringLiteral("--benchmark_format=json"));
    const bool ended = p.waitForFinished(ts::ChildWaitMs);
    if (!ended)
        p.kill(), p.waitForFinished(ts::ChildWaitMs);
    QVERIFY2(ended, "the benchmark went on running");
    const QByteArray out = p.readAllStandardOutput();
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
    if (benchmark.isEmpty()) {
        // No benchmark ran: no document, and nothing else either.
        QVERIFY2(out.isEmpty(), out.constData());
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError,
             qPrintable(error.errorString() + u'\n' + QString::fromUtf8(out.left(300))));
    const QJsonArray results = doc.object()[QStringLiteral("benchmarks")].toArray();
    QVERIFY(!results.isEmpty());
    QVERIFY2(results.first().toObject()[QStringLiteral("name")].toString().startsWith(benchmark),
             qPrintable(QString::fromUtf8(out.left(300))));
}

QTEST_GUILESS_MAIN(TstToolArgs)
#include "tst_toolargs.moc"

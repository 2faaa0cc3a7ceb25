// The servers the window-system tests start (weston, Xvfb, openbox): one
// that ends before it is ready fails the test at once, saying how it ended
// and what it wrote last, instead of after a long wait with nothing said.
// Each is given here an argument it refuses, so that it ends at its start:
// its end is waited for ts::PromptWaitMs at most, so that a wait that
// misses it fails within a minute.
#include "compositor.h"
#include "helperserver.h"
#include "testsupport.h"
#include "xserver.h"

#include <QProcess>
#include <QTest>

class TstTestServers : public QObject
{
    Q_OBJECT
private slots:
    void waitTellsWhy_data();
    void waitTellsWhy();
    void endsBeforeReady_data();
    void endsBeforeReady();
};

void TstTestServers::endsBeforeReady_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("said");    // a line it wrote last, quoted in the failure
    QTest::addColumn<QString>("notSaid"); // an early line of a long output, not quoted
    QTest::newRow("weston") << "weston" << R"(Error: unknown backend "no-such-backend.so")" << QString();
    // It writes its whole usage before the reason.
    QTest::newRow("Xvfb") << "Xvfb" << "Unrecognized option: -no-such-option" << "use: X [:<display>] [option]";
    QTest::newRow("openbox") << "openbox" << R"(Invalid command line argument "--no-such-option")" << QString();
}

void TstTestServers::endsBeforeReady()
{
    QFETCH(QString, server);
    QFETCH(QString, said);
    QFETCH(QString, notSaid);
    QString problem;
    if (server == u"weston") {
        problem = ts::Compositor({QStringLiteral("--backend=no-such-backend.so")}, ts::PromptWaitMs).problem();
    } else if (server == u"Xvfb") {
        problem = ts::XServer(false, {QStringLiteral("-no-such-option")}, {}, ts::PromptWaitMs).problem();
    } else {
        problem = ts::XServer(true, {}, {QStringLiteral("--no-such-option")}, ts::PromptWaitMs).problem();
    }
    // Told by its end, not by a deadline: the wait for it to be ready ends
    // only so.
    QVERIFY2(problem.startsWith(server + QStringLiteral(" ended before it was ready (exit code 1)")), qPrintable(problem));
    QVERIFY2(problem.contains(said), qPrintable(problem));
    if (!notSaid.isEmpty())
        QVERIFY2(!problem.contains(notSaid), qPrintable(problem));
}

// How a server's end, or its not being ready at the deadline, is told.
void TstTestServers::waitTellsWhy_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<QString>("said");
    QTest::newRow("ended by a signal") << "echo going away >&2; kill -KILL $$" << ts::PromptWaitMs
                                       << "server ended before it was ready (ended by signal 9); its last output:\n"
                                          "going away";
    QTest::newRow("exit code, nothing written") << "exit 3" << ts::PromptWaitMs
                                                << "server ended before it was ready (exit code 3); it wrote nothing";
    QTest::newRow("runs, never ready") << "exec sleep 600" << 100
                                       << "server was not ready within 100 ms; it wrote nothing";
}

void TstTestServers::waitTellsWhy()
{
    QFETCH(QString, script);
    QFETCH(int, deadlineMs);
    QFETCH(QString, said);
    QProcess server;
    ts::endWithParent(server);
    server.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    QVERIFY(server.waitForStarted(ts::ChildWaitMs));
    // Asked only while the server runs: one that ended is told as ended,
    // not asked again and again until the deadline (asked after its end,
    // it says it is ready, which ends the wait at once).
    bool askedAfterItsEnd = false;
    const auto ready = [&] { return askedAfterItsEnd |= server.state() == QProcess::NotRunning; };
    const QString problem = ts::waitUntilReady(server, QStringLiteral("server"), ready, deadlineMs);
    if (server.state() != QProcess::NotRunning)
        ts::endProcess(server);
    QVERIFY2(!askedAfterItsEnd, "the wait asked a server that had ended whether it was ready");
    QCOMPARE(problem, said);
}

QTEST_GUILESS_MAIN(TstTestServers)
#include "tst_testservers.moc"

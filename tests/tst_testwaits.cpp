// The tests' own waits hold on a busy machine: a file of tests/ that waits
// through Qt Test (QTRY_*, qWaitFor, qWaitForWindowExposed,
// qWaitForWindowActive) includes support/waits.h, whose QTRY_* wait its
// deadline instead of Qt's 5 seconds, and gives every qWaitFor* call a
// deadline of its own instead of Qt's 5-second default. And what a test
// starts ends with it, however it ends (Qt Test's watchdog aborts it): every
// QProcess of tests/ is given ts::endWithParent just before it is started,
// and a child given it ends when the test process ends at once.
#include "testsupport.h"
#include "waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The arguments of the call whose opening parenthesis is at `open`, split at
// the commas outside brackets and quotes.
QStringList argumentsAt(const QString &text, qsizetype open)
{
    QStringList args{QString()};
    int depth = 0;
    QChar quote;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            args.last() += c;
            if (c == u'\\' && i + 1 < text.size())
                args.last() += text.at(++i);
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (depth-- == 0)
                return args;
        } else if (c == u',' && depth == 0) {
            args << QString();
            continue;
        }
        args.last() += c;
    }
    return args;
}

// The names a text gives QProcess objects: variables, parameters, members.
QSet<QString> processNames(const QString &text)
{
    static const QRegularExpression declared(
        QStringLiteral("\\bQProcess\\b\\s*[&*]?\\s*(\\w+)\\s*[;,)({=]|\\b(\\w+)\\s*=\\s*new\\s+QProcess\\b"));
    QSet<QString> names;
    for (auto it = declared.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        names << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return names;
}

// Lines a process's start may lie below the call that makes it end with the
// test.
constexpr int EndWithParentReach = 8;

// What a file's waits and children do against the rules, one line each;
// `processes`: the names QProcess objects have in the tree.
QStringList problems(const QString &path, const QString &text, const QSet<QString> &processes)
{
    QStringList out;
    static const QRegularExpression starting(QStringLiteral("\\b(\\w+)\\s*(?:\\.|->)\\s*start\\s*\\("));
    for (auto it = starting.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        if (!processes.contains(name))
            continue;
        const qsizetype line = text.left(m.capturedStart()).count(u'\n');
        const QStringList before = text.left(m.capturedStart()).split(u'\n').mid(std::max<qsizetype>(0, line - EndWithParentReach));
        const QRegularExpression ends(QStringLiteral("endWithParent\\(\\s*\\*?%1\\b").arg(name));
        if (!before.join(u'\n').contains(ends))
            out << QStringLiteral("%1:%2: %3 started without endWithParent").arg(path).arg(line + 1).arg(name);
    }
    static const QRegularExpression waiting(QStringLiteral("\\b(QTRY_[A-Z0-9_]+|qWaitFor\\w*)\\s*\\("));
    static const QRegularExpression include(QStringLiteral("^[ \\t]*#[ \\t]*include[ \\t]*\"waits\\.h\""),
                                            QRegularExpression::MultilineOption);
    bool waits = false;
    for (auto it = waiting.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        waits = true;
        const QString name = m.captured(1);
        if (name.startsWith(u"qWaitFor") && argumentsAt(text, m.capturedEnd() - 1).size() < 2)
            out << QStringLiteral("%1:%2: %3 with Qt's own deadline")
                       .arg(path)
                       .arg(text.left(m.capturedStart()).count(u'\n') + 1)
                       .arg(name);
    }
    if (waits && !include.match(text).hasMatch())
        out << path + QStringLiteral(": waits without including waits.h");
    return out;
}

} // namespace

class TstTestWaits : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void testTree();
    void childEndsWithItsTest();
};

void TstTestWaits::rule_data()
{
    const QString included = QStringLiteral("#include \"waits.h\"\n");
    const QString child = QStringLiteral("QProcess p;\n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    QTest::newRow("QTRY without the header") << "QTRY_VERIFY(done);\n" << 1;
    QTest::newRow("QTRY with the header") << included + "QTRY_COMPARE(a, b);\n" << 0;
    QTest::newRow("exposure at Qt's deadline") << included + "QVERIFY(QTest::qWaitForWindowExposed(&w));\n" << 1;
    QTest::newRow("exposure with a deadline") << included + "QVERIFY(QTest::qWaitForWindowExposed(&w, ts::WaitMs));\n"
                                              << 0;
    QTest::newRow("condition at Qt's deadline, commas inside")
        << included + "QTest::qWaitFor([&] { return f(a, b) && g(\"(,\"); });\n" << 1;
    QTest::newRow("condition with a deadline") << included + "QTest::qWaitFor([&] { return f(a, b); }, ts::WaitMs);\n"
                                               << 0;
    QTest::newRow("both faults") << "QTest::qWaitForWindowActive(w);\n" << 2;
    QTest::newRow("no wait") << "QVERIFY(done);\n" << 0;
    QTest::newRow("a child started bare") << child + "p.start(ts::toolPath(\"examsim\"), {});\n" << 1;
    QTest::newRow("a child ending with the test")
        << child + "ts::endWithParent(p, limit);\np.start(ts::toolPath(\"examsim\"), {});\n" << 0;
    QTest::newRow("a child made with new") << "auto *p = new QProcess;\np->start(self, {});\n" << 1;
    QTest::newRow("a timer") << child + "QTimer t;\nt.start(100);\n" << 0;
}

void TstTestWaits::rule()
{
    QFETCH(QString, text);
    QFETCH(int, found);
    const QStringList p = problems(QStringLiteral("tst_x.cpp"), text, processNames(text));
    QVERIFY2(p.size() == found, qPrintable(p.join(u'\n')));
}

void TstTestWaits::testTree()
{
    const QString tests = QStringLiteral(EXAMSIM_SOURCE_DIR "/tests");
    QMap<QString, QString> texts;
    QDirIterator it(tests, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // This file's own rows, and the header that sets the deadlines.
        if (path.endsWith(u"/tst_testwaits.cpp") || path.endsWith(u"/support/waits.h"))
            continue;
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        texts.insert(QDir(tests).relativeFilePath(path), QString::fromUtf8(f.readAll()));
    }
    // The whole tree was read, not an empty or wrong folder.
    QVERIFY2(texts.size() > 50, qPrintable(tests));
    // A member's name is given in one file and started in another.
    QSet<QString> processes;
    for (const QString &text : texts)
        processes += processNames(text);
    QStringList found;
    for (auto f = texts.cbegin(); f != texts.cend(); ++f)
        found << problems(f.key(), f.value(), processes);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

// A child the test started (given ts::endWithParent) ends when the test
// process ends at once, without unwinding: as when Qt Test's watchdog ends
// it. The test process is this program again, on this function: it starts
// the child, says its process id, and ends (_exit) when told; the child
// runs until it is ended.
void TstTestWaits::childEndsWithItsTest()
{
    static const QByteArray said = "child process ";
    if (ts::runsAlone()) {
        QProcess child;
        ts::endWithParent(child);
        child.start(QStringLiteral("sleep"), {QStringLiteral("infinity")});
        QVERIFY(child.waitForStarted(ts::ChildWaitMs));
        std::printf("%s%lld\n", said.constData(), qint64(child.processId()));
        std::fflush(stdout);
        char told;
        while (::read(STDIN_FILENO, &told, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    QProcess test;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ts::OwnProcessVariable), QStringLiteral("1"));
    test.setProcessEnvironment(env);
    ts::endWithParent(test);
    test.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childEndsWithItsTest")});
    QByteArray out;
    qint64 pid = 0;
    const QDeadlineTimer deadline(ts::ChildWaitMs);
    while (pid == 0 && test.waitForReadyRead(int(deadline.remainingTime()))) {
        out += test.readAllStandardOutput();
        static const QRegularExpression line(QStringLiteral("%1(\\d+)\n").arg(QString::fromLatin1(said)));
        if (const QRegularExpressionMatch m = line.match(QString::fromLatin1(out)); m.hasMatch())
            pid = m.captured(1).toLongLong();
    }
    QVERIFY2(pid > 0, out.constData());
    // The child, whatever process may take its number once it has gone
    // (the system's own call: the C library's header has no C++ linkage).
    const int child = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    QVERIFY2(child >= 0, qPrintable(qt_error_string(errno)));
    const auto endChild = qScopeGuard([child] {
        ::syscall(SYS_pidfd_send_signal, child, SIGKILL, nullptr, 0);
        ::close(child);
    });
    test.write("\n");
    QVERIFY(test.waitForFinished(ts::ChildWaitMs));
    QVERIFY2(test.exitStatus() == QProcess::NormalExit && test.exitCode() == 0, test.readAllStandardError().constData());
    // Readable once the child has ended.
    pollfd ended{child, POLLIN, 0};
    QVERIFY2(::poll(&ended, 1, ts::ChildWaitMs) == 1, "the child outlived the test that started it");
}

QTEST_GUILESS_MAIN(TstTestWaits)
#include "tst_testwaits.moc"

// Every test run has a program folder and an install-value file of its own,
// so that neither a run of the program on the build's program folder nor a
// test killed mid-write changes a later result. CTest's tests name neither
// the build's program folder nor an install-value file; the wrapper
// (tests/qtest-run.sh) gives each run a fresh copy of the sample program
// folder and its own install-value file in a temporary folder, whatever the
// caller's environment names, and removes it, also after a run killed
// outright. Here the wrapper runs a stand-in test program of a few lines on a
// small sample folder of our own.
//
// A test program run by hand (or by an IDE), without the wrapper or any
// environment of ours, keeps to folders of its own just the same: it leaves
// the user's home (install values, the keyboard layouts the program reads
// from them, the per-user folders), the working folder it is started in, the
// temporary folder and the build folder as they were, and passes on the
// screen it chooses itself. Here a few of the real test programs run so,
// and a window test program again under each platform a shell may export
// (a headless CI machine's offscreen, a desktop's X or Wayland display):
// it passes on the tests' own screen and shows nothing on the display named.
#include "asnobody.h"
#include "reportlog.h"
#include "testsupport.h"
#include "waits.h"
#include "xserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

const QString Wrapper = QStringLiteral(EXAMSIM_SOURCE_DIR "/tests/qtest-run.sh");
const QString TotalsLine = QStringLiteral("Totals: 1 passed, 0 failed, 0 skipped, 0 blacklisted, 1ms");

// The stand-in reports what it finds in its program folder and install
// values, then writes there what a run of the program writes (the unit
// progress, the first-run flag, an install-value lock cut short). Its first
// argument says how it ends.
const char *const StandIn = R"sh(#!/bin/sh
echo "home=$EXAMSIM_HOME"
echo "registry=$EXAMSIM_REGISTRY"
echo "flag=$(cat "$EXAMSIM_HOME/wydata/288892.mxy")"
if [ -e "$EXAMSIM_HOME/ksdata/288893.mxy" ]; then echo "record found"; fi
if [ -e "$EXAMSIM_REGISTRY" ] || [ -e "$EXAMSIM_REGISTRY.lock" ]; then echo "values found"; fi
echo 1 >"$EXAMSIM_HOME/wydata/288892.mxy"
echo TTFT >"$EXAMSIM_HOME/ksdata/288893.mxy"
printf '[Soft' >"$EXAMSIM_REGISTRY.lock"
case "$1" in
  wait) echo ready; read -r line ;;
  nototals) exit 0 ;;
  failed) echo "Totals: 0 passed, 1 failed, 0 skipped, 0 blacklisted, 1ms"; exit 1 ;;
  failedzero) echo "Totals: 0 passed, 1 failed, 0 skipped, 0 blacklisted, 1ms"; exit 0 ;;
  sample) echo 1 >"$(dirname "$0")/sample-program/wydata/288892.mxy" ;;
esac
echo "%TOTALS%"
)sh";

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A folder laid out as a build's tests folder: the stand-in beside its
// sample program folder (first-run flag "0", no records) and the helper
// that makes a run's folder (the build's own, as the test programs make
// theirs), and the temporary folder the runs are given.
class Bench
{
public:
    explicit Bench(bool helper = true)
    {
        // Others may pass through it, as through the system's temporary
        // folder (a private one is a case of its own).
        ok_ = dir_.isValid() &&
              QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ExeGroup | QFile::ExeOther) &&
              QDir().mkpath(sample() + QStringLiteral("/wydata")) &&
              QDir().mkpath(sample() + QStringLiteral("/ksdata")) && QDir().mkpath(tmp()) &&
              write(sample() + QStringLiteral("/ver.txt"), "sample\r\n") &&
              write(sample() + QStringLiteral("/wydata/288892.mxy"), "0\r\n") &&
              write(sample() + QStringLiteral("/ksdata/170100.mxy"), "advert\r\n") &&
              write(standIn(), QByteArray(StandIn).replace("%TOTALS%", TotalsLine.toLatin1())) &&
              QFile::setPermissions(standIn(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
              (!helper || QFile::link(QStringLiteral(EXAMSIM_TESTS_BIN_DIR "/testrun-folder"),
                                      dir_.filePath(QStringLiteral("tests/testrun-folder"))));
    }
    bool isValid() const { return ok_; }
    QString sample() const { return dir_.filePath(QStringLiteral("tests/sample-program")); }
    QString standIn() const { return dir_.filePath(QStringLiteral("tests/stand-in")); }
    QString tmp() const { return dir_.filePath(QStringLiteral("tmp")); }
    // The install-value file a caller's environment names.
    QString callersValues() const { return dir_.filePath(QStringLiteral("registry.ini")); }
    QStringList leftInTmp() const { return QDir(tmp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    QByteArray sampleFlag() const { return ts::fileBytes(sample() + QStringLiteral("/wydata/288892.mxy")); }

    // The wrapper on the stand-in, from an environment that names the sample
    // folder and a shared install-value file, as a developer's shell or an
    // old CTest line might.
    void start(QProcess &run, const QString &how) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tmp());
        env.insert(QStringLiteral("EXAMSIM_HOME"), sample());
        env.insert(QStringLiteral("EXAMSIM_REGISTRY"), callersValues());
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // Its own process group, killed as a whole as CTest kills a test.
        ts::endWithParent(run, [] { ::setsid(); });
        run.start(Wrapper, {standIn(), how});
    }
    QString runToEnd(const QString &how, int *code = nullptr) const
    {
        QProcess run;
        start(run, how);
        if (!run.waitForFinished(ts::ChildWaitMs))
            return QStringLiteral("the wrapper went on running");
        if (code)
            *code = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
        return QString::fromLocal8Bit(run.readAll());
    }

    static QString valueOf(const QString &output, const QString &key)
    {
        for (const QString &line : output.split(u'\n'))
            if (line.startsWith(key + u'='))
                return line.mid(key.size() + 1).trimmed();
        return QString();
    }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

// A run that found the sample as the generator made it and nothing of an
// earlier run's install values, in a folder of its own below the temporary
// folder; empty when so.
QString pristineRunFault(const Bench &bench, const QString &output)
{
    const QString home = Bench::valueOf(output, QStringLiteral("home"));
    const QString values = Bench::valueOf(output, QStringLiteral("registry"));
    if (!home.startsWith(bench.tmp() + u'/') || !values.startsWith(bench.tmp() + u'/'))
        return QStringLiteral("not in the temporary folder: ") + output;
    if (Bench::valueOf(output, QStringLiteral("flag")) != u"0" || output.contains(QStringLiteral("record found")) ||
        output.contains(QStringLiteral("values found")))
        return QStringLiteral("not a fresh copy: ") + output;
    return QString();
}

// What stands below a folder, by path relative to it: each folder, and each
// file with its size and modification time, or its content's hash; Testing/
// at the top (the logs of CTest and of scripts/soak.sh, in Testing/soak, of
// the runs beside this one) left out.
QMap<QString, QByteArray> listing(const QString &root, bool hashes)
{
    QMap<QString, QByteArray> entries;
    const QDir top(root);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString path = top.relativeFilePath(fi.filePath());
        if (path.section(u'/', 0, 0) == u"Testing")
            continue;
        if (fi.isSymLink())
            entries.insert(path, "link " + QFile::encodeName(fi.symLinkTarget()));
        else if (fi.isDir())
            entries.insert(path, "folder");
        else if (hashes)
            entries.insert(path, QCryptographicHash::hash(ts::fileBytes(fi.filePath()), QCryptographicHash::Sha256).toHex());
        else
            entries.insert(path, QByteArray::number(fi.size()) + ' ' +
                                     QByteArray::number(fi.lastModified().toMSecsSinceEpoch()));
    }
    return entries;
}

// What changed between two listings, one line an entry.
QString changes(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList lines;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            lines << QStringLiteral("gone: ") + it.key();
        else if (after.value(it.key()) != it.value())
            lines << QStringLiteral("changed: ") + it.key();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            lines << QStringLiteral("new: ") + it.key();
    return lines.join(u'\n');
}

// A developer's account as a test program run by hand finds it: a home
// holding the program's install values (the keyboard layouts among them)
// and a few other per-user files, an unrelated working folder, and a
// temporary folder (TMPDIR) of its own, to see what is left there. That one
// is private to its user (mode 700), as the per-user one a login gives, and
// its path is long, as in an IDE's build tree: a socket's path below a
// folder made there passes the 107 bytes such a path may have.
class Account
{
public:
    Account()
    {
        ok_ = dir_.isValid() && QDir().mkpath(home() + QStringLiteral("/.config/examsim")) &&
              QDir().mkpath(home() + QStringLiteral("/.cache/fontconfig")) &&
              QDir().mkpath(home() + QStringLiteral("/.local/share/examsim")) && QDir().mkpath(work()) &&
              QDir().mkpath(tmp()) &&
              QFile::setPermissions(tmp(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
              write(home() + QStringLiteral("/.config/examsim/registry.ini"),
                    "[HKEY_CURRENT_USER]\nSoftware\\Velkor\\ProPath08=/home/user/examsim\n\n"
                    "[KeyboardLayouts]\nList=04090409 E0200804\nE0200804=\\x7532\\x8f93\\x5165\\x6cd5\n") &&
              write(home() + QStringLiteral("/.config/examsim/keep.txt"), "kept\n") &&
              write(home() + QStringLiteral("/.cache/fontconfig/keep.txt"), "kept\n") &&
              write(home() + QStringLiteral("/.local/share/examsim/keep.txt"), "kept\n") &&
              write(home() + QStringLiteral("/.profile"), "# kept\n");
    }
    bool isValid() const { return ok_; }
    QString home() const { return dir_.filePath(QStringLiteral("home")); }
    QString work() const { return dir_.filePath(QStringLiteral("work")); }
    QString tmp() const
    {
        return dir_.filePath(QStringLiteral("a-temporary-folder-whose-name-is-as-long-as-a-build-tree-path"));
    }

    // Only what a login gives: a path, a home, a temporary folder, and what
    // the shell exports besides ("NAME=value"); and in the sanitized build
    // the sanitizers' settings the suite runs with.
    QProcessEnvironment environment(const QStringList &exported = {}) const
    {
        QProcessEnvironment env;
        for (const QString &entry : exported)
            env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("TMPDIR"), tmp());
        const QProcessEnvironment ours = QProcessEnvironment::systemEnvironment();
        for (const QString &sanitizer : {QStringLiteral("ASAN_OPTIONS"), QStringLiteral("LSAN_OPTIONS"), QStringLiteral("UBSAN_OPTIONS")})
            if (ours.contains(sanitizer))
                env.insert(sanitizer, ours.value(sanitizer));
        return env;
    }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

// A test program run by hand in the account's environment, with what the
// shell exports besides: what went wrong (its output), empty when it passed.
QString runFault(const Account &account, const QString &program, const QStringList &arguments,
                 const QStringList &exported = {})
{
    QProcess run;
    run.setProcessEnvironment(account.environment(exported));
    run.setWorkingDirectory(account.work());
    run.setProcessChannelMode(QProcess::MergedChannels);
    ts::endWithParent(run);
    run.start(QStringLiteral(EXAMSIM_TESTS_BIN_DIR) + u'/' + program, arguments);
    if (!run.waitForFinished(5 * ts::ChildWaitMs))
        return QStringLiteral("it went on running");
    const QString out = QString::fromLocal8Bit(run.readAll());
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return QStringLiteral("it ended with %1:\n").arg(run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1) + out;
    if (!arguments.contains(QStringLiteral("-datatags")) &&
        !out.contains(QRegularExpression(QStringLiteral("^Totals: [1-9][0-9]* passed, 0 failed, "),
                                         QRegularExpression::MultilineOption)))
        return QStringLiteral("no totals line of a pass:\n") + out;
    return QString();
}

} // namespace

class TstTestFolders : public QObject
{
    Q_OBJECT
private slots:
    void ownFoldersEachRun();
    void verdicts_data();
    void verdicts();
    void killedRunsFolderGoesLater();
    void programFolderReachable_data();
    void programFolderReachable();
    void noTestNamesTheProgramFolder();
    void runByHand_data();
    void runByHand();
    void platformOfTheShell_data();
    void platformOfTheShell();
};

void TstTestFolders::ownFoldersEachRun()
{
    Bench bench;
    QVERIFY(bench.isValid());
    QStringList homes;
    for (int run = 0; run < 2; ++run) {
        int code = -1;
        const QString out = bench.runToEnd(QStringLiteral("pass"), &code);
        QCOMPARE(code, 0);
        const QString fault = pristineRunFault(bench, out);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        homes << Bench::valueOf(out, QStringLiteral("home"));
        QCOMPARE(bench.leftInTmp(), QStringList());
    }
    QVERIFY(homes[0] != homes[1]);
    QCOMPARE(bench.sampleFlag(), QByteArray("0\r\n"));
    QVERIFY(!QFile::exists(bench.sample() + QStringLiteral("/ksdata/288893.mxy")));
    QVERIFY(!QFile::exists(bench.callersValues()));
    QVERIFY(!QFile::exists(bench.callersValues() + QStringLiteral(".lock")));
}

void TstTestFolders::verdicts_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("helper"); // the helper that makes the run's folder stands beside the program
    QTest::newRow("passes") << "pass" << true << TotalsLine << true;
    QTest::newRow("no helper for the run's folder") << "pass" << false << "/tests/testrun-folder (the build makes it" << false;
    QTest::newRow("ends without its totals") << "nototals" << false << "ended without its Qt Test totals line" << true;
    QTest::newRow("a function failed") << "failed" << false << "1 failed" << true;
    QTest::newRow("a function failed, exit code 0") << "failedzero" << false << "1 failed" << true;
    QTest::newRow("writes into the sample folder") << "sample" << false << "changed while stand-in ran" << true;
}

void TstTestFolders::verdicts()
{
    QFETCH(QString, how);
    QFETCH(bool, passes);
    QFETCH(QString, says);
    QFETCH(bool, helper);
    Bench bench(helper);
    QVERIFY(bench.isValid());
    int code = -1;
    const QString out = bench.runToEnd(how, &code);
    // The program never ran without the run's folder.
    QVERIFY2(helper || !out.contains(QStringLiteral("home=")), qPrintable(out));
    QVERIFY2((code == 0) == passes, qPrintable(out));
    QVERIFY2(out.contains(says), qPrintable(out));
    // A totals line that tells of failures is a totals line all the same.
    if (how != u"nototals")
        QVERIFY2(!out.contains(QStringLiteral("without its Qt Test totals line")), qPrintable(out));
    QCOMPARE(bench.leftInTmp(), QStringList());
}

void TstTestFolders::killedRunsFolderGoesLater()
{
    Bench bench;
    QVERIFY(bench.isValid());
    QProcess killed;
    bench.start(killed, QStringLiteral("wait"));
    QVERIFY(killed.waitForStarted());
    QString out;
    QTRY_VERIFY_WITH_TIMEOUT((out += QString::fromLocal8Bit(killed.readAll())).contains(QStringLiteral("ready\n")), ts::ChildWaitMs);
    QCOMPARE(bench.leftInTmp().size(), 1);

    // A run beside it leaves the running one's folder alone.
    int code = -1;
    QString other = bench.runToEnd(QStringLiteral("pass"), &code);
    QCOMPARE(code, 0);
    QCOMPARE(bench.leftInTmp().size(), 1);

    // Killed outright with all its processes, mid-write: its folder stays,
    // with the install values' lock cut short ...
    QVERIFY(::kill(-pid_t(killed.processId()), SIGKILL) == 0);
    QVERIFY(killed.waitForFinished(ts::ChildWaitMs));
    const QString home = Bench::valueOf(out, QStringLiteral("home"));
    QVERIFY(QFile::exists(Bench::valueOf(out, QStringLiteral("registry")) + QStringLiteral(".lock")));
    QVERIFY2(QFile::exists(home), qPrintable(out));

    // ... and reaches no later run, which removes it.
    other = bench.runToEnd(QStringLiteral("pass"), &code);
    QCOMPARE(code, 0);
    const QString fault = pristineRunFault(bench, other);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(bench.leftInTmp(), QStringList());
    QCOMPARE(bench.sampleFlag(), QByteArray("0\r\n"));
}

// As root, a test acts in its program folder as an ordinary user, who must
// reach it, also from a temporary folder that lets no one else pass (one of
// root's own, mode 700): the run's folder is then made in /tmp, and goes
// all the same. (Not as root, that user is the caller, who always reaches
// it.)
void TstTestFolders::programFolderReachable_data()
{
    QTest::addColumn<bool>("privateTmp");
    QTest::newRow("a temporary folder others may pass") << false;
    QTest::newRow("a private temporary folder") << true;
}

void TstTestFolders::programFolderReachable()
{
    QFETCH(bool, privateTmp);
    Bench bench;
    QVERIFY(bench.isValid());
    if (privateTmp)
        QVERIFY(QFile::setPermissions(bench.tmp(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess run;
    bench.start(run, QStringLiteral("wait"));
    QVERIFY(run.waitForStarted());
    QString out;
    QTRY_VERIFY_WITH_TIMEOUT((out += QString::fromLocal8Bit(run.readAll())).contains(QStringLiteral("ready\n")), ts::ChildWaitMs);
    const QString home = Bench::valueOf(out, QStringLiteral("home"));
    const bool reached = ts::ordinaryUserReaches(home);
    run.write("\n");
    QVERIFY(run.waitForFinished(ts::ChildWaitMs));
    out += QString::fromLocal8Bit(run.readAll());

    QVERIFY2(reached, qPrintable(out));
    QCOMPARE(home.startsWith(bench.tmp() + u'/'), !privateTmp || ::geteuid() != 0);
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(out));
    QVERIFY2(!QFileInfo::exists(home), qPrintable(home));
    QCOMPARE(bench.leftInTmp(), QStringList());
}

void TstTestFolders::noTestNamesTheProgramFolder()
{
    // CTest's own list of this build's tests, read from a copy of its test
    // files (listing them writes a log beside them).
    QTemporaryDir copy;
    QVERIFY(copy.isValid());
    QVERIFY(ts::copyTree(QStringLiteral(EXAMSIM_BUILD_DIR), copy.path(), false,
                         [](const QString &relative) { return relative.endsWith(QStringLiteral("CTestTestfile.cmake")); }));
    QProcess ctest;
    ts::endWithParent(ctest);
    ctest.start(QStringLiteral(EXAMSIM_CTEST), {QStringLiteral("--test-dir"), copy.path(), QStringLiteral("--show-only=json-v1")});
    QVERIFY(ctest.waitForFinished(ts::ChildWaitMs));
    QCOMPARE(ctest.exitCode(), 0);
    const QJsonArray tests = QJsonDocument::fromJson(ctest.readAllStandardOutput()).object().value(QStringLiteral("tests")).toArray();

    const QString programFolder = QDir::cleanPath(QStringLiteral(EXAMSIM_PROGRAM_DIR));
    const auto inProgramFolder = [&](const QString &text) {
        return text.contains(programFolder + u'/') || text.endsWith(programFolder);
    };
    QStringList names;
    for (const QJsonValue &t : tests) {
        const QJsonObject test = t.toObject();
        const QString name = test.value(QStringLiteral("name")).toString();
        names << name;
        const QJsonArray command = test.value(QStringLiteral("command")).toArray();
        QVERIFY2(!command.isEmpty(), qPrintable(name + QStringLiteral(": its program is not built")));
        if (name.startsWith(QStringLiteral("tst_")))
            QVERIFY2(command.first().toString().endsWith(QStringLiteral("/tests/qtest-run.sh")), qPrintable(name));
        // The program a test runs may lie there (given to the runtime
        // folder's wrapper, the checker does); nothing it is given may.
        const qsizetype given = command.first().toString().endsWith(QStringLiteral("/tests/own-runtime.sh")) ? 2 : 1;
        for (qsizetype i = given; i < command.size(); ++i)
            QVERIFY2(!inProgramFolder(command[i].toString()), qPrintable(name + u' ' + command[i].toString()));
        for (const QJsonValue &p : test.value(QStringLiteral("properties")).toArray()) {
            const QJsonObject property = p.toObject();
            if (property.value(QStringLiteral("name")).toString() != u"ENVIRONMENT")
                continue;
            for (const QJsonValue &v : property.value(QStringLiteral("value")).toArray()) {
                const QString entry = v.toString();
                QVERIFY2(!entry.startsWith(QStringLiteral("EXAMSIM_HOME=")) && !entry.startsWith(QStringLiteral("EXAMSIM_REGISTRY=")) &&
                             !inProgramFolder(entry),
                         qPrintable(name + u' ' + entry));
            }
        }
    }
    // The list was read.
    QVERIFY2(names.contains(QStringLiteral("tst_testfolders")) && names.contains(QStringLiteral("bankcheck_samplebank")),
             qPrintable(names.join(u' ')));
}

void TstTestFolders::runByHand_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // Rows of programs that wrote into the user's files, failed without a
    // display, or left folders behind; one function each where a whole
    // program takes long.
    // Removes the install-value file it is given, and writes the values.
    QTest::newRow("tst_productinfo") << "tst_productinfo" << QStringList();
    // Rewrites the keyboard layouts of the values; needs its own screen.
    QTest::newRow("tst_frmtm languageBar") << "tst_frmtm" << QStringList{QStringLiteral("languageBar")};
    // Its child, the program run by the probe, writes the install values.
    QTest::newRow("tst_probepapers") << "tst_probepapers" << QStringList();
    // Expects the 1024 x 768 screen.
    QTest::newRow("tst_highdpi") << "tst_highdpi" << QStringList();
    // A window manager writes a log into the cache folder.
    QTest::newRow("tst_windowmanager") << "tst_windowmanager" << QStringList();
    // cmake's install script writes its list of installed files.
    QTest::newRow("tst_install") << "tst_install" << QStringList();
    // Listing its rows ends the program without unwinding its objects.
    QTest::newRow("tst_badfiles -datatags") << "tst_badfiles" << QStringList{QStringLiteral("-datatags")};
    // Starts a compositor, whose socket lies in a folder of the test's own.
    QTest::newRow("tst_platformchoice") << "tst_platformchoice" << QStringList();
    // As root, writes as an ordinary user in a folder of its own.
    QTest::newRow("tst_records randomPapersFailWhole")
        << "tst_records" << QStringList{QStringLiteral("randomPapersFailWhole")};
}

void TstTestFolders::runByHand()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    Account account;
    QVERIFY(account.isValid());
    const QString build = QStringLiteral(EXAMSIM_BUILD_DIR);
    const auto homeBefore = listing(account.home(), true);
    const auto buildBefore = listing(build, false);

    const QString fault = runFault(account, program, arguments);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    const QString home = changes(homeBefore, listing(account.home(), true));
    QVERIFY2(home.isEmpty(), qPrintable(QStringLiteral("in the home:\n") + home));
    QCOMPARE(QDir(account.work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(QDir(account.tmp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    const QString inBuild = changes(buildBefore, listing(build, false));
    QVERIFY2(inBuild.isEmpty(), qPrintable(QStringLiteral("in the build folder:\n") + inBuild));
}

void TstTestFolders::platformOfTheShell_data()
{
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM exported, empty: none
    QTest::addColumn<bool>("xDisplay");    // DISPLAY names an X server that runs
    QTest::addColumn<bool>("wayland");     // WAYLAND_DISPLAY names a compositor's socket (none there)
    QTest::newRow("offscreen") << "offscreen" << false << false;
    QTest::newRow("offscreen, no screen file") << "offscreen:" << false << false;
    QTest::newRow("xcb without a display") << "xcb" << false << false;
    QTest::newRow("xcb on an X display") << "xcb" << true << false;
    QTest::newRow("none, an X display named") << "" << true << false;
    QTest::newRow("wayland") << "wayland" << false << true;
    QTest::newRow("a fallback list") << "wayland;xcb" << true << true;
}

// The program checks that its screen is the tests' (1024 x 768 at a ratio
// of 1) before its windows are laid out on it.
void TstTestFolders::platformOfTheShell()
{
    QFETCH(QString, platform);
    QFETCH(bool, xDisplay);
    QFETCH(bool, wayland);
    Account account;
    QVERIFY(account.isValid());
    QStringList exported;
    if (!platform.isEmpty())
        exported << QStringLiteral("QT_QPA_PLATFORM=") + platform;
    if (wayland)
        exported << QStringLiteral("WAYLAND_DISPLAY=") + account.tmp() + QStringLiteral("/wayland-0");
    std::unique_ptr<ts::XServer> x;
    if (xDisplay) {
        // The server names itself in this program's environment; only the
        // child is given it.
        const QByteArray ourPlatform = qgetenv("QT_QPA_PLATFORM"), ourDisplay = qgetenv("DISPLAY");
        x = std::make_unique<ts::XServer>(false);
        QVERIFY2(x->problem().isEmpty(), qPrintable(x->problem()));
        qputenv("QT_QPA_PLATFORM", ourPlatform);
        if (ourDisplay.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", ourDisplay);
        exported << QStringLiteral("DISPLAY=") + QString::fromLatin1(x->display());
        // Every window made on the server is told of.
        const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x->connection(), x->root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(x->connection());
    }

    const QString fault = runFault(account, QStringLiteral("tst_highdpi"), {}, exported);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (x) {
        // A round trip: every event of the run is in before the answer.
        free(xcb_get_input_focus_reply(x->connection(), xcb_get_input_focus(x->connection()), nullptr));
        int made = 0;
        while (xcb_generic_event_t *e = xcb_poll_for_event(x->connection())) {
            made += (e->response_type & 0x7f) == XCB_CREATE_NOTIFY;
            free(e);
        }
        QCOMPARE(made, 0);
    }
}

QTEST_GUILESS_MAIN(TstTestFolders)
#include "tst_testfolders.moc"

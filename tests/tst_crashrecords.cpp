// Records survive a kill: a child process (examsim-recordwriter) performs
// one writing action of the learner records and is killed with SIGKILL,
// just before each of its renames in turn (a preloaded library counts them)
// or at a random moment while it repeats the action. After the next start's
// recovery every file is exactly its old or its new content, never torn or
// empty; the files an action replaces together are all old or all new; and
// nothing is left beside them. The program starts on what the kills left
// (for the random papers, the papers page lists those the files hold). The
// actions: a practice quit, a scored exam, a new random paper, a deleted
// random paper, a clear of the marked list, a composed set, an update's
// downloads replacing files.
//
// Records survive a full disk, an unwritable folder and a record that cannot
// be read: the same actions, the cover's load, its clear and new random
// paper and the first run's install values, in a child whose writes fail (a
// file-size limit, or a read-only record folder) or that cannot read one
// record (read() failing with EIO on it at the system call, or its mode),
// leave every file as it was; the learner is told once that the records
// could not be read or saved.
//
// The record folder is input: a hostile or damaged journal there is set
// aside, never acted on, and blocks no later save; the start removes only
// the program's own staged files. A full disk quota (a file-size limit the
// program meets with SIGXFSZ at its default) neither ends the program nor
// leaves a lock that refuses the next start, and two users of one program
// folder meet at one lock.
//
// EXAMSIM_KILL_TRIALS sets the random kills in all (default 200, shared by
// the actions); EXAMSIM_KILL_SEED repeats a run's random moments.
#include "banksolver.h"
#include "childfaults.h"
#include "lockwaits.h"
#include "planted.h"
#include "testsupport.h"
#include "waits.h"

#include "foundation/filetrouble.h"
#include "foundation/gbkfile.h"
#include "foundation/infocode.h"
#include "foundation/globals.h"
#include "foundation/groupcommit.h"
#include "foundation/stagedsweep.h"
#include "foundation/programfolder.h"
#include "foundation/setupcheck.h"
#include "platform/registry.h"
#include "run/recordfiles.h"
#include "update/manifest.h"
#include "update/updatefiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <tuple>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString writerPath() { return QStringLiteral(EXAMSIM_TESTS_BIN_DIR "/examsim-recordwriter"); }
QString probePath() { return ts::toolPath(QStringLiteral("examsim-probe")); }

QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += fnd::encodeGbk(l) + "\r\n";
    return out;
}

std::optional<QByteArray> bytesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

bool put(const QString &path, const std::optional<QByteArray> &bytes)
{
    if (!bytes)
        return !QFile::exists(path) || QFile::remove(path);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(*bytes) == bytes->size();
}

// Files of the program folder: relative path and content (nullopt: none).
using Files = QList<QPair<QString, std::optional<QByteArray>>>;

QString ks(const char *name) { return QStringLiteral("ksdata/%1.mxy").arg(QLatin1String(name)); }

QString ids(int first, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += QStringLiteral("%1").arg(first + i, 4, 10, QChar(u'0'));
    return out;
}

// A history of 90 lines and its closing empty line, every slot examined.
QByteArray history()
{
    QStringList lines;
    for (int s = 0; s < 30; ++s)
        lines << QStringLiteral("2026-11-%1 10:00:00").arg(s % 28 + 1, 2, 10, QChar(u'0')) << QString::number(s * 2.5)
              << QStringLiteral("E");
    return crlf(lines << QString());
}

// The unit progress and the marked list a practice's quit rewrites.
Files practiceRecords()
{
    return {{ks("288893"), crlf({"TTFFF", "FFFFFTFFFF", "FF"})},
            {ks("288862"), crlf({"01010005"})},
            {ks("288872"), crlf({"TF"})}};
}

// The records a scored exam of fixed paper 3 rewrites.
Files examRecords()
{
    return {{ks("288862"), crlf({"0101"})},
            {ks("288872"), crlf({"T"})},
            {ks("288863"), crlf({"00010002"})},
            {ks("288873"), crlf({"TF"})},
            {ks("182403"), crlf({"0003"})},
            {ks("288892"), history()}};
}

// Three random papers; slot 23's list is an old paper's, left by a deletion.
Files randomPapers()
{
    return {{ks("288891"), crlf({ids(1, 20) + ids(101, 20), ids(2, 19) + ids(102, 21), ids(3, 18) + ids(103, 22), ""})},
            {ks("288892"), history()},
            {ks("182420"), crlf({ids(5, 3)})},
            {ks("182421"), crlf({ids(6, 2)})},
            {ks("182422"), crlf({ids(7, 1)})},
            {ks("182423"), crlf({ids(8, 1)})}};
}

// The same, and the working files of the set composed before.
Files randomPapersAndWorkFiles()
{
    return randomPapers() + Files{{"wydata/288819.mxy", crlf({"old steps"})}, {"wydata/288869.mxy", crlf({"old questions"})}};
}

// The first line of a file without its outer blanks ("" when there is none).
QByteArray firstLine(const QString &path)
{
    const QByteArray bytes = bytesOf(path).value_or(QByteArray());
    return bytes.left(bytes.indexOf('\r')).trimmed();
}

// The ids of a one-line id list: four characters each.
int idsIn(const QString &path) { return int(firstLine(path).size() / 4); }

// The random papers a random-paper file holds: its lines up to the first
// blank one, at most ten.
int randomPapersIn(const QString &path)
{
    const QList<QByteArray> lines = bytesOf(path).value_or(QByteArray()).split('\n');
    int n = 0;
    while (n < lines.size() && n < 10 && !lines[n].trimmed().isEmpty())
        ++n;
    return n;
}

// A child's stdout line, within a time limit.
QByteArray lineOf(QProcess &p, int ms = ts::ChildWaitMs)
{
    QDeadlineTimer deadline(ms);
    if (p.state() == QProcess::Starting)
        p.waitForStarted(ms);
    while (!p.canReadLine()) {
        if (deadline.hasExpired() || p.state() != QProcess::Running)
            return {};
        p.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    return p.readLine().trimmed();
}

// The rows of killedWriter share the trials.
constexpr int Actions = 5;

int totalTrials()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("EXAMSIM_KILL_TRIALS", &ok);
    return ok && n > 0 ? n : 200;
}

// Every file under the folder, relative.
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    for (const QString &sub : {QStringLiteral("ksdata"), QStringLiteral("wydata")})
        for (const QString &f : QDir(folder + u'/' + sub).entryList(QDir::Files))
            out << sub + u'/' + f;
    return out;
}

// The program, started by `examsim-probe app`, comes up (a box its start
// opens is confirmed) and ends normally when left.
bool startedAndLeft(solver::ProbeSession &probe)
{
    QJsonObject line = probe.next();
    for (int boxes = 0; line.contains(u"modal") && boxes < 3; ++boxes)
        line = probe.send(QStringLiteral("answer 1"));
    return (line["ready"].toBool() || line["ok"].toBool()) && probe.finish() == 0;
}

// The folder's files (those under `under` alone, when given) and their
// bytes, the run's error logs ("<time>.txt") aside.
QHash<QString, QByteArray> snapshot(const QString &folder, const QString &under = {})
{
    QHash<QString, QByteArray> out;
    for (const QString &f : filesUnder(folder))
        if (!f.endsWith(QStringLiteral(".txt")) && f.startsWith(under))
            out.insert(f, bytesOf(folder + u'/' + f).value_or(QByteArray("<unreadable>")));
    return out;
}

// The record folder's files and the data folder's files the program writes
// (the working files of a composed set, the first-run flag).
QHash<QString, QByteArray> recordsAndWorkFiles(const ts::ProgramCopy &copy)
{
    QHash<QString, QByteArray> out = snapshot(copy.path(), QStringLiteral("ksdata/"));
    for (const char *f : {"wydata/288819.mxy", "wydata/288869.mxy", "wydata/288892.mxy"})
        if (const auto bytes = bytesOf(copy.file(QLatin1String(f))))
            out.insert(QLatin1String(f), *bytes);
    return out;
}

// The files that differ between two snapshots, for a failure message.
QString changed(const QHash<QString, QByteArray> &before, const QHash<QString, QByteArray> &after)
{
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key(), QByteArray("<gone>")) != it.value())
            out << QStringLiteral("%1 (%2 bytes, now %3)").arg(it.key()).arg(it.value().size()).arg(after.value(it.key()).size());
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            out << QStringLiteral("%1 (new)").arg(it.key());
    return out.join(QStringLiteral(", "));
}

// Temporary files beside the records and the working files, and a group's
// journal: what a start leaves behind it after a kill.
QStringList leftBehind(const QString &folder)
{
    QStringList out;
    static const QRegularExpression temporary(QStringLiteral("\\.tmp-[A-Za-z0-9]{6}$|journal"));
    for (const QString &f : filesUnder(folder))
        if (temporary.match(f).hasMatch())
            out << f;
    return out;
}

// What the program's start does before the cover reads anything, here in
// the test: a group of files a kill left half replaced is completed, and
// temporary files are removed, beside the files an update writes too.
fnd::GroupRecovery recoverAsTheStartDoes(const ts::ProgramCopy &copy)
{
    fnd::DataPath = copy.file(QStringLiteral("wydata")) + u'/';
    return fnd::recoverAtStart(
        upd::lastUpdateFiles(copy.path(), fnd::DataPath, upd::programFileName(fnd::executableName())));
}

// One writing action on a copy of the program folder: the files it writes,
// with their contents before it and after one whole run of it.
struct ActionFiles
{
    QStringList files; // relative to the program folder
    QList<std::optional<QByteArray>> olds, news;
    QHash<QString, QByteArray> start; // every file of the folders before

    // Runs the action once on the copy (its files then put back); the
    // problem, empty when none.
    QString learn(const ts::ProgramCopy &copy, const QString &action)
    {
        for (const QString &f : filesUnder(copy.path()))
            start.insert(f, bytesOf(copy.file(f)).value_or(QByteArray()));
        QProcess once;
        ts::endWithParent(once);
        once.start(writerPath(), {copy.path(), action, QStringLiteral("once")});
        if (!once.waitForFinished(ts::ChildWaitMs) || once.exitCode() != 0)
            return QStringLiteral("the action's whole run failed: ") + QString::fromLocal8Bit(once.readAllStandardError());
        const QList<QByteArray> out = once.readAllStandardOutput().trimmed().split('\n');
        if (out.size() <= 2 || out.first() != "files" || out.last() != "done")
            return QStringLiteral("the action named no files");
        for (const QByteArray &l : out.mid(1, out.size() - 2)) {
            const QString f = QString::fromUtf8(l);
            files << f;
            olds << (start.contains(f) ? std::optional<QByteArray>(start.value(f)) : std::nullopt);
            news << bytesOf(copy.file(f));
            // Each file changes, so that both contents can be told apart.
            if (olds.last() == news.last() || !news.last() || news.last()->isEmpty())
                return f + QStringLiteral(" is not changed by the action");
        }
        return restore(copy) ? QString() : QStringLiteral("the files could not be put back");
    }
    bool restore(const ts::ProgramCopy &copy) const
    {
        for (int i = 0; i < files.size(); ++i)
            if (!put(copy.file(files[i]), olds[i]))
                return false;
        return true;
    }
    // How many files hold their old and their new content; the first that
    // holds neither, when one does.
    struct Found
    {
        int olds = 0, news = 0;
        QString torn;
    };
    Found found(const ts::ProgramCopy &copy) const
    {
        Found out;
        for (int i = 0; i < files.size(); ++i) {
            const auto now = bytesOf(copy.file(files[i]));
            if (now == olds[i])
                ++out.olds;
            else if (now == news[i])
                ++out.news;
            else if (out.torn.isEmpty())
                out.torn = QStringLiteral("%1 is neither its old nor its new content (%2 bytes)").arg(files[i]).arg(now ? now->size() : -1);
        }
        return out;
    }
};

using ts::faultsLibrary;

// How a record is made unreadable for a child.
enum Fault {
    ReadError,     // every read of it fails (EIO) from its first byte
    CutByError,    // its first bytes read, then every read fails
    ReadErrorOnce, // its first read fails, the later ones read
    NotReadable,   // mode 0200, the child without the capabilities that pass over it
};

// A fault on one file: the preloaded library's settings, or the file's
// mode (put back when it goes).
class FileFault
{
public:
    FileFault(const QString &path, Fault fault, int after) : path_(QFileInfo(path).canonicalFilePath()), fault_(fault)
    {
        if (fault == NotReadable)
            return;
        env_.set("LD_PRELOAD", QFile::encodeName(faultsLibrary()));
        env_.set("EXAMSIM_FAULT_READ", QFile::encodeName(path_));
        if (fault == CutByError)
            env_.set("EXAMSIM_FAULT_READ_AFTER", QByteArray::number(after));
        if (fault == ReadErrorOnce)
            env_.set("EXAMSIM_FAULT_READ_TIMES", "1");
    }
    // The mode fault: from now on.
    bool apply()
    {
        return fault_ != NotReadable || QFile::setPermissions(path_, QFile::WriteOwner);
    }
    ~FileFault()
    {
        if (fault_ == NotReadable)
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // What the child does first: for the mode fault, drop the capabilities.
    std::function<void()> inChild() const { return fault_ == NotReadable ? ts::permissionsHold() : std::function<void()>(); }

private:
    QString path_;
    Fault fault_;
    ts::ChildEnvironment env_;
};


// Drives the program through `examsim-probe app`; every box met on the way
// is kept and confirmed.
class Drive
{
public:
    explicit Drive(solver::ProbeSession &probe) : probe_(probe) {}
    QList<QJsonObject> boxes;
    // The start's first line, its boxes confirmed.
    QJsonObject start() { return settle(probe_.next()); }
    QJsonObject send(const QString &command) { return settle(probe_.send(command)); }
    QStringList windows()
    {
        // The answers of commands that waited in a box come after it: the
        // window list is the answer that lists windows.
        QJsonObject shown = send(QStringLiteral("windows"));
        for (int i = 0; i < 4 && !shown.contains(u"windows"); ++i)
            shown = send(QStringLiteral("windows"));
        QStringList names = solver::windowNames(shown);
        names.sort();
        return names;
    }
    // Lets the program run until done() holds, at most ts::WaitMs.
    bool until(const std::function<bool()> &done)
    {
        for (const QDeadlineTimer deadline(ts::WaitMs); !done();) {
            if (deadline.hasExpired())
                return false;
            send(QStringLiteral("wait 50"));
        }
        return true;
    }
    bool until(const QStringList &names)
    {
        return until([&] { return windows() == names; });
    }

private:
    QJsonObject settle(QJsonObject answer)
    {
        while (answer.contains(u"modal") && boxes.size() < 6) {
            boxes << answer;
            answer = probe_.send(QStringLiteral("answer 1"));
        }
        return answer;
    }
    solver::ProbeSession &probe_;
};

// The boxes whose prompt holds the text.
QList<QJsonObject> saying(const QList<QJsonObject> &boxes, const QString &text)
{
    QList<QJsonObject> out;
    for (const QJsonObject &b : boxes)
        if (b["prompt"].toString().contains(text))
            out << b;
    return out;
}

// What stands under a folder: each entry's kind and bytes (a link's
// target, a folder's entries), descending into folders but not links.
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> out;
    const QDir dir(folder);
    for (const QFileInfo &fi : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (fi.isSymLink())
            out.insert(fi.fileName(), "link to " + QFile::encodeName(fi.symLinkTarget()));
        else if (fi.isDir())
            for (auto [name, bytes] : tree(fi.filePath()).asKeyValueRange())
                out.insert(fi.fileName() + u'/' + name, bytes);
        else if (fi.isFile())
            out.insert(fi.fileName(), bytesOf(fi.filePath()).value_or("<unreadable>"));
        else
            out.insert(fi.fileName(), "<other>");
    }
    return out;
}

// What a start says when another copy runs on its program folder.
const QString RunningCopyPrompt = QStringLiteral("考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。");

// What a start that another copy's lock on `folder` refuses says in its box
// (the probe's next line). The refusal comes before the start reads
// anything, so within ts::PromptWaitMs; otherwise what came instead. A
// start that waits for the lock instead of refusing is seen waiting, and
// killed, at once.
QString refusalOf(solver::ProbeSession &probe, const QString &folder)
{
    const ts::LockWaitWatch watch(folder);
    const QJsonObject answer = probe.next(ts::PromptWaitMs);
    if (!watch.waited().isEmpty())
        return watch.waited();
    if (!answer.contains(u"prompt"))
        return QStringLiteral("no box within %1 ms: ").arg(ts::PromptWaitMs)
               + QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    return answer[u"prompt"].toString();
}

// The program's staged name form: "<name>.tmp-" and six letters or digits.
bool stagedForm(const QString &name)
{
    static const QRegularExpression staged(QStringLiteral("\\.tmp-[A-Za-z0-9]{6}$"));
    return staged.match(name).hasMatch();
}

// A folder a test made read-only gets its owner's rights back when this
// goes, however the test ends.
struct WritableAgain
{
    QString folder;
    ~WritableAgain() { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
};

// The ids of the marked list, a record the quit of a practice writes.
int markedIds(const QString &folder) { return idsIn(folder + QStringLiteral("/ksdata/288862.mxy")); }
} // namespace

class TstCrashRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedWriter_data();
    void killedWriter();
    void failedWrites_data();
    void failedWrites();
    void unwritableFolder();
    void installValuesOnAFullDisk_data();
    void installValuesOnAFullDisk();
    void installValuesKilled();
    void firstRunSettles_data();
    void firstRunSettles();
    void unreadableRecords_data();
    void unreadableRecords();
    void killAtEachRename_data();
    void killAtEachRename();
    void hostileJournals_data();
    void hostileJournals();
    void syncedBeforeRenamed_data();
    void syncedBeforeRenamed();
    void failedRenamesTold_data();
    void failedRenamesTold();
    void fullQuotaAtStart();
    void oneCopyWhateverTheRights_data();
    void oneCopyWhateverTheRights();
    void lockUnavailable_data();
    void lockUnavailable();
    void lockReplacedBeforeLocked();
    void lockCases_data();
    void lockCases();
    void learnersTemporariesKept();
    void recordsOf100MB();
    void sparseJournalOf4GiB();
    void sparseRecordOf4GiB();
    void newRandomPaperTold_data();
    void newRandomPaperTold();
    void lockedFolderRenamed_data();
    void lockedFolderRenamed();
    void dataFolderShared_data();
    void dataFolderShared();
    void cleanupTestCase();

private:
    // The actions the kills and faults interrupt, in `parts` rows an action
    // that share its kills (so that shards run them side by side).
    void actionRows(int parts);
    // One copy of the program folder that the program trials share: an
    // empty record folder, not a first run.
    ts::ProgramCopy &sharedCopy();
    std::unique_ptr<ts::ProgramCopy> shared_;
    QRandomGenerator random_;
    int trials_ = 0;
    int torn_ = 0;
    int leftovers_ = 0;
};

void TstCrashRecords::initTestCase()
{
    QVERIFY2(QFileInfo(writerPath()).isExecutable(), qPrintable(writerPath()));
    bool ok = false;
    const quint32 seed = quint32(qEnvironmentVariableIntValue("EXAMSIM_KILL_SEED", &ok));
    const quint32 used = ok ? seed : QRandomGenerator::global()->generate();
    random_.seed(used);
    qInfo("kill moments from seed %u (EXAMSIM_KILL_SEED)", used);
}

void TstCrashRecords::actionRows(int parts)
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Files>("before");
    // Program start: the first line of the version file the cover shows.
    QTest::addColumn<QStringList>("versions");
    // Program start: the random papers the papers page lists.
    QTest::addColumn<bool>("papersPage");
    QTest::addColumn<int>("parts");
    const auto row = [parts](const char *tag, const char *action, const Files &before, const QStringList &versions,
                             bool papersPage) {
        for (int part = 1; part <= parts; ++part) {
            const QByteArray name = parts == 1 ? QByteArray(tag) : QByteArray(tag) + ", part " + QByteArray::number(part);
            QTest::newRow(name.constData()) << action << before << versions << papersPage << parts;
        }
    };

    row("practice quit", "quit", practiceRecords(), {}, false);
    row("scored exam", "exam", examRecords(), {}, false);
    row("new random paper", "create", randomPapersAndWorkFiles(), {}, true);
    row("deleted random paper", "delete", randomPapers(), {}, true);
    // The update's new files lie beside their targets as "<name>.new".
    const QByteArray newVersion = crlf({"2026121101", "D2026121101288901", "D2026121101288899"});
    row("update's downloads", "update",
        Files{{ks("170100"), crlf({"旧的通知", "255", "http://old.example.invalid/"})},
              {ks("170100") + ".new", crlf({"新的通知◎第二行", "&HFF00", "http://new.example.invalid/"})},
              {"wydata/288895.mxy.new", newVersion}},
        {"2026121101"}, false);
}

// Each action's kills in two rows, so that two shards share them.
void TstCrashRecords::killedWriter_data() { actionRows(2); }

void TstCrashRecords::killedWriter()
{
    QFETCH(QString, action);
    QFETCH(Files, before);
    QFETCH(QStringList, versions);
    QFETCH(bool, papersPage);
    QFETCH(int, parts);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    for (const auto &[path, bytes] : before)
        QVERIFY(put(copy.file(path), bytes));
    if (!versions.isEmpty()) {
        const auto first = bytesOf(copy.file(QStringLiteral("wydata/288895.mxy")));
        QVERIFY(first);
        versions << QString::fromLatin1(first->left(first->indexOf('\r')));
    }

    // The files the action writes, before and after one whole run.
    ActionFiles a;
    const QString problem = a.learn(copy, action);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QStringList &files = a.files;
    // A kill inside a write may leave the write's temporary copy beside the
    // file ("<name>.<random>"), which the next start removes.
    auto temporaries = [&] {
        QStringList out;
        for (const QString &f : files) {
            const QFileInfo fi(copy.file(f));
            for (const QString &e : fi.dir().entryList({fi.fileName() + QStringLiteral(".*")}, QDir::Files))
                if (!a.start.contains(QDir(copy.path()).relativeFilePath(fi.dir().filePath(e))))
                    out << fi.dir().filePath(e);
        }
        return out;
    };

    const int trials = std::max(1, totalTrials() / Actions / parts);
    // The program starts on every twentieth folder a kill left, and on the
    // last.
    const int startEvery = 20;
    int sawOld = 0, sawNew = 0, mixed = 0, left = 0, completed = 0;
    for (int t = 1; t <= trials; ++t) {
        QProcess writer;
        ts::endWithParent(writer);
        writer.start(writerPath(), {copy.path(), action, QStringLiteral("loop")});
        QByteArray ready;
        while (!(ready = lineOf(writer)).startsWith("ready"))
            QVERIFY2(!ready.isEmpty(), qPrintable(QString::fromLocal8Bit(writer.readAllStandardError())));
        // A moment within the next two rounds.
        const qint64 roundUs = std::max<qint64>(1, ready.mid(6).toLongLong());
        const qint64 waitUs = qint64(random_.bounded(quint32(2 * roundUs)));
        QThread::usleep(quint64(waitUs));
        writer.kill();
        QVERIFY(writer.waitForFinished(ts::ChildWaitMs));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        ++trials_;
        completed += recoverAsTheStartDoes(copy).completed;
        const ActionFiles::Found here = a.found(copy);
        if (!here.torn.isEmpty()) {
            ++torn_;
            QFAIL(qPrintable(QStringLiteral("trial %1: %2").arg(t).arg(here.torn)));
        }
        const int oldHere = here.olds, newHere = here.news;
        sawOld += oldHere;
        sawNew += newHere;
        mixed += oldHere > 0 && newHere > 0;
        // The records' files of an action are replaced together; an
        // update's downloads each alone.
        if (action != u"update")
            QVERIFY2(oldHere == 0 || newHere == 0,
                     qPrintable(QStringLiteral("trial %1: %2 files old, %3 new").arg(t).arg(oldHere).arg(newHere)));
        QStringList besides = leftBehind(copy.path());
        for (const QString &f : temporaries())
            besides << QDir(copy.path()).relativeFilePath(f);
        besides.removeDuplicates();
        for (const QString &f : besides) {
            ++left;
            QVERIFY(QFile::remove(copy.file(f)));
        }

        if (t % startEvery == 0 || t == trials) {
            solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
            const QJsonObject ready = probe.next();
            QVERIFY2(ready["ready"].toBool(), qPrintable(QJsonDocument(ready).toJson() + probe.errors()));
            if (!versions.isEmpty()) {
                QString shown;
                for (const QJsonValue &w : probe.send(QStringLiteral("widgets FrmFengmian"))["widgets"].toArray())
                    if (w.toObject()["name"].toString() == u"LblInfo_0")
                        shown = w.toObject()["text"].toString();
                QVERIFY2(shown == QStringLiteral("题库版本：V") + versions[0] || shown == QStringLiteral("题库版本：V") + versions[1], qPrintable(shown));
            }
            if (papersPage) {
                // A row for each paper the file lists now, each with the
                // number of ids its slot's list holds now.
                probe.send(QStringLiteral("click FrmFengmian/ClickBotn_5"));
                probe.send(QStringLiteral("click FrmFengmian/ClickBotn_31"));
                QHash<QString, QString> shown;
                for (const QJsonValue &w : probe.send(QStringLiteral("widgets FrmFengmian"))["widgets"].toArray())
                    shown.insert(w.toObject()["name"].toString(), w.toObject()["text"].toString());
                const int papers = randomPapersIn(copy.file(ks("288891")));
                for (int row = 20; row < 30; ++row) {
                    const bool listed = row < 20 + papers;
                    QVERIFY2(shown.contains(QStringLiteral("ImgShiJuan_%1").arg(row)) == listed,
                             qPrintable(QStringLiteral("trial %1: row %2 of %3 papers").arg(t).arg(row).arg(papers)));
                    if (listed)
                        QCOMPARE(shown.value(QStringLiteral("LblShiJuanCuoTi_%1").arg(row)),
                                 QStringLiteral("(%1)").arg(idsIn(copy.file(QStringLiteral("ksdata/1824%1.mxy").arg(row)))));
                }
            }
            QCOMPARE(probe.finish(), 0);
        }
        QVERIFY(a.restore(copy));
    }
    leftovers_ += left;
    qInfo("%s: %d kills, files found old %d and new %d times, %d kills between two files, %d groups completed by the "
          "start, %d temporary files left",
          qPrintable(action), trials, sawOld, sawNew, mixed, completed, left);
    QCOMPARE(left, 0); // the start removed them
    // Kills landed both before and after writes.
    QVERIFY(sawOld > 0);
    QVERIFY(sawNew > 0);
}

// The same actions, and the cover's load as the program starts, in a child
// whose every write fails as on a full disk: each file keeps its bytes and
// no temporary copy is left beside it.
void TstCrashRecords::failedWrites_data()
{
    actionRows(1);
    QTest::newRow("cover's load") << "cover"
        << practiceRecords()
        << QStringList() << false << 1;
}

void TstCrashRecords::failedWrites()
{
    QFETCH(QString, action);
    QFETCH(Files, before);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    for (const auto &[path, bytes] : before)
        QVERIFY(put(copy.file(path), bytes));
    const QHash<QString, QByteArray> start = snapshot(copy.path());

    if (action == u"cover") {
        solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()}, ts::fileSizeLimit(0));
        QVERIFY2(startedAndLeft(probe), qPrintable(probe.errors()));
    } else {
        QProcess child;
        ts::endWithParent(child, ts::fileSizeLimit(0));
        child.start(writerPath(), {copy.path(), action, QStringLiteral("once")});
        QVERIFY(child.waitForFinished(ts::ChildWaitMs));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.readAllStandardOutput().trimmed().endsWith("done"), qPrintable(child.readAllStandardError()));
    }
    const QHash<QString, QByteArray> after = snapshot(copy.path());
    QVERIFY2(after == start, qPrintable(changed(start, after)));
}

// A record folder the program cannot write to once it runs (one it cannot
// write at its start: lockCases): a practice with a question
// answered and marked, the quit and the cover back, and the end. The
// learner is told once, naming the folder and that it is not writable, and
// every record keeps its bytes.
void TstCrashRecords::unwritableFolder()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    const Files before = practiceRecords();
    for (const auto &[path, bytes] : before)
        QVERIFY(put(copy.file(path), bytes));
    const QString folder = copy.file(QStringLiteral("ksdata"));
    const WritableAgain restore{folder};

    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()}, ts::permissionsHold());
    Drive drive(probe);
    const QJsonObject first = drive.start();
    QVERIFY2(first["ready"].toBool() || first["ok"].toBool(), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
    QVERIFY(drive.until({QStringLiteral("FrmFengmian")}));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
    const QHash<QString, QByteArray> start = snapshot(copy.path(), QStringLiteral("ksdata/"));
    drive.send(QStringLiteral("click FrmFengmian/ClickBotn_4"));
    drive.send(QStringLiteral("click FrmFengmian/ClickBotn_20"));
    QVERIFY2(drive.until({QStringLiteral("FrmMain"), QStringLiteral("FrmTm")}), qPrintable(probe.errors()));
    drive.send(solver::untilGone(QStringLiteral("FrmTm/CmdGN_8"))); // the practice's own buttons come up
    const QString problem = solver::solveQuestion(probe, copy.file(QStringLiteral("wydata/288890.mxy")));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(!drive.send(QStringLiteral("click FrmTm/CmdGN_3")).contains(u"error"));
    QVERIFY(!drive.send(QStringLiteral("click FrmTm/CmdGN_5")).contains(u"error"));
    QVERIFY(drive.until({QStringLiteral("FrmFengmian")}));
    drive.send(QStringLiteral("wait 200"));
    QCOMPARE(probe.finish(), 0);

    const QList<QJsonObject> &boxes = drive.boxes;
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0]["modal"].toString(), QStringLiteral("FrmKVMSGBOX"));
    const QString prompt = boxes[0]["prompt"].toString();
    QVERIFY2(prompt.contains(QStringLiteral("学习记录")) && prompt.contains(QDir::toNativeSeparators(folder))
                 && prompt.contains(QStringLiteral("是否可写")),
             qPrintable(prompt));
    const QHash<QString, QByteArray> after = snapshot(copy.path(), QStringLiteral("ksdata/"));
    QVERIFY2(after == start, qPrintable(changed(start, after)));
}

// The first run's install values on a disk that takes the small lock file
// beside the values' file but not the values' file itself: its old content
// past the file-size limit, or the new value pushing it past (the settings
// layer's write is cut there and says nothing). The file keeps its bytes, no
// copy of it is left beside it, and the values are not recorded: logged,
// and the first run marked done all the same (they are attempted once).
void TstCrashRecords::installValuesOnAFullDisk_data()
{
    QTest::addColumn<int>("room"); // the limit, in bytes past the values file's size (negative: short of it)
    QTest::newRow("the old values past the limit") << -2048;
    QTest::newRow("the new value past the limit") << 40;
}

void TstCrashRecords::installValuesOnAFullDisk()
{
    QFETCH(int, room);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    const QString flag = copy.file(QStringLiteral("wydata/288892.mxy"));
    QVERIFY(put(flag, QByteArray("0\r\n"))); // not yet recorded
    const QString values = copy.file(QStringLiteral("registry.ini"));
    // In the settings layer's own form: its rewrite is as long, and the new
    // value's line (a path and more) longer than the room.
    QByteArray ini = "[HKEY_CURRENT_USER]\n";
    for (int i = 0; i < 40; ++i)
        ini += QStringLiteral("Software\\Other\\Value%1=%2\n").arg(i).arg(QString(60, u'x')).toUtf8();
    QVERIFY(put(values, ini));

    ts::ChildEnvironment env;
    env.set("EXAMSIM_REGISTRY", QFile::encodeName(values));
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()}, ts::fileSizeLimit(ini.size() + room));
    QVERIFY2(startedAndLeft(probe), qPrintable(probe.errors()));

    QCOMPARE(bytesOf(values).value_or(QByteArray()), ini);
    QCOMPARE(QDir(copy.path()).entryList({QStringLiteral("registry.ini?*")}, QDir::Files), QStringList());
    // Attempted once, and logged with the limit as the cause, in the
    // system's words once.
    QCOMPARE(bytesOf(flag), std::optional<QByteArray>("1\r\n"));
    const QString logged = ts::runLogs(copy.path());
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    int notRecorded = 0;
    for (const QString &line : logged.split(u'\n')) {
        if (!line.contains(QStringLiteral("was not recorded")))
            continue;
        ++notRecorded;
        QVERIFY2(line.count(tooLarge) == 1, qPrintable(line));
    }
    QVERIFY2(notRecorded == 2, qPrintable(logged)); // ProPath and ProName
}

// A kill at each moment of the first run's install values (just before each
// rename or removal the start makes, in turn, up to the first-run flag's
// rewrite, which follows the values): nothing is ever left in the temporary
// folder, the values' file holds its old values (with the new ones or
// not), and what a kill left beside it goes at the next start.
void TstCrashRecords::installValuesKilled()
{
    const ts::ProgramCopy &copy = sharedCopy();
    QVERIFY(copy.isValid());
    const QString flag = copy.file(QStringLiteral("wydata/288892.mxy"));
    const QString config = copy.file(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config));
    const QString values = config + QStringLiteral("/registry.ini");
    const QByteArray ini = "[HKEY_CURRENT_USER]\nSoftware\\Other\\Value=1\n";
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    ts::ChildEnvironment env; // the program's, and this process's own reads of the values
    env.set("EXAMSIM_REGISTRY", QFile::encodeName(values));
    env.set("TMPDIR", QFile::encodeName(tmp.path()));
    const auto inTmp = [&] {
        return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    int recorded = 0, killsInValues = 0;
    for (int k = 1;; ++k) {
        QVERIFY2(k <= 60, "the first-run flag was never rewritten");
        QVERIFY(put(flag, QByteArray("0\r\n")));
        QVERIFY(QDir(config).removeRecursively() && QDir().mkpath(config) && put(values, ini));
        QString where;
        {
            ts::ChildEnvironment kill;
            kill.set("LD_PRELOAD", QFile::encodeName(faultsLibrary()));
            kill.set("EXAMSIM_FAULT_KILL_AT", QByteArray::number(k));
            solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
            probe.next();
            probe.finish();
            where = probe.errors();
        }
        const bool killed = where.contains(QStringLiteral("examsim-faults: killed"));
        killsInValues += killed && where.contains(config);
        QVERIFY2(inTmp().isEmpty(),
                 qPrintable(QStringLiteral("kill %1 (%2) left in the temporary folder: %3").arg(k).arg(where, inTmp().join(u' '))));
        const plat::RegistryValues now = plat::RegistryValues::read();
        QCOMPARE(now.value(plat::HKEY_CURRENT_USER, QStringLiteral("Software\\Other"), QStringLiteral("Value")).toString(),
                 QStringLiteral("1"));
        recorded += now.value(plat::HKEY_CURRENT_USER, QStringLiteral("Software\\Velkor"), QStringLiteral("ProPath08")).isValid();
        if (!killed || where.contains(flag))
            break;
    }
    // Killed in the values' writes (at their staged file's rename, their
    // lock's removal), and after them.
    QVERIFY(killsInValues > 0);
    QVERIFY(recorded > 0);
    // The next start sweeps what the last kill left beside the values.
    QVERIFY(put(flag, QByteArray("1\r\n")));
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    QVERIFY2(startedAndLeft(probe), qPrintable(probe.errors()));
    QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("registry.ini")});
    QCOMPARE(inTmp(), QStringList());
}

// The first run's install values where they cannot be written (the values'
// file read-only, a folder or a pipe in its place): the one attempt is
// made, the first run is marked done all the same, the failure goes to the
// run's log with its cause, and no box comes, at that start or the next.
// What stands in the values' place stays.
void TstCrashRecords::firstRunSettles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a read-only values file") << "read-only";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
}

void TstCrashRecords::firstRunSettles()
{
    QFETCH(QString, kind);
    const ts::ProgramCopy &copy = sharedCopy();
    QVERIFY(copy.isValid());
    const QString flag = copy.file(QStringLiteral("wydata/288892.mxy"));
    QVERIFY(put(flag, QByteArray("0\r\n")));
    QVERIFY(QDir().mkpath(copy.file(QStringLiteral("config"))));
    const QString values = copy.file(QStringLiteral("config/registry.ini"));
    const QByteArray ini = "[HKEY_CURRENT_USER]\nSoftware\\Other\\Value=1\n";
    if (kind == u"read-only")
        QVERIFY(put(values, ini) && QFile::setPermissions(values, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    else if (kind == u"folder")
        QVERIFY(QDir().mkdir(values));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(values).constData(), 0644), 0);
    ts::ChildEnvironment env;
    env.set("EXAMSIM_REGISTRY", QFile::encodeName(values));
    for (int start = 1; start <= 2; ++start) {
        solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
        Drive drive(probe);
        const QJsonObject first = drive.start();
        QVERIFY2(first["ready"].toBool() || first["ok"].toBool(), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
        // A box the start noted would come before the cover does.
        QVERIFY(drive.until({QStringLiteral("FrmFengmian")}));
        drive.send(QStringLiteral("wait 200"));
        QCOMPARE(probe.finish(), 0);
        for (const QJsonObject &box : drive.boxes)
            QFAIL(qPrintable(QStringLiteral("start %1 told: ").arg(start) + box["prompt"].toString()));
        QCOMPARE(bytesOf(flag), std::optional<QByteArray>("1\r\n"));
    }
    const QString logged = ts::runLogs(copy.path());
    QVERIFY2(logged.contains(QStringLiteral("registry.ini")), qPrintable(logged));
    const QFileInfo there(values);
    QCOMPARE(there.isDir(), kind == u"folder");
    QCOMPARE(there.isFile(), kind == u"read-only");
    if (kind == u"read-only") {
        QCOMPARE(bytesOf(values), std::optional<QByteArray>(ini));
        QVERIFY(QFile::setPermissions(values, QFile::ReadOwner | QFile::WriteOwner));
    }
}

// A record the program cannot read, by a read error at the system call
// (the whole file, or after its first bytes, or the first read only) or by
// its mode: the action that needs it writes nothing (a new or deleted random
// paper, clearing; the cover's load does not rewrite the unit progress); a
// quit or an exam leaves out only the merge that needs it, with the files
// that go with it (a marked list that cannot be read costs no progress, a
// history that cannot be read keeps the paper's wrong list), and a run start
// that could not read the marked list has its quit strike no mark. The failure is logged and the learner is told
// once, naming the record folder; a cover action that does nothing because
// of it says so. The install values' file that cannot be read is not
// rewritten.
void TstCrashRecords::unreadableRecords_data()
{
    QTest::addColumn<QString>("action"); // the record writer's action, or a walk of the program
    QTest::addColumn<Files>("before");
    QTest::addColumn<QString>("file"); // the faulty file
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("after"); // CutByError: the bytes that read
    QTest::addColumn<QStringList>("changes"); // the files that change, all others keep their bytes
    QTest::addColumn<QString>("box"); // the title of the one box about the records; "-" none, "" any

    const Files marked{{ks("288862"), crlf({"000100020003"})}, {ks("288872"), crlf({"TFT"})}};
    QTest::newRow("quit: marked list, read error")
        << "quit" << practiceRecords() << ks("288862") << int(ReadError) << 0 << QStringList{ks("288893")} << "-";
    QTest::newRow("quit: marked list cut by an error")
        << "quit" << practiceRecords() << ks("288862") << int(CutByError) << 4 << QStringList{ks("288893")} << "-";
    QTest::newRow("run start: marked list, its first read fails")
        << "rerun" << practiceRecords() << ks("288862") << int(ReadErrorOnce) << 0 << QStringList{ks("288893")} << "-";
    QTest::newRow("scored exam: history, read error")
        << "exam" << examRecords() << ks("288892") << int(ReadError) << 0
        << QStringList{ks("288862"), ks("288872"), ks("288863"), ks("288873")} << "-";
    QTest::newRow("scored exam: marked list cut by an error")
        << "exam" << examRecords() << ks("288862") << int(CutByError) << 2
        << QStringList{ks("288863"), ks("288873"), ks("182403"), ks("288892")} << "-";
    QTest::newRow("scored exam: collection not readable")
        << "exam" << examRecords() << ks("288863") << int(NotReadable) << 0
        << QStringList{ks("288862"), ks("288872"), ks("182403"), ks("288892")} << "-";
    QTest::newRow("new random paper: random papers cut by an error")
        << "create" << randomPapers() << ks("288891") << int(CutByError) << 170 << QStringList() << "-";
    QTest::newRow("deleted random paper: slot 21's list cut by an error")
        << "delete" << randomPapers() << ks("182421") << int(CutByError) << 2 << QStringList() << "-";
    QTest::newRow("clearing: flags, read error")
        << "clear" << marked << ks("288872") << int(ReadError) << 0 << QStringList() << "-";
    QTest::newRow("cover's load: unit progress not readable")
        << "start" << practiceRecords() << ks("288893") << int(NotReadable) << 0 << QStringList() << "";
    QTest::newRow("cover's load: unit progress, read error")
        << "start" << practiceRecords() << ks("288893") << int(ReadError) << 0 << QStringList() << "";
    QTest::newRow("cover's clearing: flags not readable")
        << "clearing" << marked << ks("288872") << int(NotReadable) << 0 << QStringList{ks("288893")} << QStringLiteral("清除收藏的题目");
    QTest::newRow("cover's new random paper: random papers not readable")
        << "newpaper" << randomPapers() << ks("288891") << int(NotReadable) << 0 << QStringList{ks("288893")} << QStringLiteral("随机试卷");
    // Not recorded, and only logged: the values are attempted once, and
    // the first run is marked done.
    QTest::newRow("install values: read error")
        << "install" << Files{{"wydata/288892.mxy", QByteArray("0\r\n")}} << QStringLiteral("registry.ini") << int(ReadError)
        << 0 << QStringList{ks("288893"), QStringLiteral("wydata/288892.mxy")} << "-";
}

void TstCrashRecords::unreadableRecords()
{
    QFETCH(QString, action);
    QFETCH(Files, before);
    QFETCH(QString, file);
    QFETCH(int, fault);
    QFETCH(int, after);
    QFETCH(QStringList, changes);
    QFETCH(QString, box);
    const bool writer = !QStringList{"start", "clearing", "newpaper", "install"}.contains(action);
    // The record writer needs the bank's lists and unit files alone.
    ts::ProgramCopy copy(writer ? ts::CopyFilter([](const QString &f) { return f.startsWith(QStringLiteral("wydata/2888")); })
                                : ts::CopyFilter());
    QVERIFY(copy.isValid());
    QVERIFY(put(copy.file(QStringLiteral("wydata/288892.mxy")), QByteArray("1\r\n"))); // the install values recorded
    for (const auto &[path, bytes] : before)
        QVERIFY(put(copy.file(path), bytes));
    // The install values: another program's keys in the file.
    QByteArray ini = "[HKEY_CURRENT_USER]\n";
    for (int i = 0; i < 20; ++i)
        ini += QStringLiteral("Software\\Other\\Value%1=%2\n").arg(i).arg(i).toUtf8();
    QVERIFY(put(copy.file(QStringLiteral("registry.ini")), ini));
    ts::ChildEnvironment env;
    env.set("EXAMSIM_REGISTRY", QFile::encodeName(copy.file(QStringLiteral("registry.ini"))));
    QHash<QString, QByteArray> start = recordsAndWorkFiles(copy);

    FileFault faulty(copy.file(file), Fault(fault), after);
    QList<QJsonObject> boxes; // those the program's walk met
    if (writer) {
        QVERIFY(faulty.apply());
        QProcess child;
        ts::endWithParent(child, faulty.inChild());
        child.start(writerPath(), {copy.path(), action, QStringLiteral("once")});
        QVERIFY(child.waitForFinished(ts::ChildWaitMs));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.readAllStandardOutput().trimmed().endsWith("done"), qPrintable(child.readAllStandardError()));
    } else {
        const bool atStart = action == u"start" || action == u"install";
        if (atStart)
            QVERIFY(faulty.apply());
        solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()}, faulty.inChild());
        Drive walk(probe);
        const QJsonObject first = walk.start();
        QVERIFY2(first["ready"].toBool() || first["ok"].toBool(), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
        auto click = [&](const char *button) { walk.send(QStringLiteral("click FrmFengmian/%1").arg(QLatin1String(button))); };
        if (action == u"clearing") {
            click("ClickBotn_4");
            click("ClickBotn_18");
            QVERIFY(faulty.apply());
            click("ClickBotn_23");
        } else if (action == u"newpaper") {
            click("ClickBotn_5");
            click("ClickBotn_30");
            QVERIFY(faulty.apply());
            click("ClickBotn_21");
        }
        // A box that comes once the action has ended: waited for where the
        // row expects one.
        walk.send(QStringLiteral("wait 400"));
        if (box != u"-")
            walk.until([&] { return !saying(walk.boxes, QStringLiteral("学习记录")).isEmpty(); });
        QCOMPARE(walk.windows(), QStringList{QStringLiteral("FrmFengmian")});
        QCOMPARE(probe.finish(), 0);
        boxes = walk.boxes;
    }

    // The files named changed, and nothing else.
    QHash<QString, QByteArray> after_ = recordsAndWorkFiles(copy);
    for (const QString &f : changes) {
        QVERIFY2(after_.value(f) != start.value(f), qPrintable(f + QStringLiteral(" did not change")));
        start.remove(f);
        after_.remove(f);
    }
    QVERIFY2(after_ == start, qPrintable(changed(start, after_)));
    QCOMPARE(bytesOf(copy.file(QStringLiteral("registry.ini"))).value_or(QByteArray()), ini);

    // Logged, and told once.
    if (file.startsWith(QStringLiteral("ksdata/"))) {
        const QString name = QFileInfo(file).fileName();
        const QString logged = writer ? fnd::decodeGbk(bytesOf(copy.file(QStringLiteral("recordwriter-errors.txt"))).value_or(QByteArray()))
                                      : ts::runLogs(copy.path());
        QVERIFY2(logged.contains(name), qPrintable(logged));
    }
    if (!writer) {
        const QList<QJsonObject> told = saying(boxes, QStringLiteral("学习记录"));
        QCOMPARE(told.size(), box == u"-" ? 0 : 1);
        if (!told.isEmpty()) {
            QVERIFY2(told[0]["prompt"].toString().contains(QDir::toNativeSeparators(copy.file(QStringLiteral("ksdata")))),
                     qPrintable(told[0]["prompt"].toString()));
            if (!box.isEmpty())
                QCOMPARE(told[0]["title"].toString(), box);
        }
    }
    // The install values that could not be read are logged, naming their
    // file, and not told.
    if (action == u"install") {
        QCOMPARE(boxes.size(), 0);
        QVERIFY2(ts::runLogs(copy.path()).contains(QStringLiteral("registry.ini")), qPrintable(ts::runLogs(copy.path())));
    }
}

// A kill at each rename (and at the removal of what names them) of each
// action that replaces files together: after the next start every file of
// the group is its old content or every one its new content, and nothing
// is left beside them. The start after a kill is the program's own for one
// kill of the scored exam, its recovery alone for the others; the program
// then starts once more on the action's end.
void TstCrashRecords::killAtEachRename_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Files>("before");
    QTest::addColumn<int>("programAt"); // the kill after which the program itself starts (0: none)
    QTest::newRow("practice quit") << "quit" << practiceRecords() << 0;
    QTest::newRow("scored exam") << "exam" << examRecords() << 2;
    QTest::newRow("new random paper") << "create" << randomPapersAndWorkFiles() << 0;
    QTest::newRow("deleted random paper") << "delete" << randomPapers() << 0;
    QTest::newRow("clearing") << "clear"
        << Files{{ks("288862"), crlf({"000100020003"})}, {ks("288872"), crlf({"TFT"})}} << 0;
    QTest::newRow("composed set") << "compose"
        << Files{{"wydata/288819.mxy", crlf({"old steps"})}, {"wydata/288869.mxy", crlf({"old questions"})}} << 0;
}

void TstCrashRecords::killAtEachRename()
{
    QFETCH(QString, action);
    QFETCH(Files, before);
    QFETCH(int, programAt);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    for (const auto &[path, bytes] : before)
        QVERIFY(put(copy.file(path), bytes));
    // One whole run: the group's files and their new contents.
    ActionFiles a;
    const QString problem = a.learn(copy, action);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    int kills = 0, sawOld = 0, sawNew = 0;
    for (int k = 1;; ++k) {
        QVERIFY2(k <= 60, "the action never ended");
        QProcess writer;
        {
            ts::ChildEnvironment env;
            env.set("LD_PRELOAD", QFile::encodeName(faultsLibrary()));
            env.set("EXAMSIM_FAULT_KILL_AT", QByteArray::number(k));
            ts::endWithParent(writer);
            writer.start(writerPath(), {copy.path(), action, QStringLiteral("once")});
        }
        QVERIFY(writer.waitForFinished(ts::ChildWaitMs));
        if (writer.exitStatus() == QProcess::NormalExit) {
            QCOMPARE(writer.exitCode(), 0);
            break;
        }
        ++kills;
        const QByteArray where = writer.readAllStandardError().trimmed();
        if (k == programAt) {
            solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
            QVERIFY2(startedAndLeft(probe), qPrintable(probe.errors()));
        } else {
            recoverAsTheStartDoes(copy);
        }
        const ActionFiles::Found here = a.found(copy);
        QVERIFY2(here.torn.isEmpty(), qPrintable(QStringLiteral("kill %1 (%2): %3").arg(k).arg(QString::fromLocal8Bit(where), here.torn)));
        const int oldHere = here.olds, newHere = here.news;
        QVERIFY2(oldHere == 0 || newHere == 0,
                 qPrintable(QStringLiteral("kill %1 (%2): %3 files old, %4 new").arg(k).arg(QString::fromLocal8Bit(where)).arg(oldHere).arg(newHere)));
        QVERIFY2(leftBehind(copy.path()).isEmpty(),
                 qPrintable(QStringLiteral("kill %1 (%2): left %3").arg(k).arg(QString::fromLocal8Bit(where), leftBehind(copy.path()).join(u' '))));
        sawOld += oldHere > 0;
        sawNew += newHere > 0;
        QVERIFY(a.restore(copy));
    }
    QCOMPARE(a.found(copy).news, a.files.size());
    qInfo("%s: %d kills, the group old after %d and new after %d", qPrintable(action), kills, sawOld, sawNew);
    QVERIFY(sawOld > 0);
    QVERIFY(sawNew > 0);
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    QVERIFY2(startedAndLeft(probe), qPrintable(probe.errors()));
}

// A journal in the record folder is input. One that cannot be used (a name
// outside the folder, absolute, "../" or under a link, a journal that is a
// link, a record over another record, onto the journal or onto a staged
// name, a staged file that is a link or has a second name (a hard link of
// the learner's own copy), an earlier version's journal, an empty, cut,
// binary or huge file, a folder or a FIFO in its place) is not acted on at
// all: after the program's start nothing outside the record folder changed,
// no record moved, the journal is set aside as "records.journal.bad-<time>"
// and the learner is told once; the staged files of the program's own form
// go, the learner's "288862.mxy.backup" and "288892.mxy.before" stay. A
// practice's quit then writes its records, also when the same journal
// stands in its way again (set aside the same way).
void TstCrashRecords::hostileJournals_data()
{
    QTest::addColumn<QByteArray>("journal"); // the lines after the group's first; OUT names the outside folder
    QTest::addColumn<QString>("kind");       // what stands at the journal's place: file, link, folder, fifo

    QTest::newRow("absolute paths") << QByteArray("OUT/a.mxy.tmp-Ab12Cd\tOUT/a.mxy\n") << "file";
    QTest::newRow("../ paths") << QByteArray("../sMenu.sys\t../ver.txt\n") << "file";
    QTest::newRow("a name under a link in the folder") << QByteArray("out/a.mxy.tmp-Ab12Cd\tout/a.mxy\n") << "file";
    QTest::newRow("the journal a link") << QByteArray() << "link";
    QTest::newRow("a staged file that is a link") << QByteArray("288863.mxy.tmp-Ab12Cd\t288863.mxy\n") << "file";
    QTest::newRow("a staged file with a second name") << QByteArray("288862.mxy.tmp-Hl12Cd\t288862.mxy\n") << "file";
    QTest::newRow("a record over another") << QByteArray("288863.mxy\t288862.mxy\n") << "file";
    QTest::newRow("a record onto the journal") << QByteArray("288892.mxy\trecords.journal\n") << "file";
    QTest::newRow("a record onto a staged name") << QByteArray("288892.mxy\t288892.mxy.tmp-Ab12Cd\n") << "file";
    QTest::newRow("an earlier version's journal") << QByteArray("old") << "file";
    QTest::newRow("empty") << QByteArray("empty") << "file";
    QTest::newRow("cut") << QByteArray("cut") << "file";
    QTest::newRow("binary") << QByteArray("binary") << "file";
    QTest::newRow("huge") << QByteArray("huge") << "file";
    QTest::newRow("a folder") << QByteArray() << "folder";
    QTest::newRow("a FIFO") << QByteArray() << "fifo";
}

void TstCrashRecords::hostileJournals()
{
    QFETCH(QByteArray, journal);
    QFETCH(QString, kind);
    const ts::ProgramCopy &copy = sharedCopy();
    QVERIFY(copy.isValid());
    const QString ksdata = copy.file(QStringLiteral("ksdata"));
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QByteArray out = QFile::encodeName(outside.path());

    // The records, the learner's own copies, a staged file a kill left, and
    // the outside folder's files the journal names.
    Files records = practiceRecords() + Files{{ks("288863"), crlf({"00010002"})}, {ks("288892"), history()}};
    records << qMakePair(QStringLiteral("ksdata/288862.mxy.backup"), std::optional(crlf({"0001"})))
            << qMakePair(QStringLiteral("ksdata/288892.mxy.before"), std::optional(history()))
            << qMakePair(QStringLiteral("ksdata/288893.mxy.tmp-Zz9Yy8"), std::optional(QByteArray("half")))
            << qMakePair(QStringLiteral("ksdata/288872.mxy.tmp-Ok1234"), std::optional(crlf({"TT"})));
    for (const auto &[path, bytes] : records)
        QVERIFY(put(copy.file(path), bytes));
    QVERIFY(put(outside.filePath("a.mxy"), QByteArray("outside")));
    QVERIFY(put(outside.filePath("a.mxy.tmp-Ab12Cd"), QByteArray("outside, new")));
    QVERIFY(QFile::link(outside.path(), copy.file(QStringLiteral("ksdata/out"))));
    QVERIFY(QFile::link(outside.filePath("a.mxy"), copy.file(QStringLiteral("ksdata/288863.mxy.tmp-Ab12Cd"))));

    // The journal: a group's first line that could be acted on, then the
    // row's lines; or a whole file of the row's kind.
    const QByteArray head = "examsim journal 2\ngroup 0123456789abcdef commits here\n288872.mxy.tmp-Ok1234\t288872.mxy\n";
    QByteArray bytes = head + QByteArray(journal).replace("OUT", out) + "end\n";
    if (journal == "old")
        bytes = "examsim records journal\n288872.mxy.tmp-Ok1234\t288872.mxy\nend\n";
    else if (journal == "empty")
        bytes.clear();
    else if (journal == "cut")
        bytes = head.left(head.size() - 5);
    else if (journal == "binary") {
        QRandomGenerator noise(7);
        bytes = QByteArray(4096, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(noise.bounded(256));
    }
    else if (journal == "huge")
        bytes = head + head.mid(head.indexOf("288872")).repeated(int(fnd::MaxJournalBytes / 40)) + "end\n";
    const QString journalPath = copy.file(QStringLiteral("ksdata/") + fnd::GroupJournalName);
    // A staged name that is a second name of the learner's copy of the
    // marked list (a start sweeps the name, the copy stays).
    const QString secondName = copy.file(QStringLiteral("ksdata/288862.mxy.tmp-Hl12Cd"));
    auto plant = [&] {
        if (!QFileInfo::exists(secondName)
            && ::link(QFile::encodeName(copy.file(QStringLiteral("ksdata/288862.mxy.backup"))).constData(),
                      QFile::encodeName(secondName).constData()) != 0)
            return false;
        if (kind == u"file")
            return put(journalPath, bytes);
        if (kind == u"link")
            return put(outside.filePath("journal"), head + "OUT/a.mxy.tmp-Ab12Cd\tOUT/a.mxy\nend\n")
                   && QFile::link(outside.filePath("journal"), journalPath);
        if (kind == u"folder")
            return QDir().mkdir(journalPath) && put(journalPath + QStringLiteral("/inside"), head);
        return ::mkfifo(QFile::encodeName(journalPath).constData(), 0644) == 0;
    };
    QVERIFY(plant());
    const QMap<QString, QByteArray> outsideBefore = tree(outside.path());
    const QMap<QString, QByteArray> before = tree(ksdata);
    QHash<QString, QByteArray> programFiles;
    for (const QString &f : QDir(copy.path()).entryList(QDir::Files))
        programFiles.insert(f, bytesOf(copy.file(f)).value_or(QByteArray()));

    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    Drive drive(probe);
    const QJsonObject first = drive.start();
    QVERIFY2(first["ready"].toBool() || first["ok"].toBool(), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
    QVERIFY(drive.until({QStringLiteral("FrmFengmian")}));

    // Set aside, nothing else moved: the staged files of the program's form
    // gone (a link of that name is no file of the program's, and stays).
    const QMap<QString, QByteArray> after = tree(ksdata);
    QMap<QString, QByteArray> expected = before;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (it.key() == fnd::GroupJournalName || it.key().startsWith(fnd::GroupJournalName + u'/')
            || (stagedForm(it.key()) && !it.value().startsWith("link to ")))
            expected.remove(it.key());
    QMap<QString, QByteArray> setAside, rest;
    for (auto it = after.begin(); it != after.end(); ++it)
        (it.key().startsWith(fnd::SetAsideJournalPrefix) ? setAside : rest).insert(it.key(), it.value());
    // The run's log, and the unit progress the cover's load rewrites with a
    // line for each unit, aside.
    for (const QString &f : rest.keys())
        if (f.endsWith(QStringLiteral(".txt")))
            rest.remove(f);
    expected.remove(QStringLiteral("288893.mxy"));
    rest.remove(QStringLiteral("288893.mxy"));
    QCOMPARE(rest, expected);
    QVERIFY2(!setAside.isEmpty(), qPrintable(QStringList(after.keys()).join(u' ')));
    const QString asideName = setAside.firstKey().section(u'/', 0, 0);
    for (auto it = setAside.begin(); it != setAside.end(); ++it)
        QVERIFY(it.key().section(u'/', 0, 0) == asideName);
    if (kind == u"file")
        QCOMPARE(setAside.first(), bytes);
    QCOMPARE(tree(outside.path()), outsideBefore);
    for (auto it = programFiles.begin(); it != programFiles.end(); ++it)
        QVERIFY2(bytesOf(copy.file(it.key())) == it.value(), qPrintable(it.key()));

    // Told once, naming the record folder; logged, naming the journal.
    const QList<QJsonObject> told = saying(drive.boxes, QStringLiteral("未完成的保存"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0]["prompt"].toString().contains(QDir::toNativeSeparators(ksdata)), qPrintable(told[0]["prompt"].toString()));
    QCOMPARE(drive.boxes.size(), 1);
    QVERIFY2(ts::runLogs(copy.path()).contains(asideName), qPrintable(ts::runLogs(copy.path())));

    QCOMPARE(probe.finish(), 0);

    // Later saves go on: a practice's quit (through the functions the
    // program calls) writes its marks, and the same journal met in its way
    // is set aside the same way, and told.
    QVERIFY(plant());
    const int marked = markedIds(copy.path());
    QProcess writer;
    ts::endWithParent(writer);
    writer.start(writerPath(), {copy.path(), QStringLiteral("quit"), QStringLiteral("once")});
    QVERIFY(writer.waitForFinished(ts::ChildWaitMs));
    QCOMPARE(writer.exitCode(), 0);
    const QByteArray said = writer.readAllStandardOutput();
    QVERIFY2(said.contains("told " + QByteArray::number(int(fnd::FileTrouble::Abandoned)) + ' ' + QFile::encodeName(ksdata) + '\n'),
             said.constData());
    QVERIFY(markedIds(copy.path()) > marked);
    QVERIFY(!QFileInfo::exists(journalPath) && !QFileInfo(journalPath).isSymLink());
    QCOMPARE(QDir(ksdata).entryList({fnd::SetAsideJournalPrefix + u'*'}, QDir::AllEntries | QDir::System).size(), 2);
    QCOMPARE(tree(outside.path()), outsideBefore);
}

// The group commit syncs every staged file before the first rename (the
// journal's, the group's commit), and each journal's folder after the
// journal's rename and before the first file of the group is renamed in: a
// power cut after it finds every content it names whole, and no file in
// place without the journal that completes or undoes its group. Seen at the
// system call by the preloaded library, which notes the order of the
// process's fsync() and rename() calls. A group of both folders writes the
// data folder's journal first.
void TstCrashRecords::syncedBeforeRenamed_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Files>("before");
    QTest::addColumn<QStringList>("journals"); // the folders whose journals are renamed in, in order
    QTest::newRow("scored exam") << "exam" << examRecords() << QStringList{"ksdata"};
    QTest::newRow("new random paper") << "create" << randomPapersAndWorkFiles() << QStringList{"wydata", "ksdata"};
}

void TstCrashRecords::syncedBeforeRenamed()
{
    QFETCH(QString, action);
    QFETCH(Files, before);
    QFETCH(QStringList, journals);
    ts::ProgramCopy copy(ts::CopyFilter([](const QString &f) { return f.startsWith(QStringLiteral("wydata/2888")); }));
    QVERIFY(copy.isValid());
    for (const auto &[path, bytes] : before)
        QVERIFY(put(copy.file(path), bytes));
    const QString order = copy.file(QStringLiteral("order.txt"));
    QProcess writer;
    {
        ts::ChildEnvironment env;
        env.set("LD_PRELOAD", QFile::encodeName(faultsLibrary()));
        env.set("EXAMSIM_FAULT_ORDER", QFile::encodeName(order));
        ts::endWithParent(writer);
        writer.start(writerPath(), {copy.path(), action, QStringLiteral("once")});
    }
    QVERIFY(writer.waitForFinished(ts::ChildWaitMs));
    QCOMPARE(writer.exitCode(), 0);
    // The files the action writes, as the writer names them.
    QStringList files;
    for (const QByteArray &l : writer.readAllStandardOutput().split('\n').mid(1))
        if (!l.isEmpty() && l != "done" && !l.startsWith("told "))
            files << QFileInfo(copy.file(QString::fromUtf8(l))).canonicalFilePath();
    QVERIFY(!files.isEmpty());
    QStringList folders;
    for (const QString &f : journals)
        folders << QFileInfo(copy.file(f)).canonicalFilePath();
    // The log: the files and folders synced (before the first journal's
    // rename, and so far), the journals renamed in (their folders), the
    // folders of those whose folder has not been synced since, and the
    // group's files renamed in. (The log names a file as the program passes
    // it, a synced folder as /proc/self/fd names it.)
    const auto folderOf = [](const QString &path) { return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath(); };
    QSet<QString> syncedFirst, synced;
    QStringList journalsRenamed, notSynced, renamedIn;
    const QList<QByteArray> lines = bytesOf(order).value_or(QByteArray()).split('\n');
    for (const QByteArray &line : lines) {
        const QStringList parts = QString::fromLocal8Bit(line).split(u' ');
        if ((parts[0] == u"fsync" || parts[0] == u"fdatasync") && parts.size() == 2) {
            if (journalsRenamed.isEmpty())
                syncedFirst.insert(parts[1]);
            synced.insert(parts[1]);
            notSynced.removeAll(parts[1]);
        }
        if (parts[0] != u"rename" || parts.size() != 3 || !stagedForm(parts[1]) || !folders.contains(folderOf(parts[2])))
            continue;
        if (QFileInfo(parts[2]).fileName() == fnd::GroupJournalName) {
            QVERIFY2(synced.contains(parts[1]), qPrintable(parts[1] + QStringLiteral(" was not synced before its rename")));
            QVERIFY2(renamedIn.isEmpty(), qPrintable(parts[2] + QStringLiteral(" was renamed in after a file of its group")));
            journalsRenamed << folderOf(parts[2]);
            notSynced << journalsRenamed.last();
            continue;
        }
        QVERIFY2(syncedFirst.contains(parts[1]),
                 qPrintable(parts[1] + QStringLiteral(" was not synced before the first journal's rename")));
        QVERIFY2(!renamedIn.isEmpty() || notSynced.isEmpty(),
                 qPrintable(QStringLiteral("%1 was renamed in before the folder of a journal was synced: %2")
                                .arg(parts[2], notSynced.join(u' '))));
        renamedIn << folderOf(parts[2]) + u'/' + QFileInfo(parts[2]).fileName();
    }
    QCOMPARE(journalsRenamed, folders);
    renamedIn.sort();
    files.sort();
    QCOMPARE(renamedIn, files);
}

// A rename that fails once every content is whole beside its file: logged,
// naming the file, and the learner told, naming the folder: a set's working
// files (the data folder), a record (the record folder), the unit progress
// the cover's load writes alone. A group whose journal was written is
// saved: told as one the next start puts in place, and it does; a file
// written alone keeps its old content, told as not saved. The install
// values' file (through the program, whose first run writes them) keeps its
// bytes, and is only logged: the values are attempted once, and the first
// run is marked done.
void TstCrashRecords::failedRenamesTold_data()
{
    QTest::addColumn<QString>("action");  // the record writer's, or the program's start (first run or not)
    QTest::addColumn<QString>("failing"); // the rename's target, in the program folder
    QTest::addColumn<QString>("folder");  // the folder named
    QTest::addColumn<int>("told");        // the trouble told; -1: none
    QTest::newRow("working files") << "compose" << "wydata/288869.mxy" << "wydata" << int(fnd::FileTrouble::NotYetInPlace);
    QTest::newRow("a record") << "clear" << "ksdata/288872.mxy" << "ksdata" << int(fnd::FileTrouble::NotYetInPlace);
    QTest::newRow("the unit progress alone") << "start" << "ksdata/288893.mxy" << "ksdata" << int(fnd::FileTrouble::Unwritten);
    QTest::newRow("install values") << "install" << "config/registry.ini" << "config" << -1;
}

void TstCrashRecords::failedRenamesTold()
{
    QFETCH(QString, action);
    QFETCH(QString, failing);
    QFETCH(QString, folder);
    QFETCH(int, told);
    const bool firstRun = action == u"install";
    const bool program = firstRun || action == u"start";
    std::optional<ts::ProgramCopy> own;
    if (!program)
        own.emplace(ts::CopyFilter([](const QString &f) { return f.startsWith(QStringLiteral("wydata/2888")); }));
    const ts::ProgramCopy &copy = program ? sharedCopy() : *own;
    QVERIFY(copy.isValid());
    QVERIFY(QDir().mkpath(copy.file(QStringLiteral("config"))));
    QVERIFY(put(copy.file(QStringLiteral("wydata/288892.mxy")), QByteArray(firstRun ? "0\r\n" : "1\r\n")));
    for (const auto &[path, bytes] : Files{{ks("288862"), crlf({"000100020003"})}, {ks("288872"), crlf({"TFT"})}})
        QVERIFY(put(copy.file(path), bytes));
    const QByteArray ini = "[HKEY_CURRENT_USER]\nSoftware\\Other\\Value=1\n";
    QVERIFY(put(copy.file(QStringLiteral("config/registry.ini")), ini));
    const QHash<QString, QByteArray> start = recordsAndWorkFiles(copy);
    ts::ChildEnvironment env;
    env.set("EXAMSIM_REGISTRY", QFile::encodeName(copy.file(QStringLiteral("config/registry.ini"))));
    env.set("LD_PRELOAD", QFile::encodeName(faultsLibrary()));
    env.set("EXAMSIM_FAULT_RENAME_TO", QFile::encodeName(copy.file(failing)));
    const QString named = QDir::toNativeSeparators(copy.file(folder));
    QString logged;
    if (program) {
        solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
        Drive drive(probe);
        const QJsonObject first = drive.start();
        QVERIFY2(first["ready"].toBool() || first["ok"].toBool(), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
        // The box the failed rename brings, however late a busy machine
        // makes it; one the start noted would come before the cover.
        if (told >= 0)
            drive.until([&] { return !drive.boxes.isEmpty(); });
        QVERIFY(drive.until({QStringLiteral("FrmFengmian")}));
        drive.send(QStringLiteral("wait 200"));
        QCOMPARE(probe.finish(), 0);
        QCOMPARE(drive.boxes.size(), told >= 0 ? 1 : 0);
        // Not saved, for an error of the disk.
        if (told >= 0) {
            const QString prompt = drive.boxes[0]["prompt"].toString();
            QVERIFY2(prompt.contains(named) && prompt.contains(QStringLiteral("无法保存"))
                         && prompt.contains(QStringLiteral("输入/输出错误")),
                     qPrintable(prompt));
        }
        QCOMPARE(bytesOf(copy.file(QStringLiteral("wydata/288892.mxy"))), std::optional<QByteArray>("1\r\n"));
        logged = ts::runLogs(copy.path());
        QCOMPARE(bytesOf(copy.file(QStringLiteral("config/registry.ini"))).value_or(QByteArray()), ini);
        QCOMPARE(QDir(copy.file(QStringLiteral("config"))).entryList(QDir::Files), QStringList{"registry.ini"});
        QCOMPARE(bytesOf(copy.file(failing)), firstRun ? std::optional(ini) : std::nullopt);
    } else {
        QProcess child;
        ts::endWithParent(child);
        child.start(writerPath(), {copy.path(), action, QStringLiteral("once")});
        QVERIFY(child.waitForFinished(ts::ChildWaitMs));
        QCOMPARE(child.exitCode(), 0);
        const QByteArray said = child.readAllStandardOutput();
        QVERIFY2(said.contains("told " + QByteArray::number(told) + ' ' + QFile::encodeName(copy.file(folder)) + '\n'),
                 said.constData());
        logged = fnd::decodeGbk(bytesOf(copy.file(QStringLiteral("recordwriter-errors.txt"))).value_or(QByteArray()));
        // The group is committed: the next start puts it in place.
        recoverAsTheStartDoes(copy);
        QVERIFY(recordsAndWorkFiles(copy) != start);
        QVERIFY2(leftBehind(copy.path()).isEmpty(), qPrintable(leftBehind(copy.path()).join(u' ')));
    }
    // The log names the file that failed; the install values' lines the
    // disk error too, in the system's words once.
    QVERIFY2(logged.contains(QFileInfo(failing).fileName()), qPrintable(logged));
    if (firstRun) {
        const QString diskError = QString::fromLocal8Bit(std::strerror(EIO));
        for (const QString &line : logged.split(u'\n'))
            if (line.contains(QStringLiteral("was not recorded")))
                QVERIFY2(line.count(diskError) == 1, qPrintable(line));
    }
}

// A full disk quota (a file-size limit of 50 bytes; SIGXFSZ as the system
// leaves it, ending a process that does not ignore it): the program starts,
// stays up and tells that the records could not be saved, and ends
// normally. Nothing it left refuses the next start.
void TstCrashRecords::fullQuotaAtStart()
{
    const ts::ProgramCopy &copy = sharedCopy();
    QVERIFY(copy.isValid());
    {
        solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()}, ts::fileSizeLimit(50));
        Drive drive(probe);
        const QJsonObject first = drive.start();
        QVERIFY2(first["ready"].toBool() || first["ok"].toBool(), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
        QVERIFY(drive.until({QStringLiteral("FrmFengmian")}));
        QCOMPARE(probe.finish(), 0);
        QCOMPARE(saying(drive.boxes, QStringLiteral("学习记录无法保存")).size(), 1);
    }
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    const QJsonObject first = probe.next();
    QVERIFY2(first["ready"].toBool(), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
    QCOMPARE(probe.finish(), 0);
}

// Two starts on one program folder, each as a user who may or may not write
// it (a read-only folder, and where the tests run as root a child without
// the capabilities that pass over that; one who may write keeps them),
// the second maybe through a link to the folder: while the first runs, the
// second is refused with the program's words, whichever starts first, and
// the first runs on.
void TstCrashRecords::oneCopyWhateverTheRights_data()
{
    QTest::addColumn<bool>("firstWrites");
    QTest::addColumn<bool>("secondWrites");
    QTest::addColumn<bool>("secondThroughLink");
    QTest::newRow("one who cannot write, twice") << false << false << false;
    QTest::newRow("one who cannot write, then one who can") << false << true << false;
    QTest::newRow("one who can write, then one who cannot") << true << false << false;
    QTest::newRow("one who can write, then through a link") << true << true << true;
    QTest::newRow("one who cannot write, then through a link") << false << false << true;
}

void TstCrashRecords::oneCopyWhateverTheRights()
{
    QFETCH(bool, firstWrites);
    QFETCH(bool, secondWrites);
    QFETCH(bool, secondThroughLink);
    const ts::ProgramCopy &copy = sharedCopy();
    QVERIFY(copy.isValid());
    const QString ksdata = copy.file(QStringLiteral("ksdata"));
    const WritableAgain restoreRecords{ksdata};
    const WritableAgain restoreFolder{copy.path()};
    // As on a read-only medium: neither the program folder nor its record
    // folder takes a file.
    auto writable = [&](bool may) {
        const QFile::Permissions read = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                        | QFile::ReadOther | QFile::ExeOther;
        const QFile::Permissions mode = may ? read | QFile::WriteOwner : read;
        return QFile::setPermissions(ksdata, mode) && QFile::setPermissions(copy.path(), mode);
    };
    auto rights = [](bool mayWrite) { return mayWrite ? std::function<void()>() : ts::permissionsHold(); };
    QTemporaryDir names;
    QVERIFY(names.isValid());
    const QString link = names.filePath(QStringLiteral("program"));
    QVERIFY(QFile::link(copy.path(), link));

    QVERIFY(writable(firstWrites));
    solver::ProbeSession first(probePath(), {QStringLiteral("app"), copy.path()}, rights(firstWrites));
    Drive drive(first);
    const QJsonObject ready = drive.start();
    QVERIFY2(ready["ready"].toBool() || ready["ok"].toBool(), qPrintable(QJsonDocument(ready).toJson() + first.errors()));
    QVERIFY(drive.until({QStringLiteral("FrmFengmian")}));
    // One who cannot write is told so once, as the cover's load saves.
    if (!firstWrites)
        QVERIFY(drive.until([&] { return !drive.boxes.isEmpty(); }));

    QVERIFY(writable(secondWrites));
    solver::ProbeSession second(probePath(), {QStringLiteral("app"), secondThroughLink ? link : copy.path()},
                                rights(secondWrites));
    QCOMPARE(refusalOf(second, copy.path()), RunningCopyPrompt);
    second.send(QStringLiteral("answer 1"));
    QCOMPARE(second.finish(), 0);
    QVERIFY(first.isRunning());
    QCOMPARE(first.finish(), 0);
    QCOMPARE(drive.boxes.size(), firstWrites ? 0 : 1);
}

// The lock on the program folder or on the data folder cannot be taken: a
// folder this user may enter but not read, or one it may not enter at all
// (as a user who is not its owner, without the capabilities that pass over
// permissions where the tests run as root), or a file system that refuses
// the lock (the preloaded library fails the start's flock() of the
// folder). The start is refused in the platform's box, naming the folder
// as every box names one and the lock's cause, and writes nothing there.
// It looks no further: a data folder it could not lock is not looked at
// again by its name, which may stand for another folder by then (the
// preloaded library gives it to an empty one as soon as anything is
// opened in it).
void TstCrashRecords::lockUnavailable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("folder"); // the folder refused, relative to the program folder; empty: itself
    QTest::addColumn<QString>("said");   // the cause
    const QString noRight = QStringLiteral("无法锁定这个文件夹：没有权限");
    const QString noLock = QStringLiteral("无法锁定这个文件夹：系统错误号 %1").arg(ENOLCK);
    QTest::newRow("a program folder it cannot read") << "unreadable" << QString() << noRight;
    QTest::newRow("a folder its file system cannot lock") << "refused" << QString() << noLock;
    QTest::newRow("a data folder its file system cannot lock") << "refused" << "wydata" << noLock;
    QTest::newRow("a data folder it may not enter") << "closed" << "wydata" << noRight;
    QTest::newRow("a data folder given to another folder once its lock failed") << "refused, then another" << "wydata"
                                                                                 << noLock;
}

void TstCrashRecords::lockUnavailable()
{
    QFETCH(QString, kind);
    QFETCH(QString, folder);
    QFETCH(QString, said);
    const ts::ProgramCopy &copy = sharedCopy();
    QVERIFY(copy.isValid());
    const QString refused = folder.isEmpty() ? copy.path() : copy.file(folder);
    const WritableAgain restore{copy.path()}, restoreRefused{refused};
    for (const auto &[path, bytes] : practiceRecords())
        QVERIFY(put(copy.file(path), bytes));
    // The records, and what stands in the program and data folders.
    auto state = [&] {
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        return std::tuple(tree(copy.file(QStringLiteral("ksdata"))), QDir(copy.path()).entryList(all),
                          QDir(copy.file(QStringLiteral("wydata"))).entryList(all));
    };
    const auto before = state();
    ts::ChildEnvironment env;
    std::function<void()> inChild;
    QTemporaryDir another;
    QVERIFY(another.isValid());
    if (kind == u"unreadable" || kind == u"closed") {
        QVERIFY(QFile::setPermissions(refused, kind == u"closed" ? QFile::Permissions()
                                                                  : QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                                                                        | QFile::ExeOther));
        inChild = ts::permissionsHold();
    } else {
        env.set("LD_PRELOAD", QFile::encodeName(faultsLibrary()));
        env.set("EXAMSIM_FAULT_FLOCK", QFile::encodeName(QFileInfo(refused).canonicalFilePath()));
        env.set("EXAMSIM_FAULT_FLOCK_ERROR", QByteArray::number(ENOLCK));
        if (kind.endsWith(u"another")) {
            env.set("EXAMSIM_FAULT_EXCHANGE", QFile::encodeName(refused));
            env.set("EXAMSIM_FAULT_EXCHANGE_WITH", QFile::encodeName(another.path()));
            env.set("EXAMSIM_FAULT_EXCHANGE_AT", "288901.mxy");
        }
    }
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()}, inChild);
    const QJsonObject answer = probe.next();
    const QString shown = QJsonDocument(answer).toJson() + probe.errors();
    QVERIFY2(answer["title"].toString() == fnd::SetupProblemTitle, qPrintable(shown));
    const QString prompt = answer["prompt"].toString().remove(u'\r');
    const QString expected = QStringList({QStringLiteral("考试练习系统无法启动：无法在文件夹"),
                                          QDir::toNativeSeparators(QDir::cleanPath(refused)),
                                          QStringLiteral("中确认只有一个考试练习系统在运行。"), said + QStringLiteral("。")})
                                 .join(u'\n');
    QVERIFY2(prompt == expected, qPrintable(prompt + QStringLiteral("\n-- instead of --\n") + expected));
    probe.send(QStringLiteral("answer OK"));
    QCOMPARE(probe.finish(), fnd::SetupProblemExitCode);
    QVERIFY(QFile::setPermissions(copy.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(refused, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const auto after = state();
    QVERIFY2(after == before, qPrintable(QStringList(std::get<0>(after).keys()).join(u' ') + u'\n'
                                         + std::get<1>(after).join(u' ') + u'\n' + std::get<2>(after).join(u' ')));
}

// The program folder's name given to another folder between a start's
// open and its lock (here a link's name, replaced by a link to a folder
// another copy holds): the lock the start took is on a folder its name no
// longer stands for. The start sees the name stands for another folder,
// tries again on it, and is refused. The preloaded library renames the
// other link over the name just before the start's flock().
void TstCrashRecords::lockReplacedBeforeLocked()
{
    const ts::ProgramCopy &copy = sharedCopy();
    QVERIFY(copy.isValid());
    QTemporaryDir names;
    QVERIFY(names.isValid());
    const QString name = names.filePath(QStringLiteral("program"));
    const QString otherName = names.filePath(QStringLiteral("other program"));
    const QString other = names.filePath(QStringLiteral("other"));
    QVERIFY(QFile::link(copy.path(), name) && QDir().mkdir(other) && QFile::link(other, otherName));
    // The other copy's lock.
    const int held = ::open(QFile::encodeName(other).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(held >= 0);
    const auto close = qScopeGuard([held] { ::close(held); });
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
    ts::ChildEnvironment env;
    env.set("LD_PRELOAD", QFile::encodeName(faultsLibrary()));
    env.set("EXAMSIM_FAULT_FLOCK", QFile::encodeName(QFileInfo(copy.path()).canonicalFilePath()));
    env.set("EXAMSIM_FAULT_FLOCK_RENAME", QFile::encodeName(otherName));
    env.set("EXAMSIM_FAULT_FLOCK_ONTO", QFile::encodeName(name));
    solver::ProbeSession second(probePath(), {QStringLiteral("app"), name});
    const QString refused = refusalOf(second, other);
    QVERIFY2(!QFileInfo(otherName).isSymLink(), "the folder's name was not given to another");
    QCOMPARE(refused, RunningCopyPrompt);
    second.send(QStringLiteral("answer 1"));
    QCOMPARE(second.finish(), 0);
    QCOMPARE(QFileInfo(name).symLinkTarget(), other);
}

// What stands at the name an earlier version locked (ksdata/examsim.lock)
// is no lock and no reason to refuse: a folder, a pipe, a link of either
// kind, another user's file (as root, nobody's with mode 600; otherwise
// root's unreadable file mounted over it in the child's own namespace), a
// lock an earlier version left cut. The program starts, each start as a
// user of the folder who is not its owner (without the capabilities that
// pass over permissions where the tests run as root), and leaves the thing
// as it is; a file outside keeps its bytes and mode. A record folder this
// user cannot write starts too, under the lock: the first save that fails
// is told once, and nothing changes there. A running copy refuses the
// start as a second instance.
void TstCrashRecords::lockCases_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("runs");
    QTest::newRow("a folder") << "folder" << true;
    QTest::newRow("a FIFO") << "pipe" << true;
    QTest::newRow("a link to nowhere") << "dangling" << true;
    QTest::newRow("a link to a file outside") << "symlink" << true;
    QTest::newRow("a hard link to a file outside") << "hardlink" << true;
    QTest::newRow("another user's file") << "others" << true;
    QTest::newRow("an earlier version's lock, cut") << "cut" << true;
    QTest::newRow("a running copy") << "running" << false;
    QTest::newRow("a record folder it cannot write") << "unwritable" << true;
    QTest::newRow("a record folder it cannot write, an earlier version's lock in it") << "unwritable with lock" << true;
}

void TstCrashRecords::lockCases()
{
    QFETCH(QString, kind);
    QFETCH(bool, runs);
    const ts::ProgramCopy &copy = sharedCopy();
    QVERIFY(copy.isValid());
    const QString ksdata = copy.file(QStringLiteral("ksdata"));
    const QString lockName = QStringLiteral("examsim.lock");
    const QString lock = ksdata + u'/' + lockName;
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString file = outside.filePath("file");
    QVERIFY(put(file, QByteArray("another user's\n")) && QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    const WritableAgain restore{ksdata};
    for (const auto &[path, bytes] : practiceRecords())
        QVERIFY(put(copy.file(path), bytes));

    std::function<void()> inChild = ts::permissionsHold();
    std::optional<solver::ProbeSession> first;
    const bool unwritable = kind.startsWith(u"unwritable");
    if (QStringList{"folder", "pipe", "symlink", "hardlink"}.contains(kind)) {
        QVERIFY(ts::plant(lock, kind, file));
    } else if (kind == u"dangling") {
        QVERIFY(ts::plant(lock, QStringLiteral("symlink"), outside.filePath("nowhere")));
    } else if (kind == u"others") {
        QVERIFY(put(lock, QByteArray("1\n")));
        inChild = ts::othersFileAt(lock);
        QVERIFY2(inChild, "no file of another user can be put at the name");
    } else if (kind == u"cut" || kind == u"unwritable with lock") {
        QVERIFY(put(lock, QByteArray("12")));
    } else if (kind == u"running") {
        first.emplace(probePath(), QStringList{QStringLiteral("app"), copy.path()});
        QVERIFY2(first->next()["ready"].toBool(), qPrintable(first->errors()));
    }
    if (unwritable)
        QVERIFY(QFile::setPermissions(ksdata, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                  | QFile::ReadOther | QFile::ExeOther));
    // What stands at the name, and (where nothing can be written) the
    // whole record folder.
    auto atTheName = [&](const QMap<QString, QByteArray> &all) {
        QMap<QString, QByteArray> out;
        for (auto it = all.begin(); it != all.end(); ++it)
            if (unwritable || it.key() == lockName || it.key().startsWith(lockName + u'/'))
                out.insert(it.key(), it.value());
        return out;
    };
    const QMap<QString, QByteArray> before = atTheName(tree(ksdata));

    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()}, inChild);
    if (runs) {
        Drive drive(probe);
        const QJsonObject ready = drive.start();
        QVERIFY2(ready["ready"].toBool() || ready["ok"].toBool(), qPrintable(QJsonDocument(ready).toJson() + probe.errors()));
        QVERIFY(drive.until({QStringLiteral("FrmFengmian")}));
        // The cover's load saves the unit progress: where it cannot, told
        // once, as any save that fails.
        if (unwritable)
            QVERIFY(drive.until([&] { return !drive.boxes.isEmpty(); }));
        drive.send(QStringLiteral("wait 200"));
        QCOMPARE(probe.finish(), 0);
        QCOMPARE(drive.boxes.size(), unwritable ? 1 : 0);
        if (unwritable) {
            const QString prompt = drive.boxes[0]["prompt"].toString();
            QVERIFY2(prompt.contains(QStringLiteral("学习记录无法保存")) && prompt.contains(QDir::toNativeSeparators(ksdata)),
                     qPrintable(prompt));
        }
    } else {
        QCOMPARE(refusalOf(probe, copy.path()), RunningCopyPrompt);
        probe.send(QStringLiteral("answer 1"));
        QCOMPARE(probe.finish(), 0);
        QVERIFY(first->isRunning());
        QCOMPARE(first->finish(), 0);
    }
    QVERIFY(QFile::setPermissions(ksdata, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QMap<QString, QByteArray> after = atTheName(tree(ksdata));
    QVERIFY2(after == before, qPrintable(QStringList(after.keys()).join(u' ') + QStringLiteral(" | ")
                                         + QString::fromLatin1(after.value(lockName))));
    QCOMPARE(bytesOf(file), std::optional<QByteArray>("another user's\n"));
    QCOMPARE(QFileInfo(file).permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(!QFileInfo::exists(outside.filePath("nowhere")));
}

// A kill inside a group's commit, or in an update's downloads, leaves
// staged files; the next start removes them, and none of the learner's own
// files that merely look like staged files ("<name>.tmp-" and six letters),
// in any folder the program writes: the record folder, the data folder, the
// program folder, "examdata", the install values' folder.
void TstCrashRecords::learnersTemporariesKept()
{
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    for (const auto &[path, bytes] : randomPapersAndWorkFiles())
        QVERIFY(put(copy.file(path), bytes));
    QVERIFY(QDir().mkpath(copy.file(QStringLiteral("config"))));
    const QStringList learners{"ksdata/notes.txt.tmp-backup", "ksdata/288862.mxy.old.tmp-v2copy",
                               "wydata/mine.doc.tmp-v2copy", "wydata/288890.mxy.tmp-edit01", "examdata/x.png.tmp-backup",
                               "readme.txt.tmp-backup", "config/notes.ini.tmp-backup"};
    for (const QString &f : learners)
        QVERIFY(put(copy.file(f), QByteArray("the learner's\n")));
    // Killed before its first rename: the new random paper's contents lie
    // staged beside every file of its group, and no journal names them.
    QProcess writer;
    {
        ts::ChildEnvironment env;
        env.set("LD_PRELOAD", QFile::encodeName(faultsLibrary()));
        env.set("EXAMSIM_FAULT_KILL_AT", "1");
        ts::endWithParent(writer);
        writer.start(writerPath(), {copy.path(), QStringLiteral("create"), QStringLiteral("once")});
    }
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    QStringList staged;
    for (const QString &f : filesUnder(copy.path()))
        if (stagedForm(f) && !learners.contains(f))
            staged << f;
    QVERIFY2(staged.size() >= 4, qPrintable(staged.join(u' ')));
    // And an update killed in its downloads: its manifest, stored before
    // them, names a bar picture, whose staged file lies beside it.
    QVERIFY(put(copy.file(ks("288895")), crlf({"202601011030", "E201901011030p1.bmp"})));
    QVERIFY(put(copy.file(QStringLiteral("examdata/p1.bmp.tmp-Up1234")), QByteArray("half a picture")));
    staged << QStringLiteral("examdata/p1.bmp.tmp-Up1234");

    ts::ChildEnvironment env;
    env.set("EXAMSIM_REGISTRY", QFile::encodeName(copy.file(QStringLiteral("config/registry.ini"))));
    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()});
    QVERIFY2(startedAndLeft(probe), qPrintable(probe.errors()));
    for (const QString &f : staged)
        QVERIFY2(!QFileInfo::exists(copy.file(f)), qPrintable(f + QStringLiteral(" was left")));
    for (const QString &f : learners)
        QVERIFY2(bytesOf(copy.file(f)) == std::optional<QByteArray>("the learner's\n"), qPrintable(f + QStringLiteral(" was removed")));
}

// Every record at 100 MB (short lines, then a hole): none is read past a
// record's size, so the start is as quick as ever and takes no more
// memory; each is told as too large, once, naming the record folder, the
// log names it, and it is kept as it is: neither the cover's load nor a
// practice's quit, a scored exam or a new random paper rewrites it.
void TstCrashRecords::recordsOf100MB()
{
    const ts::ProgramCopy &copy = sharedCopy();
    QVERIFY(copy.isValid());
    const QStringList names{"288893", "288892", "288891", "288890", "288862", "288872", "288863", "288873", "182400"};
    for (const QString &name : names) {
        QFile f(copy.file(ks(qPrintable(name))));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int i = 0; i < 1000; ++i)
            f.write("00010002TF\r\n");
        QVERIFY(f.resize(qint64(100) << 20));
    }
    auto kept = [&] {
        QMap<QString, QString> out;
        for (const QString &name : names) {
            struct stat st;
            if (::stat(QFile::encodeName(copy.file(ks(qPrintable(name)))).constData(), &st) == 0)
                out.insert(name, QStringLiteral("%1 %2 %3.%4").arg(st.st_ino).arg(st.st_size).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec));
        }
        return out;
    };
    const QMap<QString, QString> before = kept();

    solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()}, ts::addressSpaceLimit(qint64(2) << 30));
    Drive drive(probe);
    const QJsonObject first = drive.start();
    QVERIFY2(first["ready"].toBool() || first["ok"].toBool(), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
    QVERIFY(drive.until({QStringLiteral("FrmFengmian")}));
    drive.send(QStringLiteral("wait 200"));
    QCOMPARE(probe.finish(), 0);
    QCOMPARE(drive.boxes.size(), 1);
    const QString prompt = drive.boxes[0]["prompt"].toString();
    QVERIFY2(prompt.contains(QDir::toNativeSeparators(copy.file(QStringLiteral("ksdata")))) && prompt.contains(QStringLiteral("过大")),
             qPrintable(prompt));
    const QString logged = ts::runLogs(copy.path());
    for (const QString &name : names)
        QVERIFY2(logged.contains(name + QStringLiteral(".mxy could not be read (larger than")), qPrintable(name));
    for (const QString &action : {QStringLiteral("quit"), QStringLiteral("exam"), QStringLiteral("create")}) {
        QProcess writer;
        ts::endWithParent(writer);
        writer.start(writerPath(), {copy.path(), action, QStringLiteral("once")});
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);
    }
    QCOMPARE(kept(), before);
}

// A journal of 4 GiB, all of it a hole: it is set aside at once, never read
// into memory (the child's address space is 1 GiB: a read of it would end
// the child), and the practice's quit that met it writes its records.
void TstCrashRecords::sparseJournalOf4GiB()
{
    ts::ProgramCopy copy(ts::CopyFilter([](const QString &f) { return f.startsWith(QStringLiteral("wydata/2888")); }));
    QVERIFY(copy.isValid());
    for (const auto &[path, bytes] : practiceRecords())
        QVERIFY(put(copy.file(path), bytes));
    const QString journal = copy.file(QStringLiteral("ksdata/") + fnd::GroupJournalName);
    {
        QFile f(journal);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("examsim journal 2\ngroup 0123456789abcdef commits here\n");
        QVERIFY(f.resize(qint64(4) << 30));
    }
    const int marked = markedIds(copy.path());
    QProcess writer;
    ts::endWithParent(writer, ts::addressSpaceLimit(qint64(1) << 30));
    writer.start(writerPath(), {copy.path(), QStringLiteral("quit"), QStringLiteral("once")});
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);
    QVERIFY(markedIds(copy.path()) > marked);
    QVERIFY(!QFileInfo::exists(journal));
    const QStringList aside = QDir(copy.file(QStringLiteral("ksdata"))).entryList({fnd::SetAsideJournalPrefix + u'*'});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(QFileInfo(copy.file(QStringLiteral("ksdata/") + aside.first())).size(), qint64(4) << 30);
}

// A record of 4 GiB, all of it a hole: a practice's quit that needs it
// refuses it as too large, having read no further than a record's cap (the
// preloaded library fails every read past it; the child's address space is
// 1 GiB too, on the plain build), writes the rest of its group and keeps it
// as it is.
void TstCrashRecords::sparseRecordOf4GiB()
{
    ts::ProgramCopy copy(ts::CopyFilter([](const QString &f) { return f.startsWith(QStringLiteral("wydata/2888")); }));
    QVERIFY(copy.isValid());
    for (const auto &[path, bytes] : practiceRecords())
        QVERIFY(put(copy.file(path), bytes));
    const QString record = copy.file(ks("288862"));
    {
        QFile f(record);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(crlf({"01010005"}));
        QVERIFY(f.resize(qint64(4) << 30));
    }
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(record).constData(), &before), 0);
    QProcess writer;
    {
        const FileFault pastTheCap(record, CutByError, int(run::MaxRecordBytes + 1));
        ts::endWithParent(writer, ts::addressSpaceLimit(qint64(1) << 30));
        writer.start(writerPath(), {copy.path(), QStringLiteral("quit"), QStringLiteral("once")});
    }
    QVERIFY(writer.waitForFinished(ts::ChildWaitMs));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);
    const QString logged = fnd::decodeGbk(bytesOf(copy.file(QStringLiteral("recordwriter-errors.txt"))).value_or(QByteArray()));
    QVERIFY2(logged.contains(QStringLiteral("288862.mxy could not be read (larger than")), qPrintable(logged));
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(record).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QVERIFY(bytesOf(copy.file(ks("288893"))) != practiceRecords()[0].second);
}

// A new random paper whose working files cannot be written, the data
// folder full (a file-size limit that its records take, not its working
// files): the box names the data folder and the cause, and nothing is
// written. One whose last rename fails once its journal is written (an I/O
// error) is made: the box does not say it is not, it says the next start
// puts its files in place, and the next start does.
void TstCrashRecords::newRandomPaperTold_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a full data folder") << "full";
    QTest::newRow("a rename after the journal") << "rename";
}

void TstCrashRecords::newRandomPaperTold()
{
    QFETCH(QString, fault);
    const ts::ProgramCopy &copy = sharedCopy();
    QVERIFY(copy.isValid());
    for (const auto &[path, bytes] : randomPapersAndWorkFiles())
        QVERIFY(put(copy.file(path), bytes));
    const QHash<QString, QByteArray> start = recordsAndWorkFiles(copy);
    const QString data = QDir::toNativeSeparators(copy.file(QStringLiteral("wydata")));
    const QString questions = copy.file(QStringLiteral("wydata/288869.mxy"));
    QList<QJsonObject> boxes;
    {
        ts::ChildEnvironment env;
        if (fault == u"rename") {
            env.set("LD_PRELOAD", QFile::encodeName(faultsLibrary()));
            env.set("EXAMSIM_FAULT_RENAME_TO", QFile::encodeName(questions));
        }
        solver::ProbeSession probe(probePath(), {QStringLiteral("app"), copy.path()},
                                   fault == u"full" ? ts::fileSizeLimit(12 * 1024) : std::function<void()>());
        Drive drive(probe);
        const QJsonObject first = drive.start();
        QVERIFY2(first["ready"].toBool() || first["ok"].toBool(), qPrintable(QJsonDocument(first).toJson() + probe.errors()));
        for (const char *button : {"ClickBotn_5", "ClickBotn_30", "ClickBotn_21"})
            drive.send(QStringLiteral("click FrmFengmian/%1").arg(QLatin1String(button)));
        drive.send(QStringLiteral("wait 400"));
        QCOMPARE(drive.windows(), QStringList{QStringLiteral("FrmFengmian")});
        QCOMPARE(probe.finish(), 0);
        boxes = drive.boxes;
    }
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0]["title"].toString(), QStringLiteral("随机试卷"));
    const QString prompt = boxes[0]["prompt"].toString();
    QVERIFY2(prompt.contains(data) && !prompt.contains(QDir::toNativeSeparators(copy.file(QStringLiteral("ksdata")))),
             qPrintable(prompt));
    if (fault == u"full") {
        QVERIFY2(prompt.contains(QStringLiteral("没有生成新的随机试卷")) && prompt.contains(QStringLiteral("磁盘配额")),
                 qPrintable(prompt));
        // The unit progress the cover's load writes aside.
        QHash<QString, QByteArray> after = recordsAndWorkFiles(copy);
        after.remove(ks("288893"));
        QVERIFY2(after == start, qPrintable(changed(start, after)));
        return;
    }
    QVERIFY2(!prompt.contains(QStringLiteral("没有生成")) && prompt.contains(QStringLiteral("已经生成"))
                 && prompt.contains(QStringLiteral("下次启动时会把它们放到位")),
             qPrintable(prompt));
    // The next start completes it: one paper more, its working files in
    // place, nothing left beside them.
    solver::ProbeSession again(probePath(), {QStringLiteral("app"), copy.path()});
    QVERIFY2(startedAndLeft(again), qPrintable(again.errors()));
    QCOMPARE(randomPapersIn(copy.file(ks("288891"))), 4);
    QVERIFY(bytesOf(questions) != std::optional(start.value(QStringLiteral("wydata/288869.mxy"))));
    QVERIFY2(leftBehind(copy.path()).isEmpty(), qPrintable(leftBehind(copy.path()).join(u' ')));
}

namespace {

// A program folder of the sample's at `path`, past its first run, with
// three random papers and the working files of a set composed before.
bool programFolderAt(const QString &path)
{
    if (!ts::copyTree(ts::sampleProgramDir(), path, true) || !QDir().mkpath(path + QStringLiteral("/ksdata")))
        return false;
    bool ok = put(path + QStringLiteral("/wydata/288892.mxy"), QByteArray("1\r\n"));
    for (const auto &[file, bytes] : randomPapersAndWorkFiles())
        ok = ok && put(path + u'/' + file, bytes);
    return ok;
}

// A run of the program on `folder`, up to its cover.
struct Running
{
    solver::ProbeSession probe;
    Drive drive{probe};
    explicit Running(const QString &folder) : probe(probePath(), {QStringLiteral("app"), folder}) {}
    bool up()
    {
        const QJsonObject ready = drive.start();
        return (ready["ready"].toBool() || ready["ok"].toBool()) && drive.until({QStringLiteral("FrmFengmian")});
    }
    // A new random paper from the cover's papers page.
    void newRandomPaper()
    {
        for (const char *button : {"ClickBotn_5", "ClickBotn_30", "ClickBotn_21"})
            drive.send(QStringLiteral("click FrmFengmian/%1").arg(QLatin1String(button)));
        drive.send(QStringLiteral("wait 200"));
    }
};

} // namespace

// The folder a run locked is the one it reads and writes, whatever becomes
// of the name it was started on: the folder renamed and another put in its
// place, or a link turned to another folder, while the run is up or in the
// middle of its start (the preloaded library exchanges the names just
// before the start opens ver.txt). A second copy started on the name runs
// on the other folder, and each copy's new random paper, with its set's
// working files, goes to its own folder.
void TstCrashRecords::lockedFolderRenamed_data()
{
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("asItStarts");
    QTest::newRow("renamed while it runs") << false << false;
    QTest::newRow("a link turned while it runs") << true << false;
    QTest::newRow("renamed as it starts") << false << true;
    QTest::newRow("a link turned as it starts") << true << true;
}

void TstCrashRecords::lockedFolderRenamed()
{
    QFETCH(bool, link);
    QFETCH(bool, asItStarts);
    QTemporaryDir names;
    QVERIFY(names.isValid());
    // Both copies start on `name`; the first locks A, B takes A's place.
    const QString name = names.filePath(QStringLiteral("program"));
    QString a = names.filePath(QStringLiteral("A")), b = names.filePath(QStringLiteral("B"));
    const QString linkToB = names.filePath(QStringLiteral("to B")), old = names.filePath(QStringLiteral("program.old"));
    QVERIFY(programFolderAt(a) && programFolderAt(b));
    if (link) {
        QVERIFY(QFile::link(a, name) && QFile::link(b, linkToB));
    } else {
        QVERIFY(QDir().rename(a, name));
        a = name;
    }
    const QString aQuestions = QStringLiteral("/wydata/288869.mxy"), papers = QStringLiteral("/ksdata/288891.mxy");
    const QByteArray oldQuestions = bytesOf(b + aQuestions).value();
    std::optional<ts::ChildEnvironment> env;
    if (asItStarts) {
        env.emplace();
        env->set("LD_PRELOAD", QFile::encodeName(faultsLibrary()));
        env->set("EXAMSIM_FAULT_EXCHANGE", QFile::encodeName(name));
        env->set("EXAMSIM_FAULT_EXCHANGE_WITH", QFile::encodeName(link ? linkToB : b));
        env->set("EXAMSIM_FAULT_EXCHANGE_AT", "ver.txt");
    }
    Running first(name);
    env.reset();
    QVERIFY2(first.up(), qPrintable(first.probe.errors()));
    if (!asItStarts) {
        if (link)
            QCOMPARE(::rename(QFile::encodeName(linkToB).constData(), QFile::encodeName(name).constData()), 0);
        else
            QVERIFY(QDir().rename(name, old) && QDir().rename(b, name));
    }
    // Where A and B are now.
    if (!link) {
        b = name;
        a = asItStarts ? names.filePath(QStringLiteral("B")) : old;
    }
    QVERIFY2(QFileInfo(name).canonicalFilePath() == QFileInfo(b).canonicalFilePath(), "the name was not given to B");

    Running second(name);
    QVERIFY2(second.up(), qPrintable(second.probe.errors()));
    first.newRandomPaper();
    QCOMPARE(randomPapersIn(a + papers), 4);
    QCOMPARE(randomPapersIn(b + papers), 3);
    QVERIFY(bytesOf(a + aQuestions) != std::optional(oldQuestions));
    QCOMPARE(bytesOf(b + aQuestions), std::optional(oldQuestions));
    second.newRandomPaper();
    QCOMPARE(randomPapersIn(b + papers), 4);
    QCOMPARE(randomPapersIn(a + papers), 4);
    QCOMPARE(first.drive.boxes.size(), 0);
    QCOMPARE(second.drive.boxes.size(), 0);
    QCOMPARE(first.probe.finish(), 0);
    QCOMPARE(second.probe.finish(), 0);
}

// Two program folders that reach one data folder (a link at the data
// folder's name, or a data path in ver.txt that leads out of the program
// folder): the second start is refused as a second start on one program
// folder is, and the first run's working files are as it wrote them.
void TstCrashRecords::dataFolderShared_data()
{
    QTest::addColumn<bool>("byLink");
    QTest::newRow("a link at the data folder's name") << true;
    QTest::newRow("ver.txt's data path leads out") << false;
}

void TstCrashRecords::dataFolderShared()
{
    QFETCH(bool, byLink);
    QTemporaryDir names;
    QVERIFY(names.isValid());
    const QString one = names.filePath(QStringLiteral("one")), two = names.filePath(QStringLiteral("two"));
    QVERIFY(programFolderAt(one) && programFolderAt(two));
    QVERIFY(QDir(two + QStringLiteral("/wydata")).removeRecursively());
    if (byLink) {
        QVERIFY(QFile::link(one + QStringLiteral("/wydata"), two + QStringLiteral("/wydata")));
    } else {
        // ver.txt's third line: the data folder, here the first folder's.
        QStringList lines = fnd::readLines(two + QStringLiteral("/ver.txt")).value();
        QVERIFY(lines.size() > 2);
        lines[2] = fnd::encodeInfoLine(QStringLiteral("../one/wydata")).value();
        QVERIFY(fnd::writeLines(two + QStringLiteral("/ver.txt"), lines));
    }
    Running first(one);
    QVERIFY2(first.up(), qPrintable(first.probe.errors()));
    first.newRandomPaper();
    const QHash<QString, QByteArray> written = snapshot(one);

    solver::ProbeSession second(probePath(), {QStringLiteral("app"), two});
    QCOMPARE(refusalOf(second, one + QStringLiteral("/wydata")), RunningCopyPrompt);
    second.send(QStringLiteral("answer 1"));
    QCOMPARE(second.finish(), 0);
    QVERIFY(first.probe.isRunning());
    QVERIFY2(snapshot(one) == written, qPrintable(changed(written, snapshot(one))));
    QCOMPARE(first.probe.finish(), 0);
}

ts::ProgramCopy &TstCrashRecords::sharedCopy()
{
    if (!shared_)
        shared_ = std::make_unique<ts::ProgramCopy>();
    // The folder the program's paths name in this process (another copy
    // made meanwhile has set its own and given it back).
    fnd::overrideProgramFolder(shared_->path());
    const QString ksdata = shared_->file(QStringLiteral("ksdata"));
    QDir(ksdata).removeRecursively();
    QDir(shared_->file(QStringLiteral("config"))).removeRecursively();
    QDir().mkdir(ksdata);
    put(shared_->file(QStringLiteral("wydata/288892.mxy")), QByteArray("1\r\n")); // not a first run
    return *shared_;
}

void TstCrashRecords::cleanupTestCase()
{
    qInfo("%d kills, %d torn files, %d temporary files left", trials_, torn_, leftovers_);
}

QTEST_GUILESS_MAIN(TstCrashRecords)
#include "tst_crashrecords.moc"

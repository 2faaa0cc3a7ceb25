#pragma once
// Shared test helpers: the generated sample program folder and throw-away
// copies of it for tests that write files.

#include "waits.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace ts {

// The sample program folder as the generator wrote it, which nothing runs on:
// read it, or copy it (ProgramCopy) to run on or change. A test program's
// own copy is its program folder (EXAMSIM_HOME: the one tests/qtest-run.sh
// made for the run, or one the program makes at its start, ownfolders.cpp).
QString sampleProgramDir();

// A tool built into the build's program folder, e.g. "examsim-probe". That
// folder is where a developer runs the program: started from there, a
// program is given another folder to work on.
QString toolPath(const QString &name);

// Which files of a tree a copy takes, by their path relative to its root
// (folders are always made); empty: every file.
using CopyFilter = std::function<bool(const QString &relative)>;

// A private copy of the sample program folder's data (not its executables),
// or of the files the filter keeps. While it lives the program folder points
// at it.
class ProgramCopy
{
public:
    explicit ProgramCopy(const CopyFilter &keep = {});
    ~ProgramCopy();
    QString path() const;
    bool isValid() const;
    // path() + "/" + relative
    QString file(const QString &relative) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// Copies a folder tree (files only, executables skipped when skipExecutables).
bool copyTree(const QString &from, const QString &to, bool skipExecutables, const CopyFilter &keep = {});

// True once an EXAMSIM_PAINT_LOG file notes the cover's first paint.
bool coverPainted(const QString &paintLog);

// A child process that ends when the test process does, however that ends
// (Qt Test's watchdog aborts it): no program a test started runs on after
// it. inChild, when given, runs in the child too, after that (a fault of
// the child's own, tests/support/childfaults.h).
void endWithParent(QProcess &child, const std::function<void()> &inChild = {});

// Ends a program the test started: terminated, killed when it lingers.
void endProcess(QProcess &program);

// How long a test run in a process of its own may take, and what its not
// ending by then means.
struct AloneWithin
{
    int ms = ChildWaitMs;
    // It hangs where every later row on its path would hang as long (a lock
    // waited for that must be refused at once): the test program then ends
    // there, naming it, instead of failing one row a deadline after another.
    bool hangEndsTheRun = false;
};
// A row that gives its answer before it does any work (a lock taken or
// refused).
inline constexpr AloneWithin Promptly{PromptWaitMs, true};

// This test program again, on one test function ("function", or
// "function:row" for one data row), in a process of its own with these
// environment values (and inChild, when given, run in the child before the
// program starts: a fault of its own, childfaults.h); it must pass there
// within `within`. For a test whose fault could stop or end the test's own
// process.
void passesAlone(const QObject &test, const QString &function, const QList<QPair<QString, QString>> &values,
                 const std::function<void()> &inChild = {}, AloneWithin within = {});
// The variable a test sets for itself when it runs alone: true in that run.
inline constexpr char OwnProcessVariable[] = "TST_OWN_PROCESS";
bool runsAlone();
// True in the run of the running test function and row alone; otherwise
// runs them so (passesAlone, with OwnProcessVariable set besides these
// values) and is false: the test then ends.
bool inOwnProcess(const QObject &test, const QList<QPair<QString, QString>> &values = {},
                  const std::function<void()> &inChild = {}, AloneWithin within = {});

// What the program's run logs ("ksdata/<time>.txt" in the program folder)
// say, as one text.
QString runLogs(const QString &programFolder);

// The four-character ids of an id list, as its writer lays them end to end.
QStringList idsOf(const QString &list);

// Environment variables for the children started while it lives (a child
// takes the environment as it stands at its start).
class ChildEnvironment
{
public:
    ChildEnvironment() = default;
    ChildEnvironment(const ChildEnvironment &) = delete;
    ChildEnvironment &operator=(const ChildEnvironment &) = delete;
    void set(const char *name, const QByteArray &value)
    {
        if (!saved_.contains(name))
            saved_.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }
    ~ChildEnvironment()
    {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    QHash<QByteArray, std::optional<QByteArray>> saved_;
};

} // namespace ts

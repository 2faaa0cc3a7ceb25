#pragma once
// Solving bank questions through the probe: from the step record of the
// scene on show, the operation the step expects, as `examsim-probe play`
// commands, and the step the answer must land on. The record alone decides,
// as it does for the program's own checks; the scene (the probe's `scene`
// answer) only tells where controls lie when a place must be found. Pop-up
// items, keys and jumps are read from the record's characters here, not
// with the program's own decoders.
//
// A step on the window chrome is played as the clicks that complete its
// first target field: the bar cell, the drop-down's item, the sub-menu's
// sub-item.

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace solver {


struct StepPlan
{
    QStringList commands; // play commands, in order
    QString problem;      // why no plan could be made (empty: planned)
    int landsOn = 0;      // the step the record's jump names for this answer
};

// The commands that perform the step of `scene` (the probe's `scene`
// answer). answerFile: the answer-text file of the bank, for typed texts.
StepPlan planStep(const QJsonObject &scene, const QString &answerFile);

// A word of a play command, quoted when it holds blanks or quotes.
QString quoted(const QString &word);

// One `examsim-probe play` process: a command a line in, a JSON line out.
class ProbeSession
{
public:
    ProbeSession(const QString &probe, const QString &programDir, int unit, int question);
    // Any subcommand: `app <folder>`, `play <folder> paper <p>`; inChild,
    // when given, runs in the child before the probe starts (a fault of its
    // own, tests/support/childfaults.h).
    ProbeSession(const QString &probe, const QStringList &args, const std::function<void()> &inChild = {});
    ~ProbeSession();
    bool isRunning() const;
    // The answer to one command; {"error": ...} when the probe gave none.
    QJsonObject send(const QString &command);
    // The next line the probe writes, unasked (the ready line, the end),
    // within deadlineMs (ts::ChildWaitMs without one).
    QJsonObject next();
    QJsonObject next(int deadlineMs);
    // Closes the input and waits for the probe to end; its exit code, or -1.
    int finish();
    QString errors();

private:
    QProcess process_;
};

// The probe's command that lets the timers run until the control (a window,
// or "<window>/<object>") shows, or no longer shows, at most ts::WaitMs.
QString untilShown(const QString &control);
QString untilGone(const QString &control);

// The probe's command that plays the demonstration on to its end, for at
// most half the probe's answer time (a busy machine slows the player's ticks).
QString demoToItsEnd();

// Waits until the question window shows with the practice's own buttons,
// which it lays over the exam's on its first tick. True when it does.
bool practiceButtonsShown(ProbeSession &probe);

// Polls the probe's visible windows until they are these, in any order, at
// most ts::WaitMs. True when they became so.
bool windowsBecome(ProbeSession &probe, QStringList names);

// Sends a click or press command again while the probe answers that its
// place is covered, at most ts::WaitMs: a window just shown may not be where
// the window manager puts it yet. The last answer.
QJsonObject sendWhenPlaced(ProbeSession &probe, const QString &command);

// Sends a step's commands as a candidate performs them, the question window
// docked where the program puts it: a press where it covers the place fails
// the step (the candidate would have to collapse or move it first). Returns
// what went wrong (empty: nothing); sent receives every command sent.
QString performPlan(ProbeSession &probe, const StepPlan &plan, QStringList *sent);

// Plays one question from its first scene to its final one. Returns an
// empty text when the question was completed, else what went wrong (with
// the commands sent). visited, when given, receives every scene's step,
// the final one included.
QString solveQuestion(ProbeSession &probe, const QString &answerFile, int maxSteps = 60, QList<int> *visited = nullptr);

// A mock exam played from its logon (`play <folder> paper <p>`): a seat
// number typed and the logon passed, until the exam's windows show. False
// when the logon is not the one window shown or the exam does not start.
bool logIn(ProbeSession &probe);

// The buttons of the platform box open in the probe (`widgets MsgBox`), as
// "name=text" by the names `answer` takes, in that order ("No=... Yes=...").
QString platformButtons(ProbeSession &probe);

// The probe's answers: the object of `list` whose "name" is `name` (empty
// when none), and the names of an answer's "windows" in its order.
QJsonObject findNamed(const QJsonArray &list, const QString &name);
QStringList windowNames(const QJsonObject &answer);
// The rectangle an answer's window or control object gives ("x", "y", "w",
// "h").
QRect rectOf(const QJsonObject &o);
// A control of a shown window of the probe's, on the screen.
QRect onScreen(ProbeSession &probe, const QString &window, const QString &control);

} // namespace solver

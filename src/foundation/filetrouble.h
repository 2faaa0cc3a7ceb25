#pragma once
// Files the program keeps that could not be read or saved: the learner is
// told in the program's own box naming the folder that failed (the records
// in "ksdata", the data folder's working files, the install values' file)
// and the cause as far as the system says it. A trouble is told once a run:
// the same trouble again (its kind, folder and cause) is only logged, so a
// learner whose folder cannot be written is not told at every save; one of
// another kind, folder or cause is told in its turn. When a trouble not yet
// told comes, the observer (the start-up's) is called; it takes the
// troubles waiting with takeFileTrouble(), one after the other, once it can
// show them. An action that tells the learner itself (a refusal naming the
// folder) names the latest trouble it noted (troubleSince), never an older
// one of the run, and calls fileTroubleToldHere() with it: that trouble
// counts as told, the others wait for their own box.

#include "platform/wholefile.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace fnd {

enum class FileTrouble {
    Unreadable,    // a file there could not be read (or is larger than its reader takes): kept as it is
    Unwritten,     // a file could not be saved: it keeps its old content
    Abandoned,     // a save a kill interrupted could not be completed (its journal set aside): not saved
    NotYetInPlace, // a save was made, but not all its files are in place yet: the next start puts them there
    NamesNoQuestion, // a list names a question the bank does not have (an id of no unit): kept as it is
    UnitTooLong,     // a unit's steps run past line 32767, the last a run can reach
    SetTooLong,      // a set's steps would run past line 32767
};

struct TroubleToTell
{
    FileTrouble kind;
    QString folder; // absolute, as the program names it
    plat::FileCause cause = plat::FileCause::Unknown;

    // The same trouble: told once a run.
    bool operator==(const TroubleToTell &) const = default;
};

void noteFileTrouble(FileTrouble kind, const QString &folder, plat::FileCause cause = plat::FileCause::Unknown);
void setFileTroubleObserver(std::function<void()> observer);
// The trouble waiting longest, which then counts as told; nullopt: none waits.
std::optional<TroubleToTell> takeFileTrouble();
// This trouble was told by the caller's own box: it no longer waits, and
// comes no more this run.
void fileTroubleToldHere(const TroubleToTell &trouble);
// The latest trouble noted in the run, told or not (tests).
std::optional<TroubleToTell> lastFileTrouble();
// Where an action begins among the run's troubles, taken before it does
// anything; troubleSince gives the latest trouble it noted after that
// (nullopt: none), the trouble its refusal names.
struct TroubleMark
{
    quint64 noted = 0;
};
TroubleMark troubleMark();
std::optional<TroubleToTell> troubleSince(TroubleMark mark);
// Forgets the run's trouble (tests, tools).
void resetFileTrouble();

// What the box says of a trouble: what failed (the learner's records when
// the folder is the record folder, else the program's files; a list naming
// a question the bank lacks, a unit or a set too long), the folder and the
// cause.
QString fileTroubleText(const TroubleToTell &trouble);

} // namespace fnd

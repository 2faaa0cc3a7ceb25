#pragma once
// Files the program keeps that could not be read or saved: the learner is
// told once a run, in the program's own box naming the folder (the records
// in "ksdata", the data folder's working files, the install values' file).
// When the first trouble of the run comes, the observer (the start-up's) is
// called; it takes the trouble with takeSaveTrouble() once it can show it.
// An action that tells the learner itself (a refusal naming the record
// folder) calls saveTroubleToldHere(), and the run's trouble counts as told.

#include <QString>
#include <functional>
#include <optional>

namespace fnd {

enum class SaveTrouble {
    Unreadable, // a file there could not be read
    Unwritten,  // a file could not be saved
    Unfinished, // a save a kill interrupted could not be completed (its journal set aside)
};

struct TroubleToTell
{
    SaveTrouble kind;
    QString folder; // absolute, as the program names it
};

void noteSaveTrouble(SaveTrouble kind, const QString &folder);
void setSaveTroubleObserver(std::function<void()> observer);
std::optional<TroubleToTell> takeSaveTrouble();
void saveTroubleToldHere();
// Forgets the run's trouble (tests, tools).
void resetSaveTrouble();

} // namespace fnd

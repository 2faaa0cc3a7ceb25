#pragma once
// The start's recovery and its sweep: the journals a kill left are settled
// (fnd::settleJournals), and then what a kill left beside the files the
// program writes (staged files "<target>.tmp-XXXXXX", plat::stagedTarget)
// is removed, and nothing else, anywhere. The sweep calls on the journal,
// never the other way round.

#include "foundation/groupcommit.h"

#include <QString>
#include <QStringList>

namespace fnd {

// Before the cover reads anything: settles the journals, then, once none
// stays (some staged files are the contents a staying journal names),
// sweeps the program's own staged files (sweepStagedFiles, with
// `updateFiles`) and the install values' leftovers. Every problem is logged,
// and the folder of the first is told (fnd::noteFileTrouble): a group that
// stays for the next start, or a file that could not be removed.
GroupRecovery recoverAtStart(const QStringList &updateFiles = {});

// Removes the program's own staged files of the files it writes: the
// records and the journal in the record folder, the working files, the
// first-run flag and the journal in the data folder (DataPath), the files
// an update writes (`updateFiles`, absolute paths, as the update names
// them) in their folders. Only regular files are removed, never through a
// link; a learner's "notes.txt.tmp-backup" stays. Adds the count to
// out.removed and what could not be removed to out's problems.
void sweepStagedFiles(const QStringList &updateFiles, GroupRecovery &out);

} // namespace fnd

#pragma once
// The start's sweep: what a kill left beside the files the program writes
// (staged files "<target>.tmp-XXXXXX", plat::stagedTarget) is removed once
// the journals are settled, and nothing else, anywhere.

#include <QString>
#include <QStringList>

namespace fnd {

struct GroupRecovery;

// Removes the program's own staged files of the files it writes: the
// records and the journal in the record folder, the working files, the
// first-run flag and the journal in the data folder (DataPath), the files
// an update writes (`updateFiles`, absolute paths, as the update names
// them) in their folders. Only regular files are removed, never through a
// link; a learner's "notes.txt.tmp-backup" stays. Adds the count to
// out.removed and what could not be removed to out's problems.
void sweepStagedFiles(const QStringList &updateFiles, GroupRecovery &out);

} // namespace fnd

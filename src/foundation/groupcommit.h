#pragma once
// Files that belong together, replaced together: all of them or none, also
// across a kill or a power cut, the way a database commits. Each new content
// is first written beside its file ("<name>.XXXXXX": flushed, its size
// checked, synced); then a small journal naming the renames is written and
// synced in the record folder (for a group without a record, a set's working
// files, in the folder of its files); then every file is renamed into place, the
// folders are synced and the journal is removed. A journal on disk thus
// always names whole files, and the next start completes it; temporary files
// of a group that never reached its journal are removed at that start, with
// those a kill leaves beside a file replaced alone.
//
// A group of one file needs no journal: its rename alone is the commit.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace fnd {

// The journal of a group under way.
inline const QString GroupJournalName = QStringLiteral("records.journal");

class GroupCommit
{
public:
    // The new content of a file of the group (given again, the last one counts).
    void replace(const QString &path, const QByteArray &bytes);
    bool isEmpty() const { return files_.isEmpty(); }
    QStringList paths() const;

    enum class Result {
        Done,       // every file holds its new content
        NoneChanged, // a content could not be written beside its file, or its place holds no file: every file as it was
        Unfinished, // a rename failed once the journal was written: the next start completes the group
    };
    Result commit(QString *why = nullptr);

private:
    QList<std::pair<QString, QByteArray>> files_;
};

// What a start found of the groups before it.
struct GroupRecovery
{
    bool completed = false; // a journal left by a kill was completed
    int removed = 0;         // temporary files removed
    QStringList problems;    // what could not be done (each logged)
};

// Completes a journal left in the record folder or the data folder
// (DataPath), then removes the temporary files of both: those of a
// group that never reached its journal and those a kill left beside a file
// replaced alone. A journal that cannot be completed stays, with every
// temporary file, for the next start. Failures are logged.
GroupRecovery completeGroupCommits();

// True when a file name is one of the temporary names above.
bool isTemporaryName(const QString &fileName);

} // namespace fnd

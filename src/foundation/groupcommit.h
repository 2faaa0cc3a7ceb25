#pragma once
// Files that belong together, replaced together: all of them or none, also
// across a kill or a power cut, the way a database commits. Each new content
// is first written beside its file under a staged name
// ("<name>.tmp-XXXXXX", plat::StagedFile: its size checked, synced); then a
// small journal naming the renames is written and synced in the folder of
// the files; then every file is renamed into place, the folders are synced
// and the journal is removed. A journal on disk thus always names whole
// files, and the next start completes it; staged files of a group that
// never reached its journal are removed at that start, with those a kill
// leaves beside a file replaced alone.
//
// A journal names only files of its own folder, each by its plain name: the
// record folder's journal records, the data folder's journal working files.
// A group of both (a new random paper and its set's working files) writes
// the data folder's journal first, marked as committed by the record
// folder's journal of the same group, then the record folder's: that
// rename is the group's commit. A data folder's part whose record journal
// never came is dropped at the next start.
//
// A journal is input like any file the program reads. The start acts on it
// only when it is a regular file (no link, no folder, no pipe) of at most
// MaxJournalBytes, and every line names a staged name of the program's own
// for its target, both plain names of the folder, the target a record (or
// a working file) and neither a link. A journal that fails any of this is
// not acted on at all: it is set aside as "records.journal.bad-<time>",
// logged, and the learner told once; later saves go on. Nothing outside
// the journal's folder is ever renamed or removed.
//
// A group of one file needs no journal: its rename alone is the commit.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace fnd {

// The run log's tag of what the record store logs.
inline const QString RecordsLogTag = QStringLiteral("records");
// The journal of a group under way.
inline const QString GroupJournalName = QStringLiteral("records.journal");
// A journal that cannot be used is set aside under this name and a time.
inline const QString SetAsideJournalPrefix = QStringLiteral("records.journal.bad-");
// The largest journal acted on: a real group names a few dozen files in
// under 2 KB.
inline constexpr qint64 MaxJournalBytes = 64 * 1024;

class GroupCommit
{
public:
    // The new content of a file of the group (given again, the last one counts).
    void replace(const QString &path, const QByteArray &bytes);
    bool isEmpty() const { return files_.isEmpty(); }
    QStringList paths() const;

    enum class Result {
        Done,          // every file holds its new content
        NoneChanged,   // a content could not be written beside its file, or its place holds no file: every file as it was
        NotYetInPlace, // a rename failed once the journal was written: saved, and the next start (or the
                       // next group saved in that folder) puts the rest in place
    };
    Result commit(QString *why = nullptr);
    // After a commit that was not Done: the folder where it failed and the
    // system's error number (0 when none says it).
    const QString &failedFolder() const { return failedFolder_; }
    int failedError() const { return failedError_; }

private:
    QList<std::pair<QString, QByteArray>> files_;
    QString failedFolder_;
    int failedError_ = 0;
};

// What a start found of the groups before it.
struct GroupRecovery
{
    bool completed = false; // a journal left by a kill was completed
    int removed = 0;         // staged files removed
    QStringList setAside;    // journals that could not be used, as now named
    QStringList problems;    // what could not be done (each logged)
    QString problemFolder;   // where the first problem lay
    int problemError = 0;    // its system error number (0: none says it)

    // A problem: logged; the first one's folder and cause are what the
    // learner is told.
    void addProblem(const QString &folder, int error, const QString &text)
    {
        if (problems.isEmpty()) {
            problemFolder = folder;
            problemError = error;
        }
        problems << text;
    }
};

// Settles the journals of the record folder and the data folder
// (DataPath): completes those that commit a group, sets aside those that
// cannot be used (logged, and told), drops a data-folder part whose group the
// record folder never committed. A usable journal whose renames fail stays,
// with every staged file, for the next start: false then. What could not be
// done is added to out's problems. The start calls it through
// fnd::recoverAtStart (stagedsweep.h), which sweeps once it is true.
bool settleJournals(GroupRecovery &out);

} // namespace fnd

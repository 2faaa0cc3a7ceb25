#pragma once
// Record files written together, namespace run: the files an action rewrites
// together are replaced together, all of them or none, also across a kill
// (fnd::GroupCommit). Nothing is ever written over a record that could not
// be read: an action that needs one writes none of its files. Every failure
// is logged through the run's error log and returned.

#include "run/idlists.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace run {

// The files an action could not write; each kept its old content, and the
// failure was logged. With notYetInPlace, the action's group was saved (its
// journal written) but not all of it put in place: the next start puts the
// rest there, and failed names the files not yet sure to be in place.
struct RecordWrites
{
    QStringList failed;
    bool notYetInPlace = false;
    bool ok() const { return failed.isEmpty(); }
};
// Logs the files a user action could not write as one entry under the
// action's tag ("not written: " and their names, or those not yet in place),
// beside the entries of the failures themselves; true when every file was
// written.
bool reportUnwritten(const QString &tag, const RecordWrites &writes);

// Record files that only make sense together, replaced together: every new
// content is written whole beside its file first, and only when all are
// written are they put in place, through a journal that the next start
// completes after a kill (fnd::GroupCommit). A content that cannot be
// written leaves every file of the batch as it was, and all of them are
// named in failed. A record the batch read and could not read whole leaves
// every file as it was too, unless the batch holds merges that stand alone
// (EachMergeAlone: a quit, a scored exam): then only the merge that needed
// it drops out, writing neither that record nor its partners, and the rest
// is replaced together; the record is named in failed.
class RecordBatch
{
public:
    enum class OnUnreadable { WriteNothing, EachMergeAlone };
    explicit RecordBatch(OnUnreadable mode = OnUnreadable::WriteNothing) : mode_(mode) {}

    // A record the batch rewrites, read: its lines (none when it is
    // missing), its first line without outer blanks, or its list. A record
    // that is there and cannot be read refuses the batch, or with
    // EachMergeAlone the merge that asked (logged, the learner told):
    // nullopt, and the merge sets none of its files.
    std::optional<QStringList> readLines(const QString &name);
    std::optional<QString> readLine(const QString &name);
    // entries: the id line's entry count as the file holds it (before the
    // list drops those holding a blank).
    std::optional<FlaggedList> readList(const ListFiles &files, int *entries = nullptr);

    void setLines(const QString &name, const QStringList &lines);
    void setBytes(const QString &name, const QByteArray &bytes);
    // A file outside the record folder (a working file), by its path.
    void setFile(const QString &path, const QByteArray &bytes);
    // The bytes of record file `from` for `to`; one empty line when `from` is
    // missing. A file there that cannot be read refuses the batch: its
    // content would be lost.
    void setCopy(const QString &from, const QString &to);
    // A file the batch needed and could not read: nothing is written (with
    // EachMergeAlone, nothing of the merge that needed it).
    void refuse(const QString &name);
    bool refused() const { return !refused_.isEmpty(); }
    RecordWrites write();

private:
    QList<std::pair<QString, QByteArray>> files_; // name or path, content
    QStringList refused_;
    OnUnreadable mode_;
};

// Both lines, to be replaced together by the batch.
void setFlaggedList(RecordBatch &batch, const ListFiles &files, const FlaggedList &list);
// Both lines replaced together; names of the files that failed are added
// to out.
void writeFlaggedList(const ListFiles &files, const FlaggedList &list, RecordWrites &out);

} // namespace run

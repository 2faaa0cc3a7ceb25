/*
 * Collects the new contents of record and working files and replaces them together through
 * fnd::GroupCommit. Callers read what they rewrite through the batch's read methods; each read
 * that fails is kept in refused_. At write() the refusals decide whether nothing is written
 * (WriteNothing) or only the merges that read their files go on (EachMergeAlone). write() turns
 * each result of the commit into a RecordWrites: the files that failed, and whether the group was
 * only journalled.
 */
#include "run/recordbatch.h"

#include "foundation/errreport.h"
#include "foundation/filetrouble.h"
#include "foundation/gbkfile.h"
#include "foundation/groupcommit.h"
#include "foundation/programfolder.h"
#include "platform/wholefile.h"
#include "run/idlists.h"
#include "run/recordfiles.h"
#include "run/recordio.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace run {

using recordio::logFailure;
using recordio::readRecordBytes;

bool reportUnwritten(const QString &tag, const RecordWrites &writes)
{
    // Nothing is logged when every file was written.
    if (writes.ok())
        return true;
    fnd::trapFailure(tag, fnd::ErrFileAccess,
                     (writes.notYetInPlace ? QStringLiteral("saved, not yet all in place (the next start puts them there): ")
                                        : QStringLiteral("not written: "))
                         + writes.failed.join(u' '));
    return false;
}

std::optional<QStringList> RecordBatch::readLines(const QString &name)
{
    // A missing file gives an empty list, not nullopt, so only a file that is there and cannot be
    // read refuses.
    auto lines = readRecordLines(name);
    if (!lines)
        refuse(name);
    return lines;
}

std::optional<QString> RecordBatch::readLine(const QString &name)
{
    auto line = tryReadRecordLine(name);
    if (!line)
        refuse(name);
    return line;
}

std::optional<FlaggedList> RecordBatch::readList(const ListFiles &files, int *entries)
{
    // Both files are read before the test, so an unreadable flag file is refused and logged even
    // when the id file also failed.
    auto ids = readLine(files.ids);
    const auto flags = readLine(files.flags);
    if (!ids || !flags)
        return std::nullopt;
    // Counted before fromLines drops entries holding a blank, so a caller can see whether any were
    // dropped.
    if (entries)
        *entries = idCount(*ids);
    return FlaggedList::fromLines(std::move(*ids), *flags);
}

// Each line is followed by CR LF.
void RecordBatch::setLines(const QString &name, const QStringList &lines) { setBytes(name, fnd::joinCrlf(lines)); }

void RecordBatch::setBytes(const QString &name, const QByteArray &bytes) { files_.append({recordPath(name), bytes}); }

void RecordBatch::setFile(const QString &path, const QByteArray &bytes) { files_.append({path, bytes}); }

void RecordBatch::setCopy(const QString &from, const QString &to)
{
    const QString path = recordPath(from);
    if (plat::isMissing(path)) {
        setLines(to, {QString()});
    } else if (const auto bytes = readRecordBytes(path)) {
        setBytes(to, *bytes);
    } else {
        refuse(from);
        // The empty content is never written (a refusal stops the batch) but puts the target among
        // the names in failed.
        setBytes(to, {}); // named among the files not written
    }
}

void RecordBatch::refuse(const QString &name) { refused_ << name; }

RecordWrites RecordBatch::write()
{
    RecordWrites out;
    QStringList names;
    for (const auto &f : files_)
        names << QFileInfo(f.first).completeBaseName();
    // The file that failed is named, and the learner told of its folder
    // (the record folder, or the data folder of a set's working files) and
    // the cause.
    auto none = [&](const QString &cause) {
        const QString text = cause + QStringLiteral("; none of %1 was changed").arg(names.join(u' '));
        logFailure(fnd::ErrFileAccess, text);
        out.failed = names;
        return out;
    };
    // In WriteNothing mode one unread file stops every write, and every set file is named in
    // failed.
    if (!refused_.isEmpty() && mode_ == OnUnreadable::WriteNothing)
        return none(refused_.join(u' ') + QStringLiteral(" could not be read"));
    // The merges that could read what they need go on; those that could not
    // have set none of their files.
    const auto withUnread = [&](RecordWrites w) {
        // In EachMergeAlone mode the unread files are added to failed whatever the commit did.
        for (const QString &name : std::as_const(refused_))
            w.failed << QFileInfo(name).completeBaseName();
        return w;
    };
    // A batch whose merges all failed to read has nothing to commit and reports only the unread
    // files.
    if (files_.isEmpty())
        return withUnread(out);
    const QString folder = fnd::recordFolder() + u'/';
    // The record folder is made only when some file lies in it; a batch of working files alone
    // does not create it.
    if (std::any_of(files_.begin(), files_.end(), [&](const auto &f) { return f.first.startsWith(folder); }))
        fnd::makeRecordFolder();
    fnd::GroupCommit group;
    for (const auto &[path, bytes] : files_)
        group.replace(path, bytes);
    QString why;
    const auto result = group.commit(&why);
    // The cause is taken before the switch, and only the failing results report it to the learner.
    const plat::FileCause cause = plat::causeOf(group.failedError());
    switch (result) {
    case fnd::GroupCommit::Result::Done:
        return withUnread(out);
    case fnd::GroupCommit::Result::NoneChanged:
        fnd::noteFileTrouble(fnd::FileTrouble::Unwritten, group.failedFolder(), cause);
        return withUnread(none(why));
    case fnd::GroupCommit::Result::NotYetInPlace:
        // Saved: the journal names every new content, and the next save or
        // start puts the rest in place. Not told as not made.
        logFailure(fnd::ErrFileAccess, QStringLiteral("%1; %2 not all in place yet").arg(why, names.join(u' ')));
        fnd::noteFileTrouble(fnd::FileTrouble::NotYetInPlace, group.failedFolder(), cause);
        // Every file is named, because the result does not say which ones are already in place.
        out.failed = names;
        out.notYetInPlace = true;
        return withUnread(out);
    }
    // Reached only for a result none of the cases names.
    return out;
}

void setFlaggedList(RecordBatch &batch, const ListFiles &files, const FlaggedList &list)
{
    batch.setLines(files.ids, {list.ids});
    batch.setLines(files.flags, {list.flags});
}

void writeFlaggedList(const ListFiles &files, const FlaggedList &list, RecordWrites &out)
{
    RecordBatch batch;
    setFlaggedList(batch, files, list);
    // A separate batch; its failures are added to out's names, and out.notYetInPlace is left as it
    // was.
    out.failed << batch.write().failed;
}

} // namespace run

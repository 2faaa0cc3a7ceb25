#include "run/records.h"

#include "bank/bankfiles.h"
#include "foundation/blanks.h"
#include "foundation/errreport.h"
#include "foundation/gbkfile.h"
#include "foundation/groupcommit.h"
#include "foundation/numparse.h"
#include "foundation/programfolder.h"
#include "foundation/savetrouble.h"
#include "platform/wholefile.h"
#include "run/runstate.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace run {

namespace {

const QString LogTag = QStringLiteral("records");

void logFailure(long number, const QString &text) { fnd::trapFailure(LogTag, number, text); }

// A record file there and not readable, or larger than a record is:
// logged, and the learner told; it is kept as it is.
void logUnreadable(const QString &path, plat::FileCause cause)
{
    logFailure(fnd::ErrFileAccess, cause == plat::FileCause::TooLarge
                                       ? QStringLiteral("%1 could not be read (larger than %2 bytes; kept as it is)")
                                             .arg(QFileInfo(path).fileName())
                                             .arg(MaxRecordBytes)
                                       : QStringLiteral("%1 could not be read").arg(QFileInfo(path).fileName()));
    fnd::noteSaveTrouble(fnd::SaveTrouble::Unreadable, fnd::recordFolder(), cause);
}

// A record's bytes, read whole up to the cap: empty when it is missing;
// nullopt (logged, the learner told) when it is there and cannot be read,
// or is larger than any record (never read further, never rewritten from a
// part of it).
std::optional<QByteArray> readRecordBytes(const QString &path)
{
    if (plat::isMissing(path))
        return QByteArray();
    auto read = plat::readWhole(path, MaxRecordBytes);
    if (!read) {
        logUnreadable(path, read.cause());
        return std::nullopt;
    }
    return std::move(read.bytes);
}

// The decoded lines of a record's bytes.
QStringList linesOf(const QByteArray &bytes)
{
    QStringList out;
    for (const QByteArray &l : fnd::splitLines(bytes))
        out.append(fnd::decodeGbk(l));
    return out;
}

// The set's questions that exist: 1 to TmSum, within the per-question tables.
int questionSum() { return std::clamp<int>(TmSum, 0, MaxQuestions); }

bool validSlot(int slot) { return slot >= 0 && slot < PaperSlots; }

// The record folder is made before the first write, so a fresh program
// folder keeps its first records.
void makeRecordFolder()
{
    const QString folder = fnd::inProgramFolder(bank::RecordFolder);
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
}

// A four-character id as one number, so that a long list's entries are
// looked up without making a string of each.
quint64 idKey(QStringView id)
{
    quint64 key = 0;
    for (qsizetype i = 0; i < id.size() && i < IdWidth; ++i)
        key |= quint64(id[i].unicode()) << (16 * i);
    return key;
}

// A list edited by the run's questions: where its entries equal to the
// run's ids lie is found in one pass over the list, so that the lookups,
// appends and removals of a quit cost nothing more however long the list
// is, and the list is rebuilt once, by finish(). Each call does what the
// same call on the list itself would (FlaggedList::indexOf, append and
// removeAt of the first equal entry).
class RunListEdit
{
public:
    RunListEdit(FlaggedList &list, int sum) : list_(list)
    {
        for (int n = 1; n <= sum; ++n)
            where_.try_emplace(idKey(idText(TmId[size_t(n)])));
        const int count = list_.count();
        const QChar *ids = list_.ids.constData();
        for (int k = 1; k <= count; ++k) {
            const auto it = where_.find(idKey(QStringView(ids + qsizetype(k - 1) * IdWidth, IdWidth)));
            if (it != where_.end())
                it->second.at.push_back(k);
        }
    }
    bool contains(QStringView id) const
    {
        const auto it = where_.find(idKey(id));
        return it != where_.end() && it->second.first < it->second.at.size();
    }
    void append(QStringView id)
    {
        list_.append(id);
        where_[idKey(id)].at.push_back(list_.count());
    }
    // Removes the first entry equal to id, when there is one.
    void removeFirst(QStringView id)
    {
        const auto it = where_.find(idKey(id));
        if (it == where_.end() || it->second.first >= it->second.at.size())
            return;
        removed_.push_back(it->second.at[it->second.first++]);
    }

    // The list without the removed entries and their flags.
    void finish()
    {
        if (removed_.empty())
            return;
        std::sort(removed_.begin(), removed_.end());
        // Closed up in place: the list is not copied.
        QChar *ids = list_.ids.data();
        QChar *flags = list_.flags.data();
        const int count = list_.count();
        int to = removed_.front(); // the place of the next kept entry
        for (size_t r = 0; r < removed_.size(); ++r) {
            const int from = removed_[r] + 1;
            const int end = r + 1 < removed_.size() ? removed_[r + 1] : count + 1; // kept: from to end - 1
            std::memmove(ids + qsizetype(to - 1) * IdWidth, ids + qsizetype(from - 1) * IdWidth,
                         sizeof(QChar) * size_t(end - from) * IdWidth);
            std::memmove(flags + (to - 1), flags + (from - 1), sizeof(QChar) * size_t(end - from));
            to += end - from;
        }
        list_.ids.truncate(qsizetype(to - 1) * IdWidth);
        list_.flags.truncate(to - 1);
        removed_.clear();
    }

private:
    struct Entries
    {
        std::vector<int> at; // the entries equal to the id, in list order
        size_t first = 0;    // those before it are removed
    };
    FlaggedList &list_;
    std::unordered_map<quint64, Entries> where_;
    std::vector<int> removed_;
};

// Adds the run's marked questions 1 to `sum` that are not in the list yet;
// an id joins the list at once, so a question listed twice is added once.
void addMarked(RunListEdit &list, int sum)
{
    for (int n = 1; n <= sum; ++n) {
        if (!questionMarked(n))
            continue;
        const QString id = idText(TmId[n]);
        if (!list.contains(id))
            list.append(id);
    }
}

// The 100 preset history lines with the file's first 100 lines over them.
QStringList overlayHistory(const QStringList &file)
{
    QStringList lines;
    for (int k = 1; k <= HistoryReadLines; ++k)
        lines << (k <= file.size() ? file[k - 1] : presetHistoryLine(k));
    return lines;
}

// ---- The steps of the quit ----------------------------------------------------

// Unit progress of sets 20 (the whole line of unit TaoNo) and 6 (the
// completed positions in the line of unit RecNo).
void mergeUnitProgress(RecordBatch &batch, QStringList &skipped)
{
    const int sum = questionSum();
    const int unit = PaperType == bank::SetKind::WholeUnit ? TaoNo : RecNo;
    if (unit < 0 || unit >= UnitProgressUnits) {
        logFailure(fnd::ErrOutOfRange, QStringLiteral("unit %1 has no progress line").arg(unit));
        skipped << bank::UnitProgressFile;
        return;
    }
    const auto read = batch.readLines(bank::UnitProgressFile);
    if (!read)
        return;
    QStringList lines = read->mid(0, UnitProgressReadLines);
    int lastUsed = 0; // lines up to the last one that holds anything
    for (int i = 0; i < lines.size(); ++i)
        if (!fnd::trimBlanks(lines[i]).isEmpty())
            lastUsed = i + 1;
    while (lines.size() <= unit)
        lines << QString();

    QString &line = lines[unit];
    if (PaperType == bank::SetKind::WholeUnit) {
        // The run's questions replace the line's first flags; flags past
        // them stay, so a unit counted short (a damaged paper list) does not
        // cost the done flags stored beyond its count.
        QString flags;
        for (int n = 1; n <= sum; ++n)
            flags += questionCompleted(n) ? u'T' : u'F';
        line = flags + line.mid(sum);
    } else {
        for (int n = 1; n <= sum; ++n) {
            const int p = TmId[n] % 100;
            if (!questionCompleted(n) || p < 1)
                continue;
            // A short line is padded first, so the "T" lands at its position.
            if (line.size() < p)
                line += QString(p - line.size(), u'F');
            line[p - 1] = u'T';
        }
    }
    // Never fewer lines than the units read and the one updated: a unit
    // count not yet known must not erase other units' progress.
    const int count = std::max({std::clamp<int>(UnitCount, 0, UnitProgressUnits), lastUsed, unit + 1});
    batch.setLines(bank::UnitProgressFile, unitProgressLines(lines, count));
}

// Review flags of sets 9 and 12 (question n is entry n) and 10 and 13
// (question k is the entry of the k-th flag that is not "T"), over the list
// as the cover composed the set from it: without the entries holding a
// blank. Such an entry leaves the list here with its own flag, both lines
// written, so that no later reader pairs the flags written with other ids.
// True when an entry left the list.
bool mergeReviewFlags(FlaggedList &list, int entries, bool wholeList)
{
    QString &flags = list.flags;
    const int sum = questionSum();
    if (wholeList) {
        for (int n = 1; n <= sum && n <= flags.size(); ++n)
            if (questionCompleted(n))
                flags[n - 1] = u'T';
    } else {
        int k = 0;
        for (QChar &c : flags) {
            if (c == u'T')
                continue;
            ++k;
            if (k > sum)
                break;
            if (questionCompleted(k))
                c = u'T';
        }
    }
    return list.count() != entries;
}

// New and removed marks in one write of each file. A run whose start could
// not read the list saw none of its marks: it only adds.
void mergeMarks(FlaggedList &list, bool addNew)
{
    const int sum = questionSum();
    RunListEdit edit(list, sum);
    if (addNew)
        addMarked(edit, sum);
    if (!MarkedListUnread)
        for (int n = 1; n <= sum; ++n)
            if (!questionMarked(n))
                edit.removeFirst(idText(TmId[n]));
    edit.finish();
}

// Set 2 after the answer Yes: the paper's wrong list keeps its k-th id
// exactly when question k is not completed.
void dropCompletedFromPaperList(RecordBatch &batch, QStringList &skipped)
{
    if (!validSlot(RecNo)) {
        logFailure(fnd::ErrOutOfRange, QStringLiteral("paper slot %1 has no wrong list").arg(RecNo));
        skipped << bank::ShiJuanCuoTiFile(RecNo);
        return;
    }
    const QString name = bank::ShiJuanCuoTiFile(RecNo);
    const auto line = batch.readLine(name);
    if (!line)
        return;
    const int sum = questionSum();
    QString kept;
    for (int k = 1; k <= idCount(*line); ++k)
        if (!(k <= sum && questionCompleted(k)) && writableId(idAt(*line, k)))
            kept += idAt(*line, k);
    batch.setLines(name, {kept});
}

} // namespace

std::optional<QStringList> readRecordLines(const QString &name)
{
    const auto bytes = readRecordBytes(recordPath(name));
    if (!bytes)
        return std::nullopt;
    return linesOf(*bytes);
}

bool writeRecordLines(const QString &name, const QStringList &lines)
{
    RecordBatch batch;
    batch.setLines(name, lines);
    return batch.write().ok();
}

std::optional<FlaggedList> tryReadFlaggedList(const ListFiles &files)
{
    auto ids = tryReadRecordLine(files.ids);
    const auto flags = tryReadRecordLine(files.flags);
    if (!ids || !flags)
        return std::nullopt;
    return FlaggedList::fromLines(std::move(*ids), *flags);
}

// ---- Id lists and flag strings ----------------------------------------------

int idCount(QStringView ids) { return int(ids.size() / IdWidth); }

bool writableId(QStringView id) { return !id.contains(u' '); }

QStringView idAt(QStringView ids, int k)
{
    if (k < 1 || k > idCount(ids))
        return {};
    return ids.mid(qsizetype(k - 1) * IdWidth, IdWidth);
}

int indexOfId(QStringView ids, QStringView id)
{
    const int n = idCount(ids);
    for (int k = 1; k <= n; ++k)
        if (idAt(ids, k) == id)
            return k;
    return 0;
}

QString idText(int id) { return (QStringLiteral("0000") + QString::number(id)).right(IdWidth); }

QString fitFlags(QStringView flags, int count)
{
    count = std::max(count, 0);
    if (flags.size() >= count)
        return flags.left(count).toString();
    return flags.toString() + QString(count - flags.size(), u'F');
}

void FlaggedList::append(QStringView id)
{
    ids += id;
    flags += u'F';
}

void FlaggedList::removeAt(int k)
{
    if (k < 1 || k > count())
        return;
    ids.remove(qsizetype(k - 1) * IdWidth, IdWidth);
    flags.remove(k - 1, 1);
}

FlaggedList FlaggedList::fromLines(QStringView idLine, QStringView flagLine)
{
    // A blank flag, which reads "not reviewed", becomes "F" for the same
    // reason an entry holding a blank is dropped (writableId).
    const int count = idCount(idLine);
    const QString flags = fitFlags(flagLine, count);
    FlaggedList l;
    for (int k = 1; k <= count; ++k) {
        const QStringView id = idAt(idLine, k);
        if (!writableId(id))
            continue;
        l.ids += id;
        l.flags += flags[k - 1] == u' ' ? u'F' : flags[k - 1];
    }
    return l;
}

FlaggedList FlaggedList::fromLines(QString &&idLine, QStringView flagLine)
{
    const int count = idCount(idLine);
    idLine.truncate(qsizetype(count) * IdWidth);
    if (idLine.contains(u' '))
        return fromLines(QStringView(idLine), flagLine);
    // No entry is dropped: the line is the list as it stands.
    FlaggedList l;
    l.flags = fitFlags(flagLine, count).replace(u' ', u'F');
    l.ids = std::move(idLine);
    return l;
}

ListFiles markedListFiles() { return {bank::BiaoZhiIdFile, bank::BiaoZhiFlagFile}; }
ListFiles wrongListFiles() { return {bank::CuoTiIdFile, bank::CuoTiFlagFile}; }

// ---- Record files -------------------------------------------------------------

QString recordPath(const QString &name)
{
    return fnd::inProgramFolder(bank::RecordFolder + u'/' + name + QStringLiteral(".mxy"));
}

QString readRecordLine(const QString &name) { return tryReadRecordLine(name).value_or(QString()); }

std::optional<QString> tryReadRecordLine(const QString &name)
{
    // Read whole, as every record: one whose later lines are damaged is
    // there for the same writer, which rewrites it whole.
    const auto bytes = readRecordBytes(recordPath(name));
    if (!bytes)
        return std::nullopt;
    const fnd::LineSpans spans = fnd::lineSpans(*bytes);
    if (spans.empty())
        return QString();
    return fnd::trimBlanks(fnd::decodeGbk(QByteArrayView(*bytes).sliced(spans[0].first, spans[0].second)));
}

bool writeRecordLine(const QString &name, const QString &line) { return writeRecordLines(name, {line}); }

bool reportUnwritten(const QString &tag, const RecordWrites &writes)
{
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
    auto ids = readLine(files.ids);
    const auto flags = readLine(files.flags);
    if (!ids || !flags)
        return std::nullopt;
    if (entries)
        *entries = idCount(*ids);
    return FlaggedList::fromLines(std::move(*ids), *flags);
}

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
    if (!refused_.isEmpty() && mode_ == OnUnreadable::WriteNothing)
        return none(refused_.join(u' ') + QStringLiteral(" could not be read"));
    // The merges that could read what they need go on; those that could not
    // have set none of their files.
    const auto withUnread = [&](RecordWrites w) {
        for (const QString &name : std::as_const(refused_))
            w.failed << QFileInfo(name).completeBaseName();
        return w;
    };
    if (files_.isEmpty())
        return withUnread(out);
    const QString folder = fnd::recordFolder() + u'/';
    if (std::any_of(files_.begin(), files_.end(), [&](const auto &f) { return f.first.startsWith(folder); }))
        makeRecordFolder();
    fnd::GroupCommit group;
    for (const auto &[path, bytes] : files_)
        group.replace(path, bytes);
    QString why;
    const auto result = group.commit(&why);
    const plat::FileCause cause = plat::causeOf(group.failedError());
    switch (result) {
    case fnd::GroupCommit::Result::Done:
        return withUnread(out);
    case fnd::GroupCommit::Result::NoneChanged:
        fnd::noteSaveTrouble(fnd::SaveTrouble::Unwritten, group.failedFolder(), cause);
        return withUnread(none(why));
    case fnd::GroupCommit::Result::Journalled:
        // Saved: the journal names every new content, and the next save or
        // start puts the rest in place. Not told as not made.
        logFailure(fnd::ErrFileAccess, QStringLiteral("%1; %2 not all in place yet").arg(why, names.join(u' ')));
        fnd::noteSaveTrouble(fnd::SaveTrouble::NotYetInPlace, group.failedFolder(), cause);
        out.failed = names;
        out.notYetInPlace = true;
        return withUnread(out);
    }
    return out;
}

FlaggedList readFlaggedList(const ListFiles &files)
{
    return FlaggedList::fromLines(readRecordLine(files.ids), readRecordLine(files.flags));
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
    out.failed << batch.write().failed;
}

QStringList readUnitProgress() { return tryReadUnitProgress().value_or(QStringList()); }

std::optional<QStringList> tryReadUnitProgress()
{
    auto lines = readRecordLines(bank::UnitProgressFile);
    if (lines)
        *lines = lines->mid(0, UnitProgressReadLines);
    return lines;
}

QStringList unitProgressLines(const QStringList &lines, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << lines.value(i);
    out << QString(); // the file ends with an empty line
    return out;
}

bool writeUnitProgress(const QStringList &lines, int n) { return writeRecordLines(bank::UnitProgressFile, unitProgressLines(lines, n)); }

QString presetHistoryLine(int k)
{
    switch (k % 3) {
    case 1: return NeverExamined;
    case 2: return QStringLiteral("0");
    default: return QStringLiteral("E");
    }
}

QStringList readExamHistory() { return overlayHistory(readRecordLines(bank::ShiJuanHisFile).value_or(QStringList())); }


QStringList examHistoryLines(const QStringList &lines)
{
    QStringList out;
    for (int k = 1; k <= HistoryWrittenLines; ++k)
        out << (k <= lines.size() ? lines[k - 1] : presetHistoryLine(k));
    out << QString();
    return out;
}

bool writeExamHistory(const QStringList &lines) { return writeRecordLines(bank::ShiJuanHisFile, examHistoryLines(lines)); }

// ---- The run's questions --------------------------------------------------------

bool questionCompleted(int n) { return n >= 1 && n <= MaxQuestions && TmState[n] >= 4; }

bool questionMarked(int n) { return n >= 1 && n <= MaxQuestions && (TmState[n] & 2) != 0; }

bool presetMarkedBits()
{
    const auto read = tryReadRecordLine(bank::BiaoZhiIdFile);
    MarkedListUnread = !read;
    if (!read)
        return false;
    const QString &marked = *read;
    // One pass over the list, however long it is, looking for the ids of
    // the 500 entries only.
    std::unordered_map<quint64, bool> found;
    for (int i = 1; i <= MaxQuestions; ++i)
        found.try_emplace(idKey(idText(TmId[size_t(i)])), false);
    const int n = idCount(marked);
    for (int k = 1; k <= n; ++k)
        if (const auto it = found.find(idKey(idAt(marked, k))); it != found.end())
            it->second = true;
    for (int i = 1; i <= MaxQuestions; ++i)
        if (found[idKey(idText(TmId[size_t(i)]))])
            TmState[size_t(i)] = qint16(TmState[size_t(i)] | 2);
    return true;
}

bool anyCompleted()
{
    const int sum = questionSum();
    for (int n = 1; n <= sum; ++n)
        if (questionCompleted(n))
            return true;
    return false;
}

// ---- The quit of a practice ------------------------------------------------------

bool quitAsksToDropCompleted() { return PaperType == bank::SetKind::PaperNotCompleted && anyCompleted(); }

RecordWrites mergePracticeQuit(bool dropCompleted)
{
    RecordBatch batch(RecordBatch::OnUnreadable::EachMergeAlone);
    QStringList skipped;
    const bool any = anyCompleted();
    if (any && (PaperType == bank::SetKind::WholeUnit || PaperType == bank::SetKind::UnitNotDone))
        mergeUnitProgress(batch, skipped);
    const ListFiles marked = markedListFiles();
    int entries = 0;
    if (auto list = batch.readList(marked, &entries)) {
        if (any && (PaperType == bank::SetKind::MarkedAll || PaperType == bank::SetKind::MarkedNotReviewed))
            mergeReviewFlags(*list, entries, PaperType == bank::SetKind::MarkedAll);
        // A practice of the marked list adds no marks; every set removes them.
        mergeMarks(*list, PaperType < bank::SetKind::MarkedAll || PaperType > bank::SetKind::MarkedReviewed);
        setFlaggedList(batch, marked, *list);
    }
    if (any && (PaperType == bank::SetKind::WrongAll || PaperType == bank::SetKind::WrongNotReviewed)) {
        const ListFiles wrong = wrongListFiles();
        if (auto list = batch.readList(wrong, &entries)) {
            if (mergeReviewFlags(*list, entries, PaperType == bank::SetKind::WrongAll))
                setFlaggedList(batch, wrong, *list);
            else
                batch.setLines(wrong.flags, {list->flags});
        }
    }
    if (PaperType == bank::SetKind::PaperNotCompleted && any && dropCompleted)
        dropCompletedFromPaperList(batch, skipped);
    RecordWrites out = batch.write();
    out.failed << skipped;
    return out;
}

int returnPage(int paperType)
{
    switch (paperType) {
    case bank::SetKind::UnitDone:
    case bank::SetKind::UnitNotDone:
    case bank::SetKind::WholeUnit:
        return CoverPage::Units;
    case bank::SetKind::MarkedAll:
    case bank::SetKind::MarkedNotReviewed:
    case bank::SetKind::MarkedReviewed:
        return CoverPage::Marked;
    case bank::SetKind::WrongAll:
    case bank::SetKind::WrongNotReviewed:
    case bank::SetKind::WrongReviewed:
        return CoverPage::Wrong;
    default: return CoverPage::Home;
    }
}

// ---- The scoring of a mock exam ---------------------------------------------------

QString scoreText(double score)
{
    // Shortest plain decimal: 87.5, 100, 0 (scores are multiples of 2.5).
    return QString::number(score, 'g', 15);
}

ExamScore recordScoredExam(const QDateTime &now)
{
    ExamScore r;
    const int sum = questionSum();
    RecordBatch batch(RecordBatch::OnUnreadable::EachMergeAlone);
    QStringList skipped;

    // The exam's marked questions join the marked list.
    const ListFiles marked = markedListFiles();
    if (auto list = batch.readList(marked)) {
        RunListEdit edit(*list, sum);
        addMarked(edit, sum);
        setFlaggedList(batch, marked, *list);
    }

    // The questions not completed: their ids are those the exam ran. The
    // paper's list keeps every one in question order; the collection each id
    // once.
    int done = 0;
    QString paperWrong;
    const ListFiles wrong = wrongListFiles();
    auto collection = batch.readList(wrong);
    std::optional<RunListEdit> collected;
    if (collection)
        collected.emplace(*collection, sum);
    for (int i = 1; i <= ExamQuestions; ++i) {
        if (i <= sum && questionCompleted(i)) {
            r.completed[i] = true;
            ++done;
            continue;
        }
        if (i > sum)
            continue;
        const QString id = idText(TmId[i]);
        paperWrong += id;
        if (collected && !collected->contains(id))
            collected->append(id);
    }
    r.score = done * PointsPerQuestion;
    r.scoreText = scoreText(r.score);
    r.caption = PaperType == bank::SetKind::RandomPaper
                    ? QStringLiteral("随机题得分：") + r.scoreText + QStringLiteral("分")
                    : QStringLiteral("第") + QString::number(TaoNo + 1) + QStringLiteral("套得分：") + r.scoreText
                          + QStringLiteral("分");
    if (collection)
        setFlaggedList(batch, wrong, *collection);

    // The paper's wrong list and its history slot: the time, and the best
    // score unless the answers were shown (ExamStart "-1"), when the time is
    // the hand-in's.
    if (validSlot(RecNo)) {
        if (const auto file = batch.readLines(bank::ShiJuanHisFile)) {
            batch.setLines(bank::ShiJuanCuoTiFile(RecNo), {paperWrong});
            QStringList lines = overlayHistory(*file);
            const int timeLine = 3 * RecNo, bestLine = 3 * RecNo + 1;
            lines[timeLine] = ExamStart;
            if (ExamStart != QLatin1String("-1")) {
                if (fnd::leadingValue(lines[bestLine]) < r.score)
                    lines[bestLine] = r.scoreText;
            } else {
                lines[timeLine] = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            }
            batch.setLines(bank::ShiJuanHisFile, examHistoryLines(lines));
        } else {
            skipped << bank::ShiJuanCuoTiFile(RecNo); // it goes with its history slot
        }
    } else {
        logFailure(fnd::ErrOutOfRange, QStringLiteral("paper slot %1 has no wrong list and no history").arg(RecNo));
        skipped << bank::ShiJuanCuoTiFile(RecNo) << bank::ShiJuanHisFile;
    }
    r.writes = batch.write();
    r.writes.failed << skipped;
    ExamStart = QStringLiteral("-1");
    return r;
}

} // namespace run

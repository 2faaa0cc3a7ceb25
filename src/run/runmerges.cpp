#include "run/runmerges.h"

#include "bank/bankfiles.h"
#include "foundation/blanks.h"
#include "foundation/errreport.h"
#include "foundation/numparse.h"
#include "run/examhistory.h"
#include "run/idlists.h"
#include "run/recordbatch.h"
#include "run/recordfiles.h"
#include "run/recordio.h"
#include "run/runstate.h"

#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace run {

using recordio::logFailure;

namespace {

// The set's questions that exist: 1 to TmSum, within the per-question tables.
int questionSum() { return std::clamp<int>(TmSum, 0, MaxQuestions); }

bool validSlot(int slot) { return slot >= 0 && slot < PaperSlots; }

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

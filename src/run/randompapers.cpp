/*
 * Draws a random paper as a string of four-character ids, and rewrites the record files that keep
 * random papers when one is added or deleted. Adding or deleting a paper reads the random-paper
 * list and the history through one RecordBatch. It builds their new lines with the line functions
 * here, moves each unfinished-question list one slot on or back with setCopy, and writes the whole
 * group at once. setCopy reads its source when it is called, so each slot takes its neighbour's
 * old content whatever the order of the calls.
 */
#include "run/randompapers.h"

#include "bank/bankfiles.h"
#include "foundation/blanks.h"
#include "run/coverdata.h"
#include "run/examhistory.h"
#include "run/idlists.h"
#include "run/recordbatch.h"
#include "run/recordfiles.h"
#include "run/runmerges.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace run {

namespace {

// Units hold positions 1 to 99 (two digits of an id); more would name the
// next unit's questions.
constexpr int MaxPositions = 99;
// Draws tried before the places left are filled in bank order: far more than
// a uniform source ever needs for 40 of at least 40 ids.
constexpr int MaxDraws = 100000;

// A draw on [0, 1) as the index of one of n choices; a value outside [0, 1)
// (a broken source) counts as 0.
int pick(double r, int n)
{
    // The negated test also catches NaN, which fails both comparisons.
    if (!(r >= 0 && r < 1))
        r = 0;
    // int(1000 * r) lies in 0 to 999; for r = 0.537 and n = 3 it gives 537 % 3 = 0, the first
    // choice.
    return int(1000 * r) % n;
}

// The random-paper list and the history as a batch rewriting them reads
// them; one that cannot be read refuses the batch.
struct PaperRecords
{
    QStringList papers;
    QStringList history;
};
PaperRecords readForRewrite(RecordBatch &batch)
{
    PaperRecords out;
    // Each pair points at the member it fills; a file that cannot be read leaves its member empty
    // and the batch refused, so the batch's write() changes no file.
    for (auto [name, lines] : {std::pair{bank::RandomPaperFile, &out.papers}, std::pair{bank::ShiJuanHisFile, &out.history}})
        if (const auto read = batch.readLines(name))
            *lines = *read;
    return out;
}

QString timeText(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

} // namespace

QString drawRandomPaper(const std::vector<int> &counts, const std::function<double()> &uniform)
{
    std::vector<int> units;
    int total = 0;
    for (size_t u = 0; u < counts.size(); ++u) {
        if (counts[u] > 0) {
            units.push_back(int(u));
            // A unit gives at most MaxPositions positions, because an id is unit * 100 + position.
            total += std::min(counts[u], MaxPositions);
        }
    }
    // With no unit above 0, wanted is 0: the draw loop never runs, and pick is never asked to
    // choose among 0 units.
    const int wanted = std::min(total, ExamQuestions);
    QSet<int> taken;
    QString paper;
    auto take = [&](int id) {
        if (taken.contains(id))
            return;
        taken.insert(id);
        paper += idText(id);
    };
    for (int draws = 0; taken.size() < wanted && draws < MaxDraws; ++draws) {
        const int u = units[size_t(pick(uniform(), int(units.size())))];
        const int p = pick(uniform(), std::min(counts[size_t(u)], MaxPositions)) + 1;
        // For example, unit 2 and position 7 give 207, written "0207" by idText; a duplicate is
        // ignored by take and costs one draw.
        take(u * 100 + p);
    }
    // The fill takes units in ascending order and positions from 1, skipping ids already taken,
    // until wanted is reached.
    for (size_t k = 0; k < units.size() && taken.size() < wanted; ++k)
        for (int p = 1; p <= std::min(counts[size_t(units[k])], MaxPositions) && taken.size() < wanted; ++p)
            take(units[k] * 100 + p);
    return paper;
}

QStringList randomPapersWithNew(const QStringList &previous, const QString &paper)
{
    QStringList lines{paper};
    // One new line and nine old ones; value(k) gives an empty line past the end of the old list.
    for (int k = 0; k < RandomPaperLines - 1; ++k)
        lines << previous.value(k);
    return lines;
}

QStringList historyWithNewPaper(const QStringList &history, const QString &now)
{
    // The slots before the first random one keep their lines; presets stand in for lines the file
    // lacks.
    QStringList lines = history.mid(0, 3 * bank::FirstRandomSlot);
    while (lines.size() < 3 * bank::FirstRandomSlot)
        lines << presetHistoryLine(int(lines.size()) + 1);
    lines << now << QStringLiteral("0") << QStringLiteral("E");
    for (int n = 3 * bank::FirstRandomSlot + 1; lines.size() < HistoryShiftedLines; ++n)
        lines << history.value(n - 1, presetHistoryLine(n));
    return lines;
}

RecordWrites recordNewRandomPaper(const QString &paper, int stored, const QDateTime &now, const ComposedSet *work)
{
    RecordBatch batch;
    const PaperRecords read = readForRewrite(batch);
    batch.setLines(bank::RandomPaperFile, randomPapersWithNew(read.papers, paper));
    batch.setLines(bank::ShiJuanHisFile, historyWithNewPaper(read.history, timeText(now)) << QString());
    // With stored = 2, slot FirstRandomSlot + 1 goes to + 2, then FirstRandomSlot goes to + 1; a
    // negative stored copies nothing.
    for (int k = std::clamp(stored, 0, PaperSlots - bank::FirstRandomSlot); k >= 1; --k)
        batch.setCopy(bank::ShiJuanCuoTiFile(bank::FirstRandomSlot - 1 + k),
                      bank::ShiJuanCuoTiFile(bank::FirstRandomSlot + k));
    // The new paper's own unfinished list starts as one empty line.
    batch.setLines(bank::ShiJuanCuoTiFile(bank::FirstRandomSlot), {QString()});
    if (work)
        addWorkFiles(batch, *work);
    return batch.write();
}

QStringList randomPapersWithout(const QStringList &lines, int slot, int stored)
{
    // Lines up to and with the first blank one, at most 15.
    QStringList papers;
    for (const QString &line : lines) {
        if (papers.size() == 15)
            break;
        papers << line;
        if (fnd::trimBlanks(line).isEmpty())
            break;
    }
    // Slot FirstRandomSlot is entry 0 of the list.
    const int gone = slot - bank::FirstRandomSlot; // from 0
    if (gone >= 0 && gone < papers.size())
        papers.removeAt(gone);
    // For lines A, B, C, "", slot FirstRandomSlot + 1 and stored 3: removing B leaves A, C, "",
    // and taking 2 lines plus an empty one gives A, C, "".
    QStringList out = papers.mid(0, std::max(stored - 1, 0));
    while (out.size() < stored - 1)
        out << QString();
    return out << QString();
}

QStringList historyWithout(const QStringList &history, int slot, int stored)
{
    QStringList lines;
    for (int n = 1; n <= HistoryReadLines; ++n)
        lines << history.value(n - 1, presetHistoryLine(n));
    for (int s = slot; s <= stored + bank::FirstRandomSlot - 2; ++s)
        for (int k = 1; k <= 3; ++k)
            lines[3 * s + k - 1] = lines.value(3 * s + k + 2, presetHistoryLine(3 * s + k + 3));
    return lines.mid(0, HistoryShiftedLines);
}

RecordWrites deleteRandomPaper(int slot, int stored)
{
    stored = std::clamp(stored, 0, PaperSlots - bank::FirstRandomSlot);
    // A slot outside the stored papers writes nothing and returns an empty RecordWrites, which
    // ok() counts as success.
    if (slot < bank::FirstRandomSlot || slot > bank::FirstRandomSlot - 1 + stored)
        return {};
    RecordBatch batch;
    const PaperRecords read = readForRewrite(batch);
    batch.setLines(bank::RandomPaperFile, randomPapersWithout(read.papers, slot, stored));
    for (int s = slot; s <= stored + bank::FirstRandomSlot - 2; ++s)
        batch.setCopy(bank::ShiJuanCuoTiFile(s + 1), bank::ShiJuanCuoTiFile(s));
    batch.setLines(bank::ShiJuanHisFile, historyWithout(read.history, slot, stored) << QString());
    return batch.write();
}

int storedRandomPapers()
{
    // A missing or unreadable list is counted as an empty one.
    return countRandomPapers(readRecordLines(bank::RandomPaperFile).value_or(QStringList()));
}

// A first line of 9 characters holds 2 whole ids.
int wrongListCount(int slot) { return idCount(readRecordLine(bank::ShiJuanCuoTiFile(slot))); }

} // namespace run

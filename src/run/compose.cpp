#include "run/compose.h"

#include "bank/bankfiles.h"
#include "foundation/errreport.h"
#include "foundation/filetrouble.h"
#include "foundation/gbkfile.h"
#include "foundation/globals.h"
#include "foundation/numparse.h"
#include "foundation/programfolder.h"
#include "platform/wholefile.h"
#include "run/examhistory.h"
#include "run/idlists.h"
#include "run/recordbatch.h"
#include "run/recordfiles.h"
#include "run/runstate.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace run {

namespace {

const QString LogTag = QStringLiteral("initshiti");
constexpr int UnitLimit = 20; // units 0 to 19: unit 20's question file would be the answer-text file

// A file's bytes with the places of its lines (CR LF, LF or CR end a line),
// so that lines are copied as they stand, without decoding.
struct LineIndex
{
    QByteArray bytes;
    fnd::LineSpans spans;

    int size() const { return int(spans.size()); }
    QByteArrayView line(int n) const // from 1
    {
        const auto &s = spans[size_t(n - 1)];
        return QByteArrayView(bytes.constData() + s.first, s.second);
    }

    // cause: why a file that could not be read was not.
    static std::optional<LineIndex> read(const QString &path, plat::FileCause &cause)
    {
        auto whole = plat::readWhole(path, plat::Uncapped);
        if (!whole) {
            cause = whole.cause();
            return std::nullopt;
        }
        LineIndex x;
        x.bytes = std::move(*whole.bytes);
        x.spans = fnd::lineSpans(x.bytes);
        return x;
    }
};

// A unit's two files, read once per composition, with the running sum of
// the step counts of its question lines.
struct Unit
{
    LineIndex questions;
    LineIndex steps;
    std::vector<int> stepEnd; // [n]: the last step line of question n; [0] = 0
};

struct Composed
{
    std::vector<qint16> ids;
    QByteArray tmBytes, stepBytes;
    QStringList tmLines;
};

void logFailure(long number, const QString &text) { fnd::trapFailure(LogTag, number, text); }

// The set cannot be made: a unit's file could not be read (the data
// folder), the list names a question the bank does not have (the list's own
// folder), or the set's steps run past the reach of the step starts (the
// data folder). Logged, and noted as the run's trouble, which the refusal of
// the action that wanted the set names.
void noSet(long number, const QString &text, fnd::FileTrouble kind, const QString &folder,
           plat::FileCause cause = plat::FileCause::Unknown)
{
    logFailure(number, text);
    fnd::noteFileTrouble(kind, folder, cause);
}

// Empty once trimmed (QString::trimmed's white space), found without the
// copy trimmed() makes of a question line that may be 50 MB long.
bool blankLine(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
}

// The id of group i (from 0): the value of its characters by the
// leading-number rule (blanks do not count); the last group may be short.
int idOfGroup(QStringView list, int i)
{
    return int(fnd::roundHalfEven(fnd::leadingValueIgnoringSpaces(list.mid(qsizetype(i) * IdWidth, IdWidth))));
}

std::optional<Unit> readUnit(int u)
{
    const bank::WorkFiles files = bank::unitFiles(u);
    const QString tmPath = fnd::dataFile(files.tm), stepPath = fnd::dataFile(files.step);
    plat::FileCause cause = plat::FileCause::Unknown;
    auto questions = LineIndex::read(tmPath, cause);
    if (!questions || questions->size() == 0) {
        noSet(fnd::ErrFileNotFound,
              QStringLiteral("the question file %1 of unit %2 cannot be read or is empty").arg(files.tm).arg(u),
              fnd::FileTrouble::Unreadable, fnd::dataFolder(), cause);
        return std::nullopt;
    }
    auto steps = LineIndex::read(stepPath, cause);
    if (!steps) {
        noSet(fnd::ErrFileNotFound, QStringLiteral("the step file %1 of unit %2 cannot be read").arg(files.step).arg(u),
              fnd::FileTrouble::Unreadable, fnd::dataFolder(), cause);
        return std::nullopt;
    }
    Unit unit{std::move(*questions), std::move(*steps), {0}};
    unit.stepEnd.reserve(size_t(unit.questions.size()) + 1);
    for (int n = 1; n <= unit.questions.size(); ++n) {
        // The count is within the first six characters, at most twelve bytes.
        const QByteArrayView line = unit.questions.line(n);
        unit.stepEnd.push_back(unit.stepEnd.back() + stepCountOf(fnd::decodeGbk(line.first(std::min<qsizetype>(16, line.size())))));
    }
    return unit;
}

// The questions a list composes: its length / 4, halves to the even
// neighbour, at most MaxQuestions.
int setSize(QStringView list)
{
    return int(std::clamp<long long>(fnd::roundHalfEven(double(list.size()) / IdWidth), 0, MaxQuestions));
}

// A unit of the bank: one of its table's (UnitCount, whose files must be
// there), or past them with its files there.
bool bankHasUnit(int u)
{
    return u >= 0 && u < UnitLimit && (u < UnitCount || !plat::isMissing(fnd::dataFile(bank::unitFiles(u).tm)));
}

std::optional<Composed> compose(QStringView list, const QString &listFolder)
{
    const int sum = setSize(list);
    Composed c;
    std::array<std::optional<Unit>, UnitLimit> units;
    for (int i = 0; i < sum; ++i) {
        const int id = idOfGroup(list, i);
        const int u = id / 100, p = id % 100;
        if (id < 0 || !bankHasUnit(u)) {
            noSet(fnd::ErrOutOfRange,
                  QStringLiteral("id %1 names no unit of the bank (the list is in %2)")
                      .arg(list.mid(i * IdWidth, IdWidth), QFileInfo(listFolder).fileName()),
                  fnd::FileTrouble::NamesNoQuestion, listFolder);
            return std::nullopt;
        }
        if (!units[size_t(u)]) {
            units[size_t(u)] = readUnit(u);
            if (!units[size_t(u)])
                return std::nullopt;
        }
        const Unit &unit = *units[size_t(u)];
        // Position 0 gives the first line, a position past the end the last.
        const int n = std::clamp(p, 1, unit.questions.size());
        const QByteArrayView line = unit.questions.line(n);
        c.ids.push_back(qint16(id));
        c.tmBytes.append(line.data(), line.size()).append("\r\n");
        c.tmLines << fnd::decodeGbk(line);
        const int last = std::min(unit.stepEnd[size_t(n)], unit.steps.size());
        for (int s = unit.stepEnd[size_t(n - 1)] + 1; s <= last; ++s) {
            const QByteArrayView step = unit.steps.line(s);
            c.stepBytes.append(step.data(), step.size()).append("\r\n");
        }
    }
    return c;
}

} // namespace

std::optional<ComposedSet> composeSet(QStringView list, int fileNo, const QString &listFolder)
{
    if (fileNo < 0 || fileNo >= bank::SetKind::WholeUnit) {
        // Numbers from 20 on name the unit files themselves.
        logFailure(fnd::ErrOutOfRange, QStringLiteral("working files %1 are not a composed set's").arg(fileNo));
        return std::nullopt;
    }
    auto c = compose(list, listFolder);
    if (!c)
        return std::nullopt;
    // A set the run could not find its steps in is not written.
    if (!stepStartsFit(c->tmLines)) {
        noSet(fnd::ErrOverflow, QStringLiteral("Overflow: the set's steps run past line 32767 of its step file"),
              fnd::FileTrouble::SetTooLong, fnd::dataFolder());
        return std::nullopt;
    }
    const bank::WorkFiles files = bank::workFilesNumbered(fileNo);
    ComposedSet set;
    set.stepPath = fnd::dataFile(files.step);
    set.tmPath = fnd::dataFile(files.tm);
    set.stepBytes = std::move(c->stepBytes);
    set.tmBytes = std::move(c->tmBytes);
    set.ids = std::move(c->ids);
    set.tmLines = std::move(c->tmLines);
    return set;
}

namespace {

// The composed set written (its two files together) and taken as the run's.
std::optional<QStringList> composeAndWrite(QStringView list, int fileNo, const QString &listFolder)
{
    auto set = composeSet(list, fileNo, listFolder);
    if (!set)
        return std::nullopt;
    RecordBatch batch;
    addWorkFiles(batch, *set);
    // A set saved but not yet in place is not run either: its files may
    // still be the set's before.
    if (const RecordWrites written = batch.write(); !written.ok()) {
        const QString name = QFileInfo(set->stepPath).fileName();
        logFailure(fnd::ErrFileAccess, written.notYetInPlace
                                           ? QStringLiteral("the working files %1 are not yet in place").arg(name)
                                           : QStringLiteral("the working files %1 could not be written").arg(name));
        return std::nullopt;
    }
    takeComposedSet(*set);
    return set->tmLines;
}

} // namespace

int stepCountOf(QStringView tmLine) { return fnd::leadingInt(bank::chars(tmLine, bank::Tm.stepCount)); }

int questionCountOf(const QStringList &tmLines)
{
    int count = 0;
    while (count < tmLines.size() && count < MaxQuestions && !blankLine(tmLines[count]))
        ++count;
    return count;
}

std::optional<QString> lastScannedLine(const QStringList &tmLines)
{
    if (tmLines.isEmpty())
        return std::nullopt;
    return tmLines[std::min<qsizetype>(questionCountOf(tmLines), tmLines.size() - 1)];
}

namespace {
// The starts of the lines, entries 1 to the last filled; nullopt when one
// does not fit a 16-bit line number.
std::optional<std::vector<qint16>> stepStarts(const QStringList &tmLines)
{
    std::vector<qint16> starts{0, 1};
    for (int c = 1; c <= tmLines.size() && c < MaxQuestions; ++c) {
        const QString &line = tmLines[c - 1];
        if (blankLine(line))
            break;
        const int next = starts[size_t(c)] + stepCountOf(line);
        if (next < std::numeric_limits<qint16>::min() || next > std::numeric_limits<qint16>::max())
            return std::nullopt;
        starts.push_back(qint16(next));
    }
    return starts;
}
} // namespace

bool stepStartsFit(const QStringList &tmLines) { return stepStarts(tmLines).has_value(); }

bool fillStepStart(const QStringList &tmLines)
{
    StepStart[1] = 1;
    const auto starts = stepStarts(tmLines);
    if (!starts) {
        // The run's question file, in the data folder, makes no run: a
        // whole unit's own, or a set's.
        fnd::trapError(QStringLiteral("startlianxi"), fnd::ErrOverflow,
                       QStringLiteral("Overflow: the steps run past line 32767 of the step file"));
        fnd::noteFileTrouble(PaperType == bank::SetKind::WholeUnit ? fnd::FileTrouble::UnitTooLong
                                                                   : fnd::FileTrouble::SetTooLong,
                             fnd::dataFolder());
        return false;
    }
    for (size_t c = 2; c < starts->size(); ++c)
        StepStart[c] = (*starts)[c];
    return true;
}

void nameRunFiles()
{
    const bank::WorkFiles files = bank::workFiles(PaperType, TaoNo);
    CommonDataFile = fnd::dataFile(bank::CommonDataFile);
    StepFile = fnd::dataFile(files.step);
    TmFile = fnd::dataFile(files.tm);
}

bool composeWorkFiles(QStringView idList, int fileNo, const QString &listFolder)
{
    return composeAndWrite(idList, fileNo, listFolder).has_value();
}

void addWorkFiles(RecordBatch &batch, const ComposedSet &set)
{
    batch.setFile(set.stepPath, set.stepBytes);
    batch.setFile(set.tmPath, set.tmBytes);
}

void takeComposedSet(const ComposedSet &set)
{
    TmSum = qint16(set.ids.size());
    for (size_t i = 0; i < set.ids.size(); ++i)
        TmId[i + 1] = set.ids[i];
}

ReviewSet composeExamReviewSet()
{
    if (RecNo < 0 || RecNo >= PaperSlots) {
        logFailure(fnd::ErrOutOfRange, QStringLiteral("paper slot %1 has no wrong list").arg(RecNo));
        return ReviewSet::Failed;
    }
    const auto list = tryReadRecordLine(bank::ShiJuanCuoTiFile(RecNo));
    if (!list)
        return ReviewSet::Failed;
    // A set without questions is never started: the working files of the
    // set before stay as they are.
    if (setSize(*list) == 0)
        return ReviewSet::Empty;
    const auto tmLines = composeAndWrite(*list, bank::ComposedSet, fnd::recordFolder());
    if (!tmLines)
        return ReviewSet::Failed;
    PaperType = bank::SetKind::PaperNotCompleted;
    TaoNo = 17;
    AnswerMode = 2;
    nameRunFiles();
    TmNo = 1;
    LeftMinutes = 50;
    fillStepStart(*tmLines); // the composition checked that the starts fit
    for (int i = 1; i <= TmSum; ++i) {
        TmDone[i] = QStringLiteral("F");
        TmState[i] = 0;
    }
    return ReviewSet::Composed;
}

} // namespace run

/*
 * Builds the exam history's lines: the file's lines are laid over a repeating preset pattern when
 * read, and padded with that same pattern to 93 lines plus one empty line when written.
 */
#include "run/examhistory.h"

#include "bank/bankfiles.h"
#include "run/recordfiles.h"

namespace run {

QStringList overlayHistory(const QStringList &file)
{
    QStringList lines;
    for (int k = 1; k <= HistoryReadLines; ++k)
        lines << (k <= file.size() ? file[k - 1] : presetHistoryLine(k));
    return lines;
}

QString presetHistoryLine(int k)
{
    // The pattern repeats every three lines, one group per paper slot: k = 1, 2, 3 give the
    // never-examined text, "0" and "E", and k = 4 starts the next slot.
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

} // namespace run

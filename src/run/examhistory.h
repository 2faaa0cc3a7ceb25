#pragma once
// The exam history record, namespace run: its lines per paper slot, read
// over preset lines and written whole.

#include <QString>
#include <QStringList>

namespace run {

// Three lines per paper slot (time, best score, "E"). Readers start from 100
// preset lines and overlay at most 100 lines of the file; the writer writes
// lines 1 to 93 and one more CR LF.
constexpr int PaperSlots = 30;
constexpr int HistoryReadLines = 100;
constexpr int HistoryWrittenLines = 93;
inline const QString NeverExamined = QStringLiteral("您还未考试！");
QString presetHistoryLine(int k); // line k from 1
// The 100 preset history lines with the file's first 100 lines over them.
QStringList overlayHistory(const QStringList &file);
QStringList readExamHistory();
bool writeExamHistory(const QStringList &lines);
// The file's lines when lines 1 to 93 are written.
QStringList examHistoryLines(const QStringList &lines);

} // namespace run

#pragma once
// The learner's record files, namespace run: the files in "ksdata" (marked
// questions, wrong-question collection, per-paper wrong lists, unit progress)
// read and written one at a time. Plain code on the program folder: no window
// and no question asked; every failure is logged through the run's error log
// and returned.
//
// A record is missing (it reads as the empty record), read whole, or there
// and not readable (its open or a read failed, or something that is no file
// stands in its place). Nothing is ever written over a record that could not
// be read. A record that could not be read or written is logged and told once
// a run (fnd::noteFileTrouble, naming the folder that failed: the record
// folder, or the data folder of a set's working files, and the cause).

#include "run/idlists.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace run {

// program folder / ksdata / name.mxy
QString recordPath(const QString &name);

// The most of a record file ever read: far above any real one (the longest,
// a wrong-question collection of every question of 25 units, is 10 KB). A
// larger file is not read at all: it is told (as not readable) and kept as
// it is, never rewritten from a part of it.
constexpr qint64 MaxRecordBytes = 1 << 20;

// A one-line record file: its first line without outer blanks; "" when the
// file is missing, empty or unreadable.
QString readRecordLine(const QString &name);
// The same, but nullopt (logged, the learner told) when the file is there
// and cannot be read whole, or is larger than MaxRecordBytes: the file is
// read whole like every record, not only up to its first line end.
std::optional<QString> tryReadRecordLine(const QString &name);
// Writes the line and CR LF. The record folder is created when missing; a
// failure is logged and gives false.
bool writeRecordLine(const QString &name, const QString &line);
// A record file's lines: empty when the file is missing; nullopt (logged,
// the learner told) when it is there and cannot be read whole.
std::optional<QStringList> readRecordLines(const QString &name);
// Rewrites a record file whole, each line followed by CR LF, in the same way.
bool writeRecordLines(const QString &name, const QStringList &lines);
FlaggedList readFlaggedList(const ListFiles &files);
// The same, but nullopt (logged) when either file is there and cannot be
// read: whoever rewrites the list must not replace what it could not read.
std::optional<FlaggedList> tryReadFlaggedList(const ListFiles &files);

// Unit progress: line u + 1 is unit u's FlagString. Readers take at most 26
// lines; a writer writes n lines (missing ones empty) and one more CR LF.
constexpr int UnitProgressReadLines = 26;
constexpr int UnitProgressUnits = 25;
// The stored lines (at most 26): none when the file is missing or cannot be
// read; tryReadUnitProgress gives nullopt for the latter.
QStringList readUnitProgress();
std::optional<QStringList> tryReadUnitProgress();
bool writeUnitProgress(const QStringList &lines, int n);
// The lines the file holds when written with n lines.
QStringList unitProgressLines(const QStringList &lines, int n);

} // namespace run

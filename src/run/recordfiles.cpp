/*
 * Reads record files whole and decodes their lines, and writes a record through a one-file
 * RecordBatch, so that a single write gets the same folder creation, logging and group commit as a
 * batch. readRecordBytes tells three states apart: a missing file gives empty bytes, one that
 * cannot be read gives nullopt after logging, and otherwise the whole content. The other readers
 * build on it; the try forms pass nullopt on, and the plain forms turn it into an empty result.
 */
#include "run/recordfiles.h"

#include "bank/bankfiles.h"
#include "foundation/blanks.h"
#include "foundation/errreport.h"
#include "foundation/filetrouble.h"
#include "foundation/gbkfile.h"
#include "foundation/groupcommit.h"
#include "foundation/programfolder.h"
#include "platform/wholefile.h"
#include "run/idlists.h"
#include "run/recordbatch.h"
#include "run/recordio.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <optional>
#include <utility>

namespace run {

using recordio::logFailure;
using recordio::readRecordBytes;

void recordio::logFailure(long number, const QString &text) { fnd::trapFailure(fnd::RecordsLogTag, number, text); }

namespace {

// A record file there and not readable, or larger than a record is:
// logged, and the learner told; it is kept as it is.
void logUnreadable(const QString &path, plat::FileCause cause)
{
    // A file over the cap gets its own message with the limit, so the learner knows it was kept
    // and not read.
    logFailure(fnd::ErrFileAccess, cause == plat::FileCause::TooLarge
                                       ? QStringLiteral("%1 could not be read (larger than %2 bytes; kept as it is)")
                                             .arg(QFileInfo(path).fileName())
                                             .arg(MaxRecordBytes)
                                       : QStringLiteral("%1 could not be read").arg(QFileInfo(path).fileName()));
    // fnd::noteFileTrouble is given the record folder and the cause.
    fnd::noteFileTrouble(fnd::FileTrouble::Unreadable, fnd::recordFolder(), cause);
}

// The decoded lines of a record's bytes.
QStringList linesOf(const QByteArray &bytes)
{
    QStringList out;
    // The bytes are split first and each line is decoded from GBK on its own.
    for (const QByteArray &l : fnd::splitLines(bytes))
        out.append(fnd::decodeGbk(l));
    return out;
}

} // namespace

std::optional<QByteArray> recordio::readRecordBytes(const QString &path)
{
    // Missing is not a failure: it reads as the empty record.
    if (plat::isMissing(path))
        return QByteArray();
    // The cap is MaxRecordBytes; a larger file fails with the cause TooLarge.
    auto read = plat::readWhole(path, MaxRecordBytes);
    if (!read) {
        logUnreadable(path, read.cause());
        return std::nullopt;
    }
    return std::move(read.bytes);
}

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
    // Both lines are read before the test, so each unreadable file is logged.
    auto ids = tryReadRecordLine(files.ids);
    const auto flags = tryReadRecordLine(files.flags);
    if (!ids || !flags)
        return std::nullopt;
    return FlaggedList::fromLines(std::move(*ids), *flags);
}

QString recordPath(const QString &name)
{
    // withSuffix adds the record suffix to the name.
    return fnd::inProgramFolder(bank::RecordFolder + u'/' + bank::withSuffix(name));
}

// Missing and unreadable both give "", so this form is for readers that never rewrite what they
// read.
QString readRecordLine(const QString &name) { return tryReadRecordLine(name).value_or(QString()); }

std::optional<QString> tryReadRecordLine(const QString &name)
{
    // Read whole, as every record: one whose later lines are damaged is
    // there for the same writer, which rewrites it whole.
    const auto bytes = readRecordBytes(recordPath(name));
    if (!bytes)
        return std::nullopt;
    // Each span is an offset and a length; an empty file has none and reads as "".
    const fnd::LineSpans spans = fnd::lineSpans(*bytes);
    if (spans.empty())
        return QString();
    // Only the first line is decoded, and its outer blanks are trimmed.
    return fnd::trimBlanks(fnd::decodeGbk(QByteArrayView(*bytes).sliced(spans[0].first, spans[0].second)));
}

bool writeRecordLine(const QString &name, const QString &line) { return writeRecordLines(name, {line}); }

FlaggedList readFlaggedList(const ListFiles &files)
{
    return FlaggedList::fromLines(readRecordLine(files.ids), readRecordLine(files.flags));
}

QStringList readUnitProgress() { return tryReadUnitProgress().value_or(QStringList()); }

std::optional<QStringList> tryReadUnitProgress()
{
    auto lines = readRecordLines(bank::UnitProgressFile);
    // Lines past the 26th are ignored.
    if (lines)
        *lines = lines->mid(0, UnitProgressReadLines);
    return lines;
}

QStringList unitProgressLines(const QStringList &lines, int n)
{
    QStringList out;
    // value(i) gives an empty line for each one the list lacks: for lines TTF and n = 3, the lines
    // are TTF, "", "" and then the final empty one.
    for (int i = 0; i < n; ++i)
        out << lines.value(i);
    out << QString(); // the file ends with an empty line
    return out;
}

bool writeUnitProgress(const QStringList &lines, int n) { return writeRecordLines(bank::UnitProgressFile, unitProgressLines(lines, n)); }

} // namespace run

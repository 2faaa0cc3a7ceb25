#pragma once
// Shared by the sources of the record files (recordfiles, recordbatch,
// runmerges), not by their users: the records' log entries, all under one
// tag, and a record's bytes read whole.

#include <QByteArray>
#include <QString>
#include <optional>

namespace run::recordio {

// An entry of the run's error log under the records' tag.
void logFailure(long number, const QString &text);

// A record's bytes, read whole up to the cap: empty when it is missing;
// nullopt (logged, the learner told) when it is there and cannot be read,
// or is larger than any record (never read further, never rewritten from a
// part of it).
std::optional<QByteArray> readRecordBytes(const QString &path);

} // namespace run::recordio

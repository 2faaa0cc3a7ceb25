#pragma once
// The cover's tests on a copy of the sample program folder: the files the
// tests change, put back before each test, and the state each test starts
// from.

#include "testsupport.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace ts {

class CoverCopy
{
public:
    // A copy of the sample program folder (the program folder while it
    // lives) that keeps the bytes of the files named (relative to it) as
    // they are now; a missing one is kept as missing.
    explicit CoverCopy(const QStringList &changed);
    bool isValid() const { return copy_.isValid(); }
    QString path() const { return copy_.path(); }
    QString file(const QString &relative) const { return copy_.file(relative); }
    // A changed file's bytes as kept; null when it was missing.
    QByteArray kept(const QString &relative) const { return kept_.value(relative); }
    // Writes a file of the copy whole; the test fails when it cannot.
    void writeFile(const QString &relative, const QByteArray &bytes) const;

    // Before each test: the changed files put back (a missing one removed),
    // the program-wide values and the run state reset, the copy the program
    // folder again with its product information read, the cover's first
    // page, and the run's log (fnd::ErrLogFile) "run.txt" in a new folder.
    void reset();
    // A file in the run's log folder.
    QString logFile(const QString &name) const;

private:
    ProgramCopy copy_;
    QMap<QString, QByteArray> kept_;
    std::unique_ptr<QTemporaryDir> logDir_;
};

} // namespace ts

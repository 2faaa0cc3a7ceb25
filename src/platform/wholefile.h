#pragma once
// Whole files: replacing a file through QSaveFile only when every byte
// reached it, and reading one only when every byte came.
//
// The bytes written to a QSaveFile wait in its buffer; the final flush
// happens inside commit(), and Qt 6.4 renames the new file over the old one
// even when that flush failed (a full disk, a file-size limit), leaving a
// short or empty file where the old one was. Every replacement by rename
// goes through here instead.
//
// A QFile read that meets an error after some bytes came returns those bytes
// without an error (the error shows only at the next read): a file read
// whole is read here, where any failed read fails the whole.

#include <QByteArray>
#include <QString>
#include <optional>

class QSaveFile;

namespace plat {

// Flushes the file and checks that it now holds `size` bytes and that the
// system has taken them (fsync). On failure the writing is cancelled: the
// old file stays as it was and commit() refuses. False then, with the reason
// in *why when given.
bool flushWhole(QSaveFile &file, qint64 size, QString *why = nullptr);

// flushWhole, then commit. False when either fails; the old file stays.
bool commitWhole(QSaveFile &file, qint64 size, QString *why = nullptr);

// The bytes of a regular file, every one of them; nullopt when it cannot be
// opened, is no regular file (a FIFO is not waited on) or a read fails.
std::optional<QByteArray> readWhole(const QString &path);

// Opens a regular file for reading without waiting (a FIFO would wait for a
// writer for ever); the descriptor, or -1 when it is missing, cannot be
// opened or is no regular file. With size, its size then.
int openRegularFile(const QString &path, qint64 *size = nullptr);

// True when nothing of that name is there: a missing file, as opposed to one
// there that cannot be read.
bool isMissing(const QString &path);

} // namespace plat

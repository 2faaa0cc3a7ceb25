#pragma once
// Faults a child process meets for real, without root: set up in the child
// between its fork and the start of its program (a QProcess child process
// modifier), so that they hold for that program alone.

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace ts {

// The preloaded fault library (tests/preload/faults.cpp), for a child's
// LD_PRELOAD; its environment settings are named there.
QString faultsLibrary();

// Writes that take a file past `bytes` fail, as on a full disk quota: the
// file-size limit. SIGXFSZ keeps its default action (ending the process):
// the program ignores it itself, so that the write returns EFBIG.
std::function<void()> fileSizeLimit(qint64 bytes);

// A folder's permissions hold for the child even when the tests run as
// root: the child starts without the capabilities that pass over them.
std::function<void()> permissionsHold();

// The file at `path` (which exists) is another user's for the child, who
// can neither read nor write it. As root: the file becomes nobody's with
// mode 600 now, and the child runs without the capabilities that pass over
// permissions (permissionsHold). Otherwise: the child sees, in a mount
// namespace of its own, a file of root's that others cannot read mounted
// over it. Empty when neither can be made (the test then fails).
std::function<void()> othersFileAt(const QString &path);

// The environment values under which a child sees the files at paths that
// match `pattern` (fnmatch(3); the path as /proc/self/fd names it) as
// another user's where the tests do not run as root, and cannot give a
// file to another user: the preloaded library says so in fstat(). None as
// root, where such a file is another user's for real (ts::plant "others").
QList<QPair<QString, QString>> othersFilesShown(const QString &pattern);

// The child's address space is at most `bytes`: an allocation past it
// fails (bad_alloc) instead of taking the machine's memory. The sanitizers
// reserve far more address space than this for themselves: a test of a
// sanitized build runs its child without the limit (addressSpaceLimited()
// tells).
std::function<void()> addressSpaceLimit(qint64 bytes);
bool addressSpaceLimited();

} // namespace ts

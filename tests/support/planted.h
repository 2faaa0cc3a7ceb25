#pragma once
// What a test puts at a name the program writes or locks (a log's, a
// lock's) where the program expects a file of its own or nothing: the
// program must neither follow it, wait on it nor write through it, and
// leaves it as it was. standing() describes what stands at a name, for a
// test to compare before and after.

#include <QString>

namespace ts {

// Puts at `path`, where nothing stands yet, what `kind` names:
//   "symlink"     a symbolic link to `target` (which may not exist)
//   "hardlink"    a second name of the file `target`
//   "pipe"        a named pipe no one reads
//   "folder"      a folder holding a file ("inside")
//   "file"        a file of one name, with a line in it
//   "unwritable"  such a file that no one but root may write (mode 444)
//   "unreadable"  such a file that no one but root may read or write
//                 (mode 000)
//   "others"      such a file of another user's, which only they may read
//                 and write (mode 600)
//   "others shared" such a file of another user's that anyone may write
//                 (mode 666)
// The modes are the file's own; a test that runs as root acts as another
// user (asnobody.h, childfaults.h) for them to hold. Another user's file
// is nobody's as root; otherwise it is the test's own, which a process
// sees as another's only under othersFilesShown (childfaults.h). True
// when it stands.
bool plant(const QString &path, const QString &kind, const QString &target = QString());

// What stands at a path: its kind first ("symlink"; "hardlink", a file of
// more than one name; "file", "pipe", "folder", "other", or "nothing"),
// then its mode and owner, then its link's target, its bytes or its
// folder's entries.
QString standing(const QString &path);
// Its kind alone, the first word of standing().
QString kindAt(const QString &path);

} // namespace ts

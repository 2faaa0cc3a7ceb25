#pragma once
// What a start needs of the program folder before any window opens: the
// product information (ver.txt), the data folder it names, that folder's
// module number file and paper list, and the chrome pictures' folder. A teacher's likeliest mistakes
// (a data folder renamed or not copied, the executable copied alone) would
// otherwise end the program without a word or leave a window with nothing
// on it; the start tells them instead (FrmStart).

#include <QString>
#include <optional>

namespace fnd {

// The title of the box that tells a wrong set-up.
inline const QString SetupProblemTitle = QStringLiteral("无法启动");

// The exit code of a start refused for a wrong set-up.
inline constexpr int SetupProblemExitCode = 1;

// The first thing wrong with the set-up, as the box's prompt (lines broken
// by CR LF): which folder is missing or lacks a file, named in full, and what
// to do. Nothing when the start can go on, or when the data folder's lock
// refuses it for a cause of the lock's own (held by another run, or not
// lockable: the start says that cause and looks no further). Reads what
// loadInfo found: whether ver.txt was read, DataPath and how the data
// folder's lock went (a data folder missing when it was locked is missing
// here, whatever stands at its name since; one locked is looked at through
// its lock). A data folder whose module file holds another number is not a
// set-up problem here (the cover ends the program without a word).
std::optional<QString> setupProblem();

} // namespace fnd

#pragma once
// Error reporting: the trapped error's tag, number and text go to the error
// endpoint (when one is configured) and to this run's error log.
//
// What a report needs from the layers above it is handed in by the start-up
// (src/app/): the way a report is sent (the HTTP text request) and where the
// bank version comes from. Until then a report is only logged and names an
// empty version.

#include <QString>
#include <functional>

namespace fnd {

// The numbers failures are reported and logged with: a run-time error's
// number each, the one its description names.
inline constexpr long ErrInvalidCall = 5;      // "Invalid procedure call or argument"
inline constexpr long ErrOverflow = 6;         // "Overflow"
inline constexpr long ErrOutOfRange = 9;       // "Subscript out of range": an index outside its table
inline constexpr long ErrDivisionByZero = 11;  // "Division by zero"
inline constexpr long ErrBadFileName = 52;     // "Bad file name"
inline constexpr long ErrFileNotFound = 53;    // "File not found"
inline constexpr long ErrPastEnd = 62;         // "Input past end of file"
inline constexpr long ErrPermissionDenied = 70; // "Permission denied"
inline constexpr long ErrFileAccess = 75;      // "Path/File access error"
inline constexpr long ErrInvalidProperty = 380; // "Invalid property value"
inline constexpr long ErrInvalidPicture = 481; // "Invalid picture"

// Sends a report's address (one GET, its answer ignored); empty: not sent.
void setReportSender(std::function<void(const QString &address)> send);
// The bank version a report names; empty: none.
void setBankVersionSource(std::function<QString()> version);

// Reports ErrSub, ErrNo and ErrDescript.
void ErrReport();

// Reports one failure: one GET to the error endpoint (1 second time-out, the
// answer ignored) and one entry in ErrLogFile. Nothing is sent while the
// endpoint is empty or while another report is being sent (a failure during a
// report's own request is logged only, so reports never nest); nothing is
// logged while ErrLogFile is empty. Nothing inside is reported.
void ErrReport(const QString &tag, long number, const QString &description, const QString &extra);

// Stores the three fields and reports them: what a trapping procedure does
// before it goes on with its next statement.
void trapError(const QString &tag, long number, const QString &description);
// The same, for a failure the learner is told of: made before the run's log
// is named (the start-up's), it is held and logged once the log is named.
void trapErrorLogged(const QString &tag, long number, const QString &description);

// A failure told in the program's own words rather than by a run-time
// error's description (which follows its tag as it is: "readInfoFile not
// found"): the text follows the tag after a separator ("records: ...").
inline const QString OwnWordsSeparator = QStringLiteral(": ");
void trapFailure(const QString &tag, long number, const QString &text);
void trapFailureLogged(const QString &tag, long number, const QString &text);

// A window's file that is missing (a picture): error 53 "File not found: "
// and its name, under tag, once per name for each run's log (ErrLogFile), so
// that a window loaded again and again, or many controls showing the same
// picture, log it once.
void reportMissingFile(const QString &tag, const QString &name);

// Appends one log entry: an empty line, the time "YYYY-MM-DD HH:MM:SS", the
// text without leading and trailing blanks and a line end, in GBK with CR LF.
// A missing log folder (one level, e.g. "ksdata") is created; any failure is
// silent. Each entry is appended with one write, and of the text at most
// LogTextLimit characters are written (a description or a bank version read
// from a damaged file can be megabytes long).
//
// The log's folder is shared by everyone who runs the program folder: a log
// is written only as a regular file of one name. A link (symbolic, or a
// file of other names), a pipe, a folder or a file this user may not write
// at the name is neither written through nor waited on. For the run's log
// (ErrLogFile) the entry then goes to the log's next name, "<name>-2.txt"
// and on to "<name>-<RunLogNames>.txt", and ErrLogFile names it from then
// on; with every one of them taken the entry is not logged.
inline constexpr qsizetype LogTextLimit = 4096;
inline constexpr int RunLogNames = 9;
void WriteLog(const QString &path, const QString &text);

// The run's log is named once the start's window hands over (or when the
// start is refused for a wrong set-up); what the run logs before that, from
// the start's first step on (the product information, the cover's first
// load), is held from holdRunLog() on and written, in its order and with
// its times, when nameRunLog() names the log (at most HeldLogEntries
// entries). A program that ends before (a start refused for a lock,
// another module's data folder) writes none. holdRunLog() begins a run's
// hold: what an earlier one held and never wrote is dropped.
inline constexpr int HeldLogEntries = 1000;
void holdRunLog();
void nameRunLog(const QString &path);
// An entry the start writes before the log is named: held, and written when
// nameRunLog() names the log (at once when it is named already).
void logAtStart(const QString &text);

// The error endpoint's base address (scheme and host, e.g.
// "http://errors.example.invalid"). Empty by default: then reports are only
// logged. Set by the environment variable EXAMSIM_ERROR_ENDPOINT; tests set it
// directly (an empty text goes back to the environment's value).
QString errorEndpoint();
void setErrorEndpoint(const QString &base);

// The report's address: base & "/up/error/submit.asp?pronm=…&pver=…&osver=…
// &errsub=…&errno=…&errdescript=…" with every value percent-encoded as UTF-8
// and the extra text appended to the description.
QString errSubmitAddress(const QString &base, const QString &tag, long number, const QString &description,
                         const QString &extra);

} // namespace fnd

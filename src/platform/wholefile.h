#pragma once
// Whole files: replacing a file only when every byte of its new content
// reached the disk, and reading one only when every byte came.
//
// Every writer that replaces a file (the records, the working files, the
// downloads, the first-run flag, the install values' INI file) writes the
// new content beside it first, under the one name form below, checks its
// size, syncs it, and only then renames it over the file: the old file stays
// byte for byte until the new one is whole (Qt 6.4's QSaveFile renames even
// when its last flush failed, on a full disk or past a file-size limit).
//
// A QFile read that meets an error after some bytes came returns those bytes
// without an error (the error shows only at the next read): a file read
// whole is read here, where any failed read fails the whole.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <limits>
#include <optional>

struct stat;

namespace plat {

// A path as the system's calls take it (the file system's encoding).
QByteArray native(const QString &path);

// ---- The staged name --------------------------------------------------------
//
// A new content waits beside its file as "<name>.tmp-" and six letters or
// digits ("288862.mxy.tmp-k3Xq9Z"). The start removes what a kill left of
// this form beside a file the program writes, and nothing else: a learner's
// "288862.mxy.backup" or "notes.txt.tmp-backup" stays.

// A fresh staged name beside the file at path (the path with the suffix).
QString stagedNameFor(const QString &path);
// True when a file name (no folder) is of the staged form.
bool isStagedName(QStringView fileName);
// The name of the file a staged name stands beside ("288862.mxy" for
// "288862.mxy.tmp-k3Xq9Z"); empty when the name is not of the staged form.
QStringView stagedTarget(QStringView fileName);

// A new content written beside its target under a staged name. Nothing of
// it stays unless it was put in place or released: the destructor removes
// the staged file otherwise.
class StagedFile
{
public:
    explicit StagedFile(const QString &target);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Creates the staged file at a free staged name beside the target, with
    // the target's permissions when it has one. False (the reason in *why)
    // when it cannot.
    bool open(QString *why = nullptr);
    bool write(const char *data, qint64 size, QString *why = nullptr);
    bool write(const QByteArray &bytes, QString *why = nullptr) { return write(bytes.constData(), bytes.size(), why); }
    // Every byte written is in the file (its size checked) and synced; the
    // file is closed and stays beside the target. On failure it is removed.
    bool finish(QString *why = nullptr);
    // finish(), then the rename over the target. On failure the target stays
    // as it was and nothing is left beside it.
    bool commit(QString *why = nullptr);
    // The finished staged file's path, now the caller's to put in place or
    // remove.
    QString release();
    QString path() const { return staged_; }
    // The system's error number of the failure, 0 when none says it (a
    // short write, a folder in the target's place).
    int error() const { return error_; }

private:
    bool fail(const QString &cause, QString *why, int error);
    bool failOnError(QString *why); // errno's
    QString target_;
    QString staged_;
    int fd_ = -1;
    qint64 written_ = 0;
    int error_ = 0;
};

// A file's new content written whole beside it, then renamed over it.
// False (the reason in *why) when it could not be; the file stays as it was.
bool replaceWhole(const QString &path, const QByteArray &bytes, QString *why = nullptr);

// Writes every byte to the descriptor, again after an interrupted call.
// False when a write fails, with errno its error number, or 0 when a write
// took nothing without one; *written gets how many bytes were written.
bool writeAll(int fd, const char *data, qint64 size, qint64 *written = nullptr);

// The system takes the descriptor's data (fsync). A file system that cannot
// sync this kind of file says so and is not held to it.
bool syncDescriptor(int fd);

// ---- Why a file failed --------------------------------------------------------

// What the learner is told of a file that could not be read or written, as
// far as the system's error number says it.
enum class FileCause {
    Unknown,  // no error number says it (a folder in a file's place, a short write)
    NoRight,  // not allowed: permissions, a read-only file system
    DiskFull, // no space left on the disk
    Quota,    // over a disk quota or the file-size limit
    IoError,  // the disk failed to read or write
    TooLarge, // larger than a reader takes (the program's own cap)
};
FileCause causeOf(int systemError);
// The system's own words for an error number (for the run's log).
QString errorText(int systemError);

// ---- Opening and reading a regular file ------------------------------------

// Whether an open follows a symbolic link at the path's last name.
enum class Links { Follow, Refuse };

// A regular file opened without waiting (a FIFO would wait for a writer for
// ever) and looked at through its descriptor, so that what is checked is
// what is used. Closed with the object.
class RegularFile
{
public:
    // flags: O_RDONLY, O_RDWR or O_WRONLY (with O_APPEND for a log), with
    // O_CREAT to make it (mode 0644 less the umask). With Links::Refuse a
    // link at the path is not followed: the open fails with ELOOP. A pipe no
    // one reads fails a write open with ENXIO.
    RegularFile(const QString &path, int flags, Links links);
    RegularFile() = default; // none open
    // A regular file below a folder, opened for reading name by name from
    // the folder itself (reached as `folder` names it, links followed: a
    // lock's /proc/self/fd/N reaches the locked folder), so that what is
    // read lies below that very folder whatever its names become meanwhile.
    // No name of `relative` ("pic.mxy", "sub/pic.mxy") is followed as a
    // symbolic link (ELOOP, or ENOTDIR for a folder's); an empty name, "."
    // or ".." is refused (EINVAL).
    static RegularFile below(const QString &folder, QStringView relative);
    ~RegularFile();
    RegularFile(RegularFile &&other) noexcept;
    RegularFile &operator=(RegularFile &&other) noexcept;
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The descriptor, now the caller's to close.
    int release();
    // Why it is not open: the system's error number, or 0 when something
    // that is no regular file stands there (a folder, a pipe).
    int error() const { return error_; }

    // What the file is, as the open descriptor says.
    qint64 size() const;
    quint64 names() const;    // hard links to it: 1 for a file of one name
    // Owned by the user whose files this process makes and opens (its
    // file-system identity: the effective user's, unless this thread took
    // another's).
    bool ownedHere() const;
    // The path still names this very file (its last holder may have
    // removed or replaced it since the open).
    bool stillAt(const QString &path) const;

private:
    // The open of `name` relative to the folder descriptor `dir` (AT_FDCWD:
    // the working folder).
    RegularFile(int dir, const QByteArray &name, int flags, Links links);
    int fd_ = -1;
    int error_ = 0;
    qint64 size_ = 0;
    quint64 names_ = 0;
    quint32 owner_ = 0;
};

// Any size is taken.
constexpr qint64 Uncapped = std::numeric_limits<qint64>::max();

// What reading a whole file gave: every byte of it, or why not.
struct WholeRead
{
    std::optional<QByteArray> bytes;
    bool tooLarge = false; // larger than the cap: not read
    int error = 0;         // otherwise the system's error number (0: no regular file)

    explicit operator bool() const { return bytes.has_value(); }
    const QByteArray &operator*() const { return *bytes; }
    const QByteArray *operator->() const { return &*bytes; }
    // As the learner is told of it.
    FileCause cause() const;
};

// The bytes of a regular file, every one of them, when it holds at most
// `cap` bytes; a larger one is not read further than one byte past the cap.
// A read that fails after some bytes came fails the whole.
WholeRead readWhole(const QString &path, qint64 cap, Links links = Links::Follow);
// The same from an open file, from its current offset.
WholeRead readWhole(const RegularFile &file, qint64 cap);

// What stands at a path, looked at without following a link: nothing, a
// regular file, something else (a link, a folder, a pipe), or not known
// (the folder cannot be searched).
enum class Place { Missing, File, Other, Unknown };
Place placeAt(const QString &path);

// True when nothing of that name is there: a missing file, as opposed to one
// there that cannot be read.
inline bool isMissing(const QString &path) { return placeAt(path) == Place::Missing; }

// One file or folder, whatever its names: as the system describes two, or
// as two paths reach them (links followed; false when either cannot be
// looked at).
bool sameFile(const struct stat &a, const struct stat &b);
bool sameFile(const QString &a, const QString &b);


} // namespace plat

// libexamsim-faults.so, preloaded into a test's child (LD_PRELOAD): faults
// met at the system call, so that the program's own code, and the C library
// and Qt under it, meet them as they would on a failing disk. Set by the
// environment:
//
//   EXAMSIM_FAULT_READ=<path>        read(), pread() and readv() of that file
//                                    fail with EIO (the path as
//                                    /proc/self/fd names it: absolute, no
//                                    symbolic links)
//   EXAMSIM_FAULT_READ_AFTER=<bytes> ... only from that offset on: what lies
//                                    before it reads, so a line is cut by the
//                                    error (default 0)
//   EXAMSIM_FAULT_READ_TIMES=<n>     only the first n reads that meet the
//                                    fault fail; the later ones read (default:
//                                    every one)
//   EXAMSIM_FAULT_KILL_AT=<n>        the process kills itself with SIGKILL
//                                    just before its n-th rename or unlink
//                                    (counted from 1), after saying which on
//                                    standard error
//   EXAMSIM_FAULT_RENAME_TO=<path>   a rename onto that path fails with EIO
//                                    (the path as the program passes it)
//   EXAMSIM_FAULT_ORDER=<file>       every fsync() and fdatasync() (of the
//                                    file as /proc/self/fd names it) and
//                                    every rename (its two paths) is
//                                    appended to that file, one line each
//                                    ("fsync <path>", "rename <from> <to>"),
//                                    in the order the process made them
//   EXAMSIM_FAULT_FLOCK=<path>       just before the process's first flock()
//                                    of that file or folder (as /proc/self/fd
//                                    names it), the one EXAMSIM_FAULT_FLOCK_RENAME
//                                    names is renamed over the name
//                                    EXAMSIM_FAULT_FLOCK_ONTO gives (default:
//                                    that path): another one took its name
//                                    between the open and the lock
//   EXAMSIM_FAULT_FLOCK_ERROR=<n>    ... or that flock() fails with the error
//                                    number n, as on a file system that
//                                    cannot lock it
//   EXAMSIM_FAULT_IMMUTABLE=<pattern> an open() or openat() for writing of a
//                                    file that stands at a path that
//                                    matches the pattern (fnmatch(3), whose
//                                    '*' matches '/' too; the path as the
//                                    program passes it) fails with EPERM, as
//                                    for a file root made immutable; reading
//                                    opens it, and one is made where none
//                                    stands
//
// Under the address sanitizer the sanitizer's own read() stands first and
// hands the call on to the next definition, which is this one.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <cstdarg>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

const char *faultPath = nullptr;
long long faultAfter = 0;
long long faultTimes = -1; // -1: every time
long long killAt = 0;
const char *renameFault = nullptr;
int orderLog = -1;
const char *flockPath = nullptr;
const char *flockRename = nullptr;
const char *flockOnto = nullptr;
int flockError = 0;
const char *immutable = nullptr;
std::atomic<bool> flockFaultMet{false};
std::atomic<long long> faulted{0};
std::atomic<long long> changes{0};

long long number(const char *name, long long fallback)
{
    const char *v = std::getenv(name);
    return v && *v ? std::atoll(v) : fallback;
}

__attribute__((constructor)) void readSettings()
{
    const char *p = std::getenv("EXAMSIM_FAULT_READ");
    faultPath = p && *p ? p : nullptr;
    faultAfter = number("EXAMSIM_FAULT_READ_AFTER", 0);
    faultTimes = number("EXAMSIM_FAULT_READ_TIMES", -1);
    killAt = number("EXAMSIM_FAULT_KILL_AT", 0);
    const char *r = std::getenv("EXAMSIM_FAULT_RENAME_TO");
    renameFault = r && *r ? r : nullptr;
    const char *order = std::getenv("EXAMSIM_FAULT_ORDER");
    if (order && *order)
        orderLog = open(order, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const char *f = std::getenv("EXAMSIM_FAULT_FLOCK");
    flockPath = f && *f ? f : nullptr;
    const char *with = std::getenv("EXAMSIM_FAULT_FLOCK_RENAME");
    flockRename = with && *with ? with : nullptr;
    const char *onto = std::getenv("EXAMSIM_FAULT_FLOCK_ONTO");
    flockOnto = onto && *onto ? onto : nullptr;
    flockError = int(number("EXAMSIM_FAULT_FLOCK_ERROR", 0));
    const char *fixed = std::getenv("EXAMSIM_FAULT_IMMUTABLE");
    immutable = fixed && *fixed ? fixed : nullptr;
}

template <class F>
F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// errno as it was when the guard was made, again when it goes.
struct KeepErrno
{
    int value = errno;
    ~KeepErrno() { errno = value; }
};

// The path /proc/self/fd gives the descriptor; false when none.
bool pathOf(int fd, char (&target)[4096])
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    return true;
}

bool isFaultFile(int fd)
{
    if (!faultPath)
        return false;
    const KeepErrno keep;
    char target[4096];
    return pathOf(fd, target) && std::strcmp(target, faultPath) == 0;
}

// One line of the order log: the call and its paths.
void noteOrder(const char *call, const char *first, const char *second = nullptr)
{
    if (orderLog < 0)
        return;
    const KeepErrno keep;
    char line[8400];
    const int n = std::snprintf(line, sizeof line, "%s %s%s%s\n", call, first ? first : "", second ? " " : "",
                                second ? second : "");
    if (n > 0)
        (void)!write(orderLog, line, size_t(n < int(sizeof line) ? n : int(sizeof line) - 1));
}

void noteSync(const char *call, int fd)
{
    if (orderLog < 0)
        return;
    const KeepErrno keep;
    char target[4096];
    if (pathOf(fd, target))
        noteOrder(call, target);
}

// A rename onto the faulty path fails.
bool renameFails(const char *to)
{
    if (!renameFault || !to || std::strcmp(to, renameFault) != 0)
        return false;
    errno = EIO;
    return true;
}

// How many bytes a read of `count` at `offset` of the faulty file may take:
// -1 when it fails (errno EIO), else count or less (up to the fault).
long long allowed(long long offset, size_t count)
{
    if (offset < faultAfter)
        return (long long)(count < size_t(faultAfter - offset) ? count : size_t(faultAfter - offset));
    if (faultTimes >= 0 && faulted.load() >= faultTimes)
        return (long long)count;
    ++faulted;
    errno = EIO;
    return -1;
}

long long currentOffset(int fd) { return (long long)lseek(fd, 0, SEEK_CUR); }

// A read at a given offset (pread, pread64) through the fault.
template <class Real, class Offset>
ssize_t positionedRead(Real real, int fd, void *buf, size_t count, Offset offset)
{
    if (!isFaultFile(fd))
        return real(fd, buf, count, offset);
    const long long n = allowed(offset, count);
    if (n < 0)
        return -1;
    return real(fd, buf, size_t(n), offset);
}

void maybeKill(const char *call, const char *path)
{
    if (killAt <= 0 || ++changes != killAt)
        return;
    char line[4200];
    const int n = std::snprintf(line, sizeof line, "examsim-faults: killed before %s %s\n", call, path ? path : "");
    if (n > 0)
        (void)!write(2, line, size_t(n < int(sizeof line) ? n : int(sizeof line) - 1));
    kill(getpid(), SIGKILL);
}

// Before the first flock() of the named file, the other file takes its
// name, or that flock() fails: the error number it fails with, else 0.
int faultBeforeLock(int fd)
{
    if (!flockPath || !(flockRename || flockError) || flockFaultMet.load())
        return 0;
    const KeepErrno keep;
    char target[4096];
    if (!pathOf(fd, target) || std::strcmp(target, flockPath) != 0 || flockFaultMet.exchange(true))
        return 0;
    if (flockError)
        return flockError;
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    real(flockRename, flockOnto ? flockOnto : flockPath);
    return 0;
}

// An open for writing of a file at a path the immutable pattern matches
// fails.
bool opensImmutable(const char *path, int flags)
{
    if (!immutable || !path || (flags & O_ACCMODE) == O_RDONLY || fnmatch(immutable, path, 0) != 0)
        return false;
    {
        const KeepErrno keep;
        struct stat st;
        if (lstat(path, &st) != 0)
            return false;
    }
    errno = EPERM;
    return true;
}

// An open's flags say a mode follows them when they make a file.
bool takesMode(int flags) { return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE; }

// The mode after an open's flags, as `mode` (0 when none follows them:
// nothing may be read then).
#define MODE_AFTER(flags, mode)                                                                                        \
    mode_t mode = 0;                                                                                                   \
    if (takesMode(flags)) {                                                                                            \
        va_list args;                                                                                                  \
        va_start(args, flags);                                                                                         \
        mode = mode_t(va_arg(args, int));                                                                              \
        va_end(args);                                                                                                  \
    }

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    static const auto real = next<int (*)(const char *, int, ...)>("open");
    MODE_AFTER(flags, mode)
    return opensImmutable(path, flags) ? -1 : real(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    static const auto real = next<int (*)(const char *, int, ...)>("open64");
    MODE_AFTER(flags, mode)
    return opensImmutable(path, flags) ? -1 : real(path, flags, mode);
}

int openat(int dir, const char *path, int flags, ...)
{
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat");
    MODE_AFTER(flags, mode)
    return opensImmutable(path, flags) ? -1 : real(dir, path, flags, mode);
}

int openat64(int dir, const char *path, int flags, ...)
{
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat64");
    MODE_AFTER(flags, mode)
    return opensImmutable(path, flags) ? -1 : real(dir, path, flags, mode);
}

ssize_t read(int fd, void *buf, size_t count)
{
    static const auto real = next<ssize_t (*)(int, void *, size_t)>("read");
    if (!isFaultFile(fd))
        return real(fd, buf, count);
    const long long n = allowed(currentOffset(fd), count);
    if (n < 0)
        return -1;
    return real(fd, buf, size_t(n));
}

ssize_t __read_chk(int fd, void *buf, size_t count, size_t)
{
    return read(fd, buf, count);
}

ssize_t pread(int fd, void *buf, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, void *, size_t, off_t)>("pread");
    return positionedRead(real, fd, buf, count, offset);
}

ssize_t pread64(int fd, void *buf, size_t count, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, void *, size_t, off64_t)>("pread64");
    return positionedRead(real, fd, buf, count, offset);
}

ssize_t readv(int fd, const struct iovec *iov, int iovcnt)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec *, int)>("readv");
    if (isFaultFile(fd)) {
        // One buffer at a time, each through the fault.
        ssize_t total = 0;
        for (int i = 0; i < iovcnt; ++i) {
            const ssize_t got = read(fd, iov[i].iov_base, iov[i].iov_len);
            if (got < 0)
                return total > 0 ? total : -1;
            total += got;
            if (size_t(got) < iov[i].iov_len)
                break;
        }
        return total;
    }
    return real(fd, iov, iovcnt);
}

int rename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    maybeKill("rename", to);
    noteOrder("rename", from, to);
    return renameFails(to) ? -1 : real(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    maybeKill("renameat", to);
    noteOrder("rename", from, to);
    return renameFails(to) ? -1 : real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    maybeKill("renameat2", to);
    noteOrder("rename", from, to);
    return renameFails(to) ? -1 : real(fromDir, from, toDir, to, flags);
}

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    noteSync("fsync", fd);
    return real(fd);
}

int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    noteSync("fdatasync", fd);
    return real(fd);
}

int flock(int fd, int operation)
{
    static const auto real = next<int (*)(int, int)>("flock");
    if (const int error = faultBeforeLock(fd)) {
        errno = error;
        return -1;
    }
    return real(fd, operation);
}

int unlink(const char *path)
{
    static const auto real = next<int (*)(const char *)>("unlink");
    maybeKill("unlink", path);
    return real(path);
}

int unlinkat(int dir, const char *path, int flags)
{
    static const auto real = next<int (*)(int, const char *, int)>("unlinkat");
    maybeKill("unlinkat", path);
    return real(dir, path, flags);
}

} // extern "C"

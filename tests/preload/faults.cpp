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
//                                    (the path as the program passes it, a
//                                    locked folder's /proc/self/fd/N given as
//                                    the folder's path)
//   EXAMSIM_FAULT_ORDER=<file>       every fsync() and fdatasync() (of the
//                                    file as /proc/self/fd names it) and
//                                    every rename (its two paths, as for
//                                    EXAMSIM_FAULT_RENAME_TO) is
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
//   EXAMSIM_FAULT_FLOCK_EXCHANGE=<p> ... or just before every flock() of what
//                                    stands at that path, it and the one at
//                                    <p> exchange their names: the name
//                                    stands for another folder each time it
//                                    is locked
//   EXAMSIM_FAULT_EXCHANGE=<path>    just before the process's first open() of
//   EXAMSIM_FAULT_EXCHANGE_WITH=<p>  a path ending in "/<name>" (as the
//   EXAMSIM_FAULT_EXCHANGE_AT=<name> program passes it), or of the name
//                                    alone (an openat() in a folder it
//                                    holds open), or its first execv() or
//                                    execve() of one (a program it starts,
//                                    in the started process, which then
//                                    runs without this setting), the two paths
//                                    exchange their names at once: a folder
//                                    renamed and another put in its place
//                                    (or a link turned to another folder)
//                                    while the program starts
//   EXAMSIM_FAULT_IMMUTABLE=<pattern> an open() or openat() for writing of a
//                                    file that stands at a path that
//                                    matches the pattern (fnmatch(3), whose
//                                    '*' matches '/' too; the path as for
//                                    EXAMSIM_FAULT_RENAME_TO) fails with EPERM, as
//                                    for a file root made immutable; reading
//                                    opens it, and one is made where none
//                                    stands
//   EXAMSIM_FAULT_OWNER=<pattern>    fstat() of a file whose path (as
//                                    /proc/self/fd names it) matches the
//                                    pattern (fnmatch(3)) says it is another
//                                    user's: root's (nobody's, 65534, to
//                                    root), as for a file another user made,
//                                    where the tests cannot make one without
//                                    root
//   EXAMSIM_FAULT_NO_FD_PATHS=1      stat() of a path under /proc/self/fd/
//                                    fails with ENOENT: no path reaches what
//                                    a descriptor holds, as where /proc is
//                                    not mounted
//
// Under the address sanitizer the sanitizer's own read() stands first and
// hands the call on to the next definition, which is this one.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/syscall.h>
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
const char *flockExchange = nullptr;
const char *exchange = nullptr;
const char *exchangeWith = nullptr;
const char *exchangeAt = nullptr;
std::atomic<bool> exchanged{false};
const char *immutable = nullptr;
const char *othersFiles = nullptr;
bool noFdPaths = false;
std::atomic<bool> flockFaultMet{false};
std::atomic<long long> faulted{0};
std::atomic<long long> changes{0};

// A setting's text; nullptr when it is not set or empty.
const char *text(const char *name)
{
    const char *v = std::getenv(name);
    return v && *v ? v : nullptr;
}

long long number(const char *name, long long fallback)
{
    const char *v = text(name);
    return v ? std::atoll(v) : fallback;
}

__attribute__((constructor)) void readSettings()
{
    faultPath = text("EXAMSIM_FAULT_READ");
    faultAfter = number("EXAMSIM_FAULT_READ_AFTER", 0);
    faultTimes = number("EXAMSIM_FAULT_READ_TIMES", -1);
    killAt = number("EXAMSIM_FAULT_KILL_AT", 0);
    renameFault = text("EXAMSIM_FAULT_RENAME_TO");
    if (const char *order = text("EXAMSIM_FAULT_ORDER"))
        orderLog = open(order, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    flockPath = text("EXAMSIM_FAULT_FLOCK");
    flockRename = text("EXAMSIM_FAULT_FLOCK_RENAME");
    flockOnto = text("EXAMSIM_FAULT_FLOCK_ONTO");
    flockError = int(number("EXAMSIM_FAULT_FLOCK_ERROR", 0));
    flockExchange = text("EXAMSIM_FAULT_FLOCK_EXCHANGE");
    const char *a = text("EXAMSIM_FAULT_EXCHANGE");
    const char *b = text("EXAMSIM_FAULT_EXCHANGE_WITH");
    const char *at = text("EXAMSIM_FAULT_EXCHANGE_AT");
    if (a && b && at)
        exchange = a, exchangeWith = b, exchangeAt = at;
    immutable = text("EXAMSIM_FAULT_IMMUTABLE");
    othersFiles = text("EXAMSIM_FAULT_OWNER");
    noFdPaths = number("EXAMSIM_FAULT_NO_FD_PATHS", 0) != 0;
}

template <class F>
F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The exec calls are met in a forked process, where a first dlsym() could
// wait for a lock that another thread of its parent held at the fork: they
// are looked up at the start.
using Execv = int (*)(const char *, char *const[]);
using Execve = int (*)(const char *, char *const[], char *const[]);
Execv realExecv = nullptr;
Execve realExecve = nullptr;

__attribute__((constructor)) void findExecs()
{
    realExecv = next<Execv>("execv");
    realExecve = next<Execve>("execve");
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

// `path` as the program passes it, but for a leading /proc/self/fd/N (the
// name a locked folder is reached by): that folder's path.
const char *namedPath(const char *path, char (&out)[4096])
{
    static const char prefix[] = "/proc/self/fd/";
    if (!path || std::strncmp(path, prefix, sizeof prefix - 1) != 0)
        return path;
    const char *rest = path + sizeof prefix - 1;
    char *end = nullptr;
    const long fd = std::strtol(rest, &end, 10);
    if (end == rest || (*end != '\0' && *end != '/'))
        return path;
    char folder[4096];
    if (!pathOf(int(fd), folder) || std::snprintf(out, sizeof out, "%s%s", folder, end) >= int(sizeof out))
        return path;
    return out;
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
void noteOrder(const char *call, const char *firstPassed, const char *secondPassed = nullptr)
{
    if (orderLog < 0)
        return;
    const KeepErrno keep;
    char firstNamed[4096], secondNamed[4096];
    const char *first = namedPath(firstPassed, firstNamed), *second = namedPath(secondPassed, secondNamed);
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
    if (!renameFault || !to)
        return false;
    {
        const KeepErrno keep;
        char named[4096];
        if (std::strcmp(namedPath(to, named), renameFault) != 0)
            return false;
    }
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
    char named[4096], line[4200];
    path = namedPath(path, named);
    const int n = std::snprintf(line, sizeof line, "examsim-faults: killed before %s %s\n", call, path ? path : "");
    if (n > 0)
        (void)!write(2, line, size_t(n < int(sizeof line) ? n : int(sizeof line) - 1));
    kill(getpid(), SIGKILL);
}

// The two paths exchange their names at once; said on standard error when
// they cannot.
void exchangeNames(const char *a, const char *b)
{
    const KeepErrno keep;
    if (syscall(SYS_renameat2, AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE) != 0) {
        static const char said[] = "examsim-faults: the exchange failed\n";
        (void)!write(2, said, sizeof said - 1);
    }
}

// Before the first flock() of the named file, the other file takes its
// name, or that flock() fails: the error number it fails with, else 0.
// Before every one, with an exchange, the two exchange their names.
int faultBeforeLock(int fd)
{
    if (!flockPath || !(flockRename || flockError || flockExchange) || flockFaultMet.load())
        return 0;
    const KeepErrno keep;
    char target[4096];
    if (!pathOf(fd, target) || std::strcmp(target, flockPath) != 0)
        return 0;
    if (flockExchange) {
        exchangeNames(flockPath, flockExchange);
        return 0;
    }
    if (flockFaultMet.exchange(true))
        return 0;
    if (flockError)
        return flockError;
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    real(flockRename, flockOnto ? flockOnto : flockPath);
    return 0;
}

// Before the first open of a path ending in "/<EXAMSIM_FAULT_EXCHANGE_AT>",
// or of that name alone, the two paths exchange names. True when they did
// now.
bool exchangeBeforeOpen(const char *path)
{
    if (!exchangeAt || !path || exchanged.load())
        return false;
    const size_t n = std::strlen(path), at = std::strlen(exchangeAt);
    if (n < at || (n > at && path[n - at - 1] != '/') || std::strcmp(path + n - at, exchangeAt) != 0
        || exchanged.exchange(true))
        return false;
    exchangeNames(exchange, exchangeWith);
    return true;
}

// The environment less the exchange's setting: a program started once the
// names were exchanged for it (a script, whose interpreter opens it by the
// same name) does not exchange them back. Made in the started process
// before its exec, without allocating.
char *const *withoutExchange(char *const *envp)
{
    static char *kept[4096];
    static const char setting[] = "EXAMSIM_FAULT_EXCHANGE_AT=";
    size_t n = 0;
    for (; envp && *envp && n + 1 < sizeof kept / sizeof *kept; ++envp)
        if (std::strncmp(*envp, setting, sizeof setting - 1) != 0)
            kept[n++] = *envp;
    kept[n] = nullptr;
    return kept;
}

// The mode argument of an open that creates.
mode_t modeOf(int flags, va_list args) { return __OPEN_NEEDS_MODE(flags) ? mode_t(va_arg(args, int)) : 0; }

// An open for writing of a file at a path the immutable pattern matches
// fails.
bool opensImmutable(const char *path, int flags)
{
    if (!immutable || !path || (flags & O_ACCMODE) == O_RDONLY)
        return false;
    {
        const KeepErrno keep;
        char named[4096];
        if (fnmatch(immutable, namedPath(path, named), 0) != 0)
            return false;
        struct stat st;
        if (lstat(path, &st) != 0)
            return false;
    }
    errno = EPERM;
    return true;
}

// A descriptor's file shows as another user's.
bool showsAsOthers(int fd)
{
    if (!othersFiles)
        return false;
    const KeepErrno keep;
    char target[4096];
    return pathOf(fd, target) && fnmatch(othersFiles, target, 0) == 0;
}

// What fstat() found, another user's where it shows so.
template <class Stat>
int ownedAsShown(int result, int fd, Stat *st)
{
    constexpr unsigned Nobody = 65534;
    if (result == 0 && showsAsOthers(fd))
        st->st_uid = st->st_gid = geteuid() == 0 ? Nobody : 0;
    return result;
}

// A path that reaches a descriptor's file, where none may.
bool unreachable(const char *path)
{
    static const char prefix[] = "/proc/self/fd/";
    if (!noFdPaths || !path || std::strncmp(path, prefix, sizeof prefix - 1) != 0)
        return false;
    errno = ENOENT;
    return true;
}

} // namespace

extern "C" {

// The opens, each after the exchange and failing for an immutable file; the
// mode is passed on only when the flags ask for one. With a folder (the *at
// calls): `dir` first.
#define EXAMSIM_OPEN(name, ...)                                                                                        \
    int name(__VA_OPT__(int __VA_ARGS__, ) const char *path, int flags, ...)                                          \
    {                                                                                                                  \
        static const auto real = next<decltype(&::name)>(#name);                                                       \
        va_list args;                                                                                                  \
        va_start(args, flags);                                                                                         \
        const mode_t mode = modeOf(flags, args);                                                                       \
        va_end(args);                                                                                                  \
        exchangeBeforeOpen(path);                                                                                      \
        return opensImmutable(path, flags) ? -1 : real(__VA_OPT__(__VA_ARGS__, ) path, flags, mode);                  \
    }
EXAMSIM_OPEN(open)
EXAMSIM_OPEN(open64)
EXAMSIM_OPEN(openat, dir)
EXAMSIM_OPEN(openat64, dir)

int __open_2(const char *path, int flags)
{
    static const auto real = next<int (*)(const char *, int)>("__open_2");
    exchangeBeforeOpen(path);
    return opensImmutable(path, flags) ? -1 : real(path, flags);
}

int __open64_2(const char *path, int flags)
{
    static const auto real = next<int (*)(const char *, int)>("__open64_2");
    exchangeBeforeOpen(path);
    return opensImmutable(path, flags) ? -1 : real(path, flags);
}

// A program started, after the exchange.
int execv(const char *path, char *const argv[])
{
    return exchangeBeforeOpen(path) ? realExecve(path, argv, withoutExchange(environ)) : realExecv(path, argv);
}

int execve(const char *path, char *const argv[], char *const envp[])
{
    return realExecve(path, argv, exchangeBeforeOpen(path) ? withoutExchange(envp) : envp);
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

int fstat(int fd, struct stat *st)
{
    static const auto real = next<int (*)(int, struct stat *)>("fstat");
    return ownedAsShown(real(fd, st), fd, st);
}

int fstat64(int fd, struct stat64 *st)
{
    static const auto real = next<int (*)(int, struct stat64 *)>("fstat64");
    return ownedAsShown(real(fd, st), fd, st);
}

int stat(const char *path, struct stat *st)
{
    static const auto real = next<int (*)(const char *, struct stat *)>("stat");
    return unreachable(path) ? -1 : real(path, st);
}

int stat64(const char *path, struct stat64 *st)
{
    static const auto real = next<int (*)(const char *, struct stat64 *)>("stat64");
    return unreachable(path) ? -1 : real(path, st);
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

#include "childfaults.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ts {

QString faultsLibrary() { return QStringLiteral(EXAMSIM_TESTS_BIN_DIR "/libexamsim-faults.so"); }

std::function<void()> fileSizeLimit(qint64 bytes)
{
    return [bytes] {
        // The signal's default action (ending the process) stays across the
        // exec: the program must ignore it itself.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(126);
    };
}

std::function<void()> permissionsHold()
{
    return [] {
        if (::geteuid() != 0)
            return; // permissions hold already
        // Root's program gains its bounding set at exec: the capabilities go
        // from it and from the inherited set.
        const int caps[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
        for (int cap : caps)
            if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0)
                ::_exit(126);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capget, &header, data) != 0)
            ::_exit(126);
        for (int cap : caps) {
            const __u32 bit = 1u << (cap % 32);
            data[cap / 32].effective &= ~bit;
            data[cap / 32].permitted &= ~bit;
            data[cap / 32].inheritable &= ~bit;
        }
        if (::syscall(SYS_capset, &header, data) != 0)
            ::_exit(126);
    };
}

std::function<void()> othersFileAt(const QString &path)
{
    const QByteArray at = QFile::encodeName(path);
    if (::geteuid() == 0) {
        constexpr uid_t Nobody = 65534;
        if (::chown(at.constData(), Nobody, Nobody) != 0 || ::chmod(at.constData(), 0600) != 0)
            return {};
        return permissionsHold();
    }
    // A file of root's that others cannot read, on every Debian system.
    static const char *const roots[] = {"/etc/shadow", "/etc/gshadow"};
    const char *source = nullptr;
    for (const char *candidate : roots) {
        struct stat st;
        if (::stat(candidate, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == 0 && !(st.st_mode & S_IROTH))
            source = candidate;
    }
    if (!source)
        return {};
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    return [at, source, uid, gid] {
        // A user namespace that maps this user alone: root's file shows as
        // the overflow user's, and the mount namespace is the child's own.
        auto put = [](const char *file, const QByteArray &text) {
            const int fd = ::open(file, O_WRONLY);
            const bool ok = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
            if (fd >= 0)
                ::close(fd);
            return ok;
        };
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !put("/proc/self/setgroups", "deny")
            || !put("/proc/self/uid_map", QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1")
            || !put("/proc/self/gid_map", QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1")
            || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(source, at.constData(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(126);
    };
}

QList<QPair<QString, QString>> othersFilesShown(const QString &pattern)
{
    if (::geteuid() == 0)
        return {};
    return {{QStringLiteral("LD_PRELOAD"), faultsLibrary()}, {QStringLiteral("EXAMSIM_FAULT_OWNER"), pattern}};
}

bool addressSpaceLimited()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

std::function<void()> addressSpaceLimit(qint64 bytes)
{
    if (!addressSpaceLimited())
        return {};
    return [bytes] {
        const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(126);
    };
}

} // namespace ts

/*
 * Reads a regular file's modification and change times in nanoseconds, its size and its inode
 * through stat(), so callers can tell whether it changed; a missing path or non-regular file gives
 * nullopt.
 */
#include "foundation/filestamp.h"

#include "platform/wholefile.h"

#include <sys/stat.h>

namespace fnd {

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat st;
    if (::stat(plat::native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    FileStamp s;
    s.mtimeNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    s.ctimeNs = (long long)st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    s.size = st.st_size;
    s.inode = st.st_ino;
    return s;
}

} // namespace fnd

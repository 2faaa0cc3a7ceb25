#pragma once
// Permissions for a test that runs as root, in its own process: root
// ignores them, so the test takes the file-system identity of an ordinary
// user (who then owns the folder's files) on this thread while one lives.
// Nothing happens when the test does not run as root.

#include <QString>

namespace ts {

class AsNobody
{
public:
    // chownTree: the folder's files become the ordinary user's first.
    explicit AsNobody(const QString &root, bool chownTree = true);
    ~AsNobody();
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;

private:
    bool active_ = false;
};

// Whether that ordinary user may pass through every folder on the way to
// `folder` and into it: not when one of them is private to its owner (a
// per-user temporary folder of root's, mode 700). Only asked as root.
bool ordinaryUserReaches(const QString &folder);

} // namespace ts

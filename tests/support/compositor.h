#pragma once
// A Wayland compositor of the test's own: weston on its headless backend,
// on a socket of its own in a runtime folder of its own. It ends with the
// object (or with the test process). The program connects to it when its
// environment names the socket (WAYLAND_DISPLAY) and the folder
// (XDG_RUNTIME_DIR).

#include "waits.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ts {

class Compositor
{
public:
    // extraArguments: given to weston after ours (a test of this support
    // gives one it refuses, and waits for its end readyWithinMs at most).
    explicit Compositor(const QStringList &extraArguments = {}, int readyWithinMs = ChildWaitMs);
    ~Compositor();
    Compositor(const Compositor &) = delete;
    Compositor &operator=(const Compositor &) = delete;

    // Empty when the compositor listens; else what failed.
    QString problem() const { return problem_; }
    // WAYLAND_DISPLAY and XDG_RUNTIME_DIR for a client.
    QString socket() const { return socket_; }
    QString runtimeDir() const { return runtime_.path(); }

private:
    QTemporaryDir runtime_;
    QProcess weston_;
    QString socket_;
    QString problem_;
};

} // namespace ts

#include "compositor.h"

#include "helperserver.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace ts {

namespace {

// Its runtime folder lies in the test program's own XDG_RUNTIME_DIR, which
// is short (support/ownfolders.cpp): the socket's path in it has room for
// 107 bytes, which one below a long temporary folder's path passes.
QString runtimeTemplate()
{
    const QString base = qEnvironmentVariable("XDG_RUNTIME_DIR", QStringLiteral("/tmp"));
    return base + QStringLiteral("/weston-XXXXXX");
}

} // namespace

Compositor::Compositor(const QStringList &extraArguments, int readyWithinMs) : runtime_(runtimeTemplate())
{
    if (!runtime_.isValid()
        || !QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        problem_ = QStringLiteral("no runtime folder for weston in ") + runtimeTemplate();
        return;
    }
    socket_ = QStringLiteral("examsim-test-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    weston_.setProcessEnvironment(env);
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    endWithParent(weston_);
    weston_.start(QStringLiteral("weston"), QStringList{QStringLiteral("--backend=headless-backend.so"),
                                                        QStringLiteral("--socket=") + socket_,
                                                        QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")}
                                                + extraArguments);
    if (!weston_.waitForStarted()) {
        problem_ = QStringLiteral("weston did not start (the package weston is needed)");
        return;
    }
    // It listens once its socket is there.
    const QString path = runtime_.filePath(socket_);
    problem_ =
        waitUntilReady(weston_, QStringLiteral("weston"), [&path] { return QFileInfo::exists(path); }, readyWithinMs);
}

Compositor::~Compositor()
{
    if (weston_.state() != QProcess::NotRunning)
        endProcess(weston_);
}

} // namespace ts

#include "helperserver.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>

namespace ts {

namespace {

// What a server wrote that a failure quotes: its last lines.
QString lastOutput(QProcess &server)
{
    const QByteArray all = server.processChannelMode() == QProcess::MergedChannels ? server.readAllStandardOutput()
                                                                                  : server.readAllStandardError();
    QList<QByteArray> lines = all.trimmed().split('\n');
    if (lines.size() > ServerOutputLines)
        lines = lines.mid(lines.size() - ServerOutputLines);
    const QByteArray text = lines.join('\n');
    return text.isEmpty() ? QStringLiteral("; it wrote nothing")
                          : QStringLiteral("; its last output:\n") + QString::fromLocal8Bit(text);
}

// How a finished process ended. After a crash its exit code is the number
// of the signal that ended it.
QString endOf(const QProcess &process)
{
    return process.exitStatus() == QProcess::NormalExit ? QStringLiteral("exit code %1").arg(process.exitCode())
                                                        : QStringLiteral("ended by signal %1").arg(process.exitCode());
}

} // namespace

QString waitUntilReady(QProcess &server, const QString &name, const std::function<bool()> &ready, int deadlineMs)
{
    // A process's end is seen only where it is waited on (or events are
    // handled): between two looks at its readiness the test waits for the
    // end, which cuts the wait short.
    constexpr int LookMs = 20;
    const QDeadlineTimer deadline(deadlineMs);
    for (;;) {
        if (server.state() == QProcess::NotRunning)
            return name + QStringLiteral(" ended before it was ready (") + endOf(server) + u')' + lastOutput(server);
        if (ready())
            return QString();
        if (deadline.hasExpired())
            return name + QStringLiteral(" was not ready within %1 ms").arg(deadlineMs) + lastOutput(server);
        server.waitForFinished(LookMs);
    }
}

} // namespace ts

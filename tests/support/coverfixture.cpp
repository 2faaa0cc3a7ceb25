#include "coverfixture.h"

#include "cover/runstart.h"
#include "foundation/globals.h"
#include "foundation/productinfo.h"
#include "foundation/programfolder.h"
#include "run/runstate.h"

#include <QFile>
#include <QTest>

namespace ts {

CoverCopy::CoverCopy(const QStringList &changed)
{
    for (const QString &f : changed) {
        QFile file(copy_.file(f));
        kept_[f] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(); // null: no file
    }
}

void CoverCopy::writeFile(const QString &relative, const QByteArray &bytes) const
{
    QFile f(copy_.file(relative));
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(f.fileName() + u' ' + f.errorString()));
    // Every byte taken, and out of QFile's buffer: a write cut by a full
    // disk fails the test here, not later as a strange file.
    QVERIFY2(f.write(bytes) == bytes.size() && f.flush(), qPrintable(f.fileName() + u' ' + f.errorString()));
}

void CoverCopy::reset()
{
    for (auto it = kept_.cbegin(); it != kept_.cend(); ++it) {
        if (it.value().isNull())
            QFile::remove(copy_.file(it.key()));
        else
            writeFile(it.key(), it.value());
    }
    fnd::resetGlobals();
    run::resetRunState();
    fnd::overrideProgramFolder(copy_.path());
    fnd::readInfo();
    cover::FhPage = 0;
    logDir_ = std::make_unique<QTemporaryDir>();
    fnd::ErrLogFile = logFile(QStringLiteral("run.txt"));
}

QString CoverCopy::logFile(const QString &name) const { return logDir_->filePath(name); }

} // namespace ts

#include "app/startup.h"

#include "cover/frmfengmian.h"
#include "foundation/errreport.h"
#include "foundation/filetrouble.h"
#include "foundation/globals.h"
#include "foundation/groupcommit.h"
#include "foundation/stagedsweep.h"
#include "foundation/programfolder.h"
#include "foundation/ui/display.h"
#include "foundation/ui/frmkvmsgbox.h"
#include "foundation/ui/frmstart.h"
#include "foundation/ui/httptext.h"
#include "platform/ui/opener.h"
#include "run/runstate.h"
#include "update/manifest.h"
#include "update/updatefiles.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

namespace {

// Said in the run's log when Qt chose the window system for want of an X
// display.
const QString NoXDisplayNote = QStringLiteral(
    "没有 X 显示（DISPLAY 未设置），程序在 Qt 选定的窗口系统上运行：题目窗口可能无法停靠在模拟窗口的右下角，也可能无法保持在最前。");
bool noXDisplay = false;

// Shown once the action that met the troubles has ended (a box it opens
// itself comes first), over whatever window is up then, one box a trouble
// in the order they came; nothing for one that action told itself.
void tellFileTrouble()
{
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(100, qApp, tellFileTrouble);
        return;
    }
    while (const auto trouble = fnd::takeFileTrouble())
        FrmKVMSGBOX::ask(fnd::AppTitle, FrmKVMSGBOX::InfoIcon, fnd::fileTroubleText(*trouble));
}

} // namespace

bool prepareProcess()
{
    // A write past a file-size limit (a full disk quota) fails with EFBIG
    // and is told like any failed write, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#if defined(__GLIBC__)
    // Pictures are blocks of 0.1 to 8 MB that come and go at every scene
    // and every return to the cover. Once such a block is freed the C
    // library raises its threshold for giving a block a mapping of its own
    // and serves the later ones from its heaps (the main one and the
    // decoding thread's), which keep what they are given back: a day of
    // practice grew unit by unit. Fixed thresholds keep every block above
    // them a mapping of its own, returned to the system when freed, and the
    // heap's free top handed back too.
    const bool mapped = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    return mallopt(M_TRIM_THRESHOLD, 128 * 1024) == 1 && mapped;
#else
    return false;
#endif
}

bool choosePlatform()
{
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    noXDisplay = true;
    std::fprintf(stderr, "examsim: %s\n", qUtf8Printable(NoXDisplayNote));
    std::fflush(stderr);
#endif
    return false;
}

void wire()
{
    // A report waits at most one second for the endpoint.
    fnd::setReportSender([](const QString &address) { fnd::getHtmlStr(address, 1); });
    fnd::setBankVersionSource([] { return run::BankVersion; });
    // A link that is not http or https is not opened; the run's log says so.
    plat::setRefusedLinkObserver([](const QString &target) {
        fnd::WriteLog(fnd::ErrLogFile, QStringLiteral("未打开的链接（只打开 http 和 https 链接）：") + target);
    });
    // A file that could not be read or saved is said once a run for each
    // trouble (its kind, folder and cause); the same again is logged only.
    fnd::setFileTroubleObserver([] { QTimer::singleShot(0, qApp, tellFileTrouble); });
    FrmStart::Wiring start;
    // The splash's 100 ms pass while a worker decodes the cover's pictures.
    start.picturesToCome = [] { return FrmFengmian::picturesAhead(); };
    start.atLoad = [] {
        run::TaoNo = 0;
        run::YanShiRun = false;
    };
    start.whileWaiting = [] { FrmFengmian::build(); };
    // Before the cover reads anything: a group of records a kill left half
    // replaced is completed, and what it left beside them removed.
    start.handOver = [] {
        // Held until the cover names the run's log.
        if (noXDisplay)
            fnd::WriteLog(fnd::ErrLogFile, NoXDisplayNote);
        // Beside the files an update writes too: an update killed in its
        // downloads leaves staged files.
        fnd::recoverAtStart(upd::lastUpdateFiles(fnd::programFolder(), fnd::DataPath,
                                                       upd::programFileName(fnd::executableName())));
        FrmFengmian::get().show();
    };
    FrmStart::wire(start);
}

bool loadQtTranslation()
{
    // The interface is Chinese on any system: Qt's own texts too, from
    // Debian's qt6-translations-l10n.
    static QPointer<QTranslator> qt; // the application's: installed once
    if (qt)
        return true;
    auto *t = new QTranslator(qApp);
    if (!t->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    qt = t;
    return true;
}

int run(QApplication &application)
{
    loadQtTranslation();
    wire();
    // The load refuses a second instance (and ends the program there).
    FrmStart &start = FrmStart::get();
    fnd::centreOnScreen(&start);
    start.show();
    return application.exec();
}

} // namespace app

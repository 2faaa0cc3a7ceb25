#include "foundation/ui/frmstart.h"

#include "foundation/errreport.h"
#include "foundation/fontnames.h"
#include "foundation/globals.h"
#include "foundation/picture.h"
#include "foundation/productinfo.h"
#include "foundation/programend.h"
#include "foundation/programfolder.h"
#include "foundation/setupcheck.h"
#include "foundation/singleinstance.h"
#include "foundation/ui/display.h"
#include "foundation/ui/frmkvmsgbox.h"
#include "foundation/ui/paintlog.h"
#include "foundation/ui/windowicon.h"
#include "platform/osversion.h"
#include "platform/ui/messagebox.h"

#include <QDateTime>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <utility>

namespace {

const QString kTag = QStringLiteral("startload");

FrmStart::Wiring &wiring()
{
    static FrmStart::Wiring w;
    return w;
}

// A picture of the data folder for the load; a missing or unreadable file is
// reported as the load's failure and gives nothing.
std::optional<QPixmap> loadPicture(const QString &name) { return fnd::loadDataPicture(name, kTag); }

// This run's error log: "ksdata" & the moment, to the second, & ".txt".
QString runLogPath()
{
    return fnd::recordFolder() + u'/' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
           + QStringLiteral(".txt");
}

// A refused start's words on standard error too, on one line (for a
// program folder that cannot hold a log, a start from a terminal).
void sayOnStandardError(const QString &prompt)
{
    QString line = prompt;
    std::fprintf(stderr, "examsim: %s: %s\n", qUtf8Printable(fnd::SetupProblemTitle),
                 qUtf8Printable(line.replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
    std::fflush(stderr);
}

// The program's font names mapped to an installed Chinese family. Without
// one every text shows as empty boxes: standard error and the run's log say
// so in words that need no Chinese font.
void installFonts()
{
    if (fnd::installFontSubstitutions())
        return;
    std::fprintf(stderr, "examsim: %s\n", fnd::NoChineseFontNote);
    std::fflush(stderr);
    fnd::logAtStart(QString::fromLatin1(fnd::NoChineseFontNote));
}

// A set-up the program cannot run on: said in the run's log (named here, as
// no cover will name it, after what the start held for it), on standard
// error (for a log the program folder cannot hold) and in the program's own
// box; once the box is answered the program ends.
void refuseWrongSetup(const QString &prompt)
{
    fnd::nameRunLog(runLogPath());
    fnd::WriteLog(fnd::ErrLogFile, fnd::SetupProblemTitle + QStringLiteral("\r\n") + prompt);
    sayOnStandardError(prompt);
    installFonts();
    fnd::setScaleFromScreen();
    FrmKVMSGBOX::ask(fnd::SetupProblemTitle, FrmKVMSGBOX::InfoIcon, prompt);
    fnd::endProgram(fnd::SetupProblemExitCode);
}

// A start that cannot make sure it runs alone: said on standard error and
// in the platform's box (nothing is written, what the start held included;
// of the program folder only ver.txt may have been read, when the data
// folder is the one refused); once the box is answered the program ends.
void refuseWithoutLock()
{
    const QString prompt = fnd::singleInstanceProblem();
    sayOnStandardError(prompt);
    plat::MsgBox(prompt, plat::MB_ICONERROR, fnd::SetupProblemTitle);
    fnd::endProgram(fnd::SetupProblemExitCode);
}

// True when the start holds its lock; otherwise it is refused: a running
// program's lock with the message a second start gets, a lock that cannot
// be taken with its cause. Once the box is answered the program ends.
bool runsAlone(fnd::SingleInstance lock)
{
    switch (lock) {
    case fnd::SingleInstance::Ours:
        return true;
    case fnd::SingleInstance::Running:
        plat::MsgBox(QStringLiteral("考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。"),
                     plat::MB_ICONINFORMATION, QStringLiteral("系统提示"));
        fnd::endProgram();
        return false;
    case fnd::SingleInstance::Unavailable:
        refuseWithoutLock();
        return false;
    }
    return false;
}

} // namespace

void FrmStart::wire(Wiring w) { wiring() = std::move(w); }

FrmStart::FrmStart() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmStart"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setMargin(0);
    Label1->setIndent(0);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(p);
    Label1->setFont(QFont(QStringLiteral("宋体")));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &FrmStart::Timer1_Timer);
}

void FrmStart::formLoad()
{
    using fnd::xPx;
    using fnd::yPx;
    // What the run logs is held from here until its log is named.
    fnd::holdRunLog();
    if (!runsAlone(fnd::acquireSingleInstance()))
        return;
    // readInfo, with the set-up checked before the first run is recorded:
    // a start refused writes nothing but its log. The load locks the data
    // folder too, and what the lock found decides (setupProblem): a data
    // folder missing then is the set-up's problem; one that another
    // program folder's run holds refuses the start as a second start is
    // refused, and one that cannot be locked with the lock's cause.
    fnd::loadInfo();
    if (const auto problem = fnd::setupProblem()) {
        refuseWrongSetup(*problem);
        return;
    }
    if (!runsAlone(fnd::dataFolderLock()))
        return;
    fnd::recordFirstRun();
    // A worker decodes the splash picture while the fonts are read here,
    // then the pictures of what follows while the splash waits.
    const QString splash = QStringLiteral("l20059");
    fnd::decodeAhead(QStringList{fnd::dataFile(splash)}
                         + (wiring().picturesToCome ? wiring().picturesToCome() : QStringList()),
                     fnd::AheadShare::Whole);
    installFonts();
    fnd::setScaleFromScreen();
    setFixedSize(xPx(6000), yPx(3000));
    if (auto pm = loadPicture(splash))
        background_ = *pm;
    Label1->move(Label1->x(), yPx(2160));
    Label1->setText(QStringLiteral("正在启动") + fnd::ModuleName + QStringLiteral("，请稍候..."));
    QFont f = Label1->font();
    f.setPointSizeF(11 * fnd::XBiLi);
    Label1->setFont(f);
    // The label has taken the size of its new text: centre it across.
    Label1->adjustSize();
    const double freeTw = fnd::xTw(6000) - Label1->width() * 15.0 * fnd::XBiLi;
    Label1->move(fnd::xTwipsToPx(freeTw / 2), Label1->y());
    if (wiring().atLoad)
        wiring().atLoad();
    fnd::CandName = fnd::InfoTable[8];
    fnd::loadWindowIcon(*this, fnd::IconReport::EachLoad, kTag);
    setWindowTitle(QStringLiteral("Marrowby考试练习系统"));
    fnd::OsVer = GetOSVersionOF();
    StartPending = true;
    Timer1->start();
}

void FrmStart::Timer1_Timer()
{
    if (!StartPending)
        return;
    StartPending = false;
    Timer1->stop();
    UpdataExe();
}

void FrmStart::UpdataExe()
{
    // The cover's load runs here and may end the program (then nothing is
    // written); its failures, held as the start's are, are logged once the
    // run's log is named.
    // The start-up window leaves the screen once the cover is painted there.
    plat::HandOver toCover;
    if (wiring().handOver)
        wiring().handOver();
    fnd::nameRunLog(runLogPath());
    unload(toCover);
}

QString FrmStart::GetOSVersionOF()
{
    if (auto v = plat::osVersion())
        return QStringLiteral("%1.%2").arg(v->first).arg(v->second);
    return QStringLiteral("Unknown");
}

void FrmStart::paintEvent(QPaintEvent *)
{
    // Drawn from the top-left corner, not stretched.
    if (!background_.isNull())
        QPainter(this).drawPixmap(0, 0, background_);
    fnd::notePaint("FrmStart");
    if (!std::exchange(painted_, true) && StartPending && wiring().whileWaiting)
        QTimer::singleShot(0, this, [this] {
            if (StartPending)
                wiring().whileWaiting();
        });
}

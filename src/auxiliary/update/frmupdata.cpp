#include "auxiliary/update/frmupdata.h"

#include "bank/bankfiles.h"
#include "cover/frmfengmian.h"
#include "foundation/errreport.h"
#include "foundation/gbkfile.h"
#include "foundation/globals.h"
#include "foundation/picture.h"
#include "foundation/programend.h"
#include "foundation/programfolder.h"
#include "foundation/ui/display.h"
#include "foundation/ui/httptext.h"
#include "foundation/ui/kvelbutton.h"
#include "foundation/ui/picturedialog.h"
#include "foundation/ui/windowdrag.h"
#include "foundation/ui/windowicon.h"
#include "platform/startprogram.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/windoworder.h"
#include "platform/wholefile.h"
#include "run/recordfiles.h"
#include "run/runstate.h"
#include "update/updatefiles.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

const QString LoadTag = QStringLiteral("upload");
const QString RunTag = QStringLiteral("tkup");

// A run-time error's description follows the tag as it is; the update's
// own words after a separator.
void failed(long number, const QString &what) { fnd::trapError(RunTag, number, what); }
void failedSaying(const QString &what) { fnd::trapFailure(RunTag, fnd::ErrFileAccess, what); }

// The window's texts: the newest version and the up-to-date notice only after
// the server answered with a stamp; while the check waits, when it got no
// answer, an answer that is no version list (an error page), or no server is
// set, the window says so instead.
const QString NewestVersion = QStringLiteral("最新题库版本是：");
const QString UpToDate = QStringLiteral("已是最新版本，无需升级。");
const QString Checking = QStringLiteral("正在连接升级服务器……");
const QString Unreachable = QStringLiteral("无法连接升级服务器。");
const QString Unreadable = QStringLiteral("无法读取升级服务器的版本列表。");
const QString NoServer = QStringLiteral("未设置升级服务器。");
const QString NotChecked = QStringLiteral("未能检测新版本。");

void setColour(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

void setFontSize(QLabel *l, double points)
{
    QFont f = l->font();
    f.setPointSizeF(points * fnd::XBiLi);
    l->setFont(f);
}

// The outside replacement program of the folder this update wrote, started
// in that folder. The hand-off file names the new program by the folder's
// own name: once that name no longer reaches the locked folder (renamed,
// another put in its place), nothing is handed off, and the learner is
// told that the new files wait there. Otherwise the program is started
// from the locked folder itself, its working folder reached through the
// lock: a rename after the check still starts no other folder's program.
void startReplacement()
{
    const QString name = fnd::programFolderName();
    if (!plat::sameFile(name, fnd::programFolder())) {
        plat::MsgBox(QStringLiteral("程序文件夹\r\n%1\r\n已被改名或换成了另一个文件夹，没有启动升级程序。"
                                    "下载的新文件已留在原来的程序文件夹中，留待下次启动时使用。")
                         .arg(QDir::toNativeSeparators(name)),
                     plat::MB_OK + plat::MB_ICONWARNING, fnd::AppTitle);
        return;
    }
    QString why;
    if (!plat::startProgram(updwin::ReplacementProgram, fnd::programFolder(), &why))
        failed(QFileInfo(fnd::inProgramFolder(updwin::ReplacementProgram)).isFile() ? fnd::ErrPermissionDenied
                                                                                     : fnd::ErrFileNotFound,
               why);
}

// Clears the flag when the run ends, however it ends.
struct Running
{
    bool &flag;
    explicit Running(bool &f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
};

} // namespace

FrmUpdata::FrmUpdata() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmUpdata"));
    setFont(QFont(QStringLiteral("宋体")));
    Label4 = fnd::PictureDialog::makeLabel(this, QStringLiteral("Label4"));
    setColour(Label4, Qt::white);
    Label4->setFont(QFont(QStringLiteral("宋体")));
    lblMove = fnd::PictureDialog::makeLabel(this, QStringLiteral("lblMove"));
    ImgLogo1 = fnd::PictureDialog::makeLabel(this, QStringLiteral("ImgLogo1"));
    Label3 = fnd::PictureDialog::makeLabel(this, QStringLiteral("Label3"));
    LblVer = fnd::PictureDialog::makeLabel(this, QStringLiteral("LblVer"));
    Label1 = fnd::PictureDialog::makeLabel(this, QStringLiteral("Label1"));
    Label2 = fnd::PictureDialog::makeLabel(this, QStringLiteral("Label2"));
    setColour(Label2, Qt::red);
    Label2->setFont(QFont(QStringLiteral("宋体")));
    Command1 = new kvelButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setForeColor(Qt::white);
    QFont buttonFont(QStringLiteral("宋体"));
    buttonFont.setPointSizeF(9);
    Command1->setCaptionFont(buttonFont);
    connect(Command1, &kvelButton::Click, this, [] { unload(); });
    // The strip lies over the logo and the title: it takes their presses.
    fnd::makeDragHandle(lblMove);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &FrmUpdata::Timer1_Timer);
}

void FrmUpdata::formLoad()
{
    using fnd::xPx;
    using fnd::yPx;
    plat::makeTopmost(this);
    setFixedSize(xPx(5550), yPx(3750));
    fnd::loadWindowIcon(*this, fnd::IconReport::EachLoad, LoadTag);
    setWindowTitle(QStringLiteral("Marrowby考试练习系统"));
    if (auto pm = fnd::loadDataPicture(QStringLiteral("l20069"), LoadTag))
        background_ = *pm;
    ImgLogo1->move(xPx(120), yPx(90));
    if (auto pm = fnd::loadDataPicture(QStringLiteral("l20067"), LoadTag)) {
        ImgLogo1->setPixmap(*pm);
        ImgLogo1->adjustSize();
    }
    lblMove->setGeometry(0, 0, xPx(5580), yPx(540));
    Label3->move(xPx(360), yPx(960));
    setFontSize(Label3, 9);
    Label1->move(Label3->x(), yPx(1440));
    setFontSize(Label1, 9);
    // Its size is the design's, in twips the scale does not change.
    LblVer->setGeometry(xPx(1800), Label3->y(), fnd::xTwipsToPx(1935), fnd::yTwipsToPx(255));
    setFontSize(LblVer, 9);
    Label2->move(Label3->x(), yPx(1920));
    setFontSize(Label2, 14);
    Label4->move(xPx(600), yPx(150));
    setFontSize(Label4, 10);
    Label4->setText(QStringLiteral("新版本检测——") + fnd::ModuleName);
    Label4->adjustSize();
    Command1->setGeometry(xPx(3480), yPx(2880), xPx(1350), yPx(450));
    if (fnd::loadDataPicture(QStringLiteral("l20001"), LoadTag))
        Command1->loadPicture(fnd::dataFile(QStringLiteral("l20001")));

    Label3->setText(QStringLiteral("当前题库版本是："));
    Label3->adjustSize();
    LblVer->setText(run::BankVersion);
    showCheck(Checking, QString());
    lblMove->raise();
    fnd::centreOnScreen(this);

    hide();
    Timer1->start();
    // The advert for the cover's next load. The wait blocks (the timer's
    // tick comes after the load and the show that follows it); a failure
    // is not noticed.
    const QString server = upd::updateServer();
    if (!server.isEmpty()) {
        fnd::makeRecordFolder();
        plat::downloadToFile(upd::advertAddress(server, fnd::InfoTable[12]), run::recordPath(bank::AdFile),
                             updwin::AdLimits);
    }
}

void FrmUpdata::paintEvent(QPaintEvent *)
{
    // Drawn from the top-left corner, not stretched.
    if (!background_.isNull())
        QPainter(this).drawPixmap(0, 0, background_);
}

bool FrmUpdata::event(QEvent *e)
{
    if (e->type() == QEvent::DeferredDelete && running_) {
        deleteAfterRun_ = true;
        return true;
    }
    return QWidget::event(e);
}

void FrmUpdata::Timer1_Timer()
{
    setVisible(updwin::ShowUpdate != 0);
    Timer1->stop();
    TKUP();
    if (deleteAfterRun_)
        deleteLater();
}

void FrmUpdata::showCheck(const QString &newest, const QString &notice)
{
    Label1->setText(newest);
    Label2->setText(notice);
    Label1->adjustSize();
    Label2->adjustSize();
}

void FrmUpdata::TKUP()
{
    const QString server = upd::updateServer();
    if (server.isEmpty()) {
        showCheck(NoServer, NotChecked);
        return;
    }
    const Running running(running_);
    const QString programFolder = fnd::programFolder();
    const QString dataFolder = upd::dataFolderName(fnd::shownPath(fnd::DataPath), fnd::programFolderName());
    const QString manifestAddress = upd::manifestAddress(server, fnd::ExamTitle, dataFolder);

    // The check runs the event loop while it waits: the window may be closed
    // and the cover left for a run meanwhile, which an ending program would
    // lose. Then the update stops here, silently.
    const QString answer = fnd::getHtmlStr(manifestAddress, 2);
    if (loaded() != this || !FrmFengmian::loaded())
        return;
    const auto stamp = upd::checkedStamp(answer);
    if (!stamp) {
        // The time-out's text stands for no answer at all; anything else came
        // from the server.
        showCheck(answer == fnd::TimeoutText ? Unreachable : Unreadable, NotChecked);
        return;
    }
    if (!upd::isNewer(*stamp, run::BankVersion)) {
        showCheck(NewestVersion + run::BankVersion, UpToDate);
        return;
    }
    // Shown again after a declined or failed update: the version found.
    showCheck(NewestVersion + *stamp, QString());

    // The manifest is taken only whole and with the checked stamp: nothing
    // is changed, nor an earlier update's manifest used, when it is not.
    QString why;
    const auto manifestBytes = plat::downloadBytes(manifestAddress, updwin::ManifestLimits, &why);
    if (!manifestBytes) {
        failedSaying(QStringLiteral("The manifest could not be downloaded: ") + why);
        return;
    }
    const upd::Manifest manifest = upd::parseManifest(*manifestBytes, dataFolder);
    if (!manifest.firstLine.startsWith(*stamp)) {
        failedSaying(QStringLiteral("The manifest does not begin with ") + *stamp);
        return;
    }
    fnd::makeRecordFolder();
    if (!fnd::writeBytes(upd::manifestCopyPath(programFolder), *manifestBytes)) {
        failedSaying(QStringLiteral("The manifest could not be written"));
        return;
    }

    hide();
    if (plat::MsgBox(QStringLiteral("题库有新文件，是否要进行升级？"), plat::MB_YESNO + plat::MB_ICONQUESTION,
                     QStringLiteral("升级软件"))
        != plat::IDYES)
        return;

    // Every entry in file order, one download at a time; a refused name is
    // reported and counts as due and failed.
    const QString programFile = upd::programFileName(fnd::executableName());
    int due = 0, done = 0;
    QString handOff; // the program file downloaded in this run, if any
    for (const upd::Entry &e : manifest.entries) {
        const auto path = upd::localPath(programFolder, e);
        if (!path) {
            ++due;
            failed(fnd::ErrBadFileName, QStringLiteral("Bad file name: ") + e.name);
            continue;
        }
        const QString local = upd::localStamp(*path);
        const bool isProgram = upd::isProgramFile(e, programFile);
        // The running program is never replaced: its new file waits beside it.
        const QString target = upd::downloadPath(*path, isProgram);
        if (!upd::isDue(local, e.fileStamp))
            continue;
        ++due;
        if (e.folder == bank::RecordFolder + u'/')
            fnd::makeRecordFolder();
        if (!plat::downloadToFile(upd::fileAddress(server, fnd::ExamTitle, e), target, updwin::FileLimits))
            continue;
        ++done;
        if (isProgram)
            handOff = target;
    }
    // The replacement program reads the file's own name.
    if (!handOff.isEmpty() && !fnd::writeLines(upd::handOffPath(programFolder), {fnd::shownPath(handOff)})) {
        failedSaying(QStringLiteral("The hand-off file could not be written"));
        handOff.clear();
    }
    // A new version only with every due file in place, so that the next
    // check offers what is missing again.
    if (done == due && !fnd::writeBytes(upd::bankVersionPath(fnd::DataPath), *manifestBytes))
        failedSaying(QStringLiteral("The version file could not be written"));

    plat::MsgBox(QStringLiteral("已更新%1/%2文件。请重新打开软件！").arg(done).arg(due), plat::MB_OK, fnd::AppTitle);
    if (!handOff.isEmpty())
        startReplacement();
    fnd::endProgram();
}

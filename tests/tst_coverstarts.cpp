// The cover's start buttons on a program folder the user cannot write: a
// set that needs working files cannot be composed, and each button says so
// in the program's box, naming the data folder and the cause; no run
// starts. The whole unit's practice writes no working file and starts.
#include "asnobody.h"
#include "coverfixture.h"
#include "modalanswer.h"
#include "testsupport.h"
#include "windowdrive.h"

#include "cover/frmfengmian.h"
#include "examflow/frmlogon.h"
#include "examflow/frmtm.h"
#include "foundation/filetrouble.h"
#include "foundation/globals.h"
#include "foundation/ui/frmkvmsgbox.h"
#include "foundation/ui/kvelbutton.h"
#include "simwin/window/frmmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// 40 ids of units 0 to 2, positions 1 to 14 (every sample unit has them).
QByteArray paperLine()
{
    QByteArray out;
    for (int k = 0; k < 40; ++k)
        out += QByteArray::number(10000 + k % 3 * 100 + k % 14 + 1).mid(1);
    return out + "\r\n";
}

// Every folder of the tree writable by its owner or not, every file
// read-only while it is not.
void setTreeWritable(const QString &root, bool writable)
{
    const QFile::Permissions folder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                      | (writable ? QFile::WriteOwner : QFile::Permissions());
    const QFile::Permissions file =
        QFile::ReadOwner | QFile::ReadOther | (writable ? QFile::WriteOwner : QFile::Permissions());
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        QFile::setPermissions(f.filePath(), f.isDir() ? folder : file);
    }
    QFile::setPermissions(root, folder);
}

} // namespace

class TstCoverStarts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void unwritableFolder_data();
    void unwritableFolder();

private:
    std::unique_ptr<ts::CoverCopy> copy_;
};

// One copy, its records made once: a random paper, unit 0 with questions
// done and not done, two marked and two wrong questions, and paper 0's
// questions left unfinished. Then nothing in it can be written.
void TstCoverStarts::initTestCase()
{
    copy_ = std::make_unique<ts::CoverCopy>(QStringList());
    QVERIFY(copy_->isValid());
    copy_->writeFile(QStringLiteral("ksdata/288891.mxy"), paperLine());
    copy_->writeFile(QStringLiteral("ksdata/288893.mxy"), "TFTF\r\n");
    for (const char *list : {"288862", "288863", "182400"})
        copy_->writeFile(QStringLiteral("ksdata/%1.mxy").arg(QLatin1String(list)), "00010002\r\n");
    for (const char *flags : {"288872", "288873"})
        copy_->writeFile(QStringLiteral("ksdata/%1.mxy").arg(QLatin1String(flags)), "FT\r\n");
    setTreeWritable(copy_->path(), false);
}

void TstCoverStarts::init()
{
    copy_->reset();
    fnd::resetFileTrouble();
}

void TstCoverStarts::cleanup()
{
    ts::unloadRunWindows();
    FrmLogon::unload();
    FrmFengmian::unload();
    FrmKVMSGBOX::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fnd::ErrLogFile.clear();
}

void TstCoverStarts::cleanupTestCase() { setTreeWritable(copy_->path(), true); }

// Each start, reached by the learner's clicks: the page button, then the
// buttons (ClickBotn_<n>) or the review link (LblShiJuanCCC_0) on it; the
// box's title and what it says was not done (empty: the run starts).
void TstCoverStarts::unwritableFolder_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("notDone");
    QTest::addColumn<QString>("folder"); // the one the box names
    QTest::newRow("a fixed paper") << QStringList{"5", "70"} << s("开始考试") << s("这套试卷不能开始考试")
                                   << "wydata";
    QTest::newRow("a random paper") << QStringList{"5", "31", "90"} << s("随机试卷")
                                    << s("这套随机试卷不能开始考试") << "wydata";
    QTest::newRow("a new random paper") << QStringList{"5", "30", "21"} << s("随机试卷")
                                        << s("没有生成新的随机试卷") << "ksdata";
    QTest::newRow("a paper's unfinished questions") << QStringList{"5", "LblShiJuanCCC_0"} << s("错题复习")
                                                    << s("本套试题的错题不能复习") << "wydata";
    QTest::newRow("a unit's done questions") << QStringList{"4", "50", "38", "20"} << s("章节练习")
                                             << s("不能开始练习") << "wydata";
    QTest::newRow("a unit's questions not done") << QStringList{"4", "50", "39", "20"} << s("章节练习")
                                                 << s("不能开始练习") << "wydata";
    QTest::newRow("the marked questions") << QStringList{"4", "18", "22"} << s("收藏题目练习") << s("不能开始练习")
                                          << "wydata";
    QTest::newRow("the wrong questions") << QStringList{"4", "19", "24"} << s("错题复习") << s("不能开始练习")
                                         << "wydata";
    QTest::newRow("a whole unit: no working file, it starts")
        << QStringList{"4", "50", "37", "20"} << QString() << QString() << QString();
}

void TstCoverStarts::unwritableFolder()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, title);
    QFETCH(QString, notDone);
    QFETCH(QString, folder);
    // The user the program runs as owns the folder and cannot write it.
    const ts::AsNobody nobody(copy_->path());
    FrmFengmian &w = ts::shownCover();
    const QString last = clicks.takeLast();
    for (const QString &c : clicks)
        ts::clickCover(c.toInt());
    bool shown = false;
    QString boxTitle, prompt;
    ts::Answer read = ts::whenShown<FrmKVMSGBOX>([&](FrmKVMSGBOX &box) {
        shown = true;
        boxTitle = box.LblTitle->text();
        prompt = box.LblPrompt->text();
    });
    ts::Answer confirm = ts::answerMessageBoxLater(1);
    // The box is modal: the click returns once it is answered.
    if (last.startsWith(u'L'))
        QTest::mouseClick(w.findChild<QLabel *>(last), Qt::LeftButton, {}, QPoint(2, 2));
    else
        ts::clickCover(last.toInt());
    const bool boxed = shown;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (title.isEmpty()) {
        // A start: no box was to come.
        read.withdraw();
        confirm.withdraw();
        QVERIFY2(!boxed, qPrintable(prompt));
        QVERIFY(FrmTm::loaded());
        return;
    }
    QVERIFY2(boxed, "no box: the click did nothing");
    QCOMPARE(boxTitle, title);
    // What was not done, then the folder that could not be written (the
    // data folder, where the working files are; the records' for a new
    // paper, whose records are saved with them) and why.
    const QString other = folder == u"wydata" ? QStringLiteral("ksdata") : QStringLiteral("wydata");
    QVERIFY2(prompt.contains(notDone + s("。")) && prompt.contains(QDir::toNativeSeparators(copy_->file(folder)))
                 && prompt.contains(s("没有权限")) && !prompt.contains(QDir::toNativeSeparators(copy_->file(other))),
             qPrintable(prompt));
    QVERIFY(FrmFengmian::loaded() == &w); // compared, not printed: a cover gone is deleted
    QVERIFY(w.isVisible());
    QVERIFY(!FrmTm::loaded());
    QVERIFY(!FrmMain::loaded());
    QVERIFY(!FrmLogon::loaded());
}

QTEST_MAIN(TstCoverStarts)
#include "tst_coverstarts.moc"

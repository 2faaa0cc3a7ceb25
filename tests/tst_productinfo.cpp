// Product information: the character code of its files, the overlay of
// ver.txt and the data folder's product file, the first-run flag and the
// install record, and examsim-probe info on the generated program folder.
// The install values' file: read and written with no file in the temporary
// folder, a symbolic link at it kept, and the cause of a failed write told
// in the system's words once.
#include "childfaults.h"
#include "foundation/errreport.h"
#include "foundation/gbkfile.h"
#include "foundation/globals.h"
#include "foundation/infocode.h"
#include "foundation/productinfo.h"
#include "foundation/programfolder.h"
#include "foundation/singleinstance.h"
#include "platform/keyboardlayout.h"
#include "platform/lockfiles.h"
#include "platform/registry.h"
#include "reportlog.h"
#include "testsupport.h"
#include "waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList encodedLines(const QStringList &texts)
{
    QStringList out;
    for (const QString &t : texts)
        out << fnd::encodeInfoLine(t).value();
    return out;
}

using ts::fileBytes;

// fmt.arg(k) for k = from to to.
QStringList numbered(const QString &fmt, int from, int to)
{
    QStringList out;
    for (int k = from; k <= to; ++k)
        out << fmt.arg(k);
    return out;
}

// The reports logged so far.
QStringList reported() { return ts::loggedReports(fnd::ErrLogFile); }

bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Everything in a folder, hidden files too.
QStringList entriesOf(const QString &folder)
{
    QStringList out = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    out.sort();
    return out;
}

// The system's words for an error number.
QString systemWords(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Folders a test made read-only get their owner's rights back when this
// goes, however the test ends (their files are removed afterwards).
struct WritableAgain
{
    QStringList folders;
    ~WritableAgain()
    {
        for (const QString &f : std::as_const(folders))
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

constexpr QFile::Permissions ReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::ExeOther;

// A program folder holding only the sample's product information files (the
// whole sample bank is large), which the program points at while it lives.
class InfoFolder
{
public:
    explicit InfoFolder(const QString &sub = QString())
    {
        root_ = sub.isEmpty() ? dir_.path() : dir_.path() + u'/' + sub;
        const QString sample = ts::sampleProgramDir();
        QDir().mkpath(root_ + "/wydata");
        QDir().mkpath(root_ + "/ksdata");
        valid_ = dir_.isValid();
        for (const char *f : {"ver.txt", "wydata/288901.mxy", "wydata/288892.mxy"})
            valid_ = valid_ && QFile::copy(sample + u'/' + f, file(f));
        fnd::overrideProgramFolder(root_);
    }
    ~InfoFolder() { fnd::overrideProgramFolder(QString()); }
    bool isValid() const { return valid_; }
    QString path() const { return root_; }
    QString file(const QString &relative) const { return root_ + u'/' + relative; }

private:
    QTemporaryDir dir_;
    QString root_;
    bool valid_ = false;
};

} // namespace

class TstProductInfo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void decodeLine_data();
    void decodeLine();
    void encoderRoundTrip();
    void overlayOrder();
    void lineLimitsReportOncePerFile();
    void damagedCodesReportOncePerFile();
    void missingFilesKeepDefaults();
    void moduleNumber_data();
    void moduleNumber();
    void productFileReadUnderItsLock_data();
    void productFileReadUnderItsLock();
    void firstRun_data();
    void firstRun();
    void firstRunAttemptedOnce();
    void emptyKeyWordWritesUnderSoftware();
    void setRegValueTypes();
    void valuesReadAsTheFileHoldsThem_data();
    void valuesReadAsTheFileHoldsThem();
    void valuesNeedNoTemporaryFolder_data();
    void valuesNeedNoTemporaryFolder();
    void linkAtTheValuesStays_data();
    void linkAtTheValuesStays();
    void valuesFailureCause_data();
    void valuesFailureCause();
    void probeInfoOnGeneratedFolder();

private:
    std::unique_ptr<InfoFolder> copy_;
    QString ver() const { return copy_->file("ver.txt"); }
    QString product() const { return copy_->file("wydata/288901.mxy"); }
    QString flagFile() const { return copy_->file("wydata/288892.mxy"); }
};

void TstProductInfo::init()
{
    fnd::resetGlobals();
    fnd::setErrorEndpoint(QString());
    copy_ = std::make_unique<InfoFolder>();
    QVERIFY(copy_->isValid());
    fnd::ErrLogFile = copy_->file("ksdata/test.txt");
    QFile::remove(plat::registryFile());
}

void TstProductInfo::cleanup()
{
    fnd::releaseSingleInstance();
    copy_.reset();
    plat::overrideRegistryFile(QString());
}

void TstProductInfo::decodeLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bad");
    QTest::newRow("low form") << "200097200098200099" << "abc" << 0;
    QTest::newRow("high form") << "500097500098500099" << "abc" << 0;
    QTest::newRow("double-byte low") << "249084" << "考" << 0;
    QTest::newRow("double-byte high") << "549084" << "考" << 0;
    QTest::newRow("negative code is code + 65536") << "183548" << "考" << 0;
    QTest::newRow("six blanks add nothing") << "      200097" << "a" << 0;
    QTest::newRow("trailing blank group") << "200097   " << "a" << 0;
    QTest::newRow("blanks around a zero") << "200097 0 0  200098" << "ab" << 0;
    QTest::newRow("letters read as zero") << "abcdef200065" << "A" << 0;
    QTest::newRow("half rounds to even zero") << "0.5000200065" << "A" << 0;
    QTest::newRow("just above half is one") << "0.6000200065" << "A" << 1;
    QTest::newRow("code 0 is a NUL character") << "200000" << QString(QChar(0)) << 0;
    QTest::newRow("high form code 1") << "500001" << QString(QChar(1)) << 0;
    QTest::newRow("500000 itself is low form") << "500000200065" << "A" << 1;
    QTest::newRow("above 65535") << "565536200065" << "A" << 1;
    QTest::newRow("below -32768") << "167231200065" << "A" << 1;
    QTest::newRow("negative group value") << "-00001200065" << "A" << 1;
    QTest::newRow("short blanked group") << "  97  200065" << "A" << 1;
    QTest::newRow("short last group") << "200065200" << "A" << 1;
    QTest::newRow("two bad groups") << "100000200065999999" << "A" << 2;
    QTest::newRow("empty") << "" << "" << 0;
}

void TstProductInfo::decodeLine()
{
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(int, bad);
    const fnd::DecodedInfoLine d = fnd::decodeInfoLine(line);
    QCOMPARE(d.text, text);
    QCOMPARE(d.badCodes, bad);
}

void TstProductInfo::encoderRoundTrip()
{
    const QString text = QStringLiteral(" 计算机应用 abc|网页€ ");
    for (bool high : {false, true}) {
        const auto line = fnd::encodeInfoLine(text, high);
        QVERIFY(line);
        QCOMPARE(line->size(), text.size() * 6);
        QCOMPARE(line->at(0), high ? u'5' : u'2');
        QCOMPARE(fnd::decodeInfoLine(*line).text, text);
    }
    QCOMPARE(*fnd::encodeInfoLine(QStringLiteral("考")), QStringLiteral("249084"));
    // 500000 reads as the low form: a NUL character is written low either way.
    QCOMPARE(*fnd::encodeInfoLine(QString(QChar(0)), true), QStringLiteral("200000"));
    QVERIFY(!fnd::encodeInfoLine(QStringLiteral("a\U0001F600")));
}

void TstProductInfo::overlayOrder()
{
    // ver.txt of 30 lines, the product file of 20: entries 0-19 from the
    // product file, 20-30 from ver.txt, 31-38 defaults, 39-40 empty.
    QStringList verTexts{QStringLiteral(" 考试标题 "), QStringLiteral(" 模块名 "), QStringLiteral(" sub "),
                         QStringLiteral("12")};
    verTexts << numbered(QStringLiteral("  V%1 "), 5, 30);
    const QStringList productTexts = numbered(QStringLiteral(" P%1"), 1, 20);
    QVERIFY(fnd::writeLines(ver(), encodedLines(verTexts)));
    QDir().mkpath(copy_->file("sub"));
    QVERIFY(fnd::writeLines(copy_->file("sub/288901.mxy"), encodedLines(productTexts)));
    QVERIFY(fnd::writeLines(copy_->file("sub/288892.mxy"), {"1"}));

    fnd::readInfo();
    const fnd::InfoEntries defaults = fnd::defaultInfoTable();
    for (int e = 0; e <= 19; ++e)
        QCOMPARE(fnd::InfoTable[e], QStringLiteral("P%1").arg(e + 1));
    for (int e = 20; e <= 30; ++e)
        QCOMPARE(fnd::InfoTable[e], QStringLiteral("V%1").arg(e));
    for (int e = 31; e <= 38; ++e)
        QCOMPARE(fnd::InfoTable[e], defaults[e]);
    QVERIFY(fnd::InfoTable[39].isEmpty() && fnd::InfoTable[40].isEmpty());

    // Derived from ver.txt before the product file overwrote entries 1-4.
    QCOMPARE(fnd::ExamTitle, QStringLiteral("考试标题"));
    QCOMPARE(fnd::ModuleName, QStringLiteral("模块名"));
    QCOMPARE(fnd::DataPath, copy_->path() + QStringLiteral("/sub/"));
    QCOMPARE(fnd::ModuleNo, qint16(12));
    QCOMPARE(fnd::UnitTable[0][1], QStringLiteral("V5"));
    QCOMPARE(fnd::UnitTable[20][1], QStringLiteral("V25"));
    QCOMPARE(fnd::AppTitle, QStringLiteral("P1P10——考试标题模块"));
    QVERIFY(reported().isEmpty());
}

void TstProductInfo::lineLimitsReportOncePerFile()
{
    QStringList verTexts{QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("wydata"), QStringLiteral("8")};
    verTexts << numbered(QStringLiteral("V%1"), 5, 45);
    const QStringList productTexts = numbered(QStringLiteral("P%1"), 1, 44);
    QVERIFY(fnd::writeLines(ver(), encodedLines(verTexts)));
    QVERIFY(fnd::writeLines(product(), encodedLines(productTexts)));

    fnd::readInfo();
    QCOMPARE(fnd::InfoTable[40], QStringLiteral("P41"));
    QCOMPARE(fnd::UnitTable[20][1], QStringLiteral("V25"));
    const QStringList r = reported();
    QCOMPARE(r.size(), 2);
    QVERIFY2(r[0].startsWith(QStringLiteral("readInfoSubscript out of range: ver.txt line 41 and 4 more")), qPrintable(r[0]));
    QVERIFY2(r[1].startsWith(QStringLiteral("readInfoSubscript out of range: 288901.mxy line 42 and 2 more")), qPrintable(r[1]));
    QVERIFY(fileBytes(fnd::ErrLogFile).contains(",9\r\n"));
}

void TstProductInfo::damagedCodesReportOncePerFile()
{
    // Every line of the product file holds bad groups, and it has 10000 lines:
    // one report for the codes, one for the lines beyond the table.
    QStringList damaged(10000, QStringLiteral("999999200065100000"));
    QVERIFY(fnd::writeLines(product(), damaged));
    fnd::readInfo();
    QCOMPARE(fnd::InfoTable[0], QStringLiteral("A"));
    const QStringList r = reported();
    QCOMPARE(r.size(), 2);
    QVERIFY(r[0].startsWith(QStringLiteral("readInfoInvalid procedure call or argument")));
    QVERIFY(r[0].contains(QStringLiteral("288901.mxy line 1 and 40 more")));
    QVERIFY(r[1].contains(QStringLiteral("288901.mxy line 42 and 9958 more")));
}

void TstProductInfo::missingFilesKeepDefaults()
{
    QVERIFY(QFile::remove(ver()));
    fnd::readInfo();
    // Without ver.txt the table keeps its defaults and the data folder's name
    // comes from the default entry 3; its product file is not found either.
    QCOMPARE(fnd::InfoTable[9], QStringLiteral("Marrowby考试练习系统"));
    QCOMPARE(fnd::InfoTable[29], QStringLiteral("&H666666"));
    const QStringList r = reported();
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[0], QStringLiteral("readInfoFile not found: ver.txt"));
    QCOMPARE(r[1], QStringLiteral("readInfoFile not found: 288901.mxy"));
    QCOMPARE(r[2], QStringLiteral("readInfoFile not found: 288892.mxy"));
}

void TstProductInfo::moduleNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("overflow");
    QTest::newRow("12") << "12" << 12 << "12" << false;
    QTest::newRow("7") << " 7 " << 7 << "07" << false;
    QTest::newRow("123") << "123" << 123 << "23" << false;
    QTest::newRow("half to even down") << "12.5" << 12 << "12" << false;
    QTest::newRow("half to even up") << "13.5" << 14 << "14" << false;
    QTest::newRow("blanks inside") << "1 2" << 12 << "12" << false;
    QTest::newRow("too large") << "40000" << 0 << "00" << true;
}

void TstProductInfo::moduleNumber()
{
    QFETCH(QString, text);
    QFETCH(int, moduleNo);
    QFETCH(QString, suffix);
    QFETCH(bool, overflow);
    QVERIFY(fnd::writeLines(ver(), encodedLines({"T", "M", "wydata", text})));
    fnd::loadInfo();
    QCOMPARE(int(fnd::ModuleNo), moduleNo);
    QCOMPARE(fnd::moduleSuffix(fnd::ModuleNo), suffix);
    QCOMPARE(reported().size(), overflow ? 1 : 0);
}

void TstProductInfo::productFileReadUnderItsLock_data()
{
    QTest::addColumn<bool>("held"); // another run holds the data folder
    QTest::newRow("the data folder locked") << false;
    QTest::newRow("the data folder another run holds") << true;
}

// A run that holds its program folder reads the data folder's product file
// once it holds the data folder too: one another run holds is not read,
// the start being refused for it (a damaged line there would be reported).
void TstProductInfo::productFileReadUnderItsLock()
{
    QFETCH(bool, held);
    QVERIFY(fnd::writeLines(product(), {QStringLiteral("999999")}));
    plat::FolderLock other(copy_->file("wydata"));
    if (held)
        QVERIFY(other.take() == plat::FolderLock::Result::Taken);
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours);
    fnd::loadInfo();
    QVERIFY(fnd::dataFolderLock() == (held ? fnd::SingleInstance::Running : fnd::SingleInstance::Ours));
    QCOMPARE(reported(), held ? QStringList()
                              : QStringList{QStringLiteral("readInfoInvalid procedure call or argument: character code "
                                                           "out of range in 288901.mxy line 1")});
}

void TstProductInfo::firstRun_data()
{
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<bool>("first");
    QTest::addColumn<int>("reports");
    QTest::newRow("0") << QByteArray("0\r\n") << true << 0;
    QTest::newRow("0 without line end") << QByteArray("0") << true << 0;
    QTest::newRow("0 then more lines") << QByteArray("0\r\nx\r\n") << true << 0;
    QTest::newRow("0 and a blank") << QByteArray("0 \r\n") << false << 0;
    QTest::newRow("0 and a two-byte character") << QByteArray("0\xbf\x65x\r\n") << false << 0;
    QTest::newRow("1") << QByteArray("1\r\n") << false << 0;
    QTest::newRow("empty file") << QByteArray() << false << 1;
}

void TstProductInfo::firstRun()
{
    QFETCH(QByteArray, flag);
    QFETCH(bool, first);
    QFETCH(int, reports);
    {
        QFile f(flagFile());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(flag);
    }
    fnd::readInfo();
    QCOMPARE(reported().size(), reports);
    const QVariant path = plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08");
    const QVariant name = plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProName08");
    if (!first) {
        QVERIFY(!path.isValid() && !name.isValid());
        QCOMPARE(fileBytes(flagFile()), flag);
        return;
    }
    QCOMPARE(path.toString(), copy_->path() + QString(72, u'*'));
    QCOMPARE(name.toString(), fnd::executableName() + QString(36, u'*'));
    QCOMPARE(fileBytes(flagFile()), QByteArray("1\r\n"));
}

// The install values are attempted once: a first run whose values cannot be
// written is marked done all the same, and the failure is logged with its
// cause; the next start makes no attempt.
void TstProductInfo::firstRunAttemptedOnce()
{
    QVERIFY(fnd::writeLines(flagFile(), {"0"}));
    // A values file inside a plain file cannot be written.
    QVERIFY(fnd::writeLines(copy_->file("blocker"), {"x"}));
    plat::overrideRegistryFile(copy_->file("blocker/registry.ini"));
    fnd::readInfo();
    QCOMPARE(fileBytes(flagFile()), QByteArray("1\r\n"));
    const QStringList first = reported();
    QCOMPARE(first.size(), 2); // ProPath and ProName
    QVERIFY2(first[0].contains(QStringLiteral("ProPath08")) && first[0].contains(copy_->file("blocker")), qPrintable(first[0]));
    plat::overrideRegistryFile(copy_->file("registry.ini"));
    fnd::readInfo();
    QCOMPARE(fileBytes(flagFile()), QByteArray("1\r\n"));
    QCOMPARE(reported(), first);
    QVERIFY(!plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08").isValid());
}

void TstProductInfo::emptyKeyWordWritesUnderSoftware()
{
    // A folder name with double-byte characters is kept whole.
    copy_.reset();
    copy_ = std::make_unique<InfoFolder>(QStringLiteral("考试 程序"));
    QVERIFY(copy_->isValid());
    const QString folder = copy_->path();
    QVERIFY(folder.endsWith(QStringLiteral("/考试 程序")));
    QStringList productTexts;
    for (int e = 0; e <= 15; ++e)
        productTexts << (e == 15 ? QString() : QStringLiteral("x"));
    QVERIFY(fnd::writeLines(folder + "/wydata/288901.mxy", encodedLines(productTexts)));
    fnd::readInfo();
    QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software", "ProPath08").toString(), folder + QString(72, u'*'));
    QVERIFY(plat::registryValue(plat::HKEY_CURRENT_USER, "Software", "ProName08").isValid());
}

void TstProductInfo::setRegValueTypes()
{
    QVariant text = QStringLiteral("考试a");
    qint32 length = 0;
    QCOMPARE(fnd::SetRegValue(plat::HKEY_CURRENT_USER, "Software\\T", "s", plat::REG_SZ, text, length), 0L);
    QCOMPARE(length, 6); // two double-byte characters, one byte, the terminator
    QVariant dword = 0x01020304;
    QCOMPARE(fnd::SetRegValue(plat::HKEY_CURRENT_USER, "Software\\T", "d", plat::REG_DWORD, dword, length), 0L);
    QCOMPARE(length, 4);
    QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\T", "d").toInt(), 0x01020304);
    QVariant binary = 0x01020304;
    length = 2;
    QCOMPARE(fnd::SetRegValue(plat::HKEY_CURRENT_USER, "Software\\T", "b", plat::REG_BINARY, binary, length), 0L);
    QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\T", "b").toByteArray(), QByteArray("\x04\x03"));
    // An unknown type or a binary length outside 1-4 writes nothing and says so.
    length = 9;
    QVERIFY(fnd::SetRegValue(plat::HKEY_CURRENT_USER, "Software\\T", "b9", plat::REG_BINARY, binary, length) != 0);
    QVERIFY(fnd::SetRegValue(plat::HKEY_CURRENT_USER, "Software\\T", "u", 7, text, length) != 0);
    QVERIFY(!plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\T", "b9").isValid());
    QVERIFY(!plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\T", "u").isValid());
}

// A read gives what the values' file holds at that moment, however it was
// replaced: by the program's own write or by another program's write and
// rename, with content of the same size and the same time stamp each time
// (within one time-stamp granule, as on a RAM file system).
void TstProductInfo::valuesReadAsTheFileHoldsThem_data()
{
    QTest::addColumn<bool>("ownWrite");
    QTest::newRow("the program's own write") << true;
    QTest::newRow("another program's write and rename") << false;
}

void TstProductInfo::valuesReadAsTheFileHoldsThem()
{
    QFETCH(bool, ownWrite);
    QTemporaryDir ram(QStringLiteral("/dev/shm/tst_productinfo-XXXXXX"));
    QVERIFY2(ram.isValid(), "a folder in the RAM file system /dev/shm");
    const QString file = ram.filePath("registry.ini");
    plat::overrideRegistryFile(file);
    const QByteArray native = QFile::encodeName(file);
    struct stat first;
    for (int round = 0; round < 50; ++round) {
        const QString value = QString::number(1000 + round); // the same size every round
        if (ownWrite) {
            QCOMPARE(plat::setRegistryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08", value), 0L);
        } else {
            const QByteArray ini = "[HKEY_CURRENT_USER]\nSoftware\\Velkor\\ProPath08=" + value.toLatin1()
                                   + "\n\n[KeyboardLayouts]\nList=E0200804\nE0200804=d" + value.toLatin1() + "\n";
            QFile f(ram.filePath("new.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(ini) == ini.size());
            f.close();
            QCOMPARE(std::rename(QFile::encodeName(f.fileName()).constData(), native.constData()), 0);
        }
        // Every round's file gets the first round's time stamp.
        if (round == 0) {
            QCOMPARE(::stat(native.constData(), &first), 0);
        } else {
            const struct timespec times[2] = {first.st_atim, first.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
        }
        QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08").toString(), value);
        if (!ownWrite) {
            QCOMPARE(plat::keyboardLayoutList(), QList<quint32>{0xE0200804u});
            QCOMPARE(plat::imeDescription(0xE0200804u), u'd' + value);
        }
    }
}

// The install values are read and written with no file in the temporary
// folder: with one this user cannot write, or a file in its place, the
// values read as the file holds them (the values' folder not writable
// either: a read writes nothing), and the first run records its values
// beside the others, leaving nothing in either folder. In a process of its
// own, without the rights that pass over permissions.
void TstProductInfo::valuesNeedNoTemporaryFolder_data()
{
    QTest::addColumn<bool>("folder"); // the temporary folder a folder, else a file
    QTest::newRow("a temporary folder this user cannot write") << true;
    QTest::newRow("a file in the temporary folder's place") << false;
}

void TstProductInfo::valuesNeedNoTemporaryFolder()
{
    QFETCH(bool, folder);
    // Where the tests run as root: without the rights that pass over
    // permissions.
    if (!ts::inOwnProcess(*this, {}, ts::permissionsHold()))
        return;
    const QString tmp = copy_->file("tmp");
    QVERIFY(folder ? QDir().mkdir(tmp) : put(tmp, "not a folder\n"));
    const QString config = copy_->file("config");
    QVERIFY(QDir().mkdir(config));
    const QString values = config + "/registry.ini";
    QVERIFY(put(values, "[HKEY_CURRENT_USER]\nSoftware\\Other\\Value=1\n\n[KeyboardLayouts]\n"
                        "List=04090409 E0200804\nE0200804=\xe4\xb8\xad\xe6\x96\x87\n"));
    plat::overrideRegistryFile(values);
    QVERIFY(fnd::writeLines(flagFile(), {"0"}));
    ts::ChildEnvironment env; // this process's own, put back when it goes
    env.set("TMPDIR", QFile::encodeName(tmp));
    WritableAgain again{{config, tmp}};
    QVERIFY(QFile::setPermissions(config, ReadOnlyFolder));
    if (folder)
        QVERIFY(QFile::setPermissions(tmp, ReadOnlyFolder));

    QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Other", "Value").toString(), QStringLiteral("1"));
    QCOMPARE(plat::keyboardLayoutList(), (QList<quint32>{plat::UsLayout, 0xE0200804u}));
    QCOMPARE(plat::imeDescription(0xE0200804u), QStringLiteral("中文"));

    QVERIFY(QFile::setPermissions(config, ReadOnlyFolder | QFile::WriteOwner));
    fnd::readInfo();
    QCOMPARE(reported(), QStringList());
    QCOMPARE(fileBytes(flagFile()), QByteArray("1\r\n"));
    QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08").toString(),
             copy_->path() + QString(72, u'*'));
    QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Other", "Value").toString(), QStringLiteral("1"));
    QCOMPARE(plat::imeDescription(0xE0200804u), QStringLiteral("中文"));
    QCOMPARE(entriesOf(config), QStringList{"registry.ini"});
    if (folder)
        QCOMPARE(entriesOf(tmp), QStringList());
}

// A symbolic link at the values' file (a user whose configuration files are
// links to elsewhere) stays a link: the file it leads to, through a chain of
// links too, is replaced, holding its old values and the new one, and
// nothing is left beside either. A link that leads to no file is not
// written through: the write fails naming it, and nothing is made where it
// points.
void TstProductInfo::linkAtTheValuesStays_data()
{
    QTest::addColumn<int>("links");     // links from the values' name to the file
    QTest::addColumn<bool>("dangling"); // the file is missing
    QTest::newRow("a link") << 1 << false;
    QTest::newRow("a chain of two links") << 2 << false;
    QTest::newRow("a link to nowhere") << 1 << true;
    QTest::newRow("a chain of links to nowhere") << 2 << true;
}

void TstProductInfo::linkAtTheValuesStays()
{
    QFETCH(int, links);
    QFETCH(bool, dangling);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("config") && QDir(dir.path()).mkpath("dotfiles") && QDir(dir.path()).mkpath("links"));
    const QString file = dir.filePath("dotfiles/registry.ini");
    const QByteArray old = "[HKEY_CURRENT_USER]\nSoftware\\Other\\Value=1\n";
    if (!dangling)
        QVERIFY(put(file, old));
    // The values' name, then each link of the chain: relative, as a user's
    // links to a folder of configuration files are.
    const QString named = dir.filePath("config/registry.ini");
    QStringList chain{named};
    QStringList targets;
    if (links == 2) {
        chain << dir.filePath("links/registry.ini");
        targets << "../links/registry.ini";
    }
    targets << "../dotfiles/registry.ini";
    for (int i = 0; i < links; ++i)
        QCOMPARE(::symlink(QFile::encodeName(targets[i]).constData(), QFile::encodeName(chain[i]).constData()), 0);
    plat::overrideRegistryFile(named);

    QString why;
    const long result = plat::setRegistryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08", "here", &why);
    for (int i = 0; i < links; ++i) {
        QVERIFY2(QFileInfo(chain[i]).isSymLink(), qPrintable(chain[i]));
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(chain[i]).constData(), target, sizeof target);
        QCOMPARE(QByteArray(target, int(std::max<ssize_t>(n, 0))), QFile::encodeName(targets[i]));
    }
    QCOMPARE(entriesOf(dir.filePath("config")), QStringList{"registry.ini"});
    if (dangling) {
        QVERIFY(result != plat::ERROR_SUCCESS);
        QVERIFY2(why.contains(named), qPrintable(why));
        QCOMPARE(entriesOf(dir.filePath("dotfiles")), QStringList());
        QVERIFY(!plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08").isValid());
        return;
    }
    QVERIFY2(result == plat::ERROR_SUCCESS, qPrintable(why));
    QCOMPARE(entriesOf(dir.filePath("dotfiles")), QStringList{"registry.ini"});
    for (const QString &at : {named, file}) {
        plat::overrideRegistryFile(at);
        QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08").toString(), QStringLiteral("here"));
        QCOMPARE(plat::registryValue(plat::HKEY_CURRENT_USER, "Software\\Other", "Value").toString(), QStringLiteral("1"));
    }
}

// A write of the values that fails says why in the system's words, once: a
// values' folder this user cannot write (the first run's log says so, for
// each value), a full disk that the values' lock already meets, and one
// that only the new content meets. Each in a process of its own: this
// program again, without the rights that pass over permissions, or
// limiting the size of the files it writes once its own are made.
void TstProductInfo::valuesFailureCause_data()
{
    QTest::addColumn<int>("limit"); // the file-size limit in bytes; 0: none, the folder is not writable
    QTest::addColumn<int>("error"); // the cause's error number
    QTest::newRow("a values folder this user cannot write") << 0 << EACCES;
    QTest::newRow("a full disk at the lock") << 16 << EFBIG;
    QTest::newRow("a full disk at the new content") << 4096 << EFBIG;
}

void TstProductInfo::valuesFailureCause()
{
    QFETCH(int, limit);
    QFETCH(int, error);
    const QString cause = systemWords(error);
    const QString config = copy_->file("config");
    QVERIFY(QDir().mkdir(config));
    const QString values = config + "/registry.ini";
    plat::overrideRegistryFile(values);
    if (!ts::inOwnProcess(*this, {}, limit == 0 ? ts::permissionsHold() : std::function<void()>()))
        return;
    if (limit == 0) {
        QVERIFY(fnd::writeLines(flagFile(), {"0"}));
        WritableAgain again{{config}};
        QVERIFY(QFile::setPermissions(config, ReadOnlyFolder));
        fnd::readInfo();
        const QStringList logged = reported();
        QCOMPARE(logged.size(), 2); // ProPath and ProName
        for (const QString &line : logged)
            QVERIFY2(line.count(cause) == 1 && line.contains(config), qPrintable(line));
        QCOMPARE(entriesOf(config), QStringList());
        return;
    }
    // Old values just short of the limit, then the limit.
    QByteArray old = "[HKEY_CURRENT_USER]\n";
    for (int i = 0; old.size() < limit - 100; ++i)
        old += QStringLiteral("Software\\Other\\Value%1=%2\n").arg(i).arg(QString(40, u'x')).toUtf8();
    QVERIFY(put(values, old));
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fileSize{rlim_t(limit), rlim_t(limit)};
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &fileSize), 0);
    QString why;
    QVERIFY(plat::setRegistryValue(plat::HKEY_CURRENT_USER, "Software\\Velkor", "ProPath08", QString(200, u'p'), &why)
            != plat::ERROR_SUCCESS);
    QVERIFY2(why.count(cause) == 1, qPrintable(why));
    // The lock is small: the limit a little short of the values meets only
    // the new content.
    QVERIFY2(why.contains(QStringLiteral("registry.ini.lock")) == (limit < int(old.size())), qPrintable(why));
    QCOMPARE(fileBytes(values), old);
    QCOMPARE(entriesOf(config), QStringList{"registry.ini"});
}

void TstProductInfo::probeInfoOnGeneratedFolder()
{
    const QString folder = ts::sampleProgramDir();
    const QByteArray flagBefore = fileBytes(folder + "/wydata/288892.mxy");
    QProcess p;
    ts::endWithParent(p);
    p.start(ts::toolPath("examsim-probe"), {"info", folder});
    QVERIFY(p.waitForFinished(ts::ChildWaitMs));
    QCOMPARE(p.exitCode(), 0);
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    // What the files say, read in this process from the same folder.
    fnd::overrideProgramFolder(folder);
    fnd::loadInfo();
    const QJsonArray table = o["InfoTable"].toArray();
    QCOMPARE(table.size(), 41);
    for (int e = 0; e <= 40; ++e)
        QCOMPARE(table[e].toString(), fnd::InfoTable[e]);
    QCOMPARE(o["ExamTitle"].toString(), QStringLiteral("网页制作"));
    QCOMPARE(o["ModuleName"].toString(), QStringLiteral("网页制作"));
    QCOMPARE(o["DataPath"].toString(), folder + QStringLiteral("/wydata/"));
    QCOMPARE(o["ModuleNo"].toInt(), 8);
    const QJsonArray units = o["units"].toArray();
    QCOMPARE(units.size(), 21);
    QCOMPARE(units[0].toString(), QStringLiteral("网页基础"));
    QCOMPARE(units[1].toString(), QStringLiteral("表格与表单"));
    QCOMPARE(units[2].toString(), QStringLiteral("框架与超链接"));
    QCOMPARE(units[3].toString(), QString());
    // Looking writes nothing.
    QCOMPARE(fileBytes(folder + "/wydata/288892.mxy"), flagBefore);
}

QTEST_GUILESS_MAIN(TstProductInfo)
#include "tst_productinfo.moc"

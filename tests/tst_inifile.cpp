// The install values' INI text (plat::IniValues) agrees with Qt's settings
// layer (QSettings::IniFormat), which wrote the file until now and which
// other programs may use on it, both ways: what the layer writes reads here
// as the layer reads it, and what is written here the layer reads as it was
// set; a file the layer wrote, written again here, is the layer's very
// bytes (a key's '/' a '\' as the layer writes it). Hand-written files
// (comments, blanks around '=', [General], CR LF lines, quotes, escapes,
// lists) and generated ones read here as the layer reads them, and a
// rewrite keeps every value it holds, those of kinds this program does not
// store too. Every file the layer reads is a fresh name in the test's own
// folder: the layer keeps what it parsed of a file by name.
#include "platform/inifile.h"
#include "testsupport.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using plat::IniValues;

namespace {

// A value as the layer gives it from a file: text, bytes and lists as they
// are, numbers and truth values as their text.
QVariant asRead(const QVariant &set)
{
    switch (set.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
        return set;
    default:
        return set.toString();
    }
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TstIniFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void valuesAgreeBothWays_data();
    void valuesAgreeBothWays();
    void handWrittenFiles_data();
    void handWrittenFiles();
    void generatedFilesReadAlike();
    void rewriteKeepsOtherKinds();
    void hostileTextIsQuick();

private:
    // The bytes as the layer reads them, from a file of a fresh name.
    std::unique_ptr<QSettings> layerReading(const QByteArray &bytes);
    QString freshName();
    // Ours and the layer's reading of the same bytes agree: the same keys,
    // each with the same value. The first difference, empty when none.
    QString disagreement(const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> dir_;
    int names_ = 0;
};

void TstIniFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TstIniFile::cleanup() { dir_.reset(); }

QString TstIniFile::freshName() { return dir_->filePath(QStringLiteral("values-%1.ini").arg(++names_)); }

std::unique_ptr<QSettings> TstIniFile::layerReading(const QByteArray &bytes)
{
    const QString name = freshName();
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return nullptr;
    f.close();
    return std::make_unique<QSettings>(name, QSettings::IniFormat);
}

QString TstIniFile::disagreement(const QByteArray &bytes)
{
    const auto layer = layerReading(bytes);
    if (!layer)
        return QStringLiteral("no file for the layer");
    const IniValues ours = IniValues::parse(bytes);
    const QStringList keys = sorted(ours.keys());
    if (keys != sorted(layer->allKeys()))
        return QStringLiteral("keys %1, the layer's %2").arg(keys.join(u'|'), sorted(layer->allKeys()).join(u'|'));
    for (const QString &key : keys) {
        const QVariant mine = ours.value(key), its = layer->value(key);
        if (mine != its || mine.typeId() != its.typeId())
            return QStringLiteral("%1: %2, the layer's %3").arg(key, QDebug::toString(mine), QDebug::toString(its));
    }
    // Written again here, the layer reads it the same, and so do we.
    const QByteArray again = ours.toBytes();
    if (IniValues::parse(again) != ours)
        return QStringLiteral("our rewrite reads otherwise: ") + QString::fromUtf8(again);
    const auto rewritten = layerReading(again);
    for (const QString &key : keys)
        if (rewritten->value(key) != layer->value(key))
            return QStringLiteral("%1 after our rewrite: %2").arg(key, QDebug::toString(rewritten->value(key)));
    return {};
}

// Each value set by the layer reads here as the layer reads it, and set
// here reads there as it was set, beside another program's value.
void TstIniFile::valuesAgreeBothWays_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    const QString path = QStringLiteral("HKEY_CURRENT_USER/Software/Velkor/ProPath08");
    QTest::newRow("Chinese text") << QStringLiteral("HKEY_CURRENT_USER/Software/考试/ProPath08")
                                  << QVariant(QStringLiteral("/home/用户/考试 程序") + QString(72, u'*'));
    QTest::newRow("quotes") << path << QVariant(QStringLiteral("say \"hi\" \""));
    QTest::newRow("commas") << path << QVariant(QStringLiteral("a,b, c,"));
    QTest::newRow("backslashes") << path << QVariant(QStringLiteral("C:\\kv\\ \\x41 \\"));
    QTest::newRow("'=' and ';'") << path << QVariant(QStringLiteral("a=b;c ; d"));
    QTest::newRow("blanks at both ends") << path << QVariant(QStringLiteral("  both  "));
    QTest::newRow("tabs at both ends") << path << QVariant(QStringLiteral("\tx\t"));
    QTest::newRow("empty") << path << QVariant(QString(""));
    QTest::newRow("newlines") << path << QVariant(QStringLiteral("one\ntwo\r\nthree\r"));
    QTest::newRow("control characters") << path << QVariant(QStringLiteral("\x01\x1f\x7f" "a\x02" "1"));
    QTest::newRow("text that begins with @") << path << QVariant(QStringLiteral("@ByteArray(x)"));
    QTest::newRow("text holding a NUL") << path << QVariant(QString::fromUtf16(u"x\0001a", 4));
    QTest::newRow("a character beyond the first plane") << path << QVariant(QString::fromUtf16(u"a\U0001F600b"));
    QTest::newRow("bytes with 0x00 and 0xFF") << path << QVariant(QByteArray("\x00\xff\x80 1a\x01" "F", 8));
    QTest::newRow("no bytes") << path << QVariant(QByteArray(""));
    QTest::newRow("a number") << path << QVariant(16909060);
    QTest::newRow("a negative number") << path << QVariant(-5);
    QTest::newRow("a large number") << path << QVariant(qint64(1) << 40);
    QTest::newRow("a fraction") << path << QVariant(0.1);
    QTest::newRow("a truth value") << path << QVariant(true);
    QTest::newRow("a nested key path") << QStringLiteral("HKEY_CURRENT_USER/Software/a/b/c/d/e") << QVariant(QStringLiteral("deep"));
    QTest::newRow("keys the layer escapes") << QStringLiteral("HKEY_CURRENT_USER/Soft ware/%;=\"[x]#/名 字\t")
                                            << QVariant(QStringLiteral("v"));
    QTest::newRow("a key holding what reads as an escape") << QStringLiteral("HKEY_CURRENT_USER/Software/100%41")
                                                           << QVariant(QStringLiteral("v"));
    QTest::newRow("a key at the top level") << QStringLiteral("ProPath08") << QVariant(QStringLiteral("top"));
    QTest::newRow("a group named General") << QStringLiteral("General/x") << QVariant(QStringLiteral("g"));
    QTest::newRow("a group named general") << QStringLiteral("general/x") << QVariant(QStringLiteral("g"));
}

void TstIniFile::valuesAgreeBothWays()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    const QString other = QStringLiteral("HKEY_CURRENT_USER/Software/Other/Value");
    // Written by the layer.
    const QString name = freshName();
    {
        QSettings layer(name, QSettings::IniFormat);
        layer.setValue(other, QStringLiteral("1"));
        layer.setValue(key, value);
        layer.sync();
        QCOMPARE(layer.status(), QSettings::NoError);
    }
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    // As the layer reads its own file (a group named "general" comes back
    // as "General" there).
    const auto again = layerReading(written);
    QVERIFY(again);
    QCOMPARE(IniValues::parse(written).value(key), again->value(key));
    QCOMPARE(IniValues::parse(written).value(other), QVariant(QStringLiteral("1")));
    const QString problem = disagreement(written);
    QVERIFY2(problem.isEmpty(), qPrintable(problem + QStringLiteral(" in ") + QString::fromUtf8(written)));
    // Written again here, the layer's own bytes: each key's '/' a '\', what
    // else it escapes escaped alike, each value written alike.
    QCOMPARE(QString::fromUtf8(IniValues::parse(written).toBytes()), QString::fromUtf8(written));

    // Written here.
    IniValues ours;
    QVERIFY(ours.setValue(other, QStringLiteral("1")));
    QVERIFY(ours.setValue(key, value));
    const QByteArray bytes = ours.toBytes();
    const auto layer = layerReading(bytes);
    QVERIFY(layer);
    QCOMPARE(layer->value(key), asRead(value));
    QCOMPARE(layer->value(other), QVariant(QStringLiteral("1")));
    QCOMPARE(sorted(layer->allKeys()), sorted({other, key}));
    QCOMPARE(IniValues::parse(bytes), ours);
}

// Files as a person or another program writes them read here as the layer
// reads them; a few values, for a reader to see what they are.
void TstIniFile::handWrittenFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value"); // what the key reads as

    const QString sk = QStringLiteral("s/k");
    QTest::newRow("comments") << QByteArray("; a comment\n[s]\n  ; another\nk=v ; after the value\nl=\"x ; y\"\n") << sk
                              << QVariant(QStringLiteral("v"));
    QTest::newRow("blanks around '='") << QByteArray("[s]\n  k  =   v  w  \n") << sk << QVariant(QStringLiteral("v  w"));
    QTest::newRow("a [General] section") << QByteArray("[General]\ntop=1\n[s]\nk=2\n") << QStringLiteral("top")
                                         << QVariant(QStringLiteral("1"));
    QTest::newRow("keys before any section") << QByteArray("top=1\n[s]\nk=2\n") << sk << QVariant(QStringLiteral("2"));
    QTest::newRow("CR LF lines") << QByteArray("[s]\r\nk=v\r\nl=w\r\n\r\n") << sk << QVariant(QStringLiteral("v"));
    QTest::newRow("CR lines") << QByteArray("[s]\rk=v\rl=w\r") << sk << QVariant(QStringLiteral("v"));
    QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBF[s]\nk=v\n") << sk << QVariant(QStringLiteral("v"));
    // The mark opens the first line: the first key keeps what follows it.
    QTest::newRow("a byte-order mark, then blanks") << QByteArray("\xEF\xBB\xBF \tk=v\n") << QStringLiteral(" \tk")
                                                    << QVariant(QStringLiteral("v"));
    QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFk=v\n") << QStringLiteral("\uFEFFk")
                                          << QVariant(QStringLiteral("v"));
    QTest::newRow("a byte-order mark, blanks and a section") << QByteArray("\xEF\xBB\xBF \t[s]\nk=v\n") << sk
                                                             << QVariant(QStringLiteral("v"));
    QTest::newRow("quotes across a line break") << QByteArray("[s]\nk=\"a\nb\"\nl=1\n") << sk
                                                << QVariant(QStringLiteral("a\nb"));
    QTest::newRow("a line continued") << QByteArray("[s]\nk=a\\\r\nb\nl=1\n") << sk << QVariant(QStringLiteral("ab"));
    QTest::newRow("escapes") << QByteArray("[s]\nk=\\x41\\101\\t\\q\\\"\\\\ \\x\n") << sk
                             << QVariant(QStringLiteral("AA\t\"\\ "));
    QTest::newRow("a list") << QByteArray("[s]\nk=a, \"b, c\" , d,\n") << sk
                            << QVariant(QStringList{"a", "b, c", "d", ""});
    QTest::newRow("a list of bytes and text") << QByteArray("[s]\nk=@ByteArray(x), y\n") << sk
                                              << QVariant(QVariantList{QByteArray("x"), QStringLiteral("y")});
    QTest::newRow("the keyboard layouts")
        << QByteArray("[KeyboardLayouts]\nList=04090409 E0200804\nE0200804=\xe4\xb8\xad\xe6\x96\x87 - \xe6\x8b\xbc\xe9\x9f\xb3\n")
        << QStringLiteral("KeyboardLayouts/E0200804") << QVariant(QStringLiteral("中文 - 拼音"));
    QTest::newRow("layouts written with commas") << QByteArray("[KeyboardLayouts]\nList=04090409,E0200804\n")
                                                 << QStringLiteral("KeyboardLayouts/List")
                                                 << QVariant(QStringList{"04090409", "E0200804"});
    QTest::newRow("a section twice") << QByteArray("[s]\nk=1\n[t]\nb=2\n[s]\nc=3\nk=4\n") << sk << QVariant(QStringLiteral("4"));
    QTest::newRow("no closing bracket") << QByteArray("[s\nk=v\n") << sk << QVariant(QStringLiteral("v"));
    QTest::newRow("[%General] and [general]") << QByteArray("[%General]\nx=1\n[general]\ny=2\n")
                                              << QStringLiteral("General/x") << QVariant(QStringLiteral("1"));
    QTest::newRow("escaped keys") << QByteArray("[a%20b]\nc%3Dd=1\n%U4E2D\\sub=2\n%zz=3\n%U12=4\n")
                                  << QStringLiteral("a b/中/sub") << QVariant(QStringLiteral("2"));
    QTest::newRow("a key in UTF-8") << QByteArray("[s]\n\xe4\xb8\xad=1\n") << QStringLiteral("s/中")
                                    << QVariant(QStringLiteral("1"));
    QTest::newRow("lines without '='") << QByteArray("[s]\njunk\n\"k=x\"\nk=v\n=empty key\n") << sk
                                       << QVariant(QStringLiteral("v"));
    QTest::newRow("only a comment") << QByteArray("; nothing\n") << sk << QVariant();
    QTest::newRow("empty") << QByteArray() << sk << QVariant();
    QTest::newRow("the kinds this program stores")
        << QByteArray("[s]\nk=@String(x\\0y)\nb=@ByteArray(\\0\\xff)\nn=@Invalid()\nat=@@x\nq=\"@@\"\n") << sk
        << QVariant(QString::fromUtf16(u"x\0y", 3));
    QTest::newRow("a byte-order mark in values") << QByteArrayLiteral("[s]\nk=\xEF\xBB\xBFx\nl=\\0\xEF\xBB\xBFy\nm=\0\xEF\xBB\xBFz\n")
                                                 << sk << QVariant(QStringLiteral("x"));
    QTest::newRow("invalid UTF-8") << QByteArray("[s]\nk=a\xff\xe4\xb8 b\n\xc0=1\n") << QStringLiteral("s/k")
                                   << QVariant(QString::fromUtf8("a\xff\xe4\xb8 b"));
}

void TstIniFile::handWrittenFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QCOMPARE(IniValues::parse(text).value(key), value);
    const QString problem = disagreement(text);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// Files made of the pieces of INI text, at random (the same every run):
// read here as the layer reads them, and our rewrite read there alike.
void TstIniFile::generatedFilesReadAlike()
{
    static const char *const pieces[] = {
        "[", "]", "[s]", "[General]", "[%General]", "=", "==", "k", "key", "%", "%4", "%41", "%U4E2D", "%U",
        "\\", "/", "\"", ",", ", ", ";", " ", "\t", "\n", "\r", "\r\n", "@", "@@", "@ByteArray(", "@String(",
        "@Invalid()", ")", "\\x", "\\x4", "\\0", "\\12", "\\n", "\\\"", "a", "1", "f", "\xe4\xb8\xad", "\xff", "\x01", "\xef\xbb\xbf",
    };
    QRandomGenerator random(20260101);
    for (int file = 0; file < 2000; ++file) {
        QByteArray text;
        const int count = random.bounded(1, 40);
        for (int i = 0; i < count; ++i)
            text += pieces[random.bounded(int(std::size(pieces)))];
        const QString problem = disagreement(text);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1 in %2").arg(problem, QString::fromLatin1(text.toPercentEncoding()))));
    }
}

// A value set in a file another program wrote through the layer, with
// kinds this program does not store (a rectangle, a size, a time, lists):
// the layer reads every one of them after our rewrite as before.
void TstIniFile::rewriteKeepsOtherKinds()
{
    const QString name = freshName();
    {
        QSettings layer(name, QSettings::IniFormat);
        layer.setValue("Other/rect", QRect(1, 2, 3, 4));
        layer.setValue("Other/size", QSize(5, 6));
        layer.setValue("Other/time", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
        layer.setValue("Other/list", QStringList{"a", "@b", ""});
        layer.setValue("Other/mixed", QVariantList{1, QByteArray("x")});
        layer.setValue("Other/none", QVariant());
        layer.setValue("top", "t");
    }
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    IniValues ours = IniValues::parse(before);
    const QString path = QStringLiteral("HKEY_CURRENT_USER/Software/Velkor/ProPath08");
    QVERIFY(ours.setValue(path, QStringLiteral("here")));
    const auto was = layerReading(before);
    const auto now = layerReading(ours.toBytes());
    QCOMPARE(sorted(now->allKeys()), sorted(was->allKeys() << path));
    for (const QString &key : was->allKeys())
        QCOMPARE(now->value(key), was->value(key));
    QCOMPARE(now->value(QStringLiteral("Other/rect")), QVariant(QRect(1, 2, 3, 4)));
    QCOMPARE(now->value(path), QVariant(QStringLiteral("here")));
}

// A megabyte of hostile text (the largest file read) of each kind reads
// without harm, and its rewrite reads alike: quotes never closed, escapes
// without end, a key of escapes only, a line of commas, many sections.
void TstIniFile::hostileTextIsQuick()
{
    constexpr qsizetype Size = 1 << 20;
    const QList<QByteArray> texts{QByteArray(Size, '"'), "k=" + QByteArray(Size, '\\'), "k=\\x" + QByteArray(Size, '1'),
                                  QByteArray("%U4E2D").repeated(Size / 6) + "=1", "k=" + QByteArray(Size, ','),
                                  QByteArray("[s]\n").repeated(Size / 4), QByteArray("k=v\n").repeated(Size / 4)};
    for (const QByteArray &text : texts) {
        const IniValues values = IniValues::parse(text);
        QCOMPARE(IniValues::parse(values.toBytes()), values);
    }
}

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"

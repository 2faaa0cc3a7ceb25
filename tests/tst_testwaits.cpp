// The tests' own waits hold on a busy machine: a file of tests/ that waits
// through Qt Test (QTRY_*, qWaitFor, qWaitForWindowExposed,
// qWaitForWindowActive) includes support/waits.h, whose QTRY_* wait its
// deadline instead of Qt's 5 seconds, and gives every qWaitFor* call a
// deadline of its own instead of Qt's 5-second default.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The arguments of the call whose opening parenthesis is at `open`, split at
// the commas outside brackets and quotes.
QStringList argumentsAt(const QString &text, qsizetype open)
{
    QStringList args{QString()};
    int depth = 0;
    QChar quote;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            args.last() += c;
            if (c == u'\\' && i + 1 < text.size())
                args.last() += text.at(++i);
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (depth-- == 0)
                return args;
        } else if (c == u',' && depth == 0) {
            args << QString();
            continue;
        }
        args.last() += c;
    }
    return args;
}

// What a file's waits do against the rule, one line each.
QStringList problems(const QString &path, const QString &text)
{
    QStringList out;
    static const QRegularExpression waiting(QStringLiteral("\\b(QTRY_[A-Z0-9_]+|qWaitFor\\w*)\\s*\\("));
    static const QRegularExpression include(QStringLiteral("^[ \\t]*#[ \\t]*include[ \\t]*\"waits\\.h\""),
                                            QRegularExpression::MultilineOption);
    bool waits = false;
    for (auto it = waiting.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        waits = true;
        const QString name = m.captured(1);
        if (name.startsWith(u"qWaitFor") && argumentsAt(text, m.capturedEnd() - 1).size() < 2)
            out << QStringLiteral("%1:%2: %3 with Qt's own deadline")
                       .arg(path)
                       .arg(text.left(m.capturedStart()).count(u'\n') + 1)
                       .arg(name);
    }
    if (waits && !include.match(text).hasMatch())
        out << path + QStringLiteral(": waits without including waits.h");
    return out;
}

} // namespace

class TstTestWaits : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void testTree();
};

void TstTestWaits::rule_data()
{
    const QString included = QStringLiteral("#include \"waits.h\"\n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    QTest::newRow("QTRY without the header") << "QTRY_VERIFY(done);\n" << 1;
    QTest::newRow("QTRY with the header") << included + "QTRY_COMPARE(a, b);\n" << 0;
    QTest::newRow("exposure at Qt's deadline") << included + "QVERIFY(QTest::qWaitForWindowExposed(&w));\n" << 1;
    QTest::newRow("exposure with a deadline") << included + "QVERIFY(QTest::qWaitForWindowExposed(&w, ts::WaitMs));\n"
                                              << 0;
    QTest::newRow("condition at Qt's deadline, commas inside")
        << included + "QTest::qWaitFor([&] { return f(a, b) && g(\"(,\"); });\n" << 1;
    QTest::newRow("condition with a deadline") << included + "QTest::qWaitFor([&] { return f(a, b); }, ts::WaitMs);\n"
                                               << 0;
    QTest::newRow("both faults") << "QTest::qWaitForWindowActive(w);\n" << 2;
    QTest::newRow("no wait") << "QVERIFY(done);\n" << 0;
}

void TstTestWaits::rule()
{
    QFETCH(QString, text);
    QFETCH(int, found);
    const QStringList p = problems(QStringLiteral("tst_x.cpp"), text);
    QVERIFY2(p.size() == found, qPrintable(p.join(u'\n')));
}

void TstTestWaits::testTree()
{
    const QString tests = QStringLiteral(EXAMSIM_SOURCE_DIR "/tests");
    QStringList found;
    int files = 0;
    QDirIterator it(tests, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // This file's own rows, and the header that sets the deadlines.
        if (path.endsWith(u"/tst_testwaits.cpp") || path.endsWith(u"/support/waits.h"))
            continue;
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        ++files;
        found << problems(QDir(tests).relativeFilePath(path), QString::fromUtf8(f.readAll()));
    }
    // The whole tree was read, not an empty or wrong folder.
    QVERIFY2(files > 50, qPrintable(tests));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

QTEST_GUILESS_MAIN(TstTestWaits)
#include "tst_testwaits.moc"

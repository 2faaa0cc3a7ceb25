// The help view: the character set of a page read by content, pictures from
// the page's folder only, links to the opener, and empty pages for files it
// cannot show.
#include "childfaults.h"
#include "testsupport.h"
#include "waits.h"

#include "foundation/globals.h"
#include "foundation/productinfo.h"
#include "foundation/programfolder.h"
#include "foundation/singleinstance.h"
#include "platform/htmltext.h"
#include "platform/ui/helpview.h"
#include "platform/ui/opener.h"
#include "platform/wholefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QImage>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

namespace {
QString s(const char *utf8) { return QString::fromUtf8(utf8); }
QByteArray gbk(const QString &text) { return QStringEncoder("GBK").encode(text); }
QByteArray utf16le(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}
// A PNG picture of that size and colour.
QByteArray png(QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

class TstHelpView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void charset_data();
    void charset();
    void pageAndPictures();
    void unreadableFiles_data();
    void unreadableFiles();
    void pageCutByAReadError();
    void resourceNames_data();
    void resourceNames();
    void readsTheLockedFolder_data();
    void readsTheLockedFolder();
    void links_data();
    void links();

private:
    QString write(const QString &relative, const QByteArray &bytes);
    QStringList opened() const;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TstHelpView::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("EXAMSIM_OPEN_LOG", dir_->filePath(QStringLiteral("open.log")).toUtf8());
}

void TstHelpView::cleanup() { qunsetenv("EXAMSIM_OPEN_LOG"); }

QString TstHelpView::write(const QString &relative, const QByteArray &bytes)
{
    const QString path = dir_->filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QStringList TstHelpView::opened() const
{
    QFile f(dir_->filePath(QStringLiteral("open.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A mark first, then a meta tag's set, GBK by default and for a set the
// system does not know.
void TstHelpView::charset_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("charset");
    const QString body = s("<p>考试大纲</p>");
    QTest::newRow("UTF-8 mark") << "\xEF\xBB\xBF" + body.toUtf8() << "UTF-8";
    QTest::newRow("UTF-16LE mark") << "\xFF\xFE" + utf16le(body) << "UTF-16LE";
    QTest::newRow("meta charset=utf-8") << "<meta charset=\"utf-8\">" + body.toUtf8() << "utf-8";
    QTest::newRow("content type gb2312")
        << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=gb2312\">" + gbk(body) << "gb2312";
    QTest::newRow("nothing named: GBK") << gbk(body) << "";
    QTest::newRow("an unknown set: GBK") << "<meta charset=nonsense-9>" + gbk(body) << "nonsense-9";
    QTest::newRow("named past the head: GBK") << QByteArray(1100, ' ') + "<meta charset=utf-8>" + gbk(body) << "";
}

void TstHelpView::charset()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, charset);
    QCOMPARE(plat::htmlCharset(page), charset);
    const QString text = plat::decodeHtml(page);
    QVERIFY2(text.contains(s("<p>考试大纲</p>")), qPrintable(text));
    QVERIFY(!text.startsWith(QChar(0xFEFF)));
}

// A GBK page with its title; its picture from its own folder, one outside
// the folder not loaded.
void TstHelpView::pageAndPictures()
{
    const QByteArray picture = png(QSize(6, 4), Qt::red);
    write(QStringLiteral("data/pic.mxy"), picture);
    write(QStringLiteral("outside.mxy"), picture);
    const QString path = write(QStringLiteral("data/page.mxy"),
                               gbk(s("<html><head><meta charset=gbk><title>答题技巧</title></head><body>"
                                     "<p>按题目要求操作</p><img src=\"pic.mxy\"><img src=\"../outside.mxy\">"
                                     "<img src=\"/etc/hostname\"></body></html>")));
    plat::HelpView view;
    view.resize(400, 300);
    view.Navigate(path);
    QCOMPARE(view.fileName(), path);
    QCOMPARE(view.documentTitle(), s("答题技巧"));
    QVERIFY(view.toPlainText().contains(s("按题目要求操作")));
    const QVariant own = view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.mxy")));
    QCOMPARE(own.value<QImage>().size(), QSize(6, 4));
    QVERIFY(!view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("../outside.mxy"))).isValid());
    QVERIFY(!view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("/etc/hostname"))).isValid());
    QVERIFY(!view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://x.example/p.png"))).isValid());
}

// What the view cannot show gives an empty page; the file is still named.
void TstHelpView::unreadableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("too large") << "large";
}

void TstHelpView::unreadableFiles()
{
    QFETCH(QString, kind);
    const QString good = write(QStringLiteral("good.mxy"), "<title>t</title><p>shown</p>");
    QString path = dir_->filePath(QStringLiteral("other.mxy"));
    if (kind == u"folder")
        QDir().mkpath(path);
    else if (kind == u"large")
        write(QStringLiteral("other.mxy"), QByteArray(plat::HelpView::MaxPageBytes + 1, 'a'));
    plat::HelpView view;
    view.Navigate(good);
    QVERIFY(view.toPlainText().contains(u"shown"));
    view.Navigate(path);
    QCOMPARE(view.fileName(), path);
    QCOMPARE(view.toPlainText(), QString());
    QCOMPARE(view.documentTitle(), QString());
}

// A page whose read fails part-way shows nothing, never the part that
// came: in a process of its own, the preloaded fault library fails the
// first read past the page's first paragraph (a disk error); the page read
// again comes whole.
void TstHelpView::pageCutByAReadError()
{
    const QByteArray first = "<p>FIRSTPART</p>";
    if (!ts::runsAlone()) {
        const QString path = write(QStringLiteral("cut.mxy"), first + QByteArray(4096, ' ') + "<p>SECONDPART</p>");
        ts::passesAlone(*this, QStringLiteral("pageCutByAReadError"),
                        {{ts::OwnProcessVariable, QStringLiteral("1")},
                         {QStringLiteral("TST_PAGE"), path},
                         {QStringLiteral("LD_PRELOAD"), ts::faultsLibrary()},
                         {QStringLiteral("EXAMSIM_FAULT_READ"), QFileInfo(path).canonicalFilePath()},
                         {QStringLiteral("EXAMSIM_FAULT_READ_AFTER"), QString::number(first.size())},
                         {QStringLiteral("EXAMSIM_FAULT_READ_TIMES"), QStringLiteral("1")}});
        return;
    }
    const QString path = qEnvironmentVariable("TST_PAGE");
    plat::HelpView view;
    view.Navigate(path);
    QCOMPARE(view.fileName(), path);
    QCOMPARE(view.toPlainText(), QString());
    view.Navigate(path);
    QVERIFY2(view.toPlainText().contains(u"FIRSTPART") && view.toPlainText().contains(u"SECONDPART"),
             qPrintable(view.toPlainText()));
}

// A picture's name as the page gives it: read from the page's folder or
// below it, also after ".." or by an absolute file: URL that stays there;
// never from outside it, nor through a symbolic link, wherever it leads.
void TstHelpView::resourceNames_data()
{
    QTest::addColumn<QString>("name"); // "<dir>": the test's folder, holding the page's folder "data"
    QTest::addColumn<bool>("loaded");
    QTest::newRow("in the folder") << "pic.mxy" << true;
    QTest::newRow("in a folder below") << "sub/pic.mxy" << true;
    QTest::newRow("back in after ..") << "sub/../pic.mxy" << true;
    QTest::newRow("an absolute URL in the folder") << "file://<dir>/data/sub/pic.mxy" << true;
    QTest::newRow("an absolute URL outside") << "file://<dir>/outside.mxy" << false;
    QTest::newRow("out by ..") << "sub/../../outside.mxy" << false;
    QTest::newRow("a link to a file outside") << "out.mxy" << false;
    QTest::newRow("a link to a file in the folder") << "same.mxy" << false;
    QTest::newRow("a link to a folder in it") << "linked/pic.mxy" << false;
    QTest::newRow("a link to a folder outside") << "away/outside.mxy" << false;
    QTest::newRow("a folder") << "sub" << false;
}

void TstHelpView::resourceNames()
{
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    const QByteArray picture = png(QSize(6, 4), Qt::red);
    write(QStringLiteral("data/pic.mxy"), picture);
    write(QStringLiteral("data/sub/pic.mxy"), picture);
    write(QStringLiteral("outside.mxy"), picture);
    const QString page = write(QStringLiteral("data/page.mxy"), "<p>page</p>");
    QVERIFY(QFile::link(dir_->filePath(QStringLiteral("outside.mxy")), dir_->filePath(QStringLiteral("data/out.mxy"))));
    QVERIFY(QFile::link(QStringLiteral("pic.mxy"), dir_->filePath(QStringLiteral("data/same.mxy"))));
    QVERIFY(QFile::link(QStringLiteral("sub"), dir_->filePath(QStringLiteral("data/linked"))));
    QVERIFY(QFile::link(dir_->path(), dir_->filePath(QStringLiteral("data/away"))));
    plat::HelpView view;
    view.Navigate(page);
    const QUrl url(name.replace(QStringLiteral("<dir>"), dir_->path()));
    const QVariant got = view.loadResource(QTextDocument::ImageResource, url);
    QCOMPARE(got.isValid(), loaded);
    if (loaded)
        QCOMPARE(got.value<QImage>().size(), QSize(6, 4));
}

// The cover's help page reads its pictures and style sheets from the data
// folder the run locked, whatever that folder's name stands for by then:
// in a process of its own holding the locks, the preloaded fault library
// gives the folder's name to another folder, whose files of those names
// differ, just before the file's open.
void TstHelpView::readsTheLockedFolder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("file");
    QTest::newRow("a picture") << "l38180" << "l20064.mxy";
    QTest::newRow("a style sheet") << "tstcss" << "help.css";
}

void TstHelpView::readsTheLockedFolder()
{
    QFETCH(QString, page);
    QFETCH(QString, file);
    const QByteArray ownCss = "p { color: #00aa00; }", otherCss = "p { color: #aa0000; }";
    const QString pageWithCss = QStringLiteral("<link rel=\"stylesheet\" href=\"help.css\"><p>styled</p>");
    if (!ts::runsAlone()) {
        ts::ProgramCopy copy;
        QVERIFY(copy.isValid());
        fnd::resetGlobals();
        fnd::loadInfo();
        const QString data = fnd::dataFolder();
        QVERIFY(QFileInfo(data).isDir());
        // Another folder beside it, holding files of the same names.
        const QString other = copy.file(QStringLiteral("other"));
        QVERIFY(QDir().mkdir(other));
        for (const QString &folder : {data, other}) {
            const bool own = folder == data;
            QVERIFY(plat::replaceWhole(folder + QStringLiteral("/l20064.mxy"), png(own ? QSize(6, 4) : QSize(9, 7), Qt::red)));
            QVERIFY(plat::replaceWhole(folder + QStringLiteral("/help.css"), own ? ownCss : otherCss));
            QVERIFY(plat::replaceWhole(folder + QStringLiteral("/tstcss.mxy"), pageWithCss.toUtf8()));
        }
        ts::passesAlone(*this, QStringLiteral("readsTheLockedFolder:") + QString::fromUtf8(QTest::currentDataTag()),
                        {{ts::OwnProcessVariable, QStringLiteral("1")},
                         {QStringLiteral("TST_PROGRAM"), copy.path()},
                         {QStringLiteral("LD_PRELOAD"), ts::faultsLibrary()},
                         {QStringLiteral("EXAMSIM_FAULT_EXCHANGE"), data},
                         {QStringLiteral("EXAMSIM_FAULT_EXCHANGE_WITH"), other},
                         {QStringLiteral("EXAMSIM_FAULT_EXCHANGE_AT"), file}});
        return;
    }
    fnd::overrideProgramFolder(qEnvironmentVariable("TST_PROGRAM"));
    fnd::resetGlobals();
    QVERIFY(fnd::acquireSingleInstance() == fnd::SingleInstance::Ours);
    fnd::loadInfo();
    QVERIFY2(fnd::DataPath.startsWith(QStringLiteral("/proc/self/fd/")), qPrintable(fnd::DataPath));
    const QString name = fnd::shownPath(fnd::DataPath);
    QVERIFY(plat::sameFile(name, fnd::DataPath));
    plat::HelpView view;
    view.Navigate(fnd::dataFile(page));
    if (file.endsWith(QStringLiteral(".css"))) {
        QCOMPARE(view.document()->resource(QTextDocument::StyleSheetResource, QUrl(file)).toString(),
                 QString::fromLatin1(ownCss));
    } else {
        QCOMPARE(view.document()->resource(QTextDocument::ImageResource, QUrl(file)).value<QImage>().size(), QSize(6, 4));
    }
    // The name was given to the other folder on the way.
    QVERIFY(!plat::sameFile(name, fnd::DataPath));
    fnd::releaseSingleInstance();
}

// A click on a link: web links are opened, an anchor of the page scrolls,
// anything else is refused.
void TstHelpView::links_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("web link") << "http://www.example.org/help/" << QStringList{"http://www.example.org/help/"};
    QTest::newRow("a local program") << "file:///bin/sh" << QStringList();
    QTest::newRow("another page") << "l38181.mxy" << QStringList();
    QTest::newRow("an anchor") << "#end" << QStringList();
}

void TstHelpView::links()
{
    QFETCH(QString, href);
    QFETCH(QStringList, opened);
    QStringList refused;
    plat::setRefusedLinkObserver([&](const QString &t) { refused << t; });
    const QString path = write(QStringLiteral("links.mxy"), "<p><a href=\"" + href.toUtf8() + "\">LINKTEXT</a></p>"
                                                                + QByteArray("<p>x</p>").repeated(80)
                                                                + "<p><a name=\"end\">END</a></p>");
    plat::HelpView view;
    view.resize(300, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, ts::WaitMs));
    view.Navigate(path);
    QTextCursor c = view.document()->find(QStringLiteral("LINKTEXT"));
    QVERIFY(!c.isNull());
    c.setPosition(c.selectionStart() + 2);
    const QPoint at = view.cursorRect(c).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(this->opened(), opened);
    QCOMPARE(refused, opened.isEmpty() && !href.startsWith(u'#') ? QStringList{href} : QStringList());
    QCOMPARE(view.fileName(), path); // the view stays on its page
    if (href.startsWith(u'#'))
        QTRY_VERIFY(view.verticalScrollBar()->value() > 0);
    plat::setRefusedLinkObserver({});
}

QTEST_MAIN(TstHelpView)
#include "tst_helpview.moc"

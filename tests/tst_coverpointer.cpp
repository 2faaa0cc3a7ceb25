// The program's pointers on a real X server, with and without a window
// manager: the program runs in the probe on an Xvfb server of the test's own,
// the pointer is moved and clicked through the server (XTest) as a mouse
// does, and the pointer the server draws (XFixes) is compared with the
// cover's cursor picture, before and after a click on a cover button, and
// with the arrow over the demonstration window.
#include "banksolver.h"
#include "testsupport.h"
#include "waits.h"
#include "xserver.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QTest>
#include <xcb/xfixes.h>

namespace {

// A pointer as the server draws it: its picture (premultiplied ARGB) and
// hot spot.
struct Pointer
{
    QImage picture;
    QPoint hotSpot;
};

// The pointer the server shows now.
Pointer shownPointer(xcb_connection_t *x)
{
    Pointer p;
    xcb_xfixes_get_cursor_image_reply_t *r =
        xcb_xfixes_get_cursor_image_reply(x, xcb_xfixes_get_cursor_image(x), nullptr);
    if (!r)
        return p;
    const uint32_t *pixels = xcb_xfixes_get_cursor_image_cursor_image(r);
    QImage im(r->width, r->height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x)
            im.setPixel(x, y, pixels[y * r->width + x]);
    p.picture = im;
    p.hotSpot = QPoint(r->xhot, r->yhot);
    free(r);
    return p;
}

// The name the server has for the pointer it shows now (empty for one
// without a name, such as its own default).
QString shownPointerName(xcb_connection_t *x)
{
    xcb_xfixes_get_cursor_image_and_name_reply_t *r =
        xcb_xfixes_get_cursor_image_and_name_reply(x, xcb_xfixes_get_cursor_image_and_name(x), nullptr);
    if (!r)
        return QStringLiteral("(no answer)");
    const QString name = QString::fromLatin1(xcb_xfixes_get_cursor_image_and_name_name(r),
                                             xcb_xfixes_get_cursor_image_and_name_name_length(r));
    free(r);
    return name;
}

// The cursor file's picture and its hot spot (little-endian words at bytes
// 10 and 12 of the file).
Pointer cursorFile(const QString &path)
{
    Pointer p;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return p;
    const QByteArray bytes = f.readAll();
    if (bytes.size() < 14)
        return p;
    auto word = [&bytes](int at) { return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8; };
    p.hotSpot = QPoint(word(10), word(12));
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    p.picture = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return p;
}

// What differs between the drawn pointer and the picture; empty when
// nothing does.
QString difference(const Pointer &shown, const Pointer &expected)
{
    if (shown.picture.isNull())
        return QStringLiteral("no pointer image from the server");
    if (shown.picture.size() != expected.picture.size() || shown.hotSpot != expected.hotSpot)
        return QStringLiteral("a pointer of %1x%2 with its hot spot at %3,%4")
            .arg(shown.picture.width())
            .arg(shown.picture.height())
            .arg(shown.hotSpot.x())
            .arg(shown.hotSpot.y());
    for (int y = 0; y < expected.picture.height(); ++y)
        for (int x = 0; x < expected.picture.width(); ++x)
            if (shown.picture.pixel(x, y) != expected.picture.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(shown.picture.pixel(x, y), 8, 16, QChar(u'0'))
                    .arg(expected.picture.pixel(x, y), 8, 16, QChar(u'0'));
    return {};
}

} // namespace

class TstCoverPointer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keptAfterAClick_data();
    void keptAfterAClick();
    void demonstrationArrow();

private:
    std::unique_ptr<ts::ProgramCopy> copy_;
    Pointer coverPointer_;
};

void TstCoverPointer::initTestCase()
{
    copy_ = std::make_unique<ts::ProgramCopy>();
    QVERIFY(copy_->isValid());
    coverPointer_ = cursorFile(copy_->file(QStringLiteral("wydata/9l0015.mxy")));
    QVERIFY(!coverPointer_.picture.isNull());
}

void TstCoverPointer::keptAfterAClick_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<QStringList>("before"); // clicks that lead to the page
    QTest::addColumn<QString>("button");     // the button clicked under the pointer
    QTest::newRow("bare X, the papers tab") << false << QStringList{"ClickBotn_5"} << "ClickBotn_29";
    QTest::newRow("bare X, a page tab") << false << QStringList{"ClickBotn_5"} << "ClickBotn_16";
    QTest::newRow("window manager, the papers tab") << true << QStringList{"ClickBotn_5"} << "ClickBotn_29";
}

void TstCoverPointer::keptAfterAClick()
{
    QFETCH(bool, windowManager);
    QFETCH(QStringList, before);
    QFETCH(QString, button);
    ts::XServer server(windowManager);
    QVERIFY2(server.problem().isEmpty(), qPrintable(server.problem()));
    xcb_connection_t *x = server.connection();
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(x, &xcb_xfixes_id);
    QVERIFY2(xfixes && xfixes->present, "the server has no XFixes");
    free(xcb_xfixes_query_version_reply(x, xcb_xfixes_query_version(x, 4, 0), nullptr));

    solver::ProbeSession probe(ts::toolPath(QStringLiteral("examsim-probe")), {QStringLiteral("app"), copy_->path()});
    QVERIFY2(probe.next()["ready"].toBool(), qPrintable(probe.errors()));
    for (const QString &b : before)
        QVERIFY(!probe.send(QStringLiteral("click FrmFengmian/") + b).contains(u"error"));

    // The button's middle on the screen.
    const QJsonObject b =
        solver::findNamed(probe.send(QStringLiteral("widgets FrmFengmian"))["widgets"].toArray(), button);
    QVERIFY2(b["enabled"].toBool(), qPrintable(button));
    const QRect place = solver::onScreen(probe, QStringLiteral("FrmFengmian"), button);
    QVERIFY(place.isValid());
    const QPoint middle = place.topLeft() + QPoint(place.width() / 2, place.height() / 2);

    // The pointer comes onto the button: the cover's pointer.
    server.movePointer(middle.x() - 3, middle.y() - 3);
    server.movePointer(middle.x(), middle.y());
    QTRY_COMPARE(difference(shownPointer(x), coverPointer_), QString());

    // A real click; the page shows the button's work.
    server.click();
    auto clicked = [&] {
        const QJsonObject now =
            solver::findNamed(probe.send(QStringLiteral("widgets FrmFengmian"))["widgets"].toArray(), button);
        return !now["enabled"].toBool();
    };
    QTRY_VERIFY2(clicked(), qPrintable(button + QStringLiteral(" did not take the click")));
    // The program has handled what the click set off (the button's poll
    // included); the pointer rests on the button and is still the cover's.
    QVERIFY(!probe.send(QStringLiteral("wait 300")).contains(u"error"));
    QCOMPARE(difference(shownPointer(x), coverPointer_), QString());
    // A move on the button keeps it.
    server.movePointer(middle.x() + 2, middle.y() + 1);
    QVERIFY(!probe.send(QStringLiteral("wait 100")).contains(u"error"));
    QCOMPARE(difference(shownPointer(x), coverPointer_), QString());
    QCOMPARE(probe.finish(), 0);
}

// Without a window manager, the demonstration window shows the arrow
// wherever the pointer is over it: on its background, its bars, its hint and
// its note, not the X server's cross of the screen behind it.
void TstCoverPointer::demonstrationArrow()
{
    ts::XServer server(false);
    QVERIFY2(server.problem().isEmpty(), qPrintable(server.problem()));
    xcb_connection_t *x = server.connection();
    free(xcb_xfixes_query_version_reply(x, xcb_xfixes_query_version(x, 4, 0), nullptr));
    // The server's own pointer, as over the screen behind the windows.
    server.movePointer(1, 1);
    QCOMPARE(shownPointerName(x), QString());

    solver::ProbeSession probe(ts::toolPath(QStringLiteral("examsim-probe")), copy_->path(), 0, 1);
    QVERIFY(probe.isRunning());
    // Played slowly: the first step's glide outlasts the test.
    QCOMPARE(probe.send(QStringLiteral("demo pace 50"))["pace"].toDouble(), 50.0);
    QVERIFY(!probe.send(QStringLiteral("click FrmTm/CmdGN_7")).contains(u"error"));
    QRect window;
    QTRY_VERIFY((window = solver::rectOf(solver::findNamed(probe.send(QStringLiteral("windows"))["windows"].toArray(),
                                                           QStringLiteral("FrmYanShi"))))
                    .isValid());
    const QJsonArray controls = probe.send(QStringLiteral("widgets FrmYanShi"))["widgets"].toArray();
    QList<QPoint> points;
    for (const char *name : {"PicMenu", "PicTool", "LHelp", "ImgLogo"}) {
        const QRect r = solver::rectOf(solver::findNamed(controls, QString::fromLatin1(name)));
        QVERIFY2(r.isValid(), name);
        points << window.topLeft() + r.center();
    }
    // A spot of the background no control covers.
    auto covered = [&](QPoint p) {
        for (int i = 1; i < controls.size(); ++i)
            if (solver::rectOf(controls[i].toObject()).contains(p))
                return true;
        return false;
    };
    QPoint bare;
    for (int py = 0; py < window.height() && bare.isNull(); py += 8)
        for (int px = 0; px < window.width() && bare.isNull(); px += 8)
            if (!covered({px, py}))
                bare = {px, py};
    QVERIFY(!bare.isNull());
    points << window.topLeft() + bare;

    // The names the X pointer themes and the server's pointer font give the
    // arrow.
    const QStringList arrow{"left_ptr", "default", "arrow", "top_left_arrow", "left_arrow"};
    for (const QPoint &p : points) {
        server.movePointer(p.x(), p.y());
        QTRY_VERIFY2(arrow.contains(shownPointerName(x)),
                     qPrintable(QStringLiteral("at %1,%2: \"%3\"").arg(p.x()).arg(p.y()).arg(shownPointerName(x))));
    }
    QVERIFY(!solver::findNamed(probe.send(QStringLiteral("windows"))["windows"].toArray(), QStringLiteral("FrmYanShi"))
                 .isEmpty());
    QCOMPARE(probe.finish(), 0);
}

QTEST_MAIN(TstCoverPointer)
#include "tst_coverpointer.moc"

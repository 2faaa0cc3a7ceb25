// The window order on a real X server with no window manager, where the
// stays-on-top hint does nothing: the probe plays a practice on an Xvfb
// server of the test's own, and the server's own stacking order is read
// after each change. The question window must show above the simulated
// window once the practice starts, after every scene and after the
// demonstration; the demonstration's note must show on the screen.
#include "banksolver.h"
#include "testsupport.h"
#include "waits.h"
#include "xserver.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The colour of the screen's pixels on one row, as 0xRRGGBB.
QList<quint32> screenRow(xcb_connection_t *x, xcb_window_t root, QPoint from, int width)
{
    QList<quint32> row;
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, root, qint16(from.x()), qint16(from.y()), quint16(width), 1, ~0u),
        nullptr);
    if (!image)
        return row;
    // 24-bit colour in 32-bit pixels, blue first.
    const uint8_t *data = xcb_get_image_data(image);
    if (xcb_get_image_data_length(image) >= width * 4)
        for (int i = 0; i < width; ++i)
            row << (quint32(data[4 * i + 2]) << 16 | quint32(data[4 * i + 1]) << 8 | data[4 * i]);
    free(image);
    return row;
}

} // namespace

class TstWindowOrder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void questionWindowStaysAbove();

private:
    // The probe's shown windows as the server stacks them, top first, by
    // name.
    QStringList shownTopFirst(solver::ProbeSession &probe);

    std::unique_ptr<ts::XServer> x_;
    std::unique_ptr<ts::ProgramCopy> copy_;
};

void TstWindowOrder::initTestCase()
{
    x_ = std::make_unique<ts::XServer>(false);
    QVERIFY2(x_->problem().isEmpty(), qPrintable(x_->problem()));
    copy_ = std::make_unique<ts::ProgramCopy>();
    QVERIFY(copy_->isValid());
}

void TstWindowOrder::cleanupTestCase() { x_.reset(); }

QStringList TstWindowOrder::shownTopFirst(solver::ProbeSession &probe)
{
    QHash<quint32, QString> names;
    for (const QJsonValue v : probe.send(QStringLiteral("windows"))["windows"].toArray())
        names.insert(quint32(v["id"].toInteger()), v["name"].toString());
    QStringList order;
    for (quint32 id : x_->shownBottomToTop())
        if (names.contains(id))
            order.prepend(names.value(id));
    return order;
}

// Unit 1's question 3: a right click on the page, its pop-up item, typing,
// clicks; then its demonstration to its end.
void TstWindowOrder::questionWindowStaysAbove()
{
    solver::ProbeSession probe(ts::toolPath(QStringLiteral("examsim-probe")), copy_->path(), 0, 3);
    QVERIFY(probe.isRunning());
    const QStringList aboveMain{QStringLiteral("FrmTm"), QStringLiteral("FrmMain")};
    QTRY_COMPARE(shownTopFirst(probe), aboveMain);

    const QString answers = copy_->file(QStringLiteral("wydata/288890.mxy"));
    for (int step = 1;; ++step) {
        const QJsonObject scene = probe.send(QStringLiteral("scene"));
        QVERIFY2(!scene.contains(u"error"), qPrintable(scene["error"].toString()));
        if (scene["StepLine"].toString().mid(7, 4) == u"9999")
            break;
        QVERIFY2(step < 10, "no final scene");
        const solver::StepPlan plan = solver::planStep(scene, answers);
        QVERIFY2(plan.problem.isEmpty(), qPrintable(plan.problem));
        QStringList sent;
        const QString problem = solver::performPlan(probe, plan, &sent);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QTRY_COMPARE(shownTopFirst(probe), aboveMain);
    }

    // The demonstration covers both; its note, pale yellow, shows on the
    // screen over its scene.
    QCOMPARE(probe.send(QStringLiteral("demo pace 0.25"))["pace"].toDouble(), 0.25);
    QVERIFY(!probe.send(QStringLiteral("click FrmTm/CmdGN_7")).contains(u"error"));
    QTRY_COMPARE(shownTopFirst(probe), QStringList{QStringLiteral("FrmYanShi")});
    QRect demo, note;
    for (const QJsonValue v : probe.send(QStringLiteral("windows"))["windows"].toArray())
        if (v["name"].toString() == u"FrmYanShi")
            demo = QRect(v["x"].toInt(), v["y"].toInt(), v["w"].toInt(), v["h"].toInt());
    const QJsonObject logo = solver::findNamed(probe.send(QStringLiteral("widgets FrmYanShi"))["widgets"].toArray(),
                                               QStringLiteral("ImgLogo"));
    note = QRect(demo.x() + logo["x"].toInt(), demo.y() + logo["y"].toInt(), logo["w"].toInt(), logo["h"].toInt());
    QVERIFY2(note.width() > 100, "the note is laid out");
    // Its last pixel row holds no text; the pointer may pass over it.
    auto paleYellow = [&] {
        const QList<quint32> row = screenRow(x_->connection(), x_->root(), note.bottomLeft(), note.width());
        return row.size() == note.width() && row.count(0xFFFFC0) >= note.width() * 9 / 10;
    };
    QTRY_VERIFY2(paleYellow(), "the note does not show");

    QVERIFY(probe.send(solver::demoToItsEnd())["ended"].toBool());
    QTRY_COMPARE(shownTopFirst(probe), aboveMain);
    const int ended = probe.finish();
    QVERIFY2(ended == 0, qPrintable(probe.errors()));
}

QTEST_MAIN(TstWindowOrder)
#include "tst_windoworder.moc"

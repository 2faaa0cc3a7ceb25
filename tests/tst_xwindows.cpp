// The program on a real X server with real input: an Xvfb server of the
// test's own, bare or with openbox, the probe playing the program on it, the
// pointer and the keys moved and pressed through the server (XTest), the
// server's own windows and pixels read back. What only a window system
// shows: tooltips of a window that is not the active one, a held key that
// the server repeats, windows maximised without a manager, and hand-overs
// between windows without the screen behind them showing in between.
//
// A window manager maps, frames and restacks a window some time after the
// program asked, and even a bare server does so after the program's own
// requests: real input goes to a place only once the server shows there the
// window meant, and a click acts on a window only once the server shows it.
#include "banksolver.h"
#include "scenefixture.h"
#include "servershows.h"
#include "testsupport.h"
#include "waits.h"
#include "xserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QThread>
#include <QTest>
#include <atomic>

namespace {

QString s(const char *t) { return QString::fromUtf8(t); }

constexpr xcb_keysym_t ReturnKey = 0xff0d;

QString probePath() { return ts::toolPath(QStringLiteral("examsim-probe")); }

using solver::onScreen;
using solver::rectOf;

// A shown window of the probe by name: its frame on the screen and its id.
QJsonObject windowNamed(solver::ProbeSession &probe, const QString &name)
{
    return solver::findNamed(probe.send(QStringLiteral("windows"))["windows"].toArray(), name);
}

int stepOf(solver::ProbeSession &probe) { return probe.send(QStringLiteral("state"))["StepNo"].toInt(); }

// The program has handled every event the server sent it so far: the input
// the test gave the server, however late a busy machine lets it read it.
bool handled(solver::ProbeSession &probe)
{
    return probe.send(QStringLiteral("handled %1").arg(ts::WaitMs))["handled"].toBool();
}

// The run's two windows, the simulated window and the question window, are
// the probe's shown windows and the server shows them.
bool runShown(solver::ProbeSession &probe, const ts::XServer &x)
{
    QStringList names = solver::windowNames(probe.send(QStringLiteral("windows")));
    names.sort();
    return names == QStringList{QStringLiteral("FrmMain"), QStringLiteral("FrmTm")} && ts::notShownYet(probe, x).isEmpty();
}

// Samples of the screen a watch takes at the least: enough to have looked
// through a hand-over.
constexpr int WatchSamples = 20;

// Watches a strip of the screen on a connection of its own, as fast as the
// server answers, and counts the times it was black: the screen behind the
// windows, showing through between two windows.
class BlackWatch : public QThread
{
public:
    BlackWatch(const QByteArray &display, QRect strip) : display_(display), strip_(strip) {}
    ~BlackWatch() override { stop(); }
    void stop()
    {
        stop_ = true;
        wait();
    }
    int samples() const { return samples_; }
    int black() const { return black_; }

protected:
    void run() override
    {
        xcb_connection_t *x = xcb_connect(display_.constData(), nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        while (!stop_ && !xcb_connection_has_error(x)) {
            xcb_get_image_reply_t *image = xcb_get_image_reply(
                x,
                xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, root, qint16(strip_.x()), qint16(strip_.y()),
                              quint16(strip_.width()), quint16(strip_.height()), 0xffffff),
                nullptr);
            if (!image)
                break;
            const uint8_t *data = xcb_get_image_data(image);
            const int length = xcb_get_image_data_length(image);
            ++samples_;
            black_ += length > 0 && std::all_of(data, data + length, [](uint8_t b) { return b == 0; });
            free(image);
            // The program and the server share the processors.
            QThread::yieldCurrentThread();
        }
        xcb_disconnect(x);
    }

private:
    QByteArray display_;
    QRect strip_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> samples_ = 0, black_ = 0;
};

} // namespace

class TstXWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tooltipOnHover_data();
    void tooltipOnHover();
    void heldEnter_data();
    void heldEnter();
    void maximisedWindows_data();
    void maximisedWindows();
    void handOvers_data();
    void handOvers();

private:
    // One server of each kind, started on first use; the probes started
    // next run on it.
    ts::XServer *server(bool manager);

    std::unique_ptr<ts::XServer> bare_, managed_;
    std::unique_ptr<ts::ProgramCopy> copy_;
};

void TstXWindows::initTestCase()
{
    copy_ = std::make_unique<ts::ProgramCopy>();
    QVERIFY(copy_->isValid());
}

void TstXWindows::cleanupTestCase()
{
    bare_.reset();
    managed_.reset();
}

ts::XServer *TstXWindows::server(bool manager)
{
    std::unique_ptr<ts::XServer> &x = manager ? managed_ : bare_;
    if (!x)
        x = std::make_unique<ts::XServer>(manager);
    x->makeCurrent();
    // No server is no test: it fails.
    return x->problem().isEmpty() ? x.get() : nullptr;
}

void TstXWindows::tooltipOnHover_data()
{
    QTest::addColumn<bool>("manager");
    QTest::newRow("bare X") << false;
    QTest::newRow("openbox") << true;
}

// The question window's unfinished-question list shows the whole list as a
// tooltip when the pointer rests on it, although the question window is not
// the active window (the simulated window keeps the keyboard).
void TstXWindows::tooltipOnHover()
{
    QFETCH(bool, manager);
    ts::XServer *x = server(manager);
    QVERIFY2(x, "no X server");
    solver::ProbeSession probe(probePath(), copy_->path(), 0, 1);
    QVERIFY(probe.isRunning());
    QRect list;
    QTRY_VERIFY((list = onScreen(probe, QStringLiteral("FrmTm"), QStringLiteral("LblUnit"))).width() > 20);
    const auto questionWindow = xcb_window_t(windowNamed(probe, QStringLiteral("FrmTm"))["id"].toInteger());
    QTRY_VERIFY2(ts::showsOnTop(*x, questionWindow, QPoint(list.left() + 2, list.center().y())) &&
                     ts::showsOnTop(*x, questionWindow, list.center()),
                 "the question window is not on top over its list");
    const char *tooltip = "_NET_WM_WINDOW_TYPE_TOOLTIP";
    QVERIFY(x->shownOfType(tooltip).isEmpty());
    // The pointer comes to rest on the list.
    x->movePointer(list.left() + 2, list.center().y());
    x->movePointer(list.center().x(), list.center().y());
    QTRY_VERIFY2(!x->shownOfType(tooltip).isEmpty(), "no tooltip");
    QCOMPARE(probe.finish(), 0);
}

void TstXWindows::heldEnter_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("whileHeld"); // the step while the key is held
    QTest::addColumn<int>("released");  // and once it is up
    QTest::addColumn<QString>("box");   // the typing box's text then (empty: none shows)
    QTest::addColumn<bool>("loneRelease"); // a release of the held key comes with no repeated press behind it
    QTest::newRow("key step, then a typing box") << 1 << 2 << 2 << QStringLiteral("index.htm") << false;
    QTest::newRow("typing box") << 2 << 1 << 2 << QString() << false;
    QTest::newRow("typing box, a release alone while the key is held") << 2 << 1 << 2 << QString() << true;
    QTest::newRow("key step, then a key step") << 3 << 2 << 2 << QString() << false;
}

// Enter held past the keyboard's repeat delay is one key press and one
// key-up: the server's repeated presses and releases act nowhere, neither on
// the key step nor in the next step's typing box, whose answer Enter would
// confirm; in the typing box only the real release confirms. A busy program
// reads the server's repeated release and its press in two reads: a release
// with no press behind it, of a key the server still holds down, is no
// release either.
void TstXWindows::heldEnter()
{
    QFETCH(int, question);
    QFETCH(int, whileHeld);
    QFETCH(int, released);
    QFETCH(QString, box);
    QFETCH(bool, loneRelease);
    ts::XServer *x = server(false);
    QVERIFY2(x, "no X server");
    ts::SceneFixture fx;
    fx.writeAnswers({QStringLiteral("index.htm"), QStringLiteral("index.htm")});
    const QString enterKey = ts::record({{8, s("6013")}});
    // A typing box holding its answer: Enter confirms it.
    const QString typingBox =
        ts::record({{8, s("0024")}, {86, ts::box(1500, '0', 2000, 3000, 360)}, {106, s("001")}, {109, s("002")}});
    const QString final = ts::record({{8, s("9999")}});
    fx.writeUnit(0, {{enterKey, typingBox, final}, {typingBox, final}, {enterKey, enterKey, final}});

    solver::ProbeSession probe(probePath(), fx.programDir(), 0, question);
    QVERIFY(probe.isRunning());
    QCOMPARE(stepOf(probe), 1);
    // The keys go where the simulated window is.
    const QJsonObject main = windowNamed(probe, QStringLiteral("FrmMain"));
    const QRect w = rectOf(main);
    const QPoint inMain(w.left() + 100, w.top() + 200);
    const auto mainId = xcb_window_t(main["id"].toInteger());
    QTRY_VERIFY2(ts::showsOnTop(*x, mainId, inMain), "the simulated window is not on top there");
    x->movePointer(inMain.x(), inMain.y());
    // The test sees the keys the window gets, the server's repeats among
    // them.
    xcb_connection_t *c = x->connection();
    const quint32 keys = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
    xcb_change_window_attributes(c, mainId, XCB_CW_EVENT_MASK, &keys);
    xcb_flush(c);
    int presses = 0;
    xcb_timestamp_t lastPress = 0; // the server's time of the latest
    auto countPresses = [&] {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_KEY_PRESS) {
                ++presses;
                lastPress = reinterpret_cast<const xcb_key_press_event_t *>(e)->time;
            }
            free(e);
        }
        return presses;
    };
    // A key left down would go on repeating into the next row.
    auto held = qScopeGuard([&] { x->keyUp(ReturnKey); });
    x->keyDown(ReturnKey);
    QTRY_VERIFY2(countPresses() > 3, "the server does not repeat the key");
    // The program has taken the press and the repeats the test saw.
    QVERIFY(handled(probe));
    QCOMPARE(stepOf(probe), whileHeld);
    if (loneRelease) {
        // At the time of a press the program has handled: no repeated press
        // of the server's is at that time behind it.
        x->sendKeyRelease(mainId, ReturnKey, lastPress);
        QVERIFY(handled(probe));
        QCOMPARE(stepOf(probe), whileHeld);
    }
    x->keyUp(ReturnKey);
    held.dismiss();
    // What the program then shows says where a lost release went.
    const auto afterRelease = [&] {
        const QJsonObject shown{{"step", stepOf(probe)},
                                {"Text1", solver::findNamed(probe.send(QStringLiteral("widgets FrmMain"))["widgets"].toArray(),
                                                            QStringLiteral("Text1"))},
                                {"windows", probe.send(QStringLiteral("windows"))}};
        return QJsonDocument(shown).toJson(QJsonDocument::Compact);
    };
    // And every key up to the release.
    QVERIFY(handled(probe));
    QVERIFY2(stepOf(probe) == released, afterRelease().constData());
    const QJsonObject text1 =
        solver::findNamed(probe.send(QStringLiteral("widgets FrmMain"))["widgets"].toArray(), QStringLiteral("Text1"));
    QCOMPARE(text1["text"].toString(), box);
    QCOMPARE(probe.finish(), 0);
}

void TstXWindows::maximisedWindows_data() { tooltipOnHover_data(); }

// The windows that open maximised fill the screen's room for windows, with
// or without a manager to maximise them: the logon with its input and its
// confirmation page, and the score window with its panel in the middle.
void TstXWindows::maximisedWindows()
{
    QFETCH(bool, manager);
    ts::XServer *x = server(manager);
    QVERIFY2(x, "no X server");
    const QRect room = x->workArea();
    QVERIFY(room.width() >= 1000 && room.height() >= 700);
    solver::ProbeSession probe(probePath(),
                               {QStringLiteral("play"), copy_->path(), QStringLiteral("paper"), QStringLiteral("0")});
    QVERIFY(probe.isRunning());
    // Where the window lies on the screen, as the server has it; under a
    // manager it is also maximised by it.
    auto filling = [&](const QString &name) {
        const xcb_window_t w = xcb_window_t(windowNamed(probe, name)["id"].toInteger());
        const QList<quint32> state = x->property(w, "_NET_WM_STATE");
        const bool maximised = !manager || (state.contains(x->atom("_NET_WM_STATE_MAXIMIZED_VERT")) &&
                                            state.contains(x->atom("_NET_WM_STATE_MAXIMIZED_HORZ")));
        return w && x->isViewable(w) && x->onScreen(w) == room && maximised;
    };
    QTRY_VERIFY2(filling(QStringLiteral("FrmLogon")), "the logon");
    const QJsonObject logOn = solver::sendWhenPlaced(probe, QStringLiteral("click FrmLogon/CmdLog"));
    QVERIFY2(!logOn.contains(u"error"), qPrintable(logOn["error"].toString()));
    QVERIFY(solver::findNamed(probe.send(QStringLiteral("widgets FrmLogon"))["widgets"].toArray(),
                              QStringLiteral("Picture2"))["w"].toInt() > 0);
    QVERIFY2(filling(QStringLiteral("FrmLogon")), "the logon's confirmation page");
    QTRY_VERIFY(!windowNamed(probe, QStringLiteral("FrmTm")).isEmpty());

    // Handed in through both confirmations.
    for (const QString &click : {QStringLiteral("click FrmTm/CmdGN_8"), QStringLiteral("click FrmEnd1/Command1"),
                                 QStringLiteral("click FrmEnd2/Command1")}) {
        // Each on a window just shown: once the server shows it, and the
        // program has heard where the manager put it.
        QStringList notShown;
        QTRY_VERIFY2((notShown = ts::notShownYet(probe, *x)).isEmpty(), qPrintable(notShown.join(u' ')));
        const QJsonObject answer = solver::sendWhenPlaced(probe, click);
        QVERIFY2(!answer.contains(u"error"), qPrintable(click + u' ' + QJsonDocument(answer).toJson()));
    }
    QTRY_VERIFY2(filling(QStringLiteral("FrmChengji")), "the score window");
    // Its panel, 800 x 600, in the middle of it.
    const QRect panel = rectOf(solver::findNamed(probe.send(QStringLiteral("widgets FrmChengji"))["widgets"].toArray(),
                                                  QStringLiteral("Picture1")));
    QTRY_COMPARE(rectOf(solver::findNamed(probe.send(QStringLiteral("widgets FrmChengji"))["widgets"].toArray(),
                                          QStringLiteral("Picture1")))
                     .center(),
                 QRect(QPoint(), room.size()).center());
    QCOMPARE(panel.size(), QSize(800, 600));
    QCOMPARE(probe.finish(), 0);
}

void TstXWindows::handOvers_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("handOver");
    for (const bool manager : {false, true}) {
        const char *server = manager ? "openbox" : "bare X";
        QTest::addRow("%s: logon to the exam", server) << manager << QStringLiteral("logon");
        QTest::addRow("%s: a demonstration's start and end", server) << manager << QStringLiteral("demonstration");
    }
}

// Where one window hands over to the next in one handler, the next one is
// on the screen, painted, before the one it replaces goes: the screen
// behind them (black here) never shows in between. Watched in the middle of
// the screen, where the simulated window lies: after the logon's progress
// bar, and at a demonstration's start and end.
void TstXWindows::handOvers()
{
    QFETCH(bool, manager);
    QFETCH(QString, handOver);
    ts::XServer *x = server(manager);
    QVERIFY2(x, "no X server");
    // The screen behind the windows: black.
    const quint32 black = 0;
    xcb_change_window_attributes(x->connection(), x->root(), XCB_CW_BACK_PIXEL, &black);
    xcb_clear_area(x->connection(), 0, x->root(), 0, 0, 0, 0);
    xcb_flush(x->connection());
    const QRect middle(492, 382, 40, 4);
    std::unique_ptr<BlackWatch> watch;
    if (handOver == u"logon") {
        solver::ProbeSession probe(probePath(),
                                   {QStringLiteral("play"), copy_->path(), QStringLiteral("paper"), QStringLiteral("0")});
        QStringList notShown;
        QTRY_VERIFY2(!windowNamed(probe, QStringLiteral("FrmLogon")).isEmpty() &&
                         (notShown = ts::notShownYet(probe, *x)).isEmpty(),
                     qPrintable(notShown.join(u' ')));
        watch = std::make_unique<BlackWatch>(x->display(), middle);
        watch->start();
        const QJsonObject logOn = solver::sendWhenPlaced(probe, QStringLiteral("click FrmLogon/CmdLog"));
        QVERIFY2(!logOn.contains(u"error"), qPrintable(logOn["error"].toString()));
        QTRY_VERIFY(windowNamed(probe, QStringLiteral("FrmLogon")).isEmpty());
        // Until the exam's windows show on the screen.
        QTRY_VERIFY2(runShown(probe, *x), "the exam's windows do not show");
        QTRY_VERIFY2(watch->samples() > WatchSamples, qPrintable(QString::number(watch->samples())));
        watch->stop();
        QCOMPARE(probe.finish(), 0);
    } else {
        solver::ProbeSession probe(probePath(), copy_->path(), 0, 1);
        QVERIFY(probe.isRunning());
        QCOMPARE(probe.send(QStringLiteral("demo pace 0.1"))["pace"].toDouble(), 0.1);
        QTRY_VERIFY2(runShown(probe, *x), "the practice's windows do not show");
        watch = std::make_unique<BlackWatch>(x->display(), middle);
        watch->start();
        const QJsonObject demo = solver::sendWhenPlaced(probe, QStringLiteral("click FrmTm/CmdGN_7"));
        QVERIFY2(!demo.contains(u"error"), qPrintable(demo["error"].toString()));
        QVERIFY(probe.send(solver::demoToItsEnd())["ended"].toBool());
        QTRY_VERIFY(windowNamed(probe, QStringLiteral("FrmYanShi")).isEmpty());
        // Until the practice's windows show on the screen again.
        QTRY_VERIFY2(runShown(probe, *x), "the practice's windows do not show again");
        QTRY_VERIFY2(watch->samples() > WatchSamples, qPrintable(QString::number(watch->samples())));
        watch->stop();
        QCOMPARE(probe.finish(), 0);
    }
    QVERIFY2(watch->black() == 0, qPrintable(QStringLiteral("black %1 times in %2").arg(watch->black()).arg(watch->samples())));
}

QTEST_MAIN(TstXWindows)
#include "tst_xwindows.moc"

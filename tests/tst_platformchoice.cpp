// The window system the program runs on, on Linux: the real program started
// as a user's session starts it, with a Wayland compositor (weston, headless)
// named in WAYLAND_DISPLAY, and an X server of the test's own (Xvfb) named
// in DISPLAY or not. With an X display its windows are X windows there, so
// that they can place and stack themselves; a platform the user named is
// kept; without an X display Qt's own choice stands and the run's log says
// that windows may not dock.
#include "compositor.h"
#include "testsupport.h"
#include "waits.h"
#include "xserver.h"

#include <QProcess>
#include <QTest>

namespace {

// The note of a run without an X display.
const QString NoXNote = QStringLiteral("没有 X 显示");

// Windows of a process shown on the X server, by the process id that Qt
// puts on each.
QList<xcb_window_t> windowsOf(const ts::XServer &x, qint64 pid)
{
    QList<xcb_window_t> own;
    for (xcb_window_t w : x.shownBottomToTop())
        if (x.property(w, "_NET_WM_PID") == QList<quint32>{quint32(pid)})
            own << w;
    return own;
}

// The size of an X window.
QSize sizeOf(const ts::XServer &x, xcb_window_t w)
{
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(x.connection(), xcb_get_geometry(x.connection(), w), nullptr);
    const QSize size = g ? QSize(g->width, g->height) : QSize();
    free(g);
    return size;
}

} // namespace

class TstPlatformChoice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsOnX_data();
    void windowsOnX();

private:
    std::unique_ptr<ts::XServer> x_;
    std::unique_ptr<ts::Compositor> wayland_;
    QByteArray display_;
};

void TstPlatformChoice::initTestCase()
{
    x_ = std::make_unique<ts::XServer>(false);
    QVERIFY2(x_->problem().isEmpty(), qPrintable(x_->problem()));
    display_ = qgetenv("DISPLAY");
    wayland_ = std::make_unique<ts::Compositor>();
    QVERIFY2(wayland_->problem().isEmpty(), qPrintable(wayland_->problem()));
}

void TstPlatformChoice::cleanupTestCase()
{
    wayland_.reset();
    x_.reset();
}

void TstPlatformChoice::windowsOnX_data()
{
    QTest::addColumn<bool>("xDisplay");   // DISPLAY names the X server
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, empty: not set
    QTest::addColumn<bool>("onX");         // the program's windows are X windows
    QTest::addColumn<bool>("noted");       // the run's log says windows may not dock
    QTest::newRow("Wayland session with an X display") << true << QString() << true << false;
    QTest::newRow("the user's platform") << true << QStringLiteral("wayland") << false << false;
    QTest::newRow("no X display") << false << QString() << false << true;
}

void TstPlatformChoice::windowsOnX()
{
    QFETCH(bool, xDisplay);
    QFETCH(QString, platform);
    QFETCH(bool, onX);
    QFETCH(bool, noted);
    ts::ProgramCopy copy;
    QVERIFY(copy.isValid());
    const QString paints = copy.file(QStringLiteral("paint.log"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.remove(QStringLiteral("DISPLAY"));
    if (xDisplay)
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display_));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland_->socket());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), wayland_->runtimeDir());
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("EXAMSIM_HOME"), copy.path());
    env.insert(QStringLiteral("EXAMSIM_REGISTRY"), copy.file(QStringLiteral("registry.ini")));
    env.insert(QStringLiteral("EXAMSIM_PAINT_LOG"), paints);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ts::endWithParent(program);
    program.start(ts::toolPath(QStringLiteral("examsim")), {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(ts::coverPainted(paints) || program.state() != QProcess::Running, ts::ChildWaitMs);
    QVERIFY2(program.state() == QProcess::Running, "the program ended");

    if (onX) {
        // The cover, 800 by 600, alone once the start-up window has left
        // (it stays until the cover is painted).
        QTRY_COMPARE(windowsOf(*x_, program.processId()).size(), 1);
        QCOMPARE(sizeOf(*x_, windowsOf(*x_, program.processId()).first()), QSize(800, 600));
    } else {
        QVERIFY(windowsOf(*x_, program.processId()).isEmpty());
    }
    QCOMPARE(ts::runLogs(copy.path()).contains(NoXNote), noted);

    ts::endProcess(program);
}

QTEST_MAIN(TstPlatformChoice)
#include "tst_platformchoice.moc"

// The program under a window manager: openbox on an Xvfb server of the
// test's own, the probe playing a mock exam on it (as tst_windoworder does
// without a manager). Every modal window the exam opens (the hand-in
// confirmation, the show-answer prompt, the input-method notice, the time-up
// box and the confirmation after it) offers no minimise or maximise button,
// is transient for the window it was opened from, stays above the run's
// windows, and when the manager minimises it (as another program may ask)
// it comes back at once and can still be answered.
//
// The manager maps, frames, minimises, restores and restacks a window some
// time after it is asked: every step waits for the server to show what the
// next one acts on or checks.
//
// A manager frames a window it is given to show before it places the frame,
// and tells a window shown where it asked to be nothing of it. A manager of
// the test's own takes the two steps apart, the program reading its notices
// in between, and the question window shown again takes presses where the
// server shows it.
#include "banksolver.h"
#include "servershows.h"
#include "testsupport.h"
#include "waits.h"
#include "xserver.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <poll.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// The Motif hints' bits (flags; functions; decorations).
constexpr quint32 MwmFunctions = 1, MwmDecorations = 2;
constexpr quint32 MwmFuncAll = 1, MwmFuncMinimize = 8, MwmFuncMaximize = 16;
constexpr quint32 MwmDecorAll = 1, MwmDecorMinimize = 32, MwmDecorMaximize = 64;
// ICCCM window states.
constexpr quint32 NormalState = 1, IconicState = 3;

struct Box
{
    const char *name;
    QStringList opening; // the commands that open it, the last one answering with its modal line
    QString answer;      // the command that answers it
    QString then;        // the modal window the answer opens, or empty
};

// A window manager of the test's own, on a connection of its own, that
// manages a window in the two steps openbox takes: it puts the window into
// a new frame at the screen's corner (the server grabbed meanwhile, the
// window's own moves asked before applied then), and only later places the
// frame where the window asked to be and says that it shows it (WM_STATE).
// A window shown where it asked to be is sent no notice of the frame's move
// (ICCCM 4.1.5). The window given to holdNextShow() stays framed and not
// placed until place(); every other one is shown at once, unframed, where it
// asked to be.
class TwoStepManager : public QThread
{
public:
    explicit TwoStepManager(const QByteArray &display) : display_(display) {}
    ~TwoStepManager() override
    {
        stop_ = true;
        wait();
    }
    // It takes the requests to show and move windows (no other manager has).
    bool isManaging() const { return managing_; }
    void holdNextShow(xcb_window_t w) { held_ = w; }
    // The held window is in its frame, not yet placed.
    bool holdsFramed() const { return framed_ && !placeAsked_; }
    void place() { placeAsked_ = true; }
    bool hasPlaced() const { return placed_; }

protected:
    void run() override
    {
        x_ = xcb_connect(display_.constData(), nullptr);
        if (xcb_connection_has_error(x_)) {
            xcb_disconnect(x_);
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
        const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t *refused =
            xcb_request_check(x_, xcb_change_window_attributes_checked(x_, root_, XCB_CW_EVENT_MASK, &mask));
        const char name[] = "WM_STATE";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, sizeof name - 1, name), nullptr);
        wmState_ = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(atom);
        managing_ = !refused && wmState_ != XCB_ATOM_NONE;
        free(refused);
        while (managing_ && !stop_ && !xcb_connection_has_error(x_)) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(x_)) {
                handle(e);
                free(e);
            }
            if (placeAsked_ && framed_ && !placed_)
                placeHeld();
            xcb_flush(x_);
            pollfd readable{xcb_get_file_descriptor(x_), POLLIN, 0};
            poll(&readable, 1, PollMs);
        }
        xcb_disconnect(x_);
    }

private:
    // How long it sleeps between looks at its events and at place().
    static constexpr int PollMs = 10;

    void handle(const xcb_generic_event_t *e)
    {
        switch (e->response_type & 0x7f) {
        case XCB_CONFIGURE_REQUEST: {
            const auto *r = reinterpret_cast<const xcb_configure_request_event_t *>(e);
            if (r->window == held_ && !framed_)
                pending_.push_back(*r);
            else
                configure(*r);
            break;
        }
        case XCB_MAP_REQUEST: {
            const xcb_window_t w = reinterpret_cast<const xcb_map_request_event_t *>(e)->window;
            if (w == held_ && !framed_) {
                frame(w);
            } else {
                setShown(w);
                xcb_map_window(x_, w);
            }
            break;
        }
        default:
            break;
        }
    }

    // The move or restacking asked, as asked.
    void configure(const xcb_configure_request_event_t &r)
    {
        std::vector<quint32> values;
        const auto add = [&](quint16 bit, quint32 v) {
            if (r.value_mask & bit)
                values.push_back(v);
        };
        add(XCB_CONFIG_WINDOW_X, quint32(qint32(r.x)));
        add(XCB_CONFIG_WINDOW_Y, quint32(qint32(r.y)));
        add(XCB_CONFIG_WINDOW_WIDTH, r.width);
        add(XCB_CONFIG_WINDOW_HEIGHT, r.height);
        add(XCB_CONFIG_WINDOW_BORDER_WIDTH, r.border_width);
        add(XCB_CONFIG_WINDOW_SIBLING, r.sibling);
        add(XCB_CONFIG_WINDOW_STACK_MODE, r.stack_mode);
        xcb_configure_window(x_, r.window, r.value_mask, values.data());
    }

    void setShown(xcb_window_t w)
    {
        const quint32 state[] = {NormalState, XCB_WINDOW_NONE};
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, w, wmState_, wmState_, 32, 2, state);
    }

    // The first step: the window where it asked to be, then in a new frame
    // at the screen's corner, both shown; nobody else sees the server in
    // between.
    void frame(xcb_window_t w)
    {
        xcb_grab_server(x_);
        for (const xcb_configure_request_event_t &r : pending_)
            configure(r);
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, w), nullptr);
        if (!g) {
            xcb_ungrab_server(x_);
            return;
        }
        asked_ = {g->x, g->y};
        frame_ = xcb_generate_id(x_);
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, frame_, root_, 0, 0, g->width, g->height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        free(g);
        xcb_reparent_window(x_, w, frame_, 0, 0);
        xcb_map_window(x_, w);
        xcb_map_window(x_, frame_);
        xcb_ungrab_server(x_);
        xcb_flush(x_);
        framed_ = true;
    }

    // The second step: the frame where the window asked to be, and the
    // window said to be shown.
    void placeHeld()
    {
        const quint32 at[] = {quint32(qint32(asked_.x())), quint32(qint32(asked_.y()))};
        xcb_configure_window(x_, frame_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
        setShown(held_);
        xcb_flush(x_);
        placed_ = true;
    }

    QByteArray display_;
    xcb_connection_t *x_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE, frame_ = XCB_WINDOW_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    std::vector<xcb_configure_request_event_t> pending_;
    QPoint asked_;
    std::atomic<xcb_window_t> held_ = XCB_WINDOW_NONE;
    std::atomic<bool> stop_ = false, managing_ = false, framed_ = false, placeAsked_ = false, placed_ = false;
};

} // namespace

class TstWindowManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void minimisedBoxesComeBack();
    void framedThenPlaced();

private:
    // The program's shown windows by name, with their ids.
    QHash<QString, xcb_window_t> windows(solver::ProbeSession &probe);
    // What is wrong with the frame the box offers; empty when nothing.
    QString frameProblem(xcb_window_t box, xcb_window_t owner);
    // Minimises the box through the manager and waits until it is back, as
    // the server shows it; what kept it from coming back, empty when it
    // came back. run: the run's other windows, by name.
    QString minimisedAndBack(const QString &name, xcb_window_t box, const QHash<QString, xcb_window_t> &run);
    // What keeps the box from being back where it can be answered: shown,
    // with the run's windows the manager minimised with it (the window it
    // belongs to), and above all of them. Empty when nothing.
    QString notBack(const QString &name, xcb_window_t box, const QHash<QString, xcb_window_t> &run);

    std::unique_ptr<ts::XServer> x_;
    std::unique_ptr<ts::ProgramCopy> copy_;
};

void TstWindowManager::initTestCase()
{
    // No manager is no test: it fails here.
    x_ = std::make_unique<ts::XServer>(true);
    QVERIFY2(x_->problem().isEmpty(), qPrintable(x_->problem()));
    copy_ = std::make_unique<ts::ProgramCopy>();
    QVERIFY(copy_->isValid());
}

void TstWindowManager::cleanupTestCase() { x_.reset(); }

QHash<QString, xcb_window_t> TstWindowManager::windows(solver::ProbeSession &probe)
{
    QHash<QString, xcb_window_t> ids;
    for (const QJsonValue v : probe.send(QStringLiteral("windows"))["windows"].toArray())
        ids.insert(v["name"].toString(), xcb_window_t(v["id"].toInteger()));
    return ids;
}

QString TstWindowManager::frameProblem(xcb_window_t box, xcb_window_t owner)
{
    QStringList problems;
    // The program's own hints: no minimise or maximise function, or no
    // decoration with such a button.
    const QList<quint32> motif = x_->property(box, "_MOTIF_WM_HINTS");
    const quint32 flags = motif.value(0), functions = motif.value(1), decorations = motif.value(2);
    const bool noButtonFunctions =
        flags & MwmFunctions && !(functions & (MwmFuncAll | MwmFuncMinimize | MwmFuncMaximize));
    const bool noButtonDecorations =
        flags & MwmDecorations && !(decorations & (MwmDecorAll | MwmDecorMinimize | MwmDecorMaximize));
    if (!noButtonFunctions && !noButtonDecorations)
        problems << QStringLiteral("Motif hints %1 %2 %3 allow minimise or maximise").arg(flags).arg(functions).arg(decorations);
    // What the manager offers.
    const QList<quint32> actions = x_->property(box, "_NET_WM_ALLOWED_ACTIONS");
    for (const char *a : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        if (actions.contains(x_->atom(a)))
            problems << QString::fromLatin1(a);
    const quint32 transientFor = x_->property(box, "WM_TRANSIENT_FOR").value(0);
    if (transientFor != owner)
        problems << QStringLiteral("transient for 0x%1, not its window 0x%2")
                        .arg(transientFor, 0, 16)
                        .arg(owner, 0, 16);
    return problems.join(QStringLiteral("; "));
}

QString TstWindowManager::notBack(const QString &name, xcb_window_t box, const QHash<QString, xcb_window_t> &run)
{
    QStringList problems;
    const auto shown = [&](xcb_window_t w) {
        return x_->property(w, "WM_STATE").value(0) == NormalState && x_->isViewable(w);
    };
    if (!shown(box))
        problems << name + QStringLiteral(" not shown");
    const QList<xcb_window_t> order = x_->shownBottomToTop();
    for (auto it = run.cbegin(); it != run.cend(); ++it) {
        if (!shown(it.value()))
            problems << it.key() + QStringLiteral(" not shown");
        else if (order.indexOf(x_->topLevelOf(box)) < order.indexOf(x_->topLevelOf(it.value())))
            problems << name + QStringLiteral(" under ") + it.key();
    }
    return problems.join(QStringLiteral("; "));
}

QString TstWindowManager::minimisedAndBack(const QString &name, xcb_window_t box, const QHash<QString, xcb_window_t> &run)
{
    xcb_connection_t *x = x_->connection();
    // A minimised window is unmapped by the manager.
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, box, XCB_CW_EVENT_MASK, &mask);
    // The request a program makes to minimise a window (ICCCM 4.1.4).
    xcb_client_message_event_t iconify{};
    iconify.response_type = XCB_CLIENT_MESSAGE;
    iconify.format = 32;
    iconify.window = box;
    iconify.type = x_->atom("WM_CHANGE_STATE");
    iconify.data.data32[0] = IconicState;
    xcb_send_event(x, 0, x_->root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&iconify));
    xcb_flush(x);
    bool minimised = false;
    const auto unmapped = [&] {
        while (xcb_generic_event_t *e = xcb_poll_for_event(x)) {
            const auto *u = reinterpret_cast<const xcb_unmap_notify_event_t *>(e);
            minimised = minimised || ((e->response_type & 0x7f) == XCB_UNMAP_NOTIFY && u->window == box);
            free(e);
        }
        return minimised;
    };
    if (!QTest::qWaitFor(unmapped, ts::WaitMs))
        return name + QStringLiteral(" was never minimised");
    // Answered before then, it would leave the window it belongs to
    // minimised, and the question window shown next with it.
    QString problem;
    const auto back = [&] { return (problem = notBack(name, box, run)).isEmpty(); };
    if (!QTest::qWaitFor(back, ts::WaitMs))
        return problem;
    return QString();
}

void TstWindowManager::minimisedBoxesComeBack()
{
    x_->makeCurrent();
    solver::ProbeSession probe(ts::toolPath(QStringLiteral("examsim-probe")),
                               {QStringLiteral("play"), copy_->path(), QStringLiteral("paper"), QStringLiteral("0")});
    QVERIFY2(solver::logIn(probe), qPrintable(probe.errors()));
    const Box boxes[] = {
        {"FrmEnd1", {QStringLiteral("click FrmTm/CmdGN_8")}, QStringLiteral("click FrmEnd1/Command2"), {}},
        {"FrmCZTS", {QStringLiteral("click FrmTm/CmdGN_10")}, QStringLiteral("click FrmCZTS/Command1"), {}},
        {"FrmIME", {QStringLiteral("click FrmTm/CmdEn")}, QStringLiteral("click FrmIME/LblClick_0"), {}},
        {"MsgBox", {QStringLiteral("timer FrmTm/TimeKS 50"), solver::untilShown(QStringLiteral("MsgBox"))},
         QStringLiteral("answer OK"), QStringLiteral("FrmEnd1")},
        {"FrmEnd1", {}, QStringLiteral("click FrmEnd1/Command2"), {}},
    };
    QJsonObject opened;
    for (const Box &b : boxes) {
        const QString name = QString::fromLatin1(b.name);
        if (!b.opening.isEmpty()) {
            // The run's windows as the manager shows them (the question
            // window shown again after a cancel: framed and placed by it).
            QStringList notShown;
            QTRY_VERIFY2((notShown = ts::notShownYet(probe, *x_)).isEmpty(),
                         qPrintable(name + QStringLiteral(" to be opened from windows not shown: ") + notShown.join(u' ')));
        }
        for (const QString &command : b.opening) {
            // The program learns where the manager put a window from its
            // notice, a moment after the server shows it there.
            opened = solver::sendWhenPlaced(probe, command);
        }
        QVERIFY2(opened["modal"].toString() == name, qPrintable(name + u' ' + QJsonDocument(opened).toJson()));
        const QHash<QString, xcb_window_t> ids = windows(probe);
        // It belongs to the question window it was opened from, or to the
        // simulated window while the question window is hidden.
        const xcb_window_t box = ids.value(name),
                           owner = ids.value(QStringLiteral("FrmTm"), ids.value(QStringLiteral("FrmMain")));
        QVERIFY2(box && owner, qPrintable(name));
        // Managed: the manager has put its frame around it.
        QTRY_COMPARE(x_->property(box, "WM_STATE").value(0), NormalState);
        const QString problem = frameProblem(box, owner);
        QVERIFY2(problem.isEmpty(), qPrintable(name + u' ' + problem));

        // Back above the run's windows, where it can be answered.
        QHash<QString, xcb_window_t> run;
        for (const QString &other : {QStringLiteral("FrmMain"), QStringLiteral("FrmTm")})
            if (ids.contains(other))
                run.insert(other, ids.value(other));
        const QString back = minimisedAndBack(name, box, run);
        QVERIFY2(back.isEmpty(), qPrintable(back));
        const QJsonObject answered = probe.send(b.answer);
        QVERIFY2(!answered.contains(u"error"), qPrintable(name + u' ' + answered["error"].toString()));
        opened = answered;
        if (b.then.isEmpty())
            QTRY_VERIFY2(!windows(probe).contains(name), qPrintable(name + QStringLiteral(" still open")));
    }
    QCOMPARE(probe.finish(), 0);
}

// The question window shown again after the hand-in's cancel, by a manager
// that puts it into a frame and places the frame later, the program reading
// its notices in between (as a busy machine lets it): a press on the
// window's buttons lands where the server shows them, though the manager
// tells the window nothing after it placed it where it asked to be.
void TstWindowManager::framedThenPlaced()
{
    ts::XServer x(false);
    QVERIFY2(x.problem().isEmpty(), qPrintable(x.problem()));
    TwoStepManager manager(x.display());
    manager.start();
    QTRY_VERIFY2(manager.isManaging(), "the test's manager does not manage the server's windows");
    solver::ProbeSession probe(ts::toolPath(QStringLiteral("examsim-probe")),
                               {QStringLiteral("play"), copy_->path(), QStringLiteral("paper"), QStringLiteral("0")});
    QVERIFY2(solver::logIn(probe), qPrintable(probe.errors()));
    QStringList notShown;
    QTRY_VERIFY2((notShown = ts::notShownYet(probe, x)).isEmpty(), qPrintable(notShown.join(u' ')));
    const xcb_window_t tm = windows(probe).value(QStringLiteral("FrmTm"));
    QVERIFY(tm);
    const QJsonObject handIn = solver::sendWhenPlaced(probe, QStringLiteral("click FrmTm/CmdGN_8"));
    QVERIFY2(handIn["modal"].toString() == u"FrmEnd1", qPrintable(QJsonDocument(handIn).toJson()));

    manager.holdNextShow(tm);
    const QJsonObject cancel = probe.send(QStringLiteral("click FrmEnd1/Command2"));
    QVERIFY2(!cancel.contains(u"error"), qPrintable(cancel["error"].toString()));
    QTRY_VERIFY2(manager.holdsFramed(), "the question window was not shown again");
    // The program reads the server's notices of the window's move and frame
    // while the frame lies at the corner.
    QVERIFY(probe.send(QStringLiteral("handled %1").arg(ts::WaitMs))["handled"].toBool());
    manager.place();
    QTRY_VERIFY(manager.hasPlaced());
    const QRect docked = solver::rectOf(solver::findNamed(probe.send(QStringLiteral("windows"))["windows"].toArray(),
                                                          QStringLiteral("FrmTm")));
    QTRY_COMPARE(x.onScreen(tm), docked);

    const QJsonObject answerPrompt = solver::sendWhenPlaced(probe, QStringLiteral("click FrmTm/CmdGN_10"));
    QVERIFY2(answerPrompt["modal"].toString() == u"FrmCZTS", qPrintable(QJsonDocument(answerPrompt).toJson()));
    const QJsonObject closed = probe.send(QStringLiteral("click FrmCZTS/Command1"));
    QVERIFY2(!closed.contains(u"error"), qPrintable(closed["error"].toString()));
    QCOMPARE(probe.finish(), 0);
}

QTEST_MAIN(TstWindowManager)
#include "tst_windowmanager.moc"

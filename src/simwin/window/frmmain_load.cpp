// The simulated window's controls, their wiring and the window's load.
#include "simwin/window/frmmain.h"

#include "bank/bankfiles.h"
#include "bank/screen.h"
#include "examflow/frmtm.h"
#include "foundation/globals.h"
#include "foundation/picture.h"
#include "foundation/programfolder.h"
#include "foundation/ui/windowicon.h"
#include "platform/ui/windoworder.h"
#include "simwin/checks/popupmenu.h"
#include "simwin/scene/keycodes.h"
#include "simwin/scene/scenestate.h"
#include "simwin/window/twips.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

using simwin::FrameShape;
using simwin::HotSpot;
using simwin::PictureBox;

namespace {
// Builds a timer owned by `parent`, so it is deleted with the window, and leaves it stopped; a
// single-shot timer fires once per start, a repeating one every `ms` until stopped.
QTimer *makeTimer(QObject *parent, const char *name, int ms, bool singleShot)
{
    auto *t = new QTimer(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(ms);
    t->setSingleShot(singleShot);
    return t; // all timers are off in the window's definition
}
} // namespace

// The order matters: wireEvents connects to the controls, timers and drop-down arrays that the
// three builders create, so it must run last. The window has no frame of its own.
FrmMain::FrmMain() : SceneWindow(scene::SimulatedWindowRules, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmMain"));
    // Closing does not delete the window, so the pointers kept to it and to its controls stay
    // valid.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls();
    buildDropDowns();
    buildPopup();
    wireEvents();
}

FrmMain::~FrmMain() = default;

void FrmMain::buildControls()
{
    // The window's own controls are made by these hooks, which are handed to buildSceneControls
    // with the scene's controls.
    OwnControls own;
    own.underPictures = [this] {
        ImgLogo = new PictureBox(this, QStringLiteral("ImgLogo"));
        // A fixed size with stretch makes the logo fill the rectangle set at load, whatever the
        // picture's pixel size.
        ImgLogo->setAutoSize(false);
        ImgLogo->setStretch(true);
    };
    own.overHint = [this] {
        LblSuccess = new simwin::KeptLabel(QStringLiteral("操作成功！"), this);
        LblSuccess->setObjectName(QStringLiteral("LblSuccess"));
        // With a see-through background and no mouse input, the success text lies over the scene
        // without covering it or taking clicks meant for the controls below.
        LblSuccess->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = LblSuccess->palette();
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        LblSuccess->setPalette(p);
        LblSuccess->setFont(QFont(QStringLiteral("宋体")));
        LblSuccess->setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    own.overTabCells = [this] {
        lblMove = new HotSpot(this, QStringLiteral("lblMove"));
        lblMove->setPaintsCaptionOnly();
    };
    own.afterText2 = [this] {
        Text3 = new QLineEdit(this);
        Text3->setObjectName(QStringLiteral("Text3"));
        Text3->setFrame(false);
        Text3->hide();
    };
    // Each bar's red hint frame, above the bar's cells.
    own.inBar = [this](PictureBox *bar) {
        // The frame's name is the bar's name without its first three characters: "PicMenu" gives
        // "ShapeMenu" and "PicTool" gives "ShapeTool". A bar that is not PicMenu, PicTool or
        // PicHui fills ShapeElse.
        const QString name = QStringLiteral("Shape") + bar->objectName().mid(3);
        auto *frame = new FrameShape(bar, name, QColor(255, 0, 0), 2);
        frame->hide();
        (bar == PicMenu ? ShapeMenu : bar == PicTool ? ShapeTool : bar == PicHui ? ShapeHui : ShapeElse) = frame;
    };
    buildSceneControls(own);
    // Cells added to a bar after its frame would stack over it, so each frame is raised once the
    // build is done. All four frame pointers must have been set by inBar by this point.
    for (FrameShape *s : {ShapeMenu, ShapeTool, ShapeHui, ShapeElse})
        s->raise();

    // Timer2, TimerDisFK and TimTool fire once, 100 ms after each start; Timer3 repeats every
    // second until stopped.
    Timer2 = makeTimer(this, "Timer2", 100, true);
    Timer3 = makeTimer(this, "Timer3", 1000, false);
    TimerDisFK = makeTimer(this, "TimerDisFK", 100, true);
    TimTool = makeTimer(this, "TimTool", 100, true);
}

void FrmMain::wireEvents()
{
    connect(Timer2, &QTimer::timeout, this, &FrmMain::Timer2_Timer);
    connect(Timer3, &QTimer::timeout, this, &FrmMain::Timer3_Timer);
    connect(TimerDisFK, &QTimer::timeout, this, &FrmMain::TimerDisFK_Timer);
    connect(TimTool, &QTimer::timeout, this, &FrmMain::TimTool_Timer);

    // Label1 and Label4 are single controls, so the index the signal carries is dropped.
    connect(Label1, &HotSpot::mouseDown, this, [this](int, int b, int s, double x, double y) { Label1_MouseDown(b, s, x, y); });
    connect(Label1, &HotSpot::mouseMove, this, [this](int, int b, int s, double x, double y) { Label1_MouseMove(b, s, x, y); });
    connect(Label1, &HotSpot::mouseUp, this, [this](int, int b, int s, double x, double y) { Label1_MouseUp(b, s, x, y); });
    connect(Label1, &HotSpot::dblClicked, this, [this](int) { Label1_DblClick(); });
    connect(Label4, &HotSpot::mouseDown, this, [this](int, int b, int s, double x, double y) { Label4_MouseDown(b, s, x, y); });
    connect(Label4, &HotSpot::mouseMove, this, [this](int, int b, int s, double x, double y) { Label4_MouseMove(b, s, x, y); });
    connect(Label4, &HotSpot::mouseUp, this, [this](int, int b, int s, double x, double y) { Label4_MouseUp(b, s, x, y); });
    connect(lblMove, &HotSpot::mouseDown, this, [this](int, int b, int s, double x, double y) { lblMove_MouseDown(b, s, x, y); });
    // Each lambda captures k, so a handler learns which of Image 1 to 6 was used from the capture
    // and not from the signal's index.
    for (int k = 1; k <= 6; ++k) {
        PictureBox *img = Image[k];
        connect(img, &PictureBox::mouseDown, this, [this, k](int, int b, int s, double x, double y) { Image_MouseDown(k, b, s, x, y); });
        connect(img, &PictureBox::mouseMove, this, [this, k](int, int b, int s, double x, double y) { Image_MouseMove(k, b, s, x, y); });
        connect(img, &PictureBox::mouseUp, this, [this, k](int, int b, int s, double x, double y) { Image_MouseUp(k, b, s, x, y); });
        connect(img, &PictureBox::clicked, this, [this, k](int) { Image_Click(k); });
    }
    connect(Image[6], &PictureBox::keyDown, this, &FrmMain::Image6_KeyDown);
    // LblXXK_Click takes the index the clicked signal carries.
    for (int i = 0; i < TabCells; ++i)
        connect(LblXXK[i], &HotSpot::clicked, this, &FrmMain::LblXXK_Click);

    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
    // QLineEdit has no signals for key releases, mouse releases or focus, so these reach the
    // handlers through eventFilter.
    Text1->installEventFilter(this);
    Text3->installEventFilter(this);
    connect(LstLA, &QListWidget::currentRowChanged, this, [this] { LstLA_Click(); });

    // A press on a cell only opens the gesture; the release handler uses releaseSpent to decide
    // whether the press still belongs to the current scene.
    for (int i = 0; i <= LastHotSpot; ++i) {
        connect(LblZHU[i], &HotSpot::mouseDown, this, [this] { beginGesture(); });
        connect(LblZHU[i], &HotSpot::mouseMove, this, &FrmMain::LblZHU_MouseMove);
        connect(LblZHU[i], &HotSpot::mouseUp, this, &FrmMain::LblZHU_MouseUp);
    }
    // The arrays are filled from index 1, so slot 0 is skipped.
    for (int i = 1; i <= MenuItems; ++i) {
        connect(Lbl1J[i], &HotSpot::mouseDown, this, [this] { beginGesture(); });
        connect(Lbl2J[i], &HotSpot::mouseDown, this, [this] { beginGesture(); });
        connect(Lbl1J[i], &HotSpot::mouseMove, this, &FrmMain::Lbl1J_MouseMove);
        connect(Lbl1J[i], &HotSpot::clicked, this, &FrmMain::Lbl1J_Click);
        connect(Lbl2J[i], &HotSpot::mouseMove, this, &FrmMain::Lbl2J_MouseMove);
        connect(Lbl2J[i], &HotSpot::clicked, this, &FrmMain::Lbl2J_Click);
    }
    connect(PicTool, &PictureBox::mouseUp, this, [this](int, int b, int s, double x, double y) { PicTool_MouseUp(b, s, x, y); });
    // Key-downs of the ten picture boxes go to the key handling.
    for (PictureBox *box : {PicMenu, PicTool, PicHui, PicElse, Pic1J, Pic2J})
        connect(box, &PictureBox::keyDown, this, &FrmMain::Bar_KeyDown);
    // These four are held as QWidget pointers and cast to PictureBox for their keyDown signal, so
    // each of them must be a PictureBox.
    for (QWidget *w : {PicLeft, PicTop, PicRight, PicBottom})
        connect(static_cast<PictureBox *>(w), &PictureBox::keyDown, this, &FrmMain::Bar_KeyDown);
}

bool FrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The press records the scene it was made in, so that Text1_KeyUp can judge the release by
    // that scene alone.
    if (watched == Text1) {
        switch (event->type()) {
        case QEvent::KeyPress:
            noteKeyPress(static_cast<QKeyEvent *>(event));
            break;
        case QEvent::KeyRelease:
            Text1_KeyUp(static_cast<QKeyEvent *>(event));
            break;
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            // The button becomes 1, 2 or 4 and the modifiers their summed shift state, as the
            // mouse signals of the controls deliver them.
            Text1_MouseUp(simwin::buttonOf(me->button()), scene::shiftState(me->modifiers()));
            break;
        }
        case QEvent::FocusIn:
            Text1_GotFocus();
            break;
        default:
            break;
        }
    } else if (watched == Text3 && event->type() == QEvent::FocusIn) {
        Text3_GotFocus();
    }
    // The base filter returns false, so each event goes on to the box: it still types, takes focus
    // and selects as usual.
    return QWidget::eventFilter(watched, event);
}

// Screen twips are pixels × 15 × yScale, and dividing by 15 gives pixels × yScale, compared with
// 650 × yScale. With yScale 1, a 768-pixel screen gives 1, a 650-pixel one 0 and a 600-pixel one
// -1.
int FrmMain::sizeRule(double yScale, int screenHeightPx)
{
    // The screen's height in twips is its pixels times 15 x yScale; both
    // sides are compared in single precision.
    const float screen = float(screenHeightPx * 15.0 * yScale / 15.0);
    // Both sides are rounded to float before the comparison, so exact equality, and with it the
    // result 0, can occur.
    const float limit = float(650 * yScale);
    return limit < screen ? 1 : limit > screen ? -1 : 0;
}

void FrmMain::formLoad()
{
    using fnd::XBiLi;
    using fnd::YBiLi;
    // 1. Icon.
    fnd::loadWindowIcon(*this);

    // 2-3. Size rule: a screen more than 650 pixels high gets a normal window
    // of 12000 x 9000 design twips, centred; a smaller one keeps the window
    // maximised at the top-left corner.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, 800 × 600 is assumed; at a scale of 1 its 600 pixels give -1, which
    // keeps the window maximised.
    const QRect sg = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    // Only a strictly higher screen gets a normal window; a screen of equal height keeps it
    // maximised.
    if (sizeRule(YBiLi, sg.height()) > 0) {
        maximised_ = false;
        const QSizeF size = bank::scaled(bank::SimulatedWindowSize, XBiLi, YBiLi);
        const double w = size.width(), h = size.height();
        // Half of the space left over goes on each side. Adding the screen's origin centres the
        // window on that screen even when it does not begin at pixel 0.
        const double left = (fnd::xPxToTwips(sg.width()) - w) / 2, top = (fnd::yPxToTwips(sg.height()) - h) / 2;
        setGeometry(fnd::xTwipsToPx(left) + sg.x(), fnd::yTwipsToPx(top) + sg.y(), fnd::xTwipsToPx(w),
                    fnd::yTwipsToPx(h));
        setWindowState(Qt::WindowNoState);
    } else {
        maximised_ = true;
        plat::maximise(this);
    }
    // 4. The question window at the bottom-right corner.
    dockQuestionWindow();
    // 5-6.
    Label1->setText(QString());
    // The logo's place is given in design twips and scaled by XBiLi and YBiLi like every other
    // placement.
    simwin::setTwipsRect(ImgLogo, 10200 * XBiLi, 8235 * YBiLi, 1740 * XBiLi, 345 * YBiLi);
    ImgLogo->loadPicture(fnd::dataFile(QStringLiteral("l62009")));
    // 7. The first forty questions resume at step 1. The window is loaded
    // at every run's start: no question of this run resumes a scene of the
    // run before, whose screenshot would show until the first scene.
    for (int i = 1; i <= 40; ++i)
        scene::TmStep[i] = 1;
    scene::forgetScenePictures();
    // 8. Elements 1 to 10 of every item array, in the window's order.
    addPopupElements();
    // addPopupElements must come first, since each item array needs PopupSlots actions here. Each
    // action captures its array digit and slot by value, so wm100_Click learns which item was
    // chosen.
    for (const chk::PopupArrayInfo &a : chk::kPopupArrays) {
        const QList<QAction *> &row = itemArray(a);
        for (int n = 0; n < PopupSlots; ++n)
            connect(row[n], &QAction::triggered, this, [this, digit = a.arrayDigit, n] { wm100_Click(digit, n); });
    }
    // 9. The folder of bar, menu and panel pictures.
    ExamDataPath = fnd::inProgramFolder(bank::ChromeFolder) + u'/';
    // 10. Fonts of the hint and the list.
    setSceneFonts();
    // 11. Tooltips of the toolbar cells.
    for (int i = 0; i <= LastHotSpot; ++i)
        LblZHU[i]->setToolTip(toolTipText(i));
    // 12. The drag strip over the screenshot's title bar.
    simwin::setTwipsRect(lblMove, 1440 * XBiLi, 0, 9495 * XBiLi, 375 * YBiLi);
    // 13. The success label, placed and hidden; its drawing kept, so that a
    // final scene only copies it.
    {
        // The font is set and the label fitted to its text before its twips are synced, so the
        // kept picture matches the size it will show at. keepDrawing also works while the label is
        // hidden.
        QFont f = LblSuccess->font();
        f.setPointSizeF(72 * XBiLi);
        LblSuccess->setFont(f);
        LblSuccess->adjustSize();
        simwin::syncTwipsFromPixels(LblSuccess);
        simwin::moveTwips(LblSuccess, 2640 * XBiLi, 3840 * YBiLi);
        LblSuccess->hide();
        LblSuccess->keepDrawing();
    }
    // 14. The bar cells.
    ToolCSH();
}

void FrmMain::mouseMoveEvent(QMouseEvent *e)
{
    // A move a control left unused is not a move over the bare window.
    if (childAt(e->position().toPoint()))
        return;
    // The pixel position becomes window twips, and the button is the sum of the held buttons.
    Form_MouseMove(simwin::buttonOf(e->buttons()), scene::shiftState(e->modifiers()), fnd::xPxToTwips(e->position().x()),
                   fnd::yPxToTwips(e->position().y()));
}

void FrmMain::keyPressEvent(QKeyEvent *e)
{
    // The scene handler sees the key first; the base handler then gives the key its usual
    // handling.
    Form_KeyDown(e);
    QWidget::keyPressEvent(e);
}

void FrmMain::dockQuestionWindow()
{
    // The question window is placed against this window's current geometry, so this call must
    // follow any change of size or placement.
    plat::dockAtBottomRight(FrmTm::loaded(), this);
}

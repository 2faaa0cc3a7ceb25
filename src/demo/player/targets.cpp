// The pointer's target of each step (MuBiaoWei): the control the scene's
// decision names (scene/pointeraim.h, which the bank checker shares), then
// the move; key steps and the automatic advance pause instead.
#include "demo/window/frmyanshi.h"

#include "demo/player/motion.h"
#include "run/runstate.h"
#include "simwin/scene/pointeraim.h"
#include "simwin/scene/scenestate.h"
#include "simwin/scene/steprecord.h"
#include "simwin/window/twips.h"

#include <QLineEdit>
#include <QListWidget>

void FrmYanShi::aimAtCentre(const QWidget *c)
{
    const QRectF r = simwin::twipsRect(c);
    MbX = demo::roundTo32(r.left() + r.width() / 2);
    MbY = demo::roundTo32(r.top() + r.height() / 2);
}

void FrmYanShi::MuBiaoWei()
{
    if (!run::YanShiRun)
        return;
    using scene::PointerAim;
    const PointerAim aim = scene::pointerAim(scene::StepLine);
    const QWidget *target = nullptr;
    switch (aim) {
    case PointerAim::TabCell:
        // A tab the strip does not have keeps the last target.
        if (TabTarget >= 0 && TabTarget < TabCells)
            target = LblXXK[size_t(TabTarget)];
        break;
    case PointerAim::Label1: target = Label1; break;
    case PointerAim::Label4: target = Label4; break;
    case PointerAim::TypingBox: target = Text1; break;
    case PointerAim::Handle: target = Image[5]; break;
    case PointerAim::BarCell:
        if (AimZHU >= 0 && AimZHU <= LastHotSpot) {
            target = LblZHU[size_t(AimZHU)];
            simwin::setTwipsRect(Shape1, simwin::twipsRect(target));
            Shape1->show();
        }
        break;
    case PointerAim::List: target = LstLA; break;
    case PointerAim::KeyPause:
        // No move, the pause.
        TickCount = 0;
        MbX = PointX;
        MbY = PointY;
        [[fallthrough]];
    case PointerAim::AutoPause:
        enable(Timer[4]);
        Timer[2]->stop();
        return;
    case PointerAim::Keep: break;
    }
    if (target) {
        const QPointF at = scene::aimPoint(aim, simwin::twipsRect(target));
        MbX = demo::roundTo32(at.x());
        MbY = demo::roundTo32(at.y());
    }
    setUpMotion();
    enable(Timer[2]);
}

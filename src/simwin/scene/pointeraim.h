#pragma once
// The demonstration pointer's target of a step (the player's MuBiaoWei), as a
// plain decision on the step record: which control of the scene the pointer
// glides to, and which point of it. The player applies it to its own
// controls; the bank checker applies it to the controls' places the record
// gives, so both aim alike.

#include <QPointF>
#include <QRectF>
#include <QStringView>

namespace scene {

enum class PointerAim {
    Keep,      // no test matches: the previous target stays (the window's corner at a first step)
    TabCell,   // a tab switch first: the target tab's cell LblXXK(TabTarget)
    Label1,    // the main target
    Label4,    // the drag source
    TypingBox, // Text1, 300 twips in from its left edge
    Handle,    // Image5, the picture a handle-drag step drags
    BarCell,   // a "7000" step's bar cell LblZHU(AimZHU), then its menu path
    List,      // the list LstLA
    KeyPause,  // a key step: no move, the pointer stays, a pause
    AutoPause, // "8888": no move, a pause
};

// A pending tab switch first (character 130 "X" and the shown tab, 132,
// not the target tab, 133), whatever the code; else the ordered tests on the
// operation code, each later match overwriting an earlier one ("800" codes
// aim at the handle, not at Label1).
PointerAim pointerAim(QStringView stepLine);

// The point of the aimed control's rectangle (window twips, not rounded): its
// centre; the typing box's point lies 300 twips (unscaled) in from its left
// edge, level with its middle.
QPointF aimPoint(PointerAim aim, const QRectF &control);

} // namespace scene

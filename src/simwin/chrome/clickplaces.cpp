/*
 * Places the extra panel and decides what a click on a bar cell shows: the pressed picture, and
 * where its drop-down appears. cellClick picks a DropTop rule before the drop-down's height is
 * known, and dropDownTop applies that rule later. subMenuCorner then sets a sub-menu beside its
 * drop-down, and subMenuKeptInside pulls the sub-menu back inside the bottom and right limits.
 */
#include "simwin/chrome/clickplaces.h"

#include "bank/bankfiles.h"
#include "simwin/chrome/menutables.h"

namespace chrome {

PanelPlace panelPlace(int cell, double stepLeft, double stepTop, const PanelProfile &p, double x, double y)
{
    PanelPlace place;
    // A cell outside the extra panel set gets the default place unchanged.
    if (!bank::ExtraPanelCells.contains(cell))
        return place;
    place.cell = cell;
    // Design twips are scaled by x and y. Cell 32 and a fixed cell 37 ignore the step's own
    // position, while a preset popup keeps that position and takes the preset size.
    place.at = QPointF(stepLeft * x, stepTop * y);
    QSizeF size = p.panelCell;
    if (cell == 32) {
        place.at = QPointF(p.panel32Left * x, 1605 * y);
        size = p.panel32Cell;
    } else if (cell == 37 && p.fixed37) {
        place.at = QPointF(6240 * x, 420 * y);
    } else if (bank::isPresetPopup(cell)) {
        place.preset = true;
        size = p.presetCell;
    }
    place.cellSize = QSizeF(size.width() * x, size.height() * y);
    return place;
}

CellClick cellClick(int cell, const QRectF &cellRect, const QRectF &panelRect, QStringView pane, bool upwardFromBar,
                    double x)
{
    CellClick c;
    // barOf is consulted only for cells 0-88. Any other cell counts as no bar.
    const Bar bar = cell >= 0 && cell <= 88 ? barOf(cell) : Bar::None;
    c.opens = opensDropDown(cell);
    // Cells on no bar, and Else-bar cells that open no drop-down, return with opens cleared.
    if (bar == Bar::None || (bar == Bar::Else && !c.opens)) {
        c.opens = false;
        return c; // no pressed picture, no drop-down
    }
    c.overlay = bar;
    // A two-character pane starting with X swaps in the pane set's pressed picture, so pane "X3"
    // gives "XX0399".
    c.pressed = bar == Bar::Else && pane.size() == 2 && pane[0] == u'X' ? paneSetPicture(pane[1], "99")
                                                                          : pressedPicture(cell);
    // A split-arrow cell draws its pressed picture SplitArrowShift twips further left, scaled by
    // x.
    c.pressedAt = QPointF(cellRect.left() - (isSplitArrow(cell) ? SplitArrowShift * x : 0), cellRect.top());
    switch (bar) {
    case Bar::Menu:
        // Cell 11 uses a fixed drop-down left instead of its cell's left edge.
        c.dropLeft = cell == 11 ? Menu11DropDownLeft * x : cellRect.left();
        c.dropTop = DropTop::BelowCell;
        break;
    case Bar::Hui:
        c.dropLeft = cellRect.left();
        // Drawing-bar drop-downs open upwards, either above the whole bar or above the cell.
        c.dropTop = upwardFromBar ? DropTop::AboveBar : DropTop::AboveCell;
        break;
    case Bar::Tool:
        c.dropLeft = cellRect.left() + dropDownLeftShift(cell) * x;
        c.dropTop = DropTop::BelowPressed;
        break;
    default:
        c.dropLeft = panelRect.left() + dropDownLeftShift(cell) * x;
        c.dropTop = DropTop::BelowPanel;
        break;
    }
    return c;
}

double dropDownTop(const CellClick &c, const QRectF &cellRect, const QRectF &panelRect, double drawingBarTop,
                   double pressedHeight, double dropHeight)
{
    switch (c.dropTop) {
    case DropTop::BelowCell: return cellRect.top() + cellRect.height();
    case DropTop::AboveCell: return cellRect.top() - dropHeight;
    case DropTop::AboveBar: return drawingBarTop - dropHeight;
    case DropTop::BelowPressed: return cellRect.top() + pressedHeight;
    case DropTop::BelowPanel: return panelRect.top() + panelRect.height();
    }
    // This is reached only if dropTop holds a value outside the listed ones.
    return 0;
}

QString itemHighlightPicture(int cell, int item)
{
    return item <= 40 && isPaletteGrid(cell) ? paletteHoverPicture(item) : itemHoverPicture(cell, item);
}

QPointF subMenuCorner(const QRectF &dropDown, double itemTop, double x)
{
    return QPointF(dropDown.left() + dropDown.width() - SubMenuOverlap * x, itemTop);
}

QPointF subMenuKeptInside(const QRectF &sub, const QRectF &dropDown, double x, double y)
{
    // Compared as the controls hold them, in single precision.
    QPointF at = sub.topLeft();
    // When the sub-menu reaches too low, it is lifted so that its bottom meets the limit.
    if (float(sub.top() + sub.height()) > float(SubMenuBottomLimit * y))
        at.setY(SubMenuBottomLimit * y - sub.height());
    // When it reaches too far right, it flips to the drop-down's left side and still overlaps it
    // by SubMenuOverlap.
    if (float(sub.left() + sub.width()) > float(SubMenuRightLimit * x))
        at.setX(dropDown.left() - sub.width() + SubMenuOverlap * x);
    return at;
}

} // namespace chrome

/*
 * Works out which bar frames to outline for a step's hints. Each target field of the step line is
 * read as a cell number, the cell number picks one of four frames, and the frame takes its
 * rectangle from the supplied cell list. Because every frame can be written more than once, the
 * field processed last for a frame decides it.
 */
#include "simwin/checks/hintframes.h"

#include "simwin/scene/steprecord.h"

namespace chk {

int hintFrameCell(QStringView field, bool allowD)
{
    // Only fields whose kind is H name a cell, or D as well when allowD is set. The heads H3215
    // and H3216 are excluded outright.
    const QChar kind = scene::charAt(field, 1);
    if (kind != u'H' && !(allowD && kind == u'D'))
        return 0;
    const QStringView head = scene::chars(field, 1, 5);
    if (head == u"H3215" || head == u"H3216")
        return 0;
    const QChar second = scene::charAt(field, 2);
    // The two characters after the kind are read first. If they give nothing and the second
    // character is not S, a single digit is read instead. A second character Z puts the cell at
    // 100 plus the third digit, so a 5 there gives 105.
    int n = scene::number(field, 2, 2);
    if (n <= 0 && second != u'S')
        n = scene::number(field, 3, 1);
    if (second == u'Z')
        n = 100 + scene::number(field, 3, 1);
    return n;
}

std::optional<HintFrame> frameOfCell(int n)
{
    // Cells 1-11 map to the menu frame, 12-31 to Hui, and 41-88 to the tool frame. Extra panel
    // cells map to FrameElse. Cell 0 and any other number get no frame.
    if (n >= 1 && n <= 11)
        return FrameMenu;
    if (n >= 41 && n <= 88)
        return FrameTool;
    if (n >= 12 && n <= 31)
        return FrameHui;
    if (bank::ExtraPanelCells.contains(n))
        return FrameElse;
    return std::nullopt;
}

HintFramePlan hintFrames(QStringView stepLine, const QList<QRectF> &cells, QSizeF panelSize, double xScale,
                         double yScale, bool hintVisible)
{
    HintFramePlan plan;
    // Target fields 3, 2, 1 (characters 96, 86, 125): a later one wins a bar.
    for (int k : {3, 2, 1}) {
        const QStringView field = scene::chars(stepLine, scene::targetSpecPos(k), 10);
        // Field 1 never accepts the D kind.
        const int n = hintFrameCell(field, k != 1);
        const auto frame = frameOfCell(n);
        // A cell number past the end of the cell list is skipped rather than indexed.
        if (!frame || n >= cells.size())
            continue;
        const QRectF cell = cells[n];
        if (*frame == FrameElse) {
            // The whole panel, one pixel in from its left and top edges.
            plan.rect[*frame] = QRectF(cell.left() + 15 * xScale, cell.top() + 15 * yScale,
                                       panelSize.width() - 15 * xScale, panelSize.height() - 15 * yScale);
        } else {
            plan.rect[*frame] = cell;
        }
        // Visibility is reset from hintVisible each time a frame is written.
        plan.visible[*frame] = hintVisible;
    }
    return plan;
}

} // namespace chk

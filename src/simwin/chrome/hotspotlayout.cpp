/*
 * Lays out the hit cells of the simulated window's menu bar, two-row toolbar and drawing bar in
 * twips, and paints plain pictures of those bars. cellLayout gives each cell's rectangle relative
 * to its own bar, or relative to the window when asked. designCell keeps the unscaled layout, and
 * the painters divide its twips by 15 to place faces in pixel bitmaps, so the drawn buttons sit on
 * their hit areas. barOf maps a cell number to its bar, both for the frame offset here and for
 * click handling.
 */
#include "simwin/chrome/hotspotlayout.h"

#include "bank/bankfiles.h"
#include "simwin/chrome/menutables.h"
#include "simwin/chrome/toolpictograms.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace chrome {

Bar barOf(int i)
{
    if (i >= 1 && i <= 11)
        return Bar::Menu;
    if (i >= 12 && i <= 31)
        return Bar::Hui;
    // Extra panel cells are tested before the tool range, so they count as Else even where the
    // tool range would also match.
    if (i == 0 || bank::ExtraPanelCells.contains(i))
        return Bar::Else;
    if (i >= 41 && i <= 88)
        return Bar::Tool;
    return Bar::None;
}

namespace {
// Steps of the standard row's chain, cells 42 to 69, and of the formatting
// row's chain, cells 74 to 87.
constexpr int StandardSteps[] = {345, 165, 345, 165, 345, 345, 435, 345, 255, 345, 345, 165, 435, 345,
                                 345, 345, 435, 510, 600, 345, 345, 345, 345, 435, 435, 345, 435, 435};
// There are fourteen steps, one for each of cells 74 to 87, chained from cell 73's left edge.
constexpr int FormattingSteps[] = {345, 345, 435, 345, 345, 345, 435, 345, 435, 345, 345, 345, 435, 510};
// These are the absolute left edges of drawing-bar cells 12 to 31, not a chain.
constexpr int DrawingLefts[] = {1020, 1455, 2685, 3030, 3375, 3720, 4065, 4410, 4755, 5100,
                                5445, 5790, 6225, 6735, 7245, 7755, 8100, 8445, 8790, 9135};
} // namespace

CellLayout cellLayout(double x, double y)
{
    // The layout is value-initialised, so cells never set below (0 and 32-40) stay null
    // rectangles.
    CellLayout c{};
    for (int i = 1; i <= 11; ++i)
        c[size_t(i)] = QRectF((150 + 870.0 * (i - 1)) * x, 15 * y, 870 * x, 270 * y);
    // The toolbar rows: every cell 345 by 330 on its row, the left edges by
    // the chains, which add each scaled step to the left edge the previous
    // cell already holds.
    for (int i = 41; i <= 88; ++i)
        c[size_t(i)] = QRectF(0, (i <= 69 ? 15 : 405) * y, 345 * x, 330 * y);
    // This is where the chain starts: cell 42 sits at 150 + 345 = 495, and cell 43 at 495 + 165 =
    // 660.
    c[41].moveLeft(150 * x);
    for (int i = 42; i <= 69; ++i)
        c[size_t(i)].moveLeft(c[size_t(i - 1)].left() + StandardSteps[i - 42] * x);
    // Second-row cells 70 to 73 are placed directly. Cells 74 to 87 then chain from 73.
    c[70].moveLeft(150 * x);
    c[71].moveLeft(1590 * x);
    c[72].moveLeft(4290 * x);
    c[73].moveLeft(5565 * x);
    for (int i = 74; i <= 87; ++i)
        c[size_t(i)].moveLeft(c[size_t(i - 1)].left() + FormattingSteps[i - 74] * x);
    // Cell 88 has no button; it follows cell 87, where it takes the mouse
    // from no other cell.
    c[88].moveLeft(11430 * x);
    // Widths change only after every left edge is set, so a narrow or wide cell does not move its
    // neighbours.
    for (int i : {42, 44, 49, 52})
        c[size_t(i)].setWidth(180 * x);
    for (int i : {58, 59, 86, 87})
        c[size_t(i)].setWidth(510 * x);
    c[69].setWidth(1320 * x);
    c[70].setWidth(1440 * x);
    c[71].setWidth(2700 * x);
    c[72].setWidth(1185 * x);
    // Cell 69 sits 30 twips below its row top, and cells 70 to 72 sit 15 twips below theirs.
    c[69].moveTop(45 * y);
    for (int i : {70, 71, 72})
        c[size_t(i)].moveTop(420 * y);
    for (int i = 12; i <= 31; ++i)
        c[size_t(i)] = QRectF(DrawingLefts[i - 12] * x, 30 * y, 345 * x, 330 * y);
    // Cell 13 is replaced whole: it starts lower, is shorter and is 1230 twips wide.
    c[13] = QRectF(c[13].left(), 60 * y, 1230 * x, 270 * y);
    for (int i : {24, 25, 26})
        c[size_t(i)].setWidth(510 * x);
    return c;
}

// The x factor is unused because every bar starts at the window's left edge.
QPointF barOrigin(Bar bar, double, double y)
{
    switch (bar) {
    case Bar::Menu: return {0, MenuBarTop * y};
    case Bar::Tool: return {0, ToolBarTop * y};
    case Bar::Hui: return {0, DrawingBarTop * y};
    default: return {0, 0};
    }
}

CellLayout cellLayout(double x, double y, CellFrame frame)
{
    CellLayout c = cellLayout(x, y);
    // Only cells that were set are moved, each by its own bar's origin scaled by y.
    if (frame == CellFrame::Window)
        for (size_t i = 1; i < c.size(); ++i)
            if (!c[i].isNull())
                c[i].translate(barOrigin(barOf(int(i)), x, y));
    return c;
}

QRectF designCell(int i)
{
    // The design layout is built once, at scale 1, on the first call.
    static const CellLayout design = cellLayout(1, 1);
    // Extra panel cells and numbers outside 1-88 give an empty rectangle.
    if (i < 1 || i > 88 || bank::ExtraPanelCells.contains(i))
        return {};
    return design[size_t(i)];
}

// ---- Base pictures ----------------------------------------------------------

namespace {

// Bar pictures are pixels, the same size at every scale, as the bar boxes are.
QPixmap canvas(int w, int h, QPainter &p)
{
    // The pixmap is filled before painting, so edges the bar background leaves uncovered show this
    // colour. Every caller ends the painter before it uses the pixmap.
    QPixmap pm(w, h);
    pm.fill(QColor(195, 217, 249));
    p.begin(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    return pm;
}

void barBackground(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(227, 239, 255));
    g.setColorAt(0.5, QColor(203, 225, 252));
    g.setColorAt(1, QColor(163, 193, 240));
    p.fillRect(r, g);
    p.setPen(QColor(59, 97, 156));
    // A dark rule runs along the bar's bottom edge.
    p.drawLine(r.bottomLeft() + QPointF(0, -0.5), r.bottomRight() + QPointF(0, -0.5));
}

void grip(QPainter &p, double x, double top, double bottom)
{
    // Dots fall every 4 pixels from 2 below the top while one still fits 2 above the bottom, so a
    // span of 0-19 gets dots at 2, 6, 10 and 14. Each white dot sits one pixel down-right of its
    // dark one.
    for (double y = top + 2; y + 2 <= bottom - 2; y += 4) {
        p.fillRect(QRectF(x + 1, y + 1, 2, 2), Qt::white);
        p.fillRect(QRectF(x, y, 2, 2), QColor(39, 65, 118));
    }
}

void optionsArrow(QPainter &p, double right, double top, double height)
{
    // This is an 11-pixel strip at the bar's right end, with a small white wedge 6 pixels above
    // its bottom.
    const QRectF r(right - 11, top, 11, height);
    p.fillRect(r, QColor(118, 157, 226));
    p.setPen(Qt::white);
    const double cx = r.center().x(), cy = r.bottom() - 6;
    p.drawLine(QPointF(cx - 2, cy), QPointF(cx + 2, cy));
    p.drawLine(QPointF(cx - 1, cy + 1), QPointF(cx + 1, cy + 1));
}

QFont smallFont(double px)
{
    QFont f(QStringLiteral("宋体"));
    // The size is rounded to whole pixels, with a minimum of 1.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    return f;
}

// The ink of the buttons' faces.
const QColor ButtonInk(30, 50, 110);

// A button's face in the cell's pixel rectangle: with `arrow`, a drop-down
// arrow at its right in `arrowInk`; the rest of the face is returned.
QRectF buttonFace(QPainter &p, const QRectF &cellPx, bool arrow, const QColor &arrowInk)
{
    QRectF face = cellPx.adjusted(1, 1, -1, -1);
    if (arrow) {
        // The arrow takes the face's rightmost 8 pixels, and the face that is returned ends at the
        // arrow's left edge.
        const QRectF a(face.right() - 8, face.top(), 8, face.height());
        p.setPen(arrowInk);
        const double cx = a.center().x(), cy = a.center().y();
        p.drawLine(QPointF(cx - 2, cy), QPointF(cx + 2, cy));
        p.drawLine(QPointF(cx - 1, cy + 1), QPointF(cx + 1, cy + 1));
        face.setRight(a.left());
    }
    return face;
}

// A drawing-toolbar button's face: its glyph centred in the cell.
void buttonGlyph(QPainter &p, const QRectF &cellPx, const QString &glyph, bool arrow)
{
    const QRectF face = buttonFace(p, cellPx, arrow, QColor(40, 40, 40));
    p.setFont(smallFont(12));
    p.setPen(ButtonInk);
    p.drawText(face, Qt::AlignCenter, glyph);
}

// A drop-down box of the formatting row: white field, text, arrow button.
void comboBox(QPainter &p, const QRectF &cellPx, const QString &text)
{
    const QRectF r = cellPx.adjusted(1, 1, -2, -2);
    p.fillRect(r, Qt::white);
    p.setPen(QColor(127, 157, 185));
    p.drawRect(r);
    // The arrow button is 11 pixels wide at the box's right. The text is inset 3 pixels on the
    // left and kept 12 pixels clear of the arrow.
    const QRectF arrow(r.right() - 11, r.top(), 11, r.height());
    p.fillRect(arrow.adjusted(1, 1, 0, 0), QColor(193, 210, 238));
    p.setPen(Qt::black);
    const double cx = arrow.center().x(), cy = arrow.center().y();
    p.drawLine(QPointF(cx - 2, cy - 1), QPointF(cx + 2, cy - 1));
    p.drawLine(QPointF(cx - 1, cy), QPointF(cx + 1, cy));
    p.drawPoint(QPointF(cx, cy + 1));
    p.setFont(smallFont(12));
    p.drawText(r.adjusted(3, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
}

// Design twips become pixels at 15 per pixel. Numbers that designCell rejects give an empty
// rectangle.
QRectF cellPx(int i) { const QRectF d = designCell(i); return QRectF(d.x() / 15, d.y() / 15, d.width() / 15, d.height() / 15); }

} // namespace

QPixmap menuBarPicture()
{
    QPainter p;
    // The titles are centred in each menu cell's pixel rectangle on a 722 by 19 bitmap.
    QPixmap pm = canvas(722, 19, p);
    barBackground(p, QRectF(0, 0, 722, 19));
    grip(p, 3, 0, 19);
    static const char *titles[] = {"文件(F)", "编辑(E)", "视图(V)", "插入(I)", "格式(O)", "工具(T)",
                                   "表格(A)", "数据(D)", "框架(R)", "窗口(W)", "帮助(H)"};
    p.setFont(smallFont(12));
    p.setPen(Qt::black);
    for (int i = 1; i <= 11; ++i)
        p.drawText(cellPx(i), Qt::AlignCenter, QString::fromUtf8(titles[i - 1]));
    p.end();
    return pm;
}

QPixmap toolBarPicture()
{
    QPainter p;
    QPixmap pm = canvas(800, 51, p);
    // The two toolbar rows are each 25 pixels high, with one pixel between them.
    barBackground(p, QRectF(0, 0, 800, 25));
    barBackground(p, QRectF(0, 26, 800, 25));
    grip(p, 3, 0, 25);
    grip(p, 3, 26, 51);
    // Standard row (41-68) and formatting row (73-87): a pictogram each,
    // with a drop-down arrow on the split buttons' arrow cells and beside
    // undo, redo, borders and highlight; all in one ink.
    for (int cell = 41; cell <= 87; ++cell) {
        // Cells 69-72 are combo boxes drawn after the loop. Cell 88 is never drawn.
        if (cell >= 69 && cell <= 72)
            continue; // the boxes
        const bool splitArrow = isSplitArrow(cell);
        const bool arrow = splitArrow || cell == 58 || cell == 59 || cell == 86 || cell == 87;
        const QRectF face = buttonFace(p, cellPx(cell), arrow, ButtonInk);
        // A split-arrow cell shows only its arrow, with no pictogram.
        if (!splitArrow)
            drawToolPictogram(p, cell, face, ButtonInk);
    }
    comboBox(p, cellPx(69), QStringLiteral("简繁转换"));
    comboBox(p, cellPx(70), QStringLiteral("正文"));
    comboBox(p, cellPx(71), QStringLiteral("宋体"));
    comboBox(p, cellPx(72), QStringLiteral("五号"));
    optionsArrow(p, 800, 0, 25);
    optionsArrow(p, 800, 26, 25);
    p.end();
    return pm;
}

QPixmap drawingBarPicture()
{
    QPainter p;
    QPixmap pm = canvas(671, 26, p);
    barBackground(p, QRectF(0, 0, 671, 26));
    grip(p, 3, 0, 26);
    // The Draw menu button, greyed, with no cell.
    p.setFont(smallFont(12));
    p.setPen(QColor(150, 150, 150));
    // This button is not a cell, so its box is given in pixels directly.
    p.drawText(QRectF(10, 2, 56, 22), Qt::AlignCenter, QStringLiteral("绘图(R)"));
    static const char *glyphs[] = {"↖", "自选图形", "╲", "→", "□", "○", "文", "竖", "A", "◎",
                                   "画", "图", "填", "线", "A", "≡", "┅", "⇄", "▣", "▤"};
    for (int i = 12; i <= 31; ++i)
        buttonGlyph(p, cellPx(i), QString::fromUtf8(glyphs[i - 12]), i == 13 || (i >= 24 && i <= 26));
    optionsArrow(p, 671, 0, 26);
    p.end();
    return pm;
}

QPixmap extraPanelPicture()
{
    QPainter p;
    // The extra panel picture is a 174 by 17 title strip with a small downward wedge near its
    // right end.
    QPixmap pm = canvas(174, 17, p);
    barBackground(p, QRectF(0, 0, 174, 17));
    p.setFont(smallFont(12));
    p.setPen(Qt::black);
    p.drawText(QRectF(4, 0, 150, 17), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("任务窗格"));
    p.drawLine(QPointF(162, 7), QPointF(168, 7));
    p.drawLine(QPointF(163, 8), QPointF(167, 8));
    p.drawLine(QPointF(164, 9), QPointF(166, 9));
    p.end();
    return pm;
}

} // namespace chrome

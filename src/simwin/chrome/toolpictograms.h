#pragma once
// The faces of the standard and formatting toolbars' buttons: small
// monochrome pictograms of what each button does (a page, a folder, a disk,
// a printer, scissors, ...), drawn pixel by pixel so that they read at 16
// pixels. Part of the bars' base picture (hotspotlayout.h).

#include <QColor>
#include <QRectF>

class QPainter;

namespace chrome {

// Draws cell `cell`'s pictogram (41-68 and 73-87 but the split arrows 42,
// 44, 49 and 52), centred in `face`, in `ink`. False for a cell without one.
bool drawToolPictogram(QPainter &p, int cell, const QRectF &face, const QColor &ink);

} // namespace chrome

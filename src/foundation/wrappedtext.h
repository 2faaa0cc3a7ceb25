#pragma once
// The texts a candidate sees over the scene, measured without widgets, so
// that the bank checker and the generator measure them as the windows show
// them: the demonstration's note, wrapped in lines a fixed distance apart,
// and the hint line.

#include <QFont>
#include <QSize>
#include <QTextLayout>

namespace fnd {

// Lays `text` out in `layout` (its font set, nothing laid out yet) in lines
// of `width` pixels, wrapped at word boundaries or anywhere and at every
// line feed, left-aligned; each line `lineHeight` pixels below the last, its
// baseline at `baselineRatio` of the line down from its top. Returns the
// number of lines.
int layOutWrapped(QTextLayout &layout, QString text, double width, double lineHeight, double baselineRatio);

// The hint line's font: 宋体 (as the program's font names map it), bold,
// bank::HintPointSize points times XBiLi, so that its size in pixels is the
// same at every layout scale (fnd::setScaleFromScreen).
QFont hintLineFont();
// A hint caption's size in pixels, as the hint label sizes itself to its
// text (a line per line break).
QSize hintLineSize(const QString &caption);
// The demonstration's note's font: `base` at bank::NotePointSize points
// times XBiLi.
QFont noteFont(QFont base);

} // namespace fnd

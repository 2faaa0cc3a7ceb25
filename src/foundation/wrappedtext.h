#pragma once
// A text laid out in wrapped lines a fixed distance apart, as the
// demonstration's note shows the question's text. Without widgets: the bank
// checker counts the note's lines the way the note lays them out.

#include <QTextLayout>

namespace fnd {

// Lays `text` out in `layout` (its font set, nothing laid out yet) in lines
// of `width` pixels, wrapped at word boundaries or anywhere and at every
// line feed, left-aligned; each line `lineHeight` pixels below the last, its
// baseline at `baselineRatio` of the line down from its top. Returns the
// number of lines.
int layOutWrapped(QTextLayout &layout, QString text, double width, double lineHeight, double baselineRatio);

} // namespace fnd

#include "foundation/wrappedtext.h"

namespace fnd {

int layOutWrapped(QTextLayout &layout, QString text, double width, double lineHeight, double baselineRatio)
{
    text.replace(u'\n', QChar::LineSeparator);
    layout.setText(text);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double baseline = lineHeight * baselineRatio;
    double top = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top + baseline - line.ascent()));
        top += lineHeight;
        ++lines;
    }
    layout.endLayout();
    return lines;
}

} // namespace fnd

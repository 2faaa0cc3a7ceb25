/*
 * Measures the note and the hint line with QTextLayout and QFontMetrics directly, using fonts
 * scaled by XBiLi, so no widget is needed.
 */
#include "foundation/wrappedtext.h"

#include "bank/screen.h"
#include "foundation/globals.h"
#include "foundation/showntext.h"

#include <QFontMetrics>

namespace fnd {

int layOutWrapped(QTextLayout &layout, QString text, double width, double lineHeight, double baselineRatio)
{
    text.replace(u'\n', QChar::LineSeparator);
    layout.setText(text);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Every baseline sits at a fixed fraction of the line height: lineHeight 20 and ratio 0.8 put
    // it 16 down, so each line is placed at top + 16 − ascent, whatever the font's own leading.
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

QFont hintLineFont()
{
    QFont f(bank::HintFontFamily);
    f.setBold(true);
    f.setPointSizeF(bank::HintPointSize * XBiLi);
    return f;
}

QFont noteFont(QFont base)
{
    base.setPointSizeF(bank::NotePointSize * XBiLi);
    return base;
}

QSize hintLineSize(const QString &caption)
{
    // The 2000-pixel box only bounds the measurement. With no wrap flag, each line break starts a
    // new line, and the size is the widest line by the number of lines.
    return QFontMetrics(hintLineFont())
        .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, shownText(caption))
        .size();
}

} // namespace fnd

#include "demo/window/notelabel.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace demo {

NoteLabel::NoteLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void NoteLabel::setLineHeight(double px)
{
    lineHeight_ = px;
    update();
}

int NoteLabel::layOut(QTextLayout &layout, int width) const
{
    QString shown = text();
    shown.replace(u'\n', QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(font());
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Each baseline where 宋体 has it: 0.86 of the line down from its top.
    const double baseline = lineHeight_ * 0.86;
    double top = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top + baseline - line.ascent()));
        top += lineHeight_;
        ++lines;
    }
    layout.endLayout();
    return lines;
}

int NoteLabel::lineCount(int width) const
{
    QTextLayout layout;
    return std::max(layOut(layout, width), 1);
}

void NoteLabel::paintEvent(QPaintEvent *)
{
    QTextLayout layout(QString(), font(), this);
    layOut(layout, width());
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    layout.draw(&p, QPointF(0, 0));
}

} // namespace demo

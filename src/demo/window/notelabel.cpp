/*
 * Lays the plain text out with fnd::layOutWrapped at the set line height, both when counting lines
 * and when painting, so the count the window sizes the note by matches what is drawn.
 */
#include "demo/window/notelabel.h"

#include "bank/screen.h"
#include "foundation/wrappedtext.h"

#include <QPainter>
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

int NoteLabel::lineCount(int width) const
{
    QTextLayout layout(QString(), font());
    // Empty text still counts as one line, so the note never gets zero height.
    return std::max(fnd::layOutWrapped(layout, text(), width, lineHeight_, bank::NoteBaseline), 1);
}

void NoteLabel::paintEvent(QPaintEvent *)
{
    QTextLayout layout(QString(), font(), this);
    // The same layout call as lineCount, at the label's own width.
    fnd::layOutWrapped(layout, text(), width(), lineHeight_, bank::NoteBaseline);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    layout.draw(&p, QPointF(0, 0));
}

} // namespace demo

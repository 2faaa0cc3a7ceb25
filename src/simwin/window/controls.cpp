/*
 * Supplies the widgets of the simulated window. MouseTarget labels turn Qt mouse events into
 * signals that carry the control's index, a button bit set, a shift state and the position in
 * twips; clicks and double clicks get their own signals. HotSpot is a transparent target that may
 * paint only while it has a caption. KeptLabel keeps one rendered pixmap of its last look for the
 * whole process and repaints from it while the look is unchanged. PictureBox holds a pixmap with
 * its name and path, can size itself to the pixmap or stretch it, and forwards keys. FrameShape
 * draws a rectangle or circle outline that mouse events pass through.
 */
#include "simwin/window/controls.h"

#include "bank/bankfiles.h"
#include "foundation/globals.h"
#include "foundation/picture.h"
#include "simwin/scene/keycodes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace simwin {

void paintByRectangles(QPainter &p, const QRegion &region, const std::function<void(const QRect &)> &paint)
{
    for (const QRect &r : region) {
        // Each exposed rectangle is clipped and painted on its own, so a paint callback never
        // draws outside the part being repainted.
        p.setClipRect(r);
        paint(r);
    }
}

int buttonOf(Qt::MouseButtons b)
{
    // Left, right and middle map to 1, 2 and 4, so left and right held together give 3.
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

namespace {
int shiftOf(const QMouseEvent *e) { return scene::shiftState(e->modifiers()); }
// Positions are converted from pixels to twips, the unit that step records use for places.
double twX(const QMouseEvent *e) { return fnd::xPxToTwips(e->position().x()); }
double twY(const QMouseEvent *e) { return fnd::yPxToTwips(e->position().y()); }
} // namespace

// ---- MouseTarget ------------------------------------------------------------

MouseTarget::MouseTarget(QWidget *parent, const QString &name, int index) : QLabel(parent), index_(index)
{
    // An index of 0 or more is appended, so name "Pic" with index 3 gives "Pic_3". A negative
    // index leaves the name alone.
    setObjectName(index >= 0 ? QStringLiteral("%1_%2").arg(name).arg(index) : name);
    // Captions come from the bank's files and show as written.
    setTextFormat(Qt::PlainText);
    // Tracking makes mouseMove fire with no button held as well, with a button set of 0.
    setMouseTracking(true);
}

void MouseTarget::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    emit mouseDown(index_, buttonOf(e->button()), shiftOf(e), twX(e), twY(e));
}

void MouseTarget::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
    // A move reports every button held, through buttons(), while press and release report only the
    // one button that changed.
    emit mouseMove(index_, buttonOf(e->buttons()), shiftOf(e), twX(e), twY(e));
}

void MouseTarget::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    // A release outside the widget still sends mouseUp, but it is not a click.
    const bool inside = rect().contains(e->position().toPoint());
    // The release that ends a double click is no second click.
    const bool afterDouble = std::exchange(afterDoubleClick_, false);
    emit mouseUp(index_, buttonOf(e->button()), shiftOf(e), twX(e), twY(e));
    if (inside && e->button() == Qt::LeftButton && !afterDouble)
        emit clicked(index_);
}

void MouseTarget::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
    afterDoubleClick_ = true;
    // As every click of the window, a double click is the left button's.
    if (e->button() == Qt::LeftButton)
        emit dblClicked(index_);
}

HotSpot::HotSpot(QWidget *parent, const QString &name, int index) : MouseTarget(parent, name, index)
{
    // With no fill of its own, the hot spot shows whatever lies beneath it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void HotSpot::setPaintsCaptionOnly()
{
    captionOnly_ = true;
    // Applies the mode to the text already set, not only to later texts.
    paintOnlyWithCaption();
}

void HotSpot::setText(const QString &text)
{
    QLabel::setText(text);
    paintOnlyWithCaption();
}

// A widget without updates is left out of its parent's repaints.
void HotSpot::paintOnlyWithCaption()
{
    // Outside caption-only mode the update setting is left untouched. In that mode an empty
    // caption disables updates.
    if (captionOnly_)
        setUpdatesEnabled(!text().isEmpty());
}

// ---- KeptLabel -------------------------------------------------------------------

namespace {
// The kept drawing of the last look drawn, for the whole run of the program
// (the simulated window is made anew for every practice); let go before the
// application ends, with its pixmaps.
struct KeptDrawing {
    // The look the picture was rendered from; a stored picture is reused only while it matches
    // this look exactly.
    KeptLabel::Look look;
    QPixmap picture;
};
KeptDrawing &keptDrawing()
{
    // Created on first use and never deleted. The post routine empties it when the application
    // object ends, so its pixmap is released while Qt is still running.
    static KeptDrawing *kept = [] {
        auto *k = new KeptDrawing;
        qAddPostRoutine([] { keptDrawing() = KeptDrawing(); });
        return k;
    }();
    return *kept;
}
} // namespace

KeptLabel::Look KeptLabel::look() const
{
    // Text, font, text colour, size, pixel ratio, alignment, wrap and enabled state together
    // decide whether the kept picture still applies.
    return {text(),         font(),   palette().color(foregroundRole()).rgba(), size(), devicePixelRatioF(),
            int(alignment()), wordWrap(), isEnabled()};
}

void KeptLabel::keepDrawing()
{
    KeptDrawing &kept = keptDrawing();
    Look now = look();
    // An already kept, identical look is not rendered again, and an empty widget is never rendered
    // at all.
    if ((kept.look == now && !kept.picture.isNull()) || size().isEmpty())
        return;
    const qreal dpr = devicePixelRatioF();
    // The pixmap is sized in device pixels, so a 100×20 label at ratio 2 renders into a 200×40
    // pixmap and stays sharp.
    QPixmap pm(size() * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    // While rendering, paintEvent must draw the label itself rather than the stale kept picture.
    drawing_ = true;
    render(&pm, QPoint(), QRegion(), RenderFlags());
    drawing_ = false;
    // There is only one entry, so keeping a new look replaces the drawing kept for any other
    // label.
    kept = {std::move(now), pm};
}

void KeptLabel::paintEvent(QPaintEvent *e)
{
    const KeptDrawing &kept = keptDrawing();
    if (drawing_ || kept.picture.isNull() || !(kept.look == look())) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, kept.picture);
}

// ---- PictureBox -----------------------------------------------------------------

PictureBox::PictureBox(QWidget *parent, const QString &name, int index) : MouseTarget(parent, name, index)
{
    // Starts with no size until a picture is adopted with auto-size on, or until the box is
    // resized.
    resize(0, 0);
}

bool takePicture(QPixmap &shown, const QPixmap &pm)
{
    // Pixmaps that share a cache key count as the same picture, so adopting the pixmap already
    // shown reports no change.
    const bool changed = pm.cacheKey() != shown.cacheKey();
    shown = pm;
    return changed;
}

void PictureBox::adopt(const QPixmap &pm, const QString &name, const QString &path)
{
    const bool changed = takePicture(pixmap_, pm);
    name_ = name;
    path_ = path;
    if (autoSize_ && !pm.isNull()) {
        // Uses the device-independent size, so a 200×100 pixmap at ratio 2 sizes the box to
        // 100×50. A null pixmap keeps the current size.
        const QSize s = pm.deviceIndependentSize().toSize();
        if (s != size())
            resize(s);
    }
    // Only a changed pixmap repaints; a new name or path alone is not drawn.
    if (changed)
        update();
}

bool PictureBox::loadPicture(const QString &path)
{
    QPixmap pm;
    // On failure the box keeps its previous picture, name and path.
    if (!fnd::loadPictureInto(pm, path))
        return false;
    QString name = QFileInfo(path).fileName();
    // The stored suffix is removed whatever its case, so the name drops it.
    if (name.endsWith(bank::StoredSuffix, Qt::CaseInsensitive))
        name.chop(bank::StoredSuffix.size());
    adopt(pm, name, path);
    return true;
}

void PictureBox::setBasePicture(const QPixmap &pm) { adopt(pm, QString(), QString()); }

void PictureBox::clearPicture()
{
    pixmap_ = QPixmap();
    name_.clear();
    path_.clear();
    update();
}

void PictureBox::setBackColor(const QColor &c)
{
    back_ = c;
    update();
}

void PictureBox::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    paintByRectangles(p, e->region(), [&](const QRect &r) {
        // An invalid colour, the default, leaves the background unfilled.
        if (back_.isValid())
            p.fillRect(r, back_);
        if (pixmap_.isNull())
            return;
        // Stretch scales the pixmap to the widget. Otherwise it is drawn at its own size from the
        // top-left corner, and the widget clips it.
        if (stretch_)
            p.drawPixmap(rect(), pixmap_);
        else
            p.drawPixmap(0, 0, pixmap_);
    });
}

// A key goes to the picture box that holds the focus and no further: the
// window's own key-down is for keys no control took.
void PictureBox::keyPressEvent(QKeyEvent *e)
{
    e->accept();
    emit keyDown(e);
}

// ---- FrameShape ------------------------------------------------------------------

FrameShape::FrameShape(QWidget *parent, const QString &name, const QColor &color, int borderWidth, bool dotted)
    : QWidget(parent), color_(color), border_(borderWidth), dotted_(dotted)
{
    setObjectName(name);
    // Mouse events go through the frame to the widget below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void FrameShape::setBorderColor(const QColor &c)
{
    color_ = c;
    update();
}

void FrameShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QPen pen(color_, border_);
    pen.setJoinStyle(Qt::MiterJoin);
    if (dotted_)
        pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so an inset of half the border keeps the whole stroke
    // inside: a border of 4 is inset by 2.
    const qreal inset = border_ / 2.0;
    if (!circle_) {
        p.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
        return;
    }
    // The circle fits the shorter side, centred, so a 100×60 widget draws in a 60×60 square.
    QRectF square(QPointF(0, 0), QSizeF(1, 1) * std::min(width(), height()));
    square.moveCenter(QRectF(rect()).center());
    p.drawEllipse(square.adjusted(inset, inset, -inset, -inset));
}

void FrameShape::setCircle(bool circle)
{
    circle_ = circle;
    update();
}

} // namespace simwin

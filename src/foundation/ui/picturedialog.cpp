/*
 * Builds the shared frame of the picture windows. The constructor makes the logo and drag-strip
 * labels, and a window's load then calls setIconAndTitle, setFrame, placeLogo, placeDragStrip, the
 * button helpers and raiseChrome in that order. setFrame stores the width in twips that
 * placeCornerButton measures from, so setFrame has to run first. waitModal runs a local event
 * loop, which ends when hideEvent emits closed or when the window is destroyed.
 */
#include "foundation/ui/picturedialog.h"

#include "foundation/globals.h"
#include "foundation/infocode.h"
#include "foundation/picture.h"
#include "foundation/ui/display.h"
#include "foundation/ui/kvelbutton.h"
#include "foundation/ui/windowdrag.h"
#include "foundation/ui/windowicon.h"

#include <QEventLoop>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace fnd {

PictureDialog::PictureDialog(const QString &objectName, Qt::WindowFlags flags)
    : QWidget(nullptr, flags | Qt::FramelessWindowHint)
{
    setObjectName(objectName);
    // With no parent and application modality, the shown window blocks input to every other window
    // of the program.
    setWindowModality(Qt::ApplicationModal);
    ImgLogo1 = makeLabel(this, QStringLiteral("ImgLogo1"));
    lblMove = makeLabel(this, QStringLiteral("lblMove"));
    // Only lblMove is made a drag handle, so a press on the logo does not move the window.
    makeDragHandle(lblMove);
}

QLabel *PictureDialog::makeLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    // Plain text, so a caption that looks like markup is shown as written.
    l->setTextFormat(Qt::PlainText);
    l->setMargin(0);
    l->setIndent(0);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

bool PictureDialog::loadLabelPicture(QLabel *label, const QString &name)
{
    const auto pm = loadPicture(dataFile(name));
    if (!pm)
        return false;
    label->setPixmap(*pm);
    // The label takes the pixmap's size, so callers only need to move it into place.
    label->adjustSize();
    return true;
}

QFont PictureDialog::songFont(double points)
{
    QFont f(QStringLiteral("宋体"));
    // The size is scaled like the layout: 9 points with XBiLi 1.25 gives 11.25.
    f.setPointSizeF(points * XBiLi);
    return f;
}

kvelButton *PictureDialog::makeButton(const QString &name)
{
    auto *b = new kvelButton(this);
    b->setObjectName(name);
    return b;
}

void PictureDialog::setIconAndTitle()
{
    loadWindowIcon(*this);
    setWindowTitle(appTitleOf(InfoTable, ExamTitle));
}

void PictureDialog::setFrame(double designWidth, double designHeight, const QString &background)
{
    // The width is kept in twips so that the corner button's left is worked out in twips and
    // converted to pixels only once.
    widthTwips_ = xTw(designWidth);
    setFixedSize(xTwipsToPx(widthTwips_), yPx(designHeight));
    // A failed load gives an empty name; while background_ is null, paintEvent draws the fallback
    // bar and edge instead.
    backgroundName_ = loadPictureInto(background_, dataFile(background)) ? background : QString();
}

void PictureDialog::placeLogo()
{
    ImgLogo1->move(xPx(120), yPx(90));
    loadLabelPicture(ImgLogo1, QStringLiteral("l20067"));
}

void PictureDialog::placeDragStrip(double designWidth) { lblMove->setGeometry(0, 0, xPx(designWidth), yPx(540)); }

void PictureDialog::placeCornerButton(kvelButton *button)
{
    // The offset of 420 less the width of 330 leaves a 90-twip design margin on the right, the
    // same as the 90 from the top.
    button->setGeometry(xTwipsToPx(widthTwips_ - xTw(420)), yPx(90), xPx(330), yPx(330));
    button->loadPicture(dataFile(QStringLiteral("l20003")));
}

void PictureDialog::placeButton(kvelButton *button, double left, double top, double width, double height,
                                const QString &face)
{
    button->setGeometry(xPx(left), yPx(top), xPx(width), yPx(height));
    button->loadPicture(dataFile(face));
}

void PictureDialog::raiseChrome(std::initializer_list<QWidget *> buttons)
{
    // This order keeps the strip over the labels and the buttons over the strip; a button lying
    // under lblMove would never get its press.
    lblMove->raise();
    for (QWidget *b : buttons)
        b->raise();
}

void PictureDialog::waitModal(PictureDialog *window)
{
    // Closing can unload and delete the window during show() or inside the loop, so the window is
    // held through a guarded pointer.
    QPointer<PictureDialog> w = window;
    QEventLoop loop;
    connect(w, &PictureDialog::closed, &loop, &QEventLoop::quit);
    connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    // If show() already hid or deleted the window, no later signal would end the loop, so the loop
    // is not started.
    if (w && w->isVisible())
        loop.exec(QEventLoop::DialogExec);
}

void PictureDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The background is drawn at its own size from the top-left corner, without scaling.
    if (!background_.isNull()) {
        p.drawPixmap(0, 0, background_);
        return;
    }
    // Without its picture the window still shows its title bar (the title
    // is white) and its edge.
    p.fillRect(QRect(0, 0, width(), lblMove->height()), palette().color(QPalette::Highlight));
    // The rectangle is inset by one pixel so that its right and bottom lines fall inside the
    // widget.
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PictureDialog::showEvent(QShowEvent *e)
{
    centreOnScreen(this);
    QWidget::showEvent(e);
}

void PictureDialog::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Only a hide made by the program emits closed; a spontaneous hide from the window system does
    // not end waitModal.
    if (!e->spontaneous())
        emit closed();
}

} // namespace fnd

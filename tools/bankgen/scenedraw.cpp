/*
 * Draws the bank's pictures with QPainter. The draw helpers turn twip rectangles into pixels and
 * paint the stock pieces of the simulated interface: bevelled faces, buttons, fields, lists,
 * dialogs, placeholder photos and the whole editor window. PictureSet keeps each picture as a size
 * plus a painter function; add gives one name per key, addNamed takes a given name, and nothing is
 * drawn until writeAll runs each function on a fresh image and hands the result to the context.
 * Several helpers leave the pen, brush or font they set, so each caller sets what it needs before
 * drawing.
 */
#include "scenedraw.h"

#include "bankgen.h"

#include "simwin/chrome/hotspotlayout.h"

#include <QPainterPath>

namespace bankgen {
namespace draw {

const QColor kFace(236, 236, 232);
static const QColor kShadow(160, 160, 160);
static const QColor kDark(96, 96, 96);
static const QColor kBar(226, 233, 243);
static const QColor kSel(51, 102, 204);

// Converts every field with the single-value px, so a rectangle keeps its twip layout at pixel
// scale.
QRect px(const Tw &r) { return QRect(px(r.l), px(r.t), px(r.w), px(r.h)); }

QFont font(double points, bool bold)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    // Points to pixels at 4/3, rounded half up: 9 points gives 12.5 and so 12 pixels. qMax keeps a
    // tiny size at one pixel at least.
    f.setPixelSize(qMax(1, int(points * 4.0 / 3.0 + 0.5)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void text(QPainter &p, const Tw &r, const QString &s, double points, const QColor &c, int align, bool bold, bool underline)
{
    QFont f = font(points, bold);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(c);
    // TextSingleLine keeps a "|" or newline from breaking the text; text past the rectangle is not
    // wrapped.
    p.drawText(px(r), align | Qt::TextSingleLine, s);
}

// A filled rectangle with a one-pixel edge: one colour top and left, another
// bottom and right.
static void bevel(QPainter &p, const Tw &r, const QColor &fill, const QColor &topLeft, const QColor &bottomRight)
{
    // The fill covers the whole rectangle first, so the four edge lines are drawn on top of it and
    // stay visible.
    const QRect q = px(r);
    p.fillRect(q, fill);
    p.setPen(topLeft);
    p.drawLine(q.topLeft(), q.topRight());
    p.drawLine(q.topLeft(), q.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(q.bottomLeft(), q.bottomRight());
    p.drawLine(q.topRight(), q.bottomRight());
}

void raised(QPainter &p, const Tw &r, const QColor &face) { bevel(p, r, face, Qt::white, kShadow); }

void sunken(QPainter &p, const Tw &r, const QColor &fill) { bevel(p, r, fill, kShadow, Qt::white); }

void button(QPainter &p, const Tw &r, const QString &caption, bool isDefault)
{
    raised(p, r, QColor(244, 244, 240));
    if (isDefault) {
        p.setPen(kDark);
        // The -1 adjustment keeps the one-pixel frame inside the button's rectangle, since a drawn
        // rectangle reaches one pixel past the right and bottom.
        p.drawRect(px(r).adjusted(0, 0, -1, -1));
    }
    text(p, r, caption, 9, Qt::black, Qt::AlignCenter);
}

void okCancel(QPainter &p, const Tw &ok, const Tw &cancel, const QString &okText)
{
    button(p, ok, okText, true);
    button(p, cancel, QStringLiteral("取消"));
}

void edit(QPainter &p, const Tw &r, const QString &s)
{
    sunken(p, r);
    text(p, r.moved(60, 0), s, 9);
}

void check(QPainter &p, const Tw &r, const QString &caption, bool on)
{
    // The 195-twip box starts 90 twips above the row's centre, so it sits about midway in the row;
    // the caption begins 270 twips from the left.
    const Tw box{r.l, r.cy() - 90, 195, 195};
    sunken(p, box);
    if (on) {
        QPen pen(Qt::black, 2);
        p.setPen(pen);
        const QRect q = px(box);
        // The tick is two strokes in pixels measured from the box edges, so it scales only with
        // the box, not with the caption.
        p.drawLine(q.left() + 3, q.center().y(), q.left() + 5, q.bottom() - 3);
        p.drawLine(q.left() + 5, q.bottom() - 3, q.right() - 3, q.top() + 3);
    }
    text(p, {r.l + 270, r.t, r.w - 270, r.h}, caption, 9);
}

void radio(QPainter &p, const Tw &r, const QString &caption, bool on)
{
    const QRect q = px({r.l, r.cy() - 90, 195, 195});
    // save and restore keep antialiasing and the white or black brush from reaching whatever is
    // drawn after the button.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kShadow);
    p.setBrush(Qt::white);
    p.drawEllipse(q.adjusted(0, 0, -1, -1));
    if (on) {
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        // The half-pixel shift centres the 2.5-pixel dot on the circle drawn with its rectangle
        // shrunk by one pixel.
        p.drawEllipse(q.center() + QPointF(0.5, 0.5), 2.5, 2.5);
    }
    p.restore();
    text(p, {r.l + 270, r.t, r.w - 270, r.h}, caption, 9);
}

void combo(QPainter &p, const Tw &r, const QString &s)
{
    edit(p, r, s);
    // The arrow button sits 255 twips in from the right edge and 30 twips in from the top and
    // bottom, so the field's sunken frame shows around it.
    const Tw arrow{r.r() - 255, r.t + 30, 225, r.h - 60};
    raised(p, arrow, kFace);
    const QRect q = px(arrow);
    QPolygon tri;
    tri << QPoint(q.center().x() - 3, q.center().y() - 1) << QPoint(q.center().x() + 3, q.center().y() - 1)
        << QPoint(q.center().x(), q.center().y() + 2);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(tri);
    // The black brush would otherwise stay on the painter and fill the next rectangle a caller
    // draws.
    p.setBrush(Qt::NoBrush);
}

void list(QPainter &p, const Tw &r, const QStringList &items, int selected)
{
    sunken(p, r);
    for (int i = 0; i < items.size(); ++i) {
        const Tw row{r.l + 30, r.t + 30 + 255 * i, r.w - 60, 255};
        // Only whole rows are drawn. With a box 800 twips high, rows end at 285, 540 and 795 twips
        // down, so three show and the fourth stops the loop. A selected index outside the list
        // highlights nothing.
        if (row.b() > r.b())
            break;
        if (i == selected) {
            p.fillRect(px(row), kSel);
            text(p, row.moved(45, 0), items[i], 9, Qt::white);
        } else {
            text(p, row.moved(45, 0), items[i], 9);
        }
    }
}

void group(QPainter &p, const Tw &r, const QString &caption)
{
    const QRect q = px(r);
    p.setPen(kShadow);
    // The frame starts five pixels down so its top line runs through the middle of the caption.
    p.drawRect(q.adjusted(0, 5, -1, -1));
    QFont f = font(9);
    p.setFont(f);
    const int w = QFontMetrics(f).horizontalAdvance(caption) + 6;
    // Filling with the dialog face colour wipes the frame line behind the caption; the patch is
    // the text's width plus six pixels.
    p.fillRect(QRect(q.left() + 8, q.top(), w, 12), kFace);
    p.setPen(QColor(0, 70, 160));
    p.drawText(QRect(q.left() + 11, q.top() - 1, w, 13), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

void dashed(QPainter &p, const Tw &r, const QColor &c)
{
    QPen pen(c, 1, Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(px(r).adjusted(0, 0, -1, -1));
}

// A translucent blue over what is already drawn, so the selected text or picture still shows
// through.
void selection(QPainter &p, const Tw &r) { p.fillRect(px(r), QColor(kSel.red(), kSel.green(), kSel.blue(), 90)); }

void dialog(QPainter &p, const Tw &size, const QString &title)
{
    const QRect all = px(Tw{0, 0, size.w, size.h});
    p.fillRect(all, kFace);
    p.setPen(kDark);
    p.drawRect(all.adjusted(0, 0, -1, -1));
    QLinearGradient g(0, 0, all.width(), 0);
    g.setColorAt(0, QColor(52, 88, 150));
    g.setColorAt(1, QColor(120, 160, 214));
    // The title bar is 20 pixels high, one pixel inside the border. The title text keeps 24 pixels
    // free on the right for the close box drawn there.
    const QRect bar(1, 1, all.width() - 2, 20);
    p.fillRect(bar, g);
    p.setFont(font(9, true));
    p.setPen(Qt::white);
    p.drawText(bar.adjusted(6, 0, -24, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    const QRect close(bar.right() - 18, bar.top() + 3, 15, 14);
    p.fillRect(close, QColor(200, 80, 70));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(close.topLeft() + QPoint(4, 4), close.bottomRight() - QPoint(4, 4));
    p.drawLine(close.topRight() + QPoint(-4, 4), close.bottomLeft() + QPoint(4, -4));
}

void photo(QPainter &p, const Tw &r, const QString &caption, const QColor &tone)
{
    const QRect q = px(r);
    QLinearGradient g(q.topLeft(), q.bottomRight());
    g.setColorAt(0, tone.lighter(160));
    g.setColorAt(1, tone);
    p.fillRect(q, g);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(q.left() + q.width() * 0.3, q.top() + q.height() * 0.35), q.height() * 0.15, q.height() * 0.15);
    QPainterPath hill;
    hill.moveTo(q.left(), q.bottom());
    hill.lineTo(q.left() + q.width() * 0.45, q.top() + q.height() * 0.5);
    hill.lineTo(q.left() + q.width() * 0.7, q.top() + q.height() * 0.7);
    hill.lineTo(q.right(), q.top() + q.height() * 0.45);
    hill.lineTo(q.right(), q.bottom());
    hill.closeSubpath();
    p.setBrush(tone.darker(140));
    p.drawPath(hill);
    p.restore();
    p.setPen(kDark);
    p.drawRect(q.adjusted(0, 0, -1, -1));
    if (!caption.isEmpty())
        text(p, r, caption, 12, Qt::white, Qt::AlignCenter, true);
}

void editorWindow(QPainter &p, const QString &fileName, const QString &status)
{
    // Window face and title bar (0-375): the document shown, if any.
    p.fillRect(px(Tw{0, 0, 12000, 9000}), QColor(195, 217, 249));
    // The hand-drawn parts work in pixels on an 800-pixel-wide window, the 12000 twips of the face
    // above.
    QLinearGradient g(0, 0, 800, 0);
    g.setColorAt(0, QColor(40, 76, 140));
    g.setColorAt(1, QColor(96, 140, 204));
    p.fillRect(QRect(0, 0, 800, 25), g);
    p.fillRect(QRect(5, 5, 15, 15), QColor(250, 200, 60));
    p.setFont(font(9, true));
    p.setPen(Qt::white);
    const QString title = QStringLiteral("网页编辑器");
    p.drawText(QRect(26, 0, 600, 25), Qt::AlignLeft | Qt::AlignVCenter,
               fileName.isEmpty() ? title : QStringLiteral("%1 - [%2]").arg(title, fileName));
    // Minimise, maximise and close, each with its sign.
    for (int i = 0; i < 3; ++i) {
        // Three 19-pixel boxes, 22 pixels apart, end two pixels from the right edge; i is 0, 1 and
        // 2 for minimise, maximise and close.
        const QRect b(800 - 22 * (3 - i) - 2, 4, 19, 17);
        p.fillRect(b, i == 2 ? QColor(200, 80, 70) : QColor(120, 150, 200));
        p.setPen(Qt::white);
        p.drawRect(b.adjusted(0, 0, -1, -1));
        const QRect sign = b.adjusted(5, 4, -6, -5);
        if (i == 0) {
            p.fillRect(QRect(sign.left(), sign.bottom() - 1, sign.width(), 2), Qt::white);
        } else if (i == 1) {
            p.drawRect(sign);
            p.drawLine(sign.left(), sign.top() + 1, sign.right(), sign.top() + 1);
        } else {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::white, 1.6));
            p.drawLine(QPointF(sign.topLeft()) + QPointF(0.5, 0.5), QPointF(sign.bottomRight()) + QPointF(0.5, 0.5));
            p.drawLine(QPointF(sign.topRight()) + QPointF(0.5, 0.5), QPointF(sign.bottomLeft()) + QPointF(0.5, 0.5));
            p.restore();
        }
    }
    // The menu bar (390-675) and the two docked toolbars (735-1500) as the
    // window draws them, so that a scene looks the same whether or not its
    // step lays the window's own bars over them.
    p.fillRect(px(Tw{0, 375, 12000, 1125}), kBar);
    // barOrigin's result is divided by 15 to give pixels, the same scale as the 800-pixel window.
    const QPointF menuBar = chrome::barOrigin(chrome::Bar::Menu, 1, 1) / 15;
    const QPointF toolBars = chrome::barOrigin(chrome::Bar::Tool, 1, 1) / 15;
    // The menu bar's strip runs on to the window's right edge as its last
    // column (the picture is narrower than the window), the picture over it.
    const QPixmap menuPicture = chrome::menuBarPicture();
    const QRect lastColumn(menuPicture.width() - 1, 0, 1, menuPicture.height());
    // The picture's last pixel column is stretched across the full 800-pixel width first, and the
    // picture is then drawn over it at its own size.
    p.drawPixmap(QRect(menuBar.toPoint(), QSize(800, menuPicture.height())), menuPicture, lastColumn);
    p.drawPixmap(menuBar.toPoint(), menuPicture);
    p.drawPixmap(toolBars.toPoint(), chrome::toolBarPicture());
    // Folder pane (0-2250) and page (2250-11760) from 1500 to 8325.
    raised(p, {0, 1500, 2250, 6825}, QColor(248, 248, 246));
    p.fillRect(px(Tw{0, 1500, 2250, 300}), kBar);
    text(p, {90, 1500, 2100, 300}, QStringLiteral("文件夹列表"), 9, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, true);
    // Eight rows of 270 twips from 1860. Icon colour goes by index: the last row (the folder) is
    // yellow, rows 5 and 6 green and the rest blue.
    static const char *const files[] = {"index.htm", "a.htm", "b.htm", "c.htm", "d.htm", "photo.jpg", "logo.gif", "images"};
    for (int i = 0; i < 8; ++i) {
        const Tw row{150, 1860 + 270 * i, 2000, 255};
        const QRect ic = px(Tw{row.l, row.t + 45, 165, 165});
        p.fillRect(ic, i == 7 ? QColor(240, 200, 80) : (i >= 5 ? QColor(120, 180, 120) : QColor(90, 130, 200)));
        text(p, {row.l + 240, row.t, row.w - 240, row.h}, QString::fromUtf8(files[i]), 9);
    }
    p.fillRect(px(Tw{2250, 1500, 9510, 6825}), Qt::white);
    p.setPen(kShadow);
    // The frame is 9750 twips wide and so also runs round the scroll bar strip at 11760, where the
    // white page of 9510 twips ends.
    p.drawRect(px(Tw{2250, 1500, 9750, 6825}).adjusted(0, 0, -1, -1));
    raised(p, {11760, 1500, 240, 6825}, kFace);
    raised(p, {11775, 1515, 210, 1200}, QColor(210, 214, 222));
    // The drawing toolbar's dock (8325-8715), empty: a step that shows the
    // drawing toolbar lays the window's own over it. Then the status line.
    p.fillRect(px(Tw{0, 8325, 12000, 390}), kBar);
    p.fillRect(px(Tw{0, 8715, 12000, 285}), kFace);
    text(p, {150, 8715, 9000, 285}, status, 9);
}

} // namespace draw

QString PictureSet::add(const QString &key, QChar prefix, const Tw &size, Painter fn)
{
    const auto found = byKey_.find(key);
    if (found != byKey_.end())
        return found->second;
    // Counters are kept per prefix, so n is 1 for a prefix's first picture, 2 for its second,
    // whatever other prefixes have used.
    const int n = ++counters_[prefix];
    const QString name = prefix + digits(n, 5);
    // Reached only for a new key; a key seen before returns its first name, and the size and
    // painter passed again are dropped.
    pics_[name] = {size, std::move(fn)};
    byKey_[key] = name;
    return name;
}

QString PictureSet::addNamed(const QString &name, const Tw &size, Painter fn)
{
    // Bypasses the key table and counters, and replaces any earlier picture of the same name.
    pics_[name] = {size, std::move(fn)};
    return name;
}

void PictureSet::writeAll(Context &ctx) const
{
    for (const auto &[name, pic] : pics_) {
        QImage img(draw::px(pic.size.w), draw::px(pic.size.h), QImage::Format_RGB32);
        // A screenshot of the whole editor window, taken on a larger screen
        // when asked: the window at the top-left corner of the desktop.
        const QRect window = img.rect();
        // Only a picture exactly 800 by 600 pixels, the full editor window, is enlarged.
        // expandedTo keeps the image at least that big when a smaller screenshot size is asked
        // for.
        if (ctx.screenshotSize.isValid() && window.size() == QSize(800, 600)) {
            img = QImage(ctx.screenshotSize.expandedTo(window.size()), QImage::Format_RGB32);
            QLinearGradient desk(0, 0, img.width(), img.height());
            desk.setColorAt(0, QColor(58, 110, 165));
            desk.setColorAt(1, QColor(20, 60, 110));
            QPainter(&img).fillRect(img.rect(), desk);
        }
        {
            QPainter p(&img);
            // The white fill gives each picture a defined base, since a new QImage's pixels are
            // not initialised. On an enlarged image it also blanks just the window's own area at
            // the top-left.
            p.fillRect(window, Qt::white);
            p.setRenderHint(QPainter::TextAntialiasing);
            pic.fn(p);
        }
        // The painter block has closed by here, so painting has ended before the image is handed
        // on to be written.
        ctx.writePicture(ctx.dataFile(name), img);
    }
}

} // namespace bankgen

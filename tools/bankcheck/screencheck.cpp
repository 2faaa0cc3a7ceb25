#include "screencheck.h"

#include "bank/bankfiles.h"
#include "bank/screen.h"
#include "foundation/blanks.h"
#include "foundation/fontnames.h"
#include "foundation/screenscale.h"
#include "foundation/showntext.h"
#include "foundation/wrappedtext.h"
#include "run/tmrecord.h"
#include "simwin/checks/handledrag.h"
#include "simwin/checks/menutargets.h"
#include "simwin/chrome/clickplaces.h"
#include "simwin/chrome/hotspotlayout.h"
#include "simwin/chrome/menutables.h"
#include "simwin/scene/pointeraim.h"
#include "simwin/scene/sceneend.h"
#include "simwin/scene/steprecord.h"
#include "simwin/scene/tabstrip.h"

#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QTextLayout>
#include <cstdlib>
#include <optional>

using namespace scene;

namespace bankcheck {

namespace {

// A place on the window a step needs, in run-time twips. A drop-down item is
// read whole (its caption, its shortcut) before it is chosen: it must lie
// wholly clear of the docked question window. Any other place only needs
// its centre clear, where the candidate and the demonstration aim.
struct Spot
{
    QString what;
    QRectF rect;
    bool wholly = false;
};

QRectF box(const BoxSpec &b, double x, double y) { return {b.left * x, b.top * y, b.width * x, b.height * y}; }

// Run-time twips as the candidate's pixels.
QString pixels(const QRectF &r, double x, double y)
{
    return QStringLiteral("(%1, %2, %3 x %4 px)")
        .arg(qRound(r.left() / (15 * x)))
        .arg(qRound(r.top() / (15 * y)))
        .arg(qRound(r.width() / (15 * x)))
        .arg(qRound(r.height() / (15 * y)));
}
QString pixels(const QPointF &p, double x, double y)
{
    return QStringLiteral("(%1, %2 px)").arg(qRound(p.x() / (15 * x))).arg(qRound(p.y() / (15 * y)));
}

// Two colours a candidate tells apart: a channel differs by this much.
constexpr int VisibleStep = 12;
bool visiblyDifferent(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) >= VisibleStep || std::abs(qGreen(a) - qGreen(b)) >= VisibleStep
           || std::abs(qBlue(a) - qBlue(b)) >= VisibleStep;
}

// The background of a text box whose colours no step sets.
constexpr QRgb OwnBoxColour = 0xffffffff;

// Scene pictures decoded at a time (a screenshot is some 2 MB decoded).
constexpr qsizetype KeptPictures = 8;

// The window a click path is laid out on: the simulated window, whose cells,
// drop-down items and sub-items lie in their panels (and are cut by them),
// or the demonstration's, whose cells lie on the window with items as wide
// as their panel less 30.
enum class Window { Simulated, Demo };

} // namespace

ScreenCheck::ScreenCheck(const QString &programDir, const QString &dataDir, const QString &answerFile,
                         const QStringList &answers, Report report)
    : prog_(programDir), data_(dataDir), answerFile_(answerFile), answers_(answers), report_(std::move(report))
{
    // Texts are measured in the fonts the program shows them in, which needs
    // the fonts of a GUI application, in the sizes the windows give them on
    // this screen.
    canMeasure_ = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (canMeasure_) {
        fnd::installFontSubstitutions();
        fnd::setScaleFromScreen();
    }
}

QString ScreenCheck::scenePicture(const QString &name) const { return data_ + u'/' + bank::withSuffix(name); }
QString ScreenCheck::examDataPicture(const QString &name) const
{
    return prog_ + QStringLiteral("/examdata/") + bank::withSuffix(name);
}

QSize ScreenCheck::pictureSize(const QString &path) const
{
    const auto it = sizes_.constFind(path);
    if (it != sizes_.constEnd())
        return *it;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    sizes_.insert(path, size);
    return size;
}

void ScreenCheck::question(int q, const QString &tmLine)
{
    question_ = q;
    areaPicture_.fill(QString());
    if (!canMeasure_)
        return;
    // The demonstration's note: the question's text as the question window
    // holds it, in the window's font, on as many lines as it takes, cut by
    // the window's lower edge.
    const QString note = fnd::trimBlanks(
        fnd::shownText(run::tmDisplay(tmLine).text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QTextLayout layout(QString(), fnd::noteFont(QGuiApplication::font()));
    const int lines =
        fnd::layOutWrapped(layout, note, bank::NoteWidth / 15, bank::NoteLineHeight / 15, bank::NoteBaseline);
    const int room = bank::NoteLinesShown;
    if (lines > room)
        report_(FaultKind::TextFit, q, 0,
                QStringLiteral("the question's text (%1 characters) takes %2 lines of the demonstration's note, "
                               "which shows %3")
                    .arg(note.size())
                    .arg(lines)
                    .arg(room));
}

void ScreenCheck::step(int s, const QString &line)
{
    // Each fault once, in the words of the first scale it shows at, with
    // the scales it shows at when not at all.
    struct Found
    {
        Finding finding;
        QList<int> dpis;
    };
    QList<Found> found;
    for (const CheckedScale &scale : CheckedScales) {
        for (const Finding &f : stepAt(line, scale.factor, scale.factor)) {
            auto it = std::find_if(found.begin(), found.end(), [&](const Found &e) {
                return e.finding.kind == f.kind && e.finding.key == f.key;
            });
            if (it == found.end())
                it = found.insert(found.end(), Found{f, {}});
            it->dpis << scale.dpi;
        }
    }
    for (const auto &[finding, dpis] : found) {
        QString message = finding.message;
        if (dpis.size() < qsizetype(std::size(CheckedScales))) {
            QStringList at;
            for (int d : dpis)
                at << QString::number(d);
            message += QStringLiteral(" (at %1 dpi)").arg(at.join(QStringLiteral(", ")));
        }
        report_(finding.kind, question_, s, message);
    }
    unseenBox(s, line);
    // The pictures the background and the areas show from now on.
    if (const QStringView bg = background(line); bg != KeepPicture)
        areaPicture_[0] = bg.toString();
    for (int k = 1; k <= 6; ++k) {
        const PictureArea a = pictureArea(line, k);
        if (!a.absent && !a.keep)
            areaPicture_[size_t(k)] = a.name;
    }
}

QImage ScreenCheck::picture(const QString &path) const
{
    if (const auto it = pictures_.constFind(path); it != pictures_.constEnd())
        return *it;
    if (pictures_.size() >= KeptPictures)
        pictures_.clear();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
    pictures_.insert(path, img);
    return img;
}

void ScreenCheck::unseenBox(int s, const QString &line)
{
    const BoxSpec t1 = text1Box(line);
    if (t1.absent || isListStep(line) || t1.width <= 0 || t1.height <= 0
        || !initialBoxText(answerFile_, initialTextField(line)).isEmpty())
        return;
    // The scene's pictures from the top down: area 6 above the others, then
    // 5 to 1, then the background. Pixels are the same at every scale.
    struct Shown
    {
        QPoint at;
        QImage image;
    };
    QList<Shown> shown;
    for (int k = 6; k >= 0; --k) {
        QString name;
        QPoint at;
        if (k == 0) {
            const QStringView bg = background(line);
            name = bg == KeepPicture ? areaPicture_[0] : bg.toString();
        } else {
            const PictureArea a = pictureArea(line, k);
            if (a.absent)
                continue;
            name = a.keep ? areaPicture_[size_t(k)] : a.name;
            at = QPoint(qRound(a.left / 15.0), qRound(a.top / 15.0));
        }
        if (name.isEmpty())
            continue;
        const QImage img = picture(scenePicture(name));
        if (!img.isNull())
            shown << Shown{at, img};
    }
    auto sceneAt = [&](const QPoint &p) -> std::optional<QRgb> {
        for (const Shown &sh : shown) {
            const QPoint in = p - sh.at;
            if (sh.image.rect().contains(in) && qAlpha(sh.image.pixel(in)) != 0)
                return sh.image.pixel(in);
        }
        return std::nullopt;
    };
    // The one-pixel ring around the box.
    const QRect box(qRound(t1.left / 15.0), qRound(t1.top / 15.0), qRound(t1.width / 15.0), qRound(t1.height / 15.0));
    const QRect ring = box.adjusted(-1, -1, 1, 1);
    // Text2 ("0021") stands in Text1's place and keeps a text box's own
    // white: the step's colour field is Text1's.
    const bool text2 = operationCodeStage(line, QString(), false, 2, answerFile_).useText2;
    const QRgb fill = text2 ? OwnBoxColour : QRgb(fontSpec(line).backColor) | 0xff000000;
    int seen = 0, differ = 0;
    for (int px = ring.left(); px <= ring.right(); ++px)
        for (int py = ring.top(); py <= ring.bottom(); ++py) {
            if (box.contains(px, py))
                continue;
            if (const auto c = sceneAt({px, py})) {
                ++seen;
                differ += visiblyDifferent(*c, fill);
            }
        }
    if (seen > 0 && 2 * differ < seen)
        report_(FaultKind::Unseen, question_, s,
                QStringLiteral("the empty typing box (%1, %2, %3 x %4 px) has nothing around it to show it: %5 of the "
                               "%6 pixels around it look like its own colour (%7, %8, %9)")
                    .arg(box.x())
                    .arg(box.y())
                    .arg(box.width())
                    .arg(box.height())
                    .arg(seen - differ)
                    .arg(seen)
                    .arg(qRed(fill))
                    .arg(qGreen(fill))
                    .arg(qBlue(fill)));
}

QList<ScreenCheck::Finding> ScreenCheck::stepAt(const QString &line, double x, double y) const
{
    QList<Finding> out;
    const QRectF docked = bank::dockedQuestionWindow(x, y);
    const QSizeF window = bank::scaled(bank::SimulatedWindowSize, x, y);
    const QStringView code = stepTypeText(line);
    if (code == u"9999")
        return out; // the question is complete: nothing to act on, no hint, no aim

    auto pictureTw = [&](const QString &path) {
        const QSize px = pictureSize(path);
        return px.isValid() ? QSizeF(px.width() * 15 * x, px.height() * 15 * y) : QSizeF();
    };

    // ---- The places a click path reaches, on either window ----
    auto pathPlaces = [&](int cell, int item, int sub, Window w) {
        QList<Spot> spots;
        if (cell < 1 || cell > 88)
            return spots;
        const chrome::PanelProfile &profile = w == Window::Demo ? chrome::DemoPanels : chrome::SimulatedPanels;
        const chrome::PanelPlace panel =
            chrome::panelPlace(extraPanel(line), extraPanelLeft(line), extraPanelTop(line), profile, x, y);
        QRectF panelRect; // the extra panel's picture box
        if (panel.cell && !panel.preset) {
            QSizeF size = pictureTw(examDataPicture(chrome::panelPicture(panel.cell)));
            const QStringView pane = paneField(line);
            if (pane.size() == 2 && pane[0] == u'X')
                if (const QSizeF over = pictureTw(examDataPicture(chrome::paneSetPicture(pane[1], "00")));
                    over.isValid())
                    size = over;
            panelRect = QRectF(panel.at, size);
        }
        const bool panelCell = bank::ExtraPanelCells.contains(cell);
        if (panelCell && panel.cell != cell)
            return spots; // another panel's cell: a chrome fault
        const QString name = panelCell ? QStringLiteral("panel %1").arg(cell) : QStringLiteral("bar cell %1").arg(cell);
        QRectF drop; // the open drop-down
        if (panelCell && panel.preset) {
            // The preset drop-down opens by itself at the panel's place; the
            // demonstration's pointer goes to its cell there first.
            drop = QRectF(panel.at, pictureTw(examDataPicture(chrome::dropDownPicture(cell))));
            if (w == Window::Demo)
                spots << Spot{name, QRectF(panel.at, panel.cellSize)};
        } else {
            QRectF cellRect;
            if (panelCell)
                cellRect = w == Window::Demo ? QRectF(panel.at, panel.cellSize)
                                             : QRectF(panel.at, panel.cellSize).intersected(panelRect);
            else
                cellRect = chrome::cellLayout(x, y, chrome::CellFrame::Window)[size_t(cell)];
            spots << Spot{name, cellRect};
            if (!item)
                return spots;
            const chrome::CellClick c =
                chrome::cellClick(cell, cellRect, panelRect, paneField(line), w == Window::Demo, x);
            if (!c.opens)
                return spots;
            const QSizeF dropSize = pictureTw(examDataPicture(chrome::dropDownPicture(cell)));
            const double pressedHeight = pictureTw(examDataPicture(c.pressed)).height();
            const double top =
                chrome::dropDownTop(c, cellRect, panelRect, chrome::barOrigin(chrome::Bar::Hui, x, y).y(),
                                    pressedHeight, dropSize.height());
            drop = QRectF(QPointF(c.dropLeft, top), dropSize);
        }
        if (!item || drop.isEmpty())
            return spots;
        const chrome::ItemLayout items =
            w == Window::Demo ? chrome::dropDownItems(cell, x, y, drop.width() - chrome::ListItemInset * x)
                              : chrome::dropDownItems(cell, x, y);
        if (item > chrome::MaxItems)
            return spots;
        const QRectF itemRect = items[item].translated(drop.topLeft());
        spots << Spot{QStringLiteral("item %1 of %2's drop-down").arg(item).arg(name),
                      w == Window::Demo ? itemRect : itemRect.intersected(drop), true};
        if (!sub || !chrome::hasSubMenu(cell, item))
            return spots;
        const QSizeF subSize = pictureTw(examDataPicture(chrome::subMenuPicture(cell, item)));
        const QPointF corner = chrome::subMenuCorner(drop, itemRect.top(), x);
        const QPointF kept = chrome::subMenuKeptInside(QRectF(corner, subSize), drop, x, y);
        const QRectF subRect(kept, subSize);
        const chrome::ItemLayout subs =
            w == Window::Demo ? chrome::subMenuItems(cell * 100 + item, x, y, subSize.width() - chrome::ListItemInset * x)
                              : chrome::subMenuItems(cell * 100 + item, x, y);
        if (sub > chrome::MaxItems)
            return spots;
        const QRectF subItem = subs[sub].translated(kept);
        spots << Spot{QStringLiteral("sub-item %1 of item %2 of %3").arg(sub).arg(item).arg(name),
                      w == Window::Demo ? subItem : subItem.intersected(subRect)};
        return spots;
    };

    // ---- What the step's operation needs on the simulated window ----
    const bool autoAdvance = code == u"8888";
    const bool keyStep = code.startsWith(u'6');
    const bool collapsed = code.startsWith(u"80"); // handle drags: only the handle can be used
    QList<Spot> targets;
    const BoxSpec l1 = label1Box(line);
    const bool hasLabel1 = !l1.absent && l1.width > 0 && l1.height > 0;
    const BoxSpec l4 = label4Box(line);
    const bool hasLabel4 = !l4.absent && l4.width > 0 && l4.height > 0;
    const BoxSpec t1 = text1Box(line);
    const bool list = isListStep(line);
    if (!autoAdvance && !keyStep && !collapsed) {
        if (hasLabel1)
            targets << Spot{QStringLiteral("Label1"), box(l1, x, y)};
        if (hasLabel4)
            targets << Spot{QStringLiteral("Label4"), box(l4, x, y)};
    }
    if (!t1.absent)
        targets << Spot{list ? QStringLiteral("the list") : QStringLiteral("the typing box"), box(t1, x, y)};

    // The dialog's tabs and Cancel spot, as the scene's tab stage places them.
    const TabSpec tab = tabSpec(line);
    const bool knownLayout = tab.present && tabLayout(tab.layout).has_value();
    TabStageInput in;
    for (int k = 1; k <= 5; ++k) {
        const PictureArea a = pictureArea(line, k);
        in.areaPos[size_t(k)] = QPointF(a.left * x, a.top * y);
    }
    in.label1 = box(l1, x, y);
    in.label1BoxWidth = l1.width;
    in.label1BoxHeight = l1.height;
    in.xScale = x;
    in.yScale = y;
    const TabStage stage = tabStripStage(line, in);
    if ((tab.present && knownLayout) || hasBackSpec(line))
        targets << Spot{QStringLiteral("the Cancel spot"), stage.cells[0]};
    const bool tabPending = knownLayout && tab.shownTab != tab.targetTab && tab.targetTab >= 1 &&
                            tab.targetTab <= stage.form.TabCount;
    if (tabPending)
        targets << Spot{QStringLiteral("tab %1").arg(tab.targetTab), stage.cells[size_t(tab.targetTab)]};

    // Pictures a click on which leads to a step, and the handle of a drag.
    auto areaRect = [&](int k) -> std::optional<QRectF> {
        const PictureArea a = pictureArea(line, k);
        const QString name = a.keep ? areaPicture_[size_t(k)] : a.name;
        if (a.absent || name.isEmpty())
            return std::nullopt;
        const QSizeF size = pictureTw(scenePicture(name));
        if (!size.isValid())
            return std::nullopt;
        return QRectF(QPointF(a.left * x, a.top * y), size);
    };
    for (int k = 1; k <= 6; ++k) {
        const PictureArea a = pictureArea(line, k);
        if (!a.absent && !a.jump.isNull() && a.jump != u'0')
            if (const auto r = areaRect(k))
                targets << Spot{QStringLiteral("picture area %1").arg(k), *r};
    }
    const chk::HandleAxis axis = chk::handleAxis(stepType(line));
    std::optional<QRectF> handle;
    if (axis != chk::HandleAxis::None)
        handle = areaRect(5);
    if (handle) {
        targets << Spot{QStringLiteral("the handle (picture area 5)"), *handle};
        QRectF atLimit = *handle;
        if (axis != chk::HandleAxis::Vertical)
            atLimit.moveLeft(dragLimitX(line) * x);
        if (axis != chk::HandleAxis::Horizontal)
            atLimit.moveTop(dragLimitY(line) * y);
        targets << Spot{QStringLiteral("the handle at its drag limit"), atLimit};
    }

    // Menu targets: the cell, the item of its drop-down, the sub-item.
    const auto menu = chk::menuTargets(line);
    for (int k = 1; k <= 3; ++k) {
        const TargetSpec &t = menu[size_t(k - 1)];
        if (t.isPath())
            targets << pathPlaces(t.hotSpot, t.item, t.subItem, Window::Simulated);
        else if (t.isMarkedItem() && k == 3)
            for (const Spot &p : pathPlaces(t.hotSpot, t.item, 0, Window::Simulated))
                if (p.what.startsWith(u"item"))
                    targets << p;
    }

    // A target is under the docked question window when the window covers
    // its centre (a drop-down item: any part of it).
    QStringList coveredTargets;
    for (const Spot &t : targets) {
        if (t.rect.isEmpty() || !(t.wholly ? docked.intersects(t.rect) : docked.contains(t.rect.center())))
            continue;
        coveredTargets << t.what;
        const QString how = docked.contains(t.rect)               ? QStringLiteral("wholly")
                            : docked.contains(t.rect.center()) ? QStringLiteral("with its centre")
                                                               : QStringLiteral("partly");
        out << Finding{FaultKind::Covered, t.what,
                       QStringLiteral("%1 %2 lies %3 under the docked question window %4")
                           .arg(t.what, pixels(t.rect, x, y), how, pixels(docked, x, y))};
    }

    // ---- The hint line ----
    if (canMeasure_ && !hintKeepsPlace(line) && hintField(line) != u"000") {
        const QString text = lookup(answerFile_, hintField(line)).value_or(QString());
        for (const QString &caption : hintCaptions(line, text, tabPending ? tab.targetTab : 0, answerFile_)) {
            const QSize px = fnd::hintLineSize(caption);
            const QRectF hint(hintLeft(line) * x, hintTop(line) * y, px.width() * 15 * x, px.height() * 15 * y);
            if (hint.intersects(docked))
                out << Finding{FaultKind::Covered, QStringLiteral("hint ") + caption,
                               QStringLiteral("the hint line \"%1\" %2 runs under the docked question window %3")
                                   .arg(caption, pixels(hint, x, y), pixels(docked, x, y))};
            if (hint.right() > window.width() || hint.bottom() > window.height())
                out << Finding{FaultKind::TextFit, caption,
                               QStringLiteral("the hint line \"%1\" %2 runs past the window's edge")
                                   .arg(caption, pixels(hint, x, y))};
        }
    }

    // ---- The demonstration's aims ----
    // The player's own choice of the control (scene/pointeraim.h), then the
    // glides along a bar path; each aim must fall on a place that has a size
    // and lie clear of the docked question window.
    const PointerAim aim = pointerAim(line);
    QList<std::pair<Spot, QPointF>> aims;
    auto aimAt = [&](const QString &what, const std::optional<QRectF> &r, PointerAim how) {
        if (!r) {
            out << Finding{FaultKind::Aim, what,
                           QStringLiteral("the demonstration aims at %1, which the step does not have").arg(what)};
            return;
        }
        if (r->isEmpty()) {
            out << Finding{FaultKind::Aim, what,
                           QStringLiteral("the demonstration aims at %1, which has no size there: "
                                                          "its pointer goes to the corner %2")
                                               .arg(what, pixels(r->topLeft(), x, y))};
            return;
        }
        aims << std::pair{Spot{what, *r}, aimPoint(how, *r)};
    };
    switch (aim) {
    case PointerAim::Keep:
        out << Finding{FaultKind::Aim, QString(),
                       QStringLiteral("the demonstration has no aim for operation \"%1\" (its pointer "
                                                      "glides back to where it aimed before)")
                                           .arg(code)};
        break;
    case PointerAim::TabCell:
        if (tabPending)
            aimAt(QStringLiteral("tab %1").arg(tab.targetTab), stage.cells[size_t(tab.targetTab)], aim);
        else
            aimAt(QStringLiteral("a tab the strip does not have"), std::nullopt, aim);
        break;
    case PointerAim::Label1:
        aimAt(QStringLiteral("Label1"), hasLabel1 ? std::optional(box(l1, x, y)) : std::nullopt, aim);
        break;
    case PointerAim::Label4:
        aimAt(QStringLiteral("Label4"), hasLabel4 ? std::optional(box(l4, x, y)) : std::nullopt, aim);
        break;
    case PointerAim::TypingBox:
    case PointerAim::List:
        aimAt(aim == PointerAim::List ? QStringLiteral("the list") : QStringLiteral("the typing box"),
              t1.absent ? std::nullopt : std::optional(box(t1, x, y)), aim);
        break;
    case PointerAim::Handle:
        aimAt(QStringLiteral("the handle (picture area 5)"), handle ? handle : areaRect(5), aim);
        break;
    case PointerAim::BarCell:
        if (const auto path = barPath(line)) {
            const QList<Spot> glides = pathPlaces(path->hotSpot, path->item, path->subItem, Window::Demo);
            if (glides.isEmpty())
                aimAt(QStringLiteral("cell %1").arg(path->hotSpot), std::nullopt, aim);
            for (const Spot &g : glides)
                aimAt(g.what, g.rect, PointerAim::BarCell);
        }
        break;
    case PointerAim::KeyPause:
    case PointerAim::AutoPause: break;
    }
    for (const auto &[spot, point] : aims) {
        if (!docked.contains(point) || coveredTargets.contains(spot.what))
            continue;
        out << Finding{FaultKind::Covered, QStringLiteral("aim at ") + spot.what,
                       QStringLiteral("the demonstration aims at %1 %2, under the docked question window %3")
                           .arg(spot.what, pixels(point, x, y), pixels(docked, x, y))};
    }
    return out;
}

} // namespace bankcheck

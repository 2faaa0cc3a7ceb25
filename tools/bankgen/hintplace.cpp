// Where each step's hint line stands: whole beside the docked question
// window, over none of the step's targets, wrapped to the room of its place.
// The line is measured as the simulated window shows it: the wording the
// step's code gives it, "|" as a line break, in the hint label's font.

#include "samplebank.h"

#include "bank/screen.h"
#include "foundation/fontnames.h"
#include "foundation/screenscale.h"
#include "foundation/wrappedtext.h"
#include "simwin/chrome/clickplaces.h"
#include "simwin/chrome/hotspotlayout.h"
#include "simwin/chrome/menutables.h"
#include "simwin/scene/sceneend.h"
#include "simwin/scene/steprecord.h"
#include "simwin/scene/tabstrip.h"

#include <QFontMetrics>
#include <array>
#include <optional>

namespace bankgen {

namespace {

// The captions the hint label shows for the step with hint text `hint`: a
// tab strip that shows another tab first names the tab, then the hint.
QStringList captions(const QString &line, const QString &hint)
{
    const scene::TabSpec tabs = scene::tabSpec(line);
    return scene::hintCaptions(line, hint, tabs.present && tabs.shownTab != tabs.targetTab ? tabs.targetTab : 0,
                               QString());
}

// A hint whose "|" breaks lines (not a typing step's alternatives, not a
// text to select) can be wrapped.
bool wrappable(const QString &line) { return !scene::stepTypeText(line).startsWith(u"002"); }

// `text` with "|" inserted so no line of it is wider than `width` twips:
// each line as long as fits, ended after a comma or a closing mark where one
// falls in its second half.
QString wrapped(const QString &text, int width)
{
    QStringList lines;
    QString rest = text;
    const QFontMetrics fm(fnd::hintLineFont());
    while (!rest.isEmpty() && fm.horizontalAdvance(rest) * 15 > width) {
        int n = 1;
        while (n < rest.size() && fm.horizontalAdvance(rest.left(n + 1)) * 15 <= width)
            ++n;
        for (int k = n; k > n / 2; --k) {
            if (QStringLiteral("，、；：）”").contains(rest[k - 1]) || (k < rest.size() && rest[k] == u'（')) {
                n = k;
                break;
            }
        }
        lines << rest.left(n);
        rest = rest.mid(n);
    }
    lines << rest;
    return lines.join(u'|');
}

bool overlaps(const Tw &a, const Tw &b) { return a.l < b.r() && b.l < a.r() && a.t < b.b() && b.t < a.b(); }

// The places a hint may take, in order of preference: the page's bottom
// left (above the drawing toolbar's row, left of the docked question
// window), the page's top left (under the toolbars, above the docked
// window), and right of the window's middle above the docked window. Each
// gives its left, its top or bottom edge and its room.
struct Place {
    int left;
    int edge;
    bool fromBottom; // edge is the bottom
    int width;       // room to the right
};
std::array<Place, 3> places()
{
    const QRectF dock = bank::dockedQuestionWindow(1, 1);
    const int gap = 60;
    const int right = int(bank::SimulatedWindowSize.width()) - 150;
    return {Place{150, 8280, true, int(dock.left()) - gap - 150}, Place{150, 1560, false, right - 150},
            Place{6000, int(dock.top()) - gap, true, right - 6000}};
}

// The parts of a scene a hint must leave free: the boxes, the Cancel spot,
// the pictures (their size from the picture set) and the drop-downs and
// sub-menus a bar target opens.
std::vector<Tw> targets(const QString &line, const std::array<QString, 7> &shown, const PictureSet &pics)
{
    std::vector<Tw> out;
    auto box = [&](const scene::BoxSpec &b) {
        if (!b.absent && b.width > 0 && b.height > 0)
            out.push_back({b.left, b.top, b.width, b.height});
    };
    box(scene::label1Box(line));
    box(scene::text1Box(line));
    box(scene::label4Box(line));
    if (scene::hasBackSpec(line))
        out.push_back({scene::dragLimitX(line), scene::dragLimitY(line), 1095, 285});
    for (int k = 1; k <= 6; ++k) {
        const scene::PictureArea a = scene::pictureArea(line, k);
        if (a.absent)
            continue;
        const Tw size = pics.sizeOf(shown[size_t(k)]);
        out.push_back({a.left, a.top, size.w, size.h});
    }
    if (const int panel = scene::extraPanel(line))
        out.push_back({panel == 32 ? 9075 : scene::extraPanelLeft(line), panel == 32 ? 1605 : scene::extraPanelTop(line),
                       3000, 3000});
    for (int k = 1; k <= 3; ++k) {
        const scene::TargetSpec t = scene::targetSpec(line, k);
        if (!t.isPath() && !t.isMarkedItem())
            continue;
        if (t.hotSpot < 1 || t.hotSpot > 88 || bank::ExtraPanelCells.contains(t.hotSpot))
            continue;
        const chrome::Bar bar = chrome::barOf(t.hotSpot);
        const QRectF cell = chrome::designCell(t.hotSpot).translated(chrome::barOrigin(bar, 1, 1));
        out.push_back({int(cell.left()), int(cell.top()), int(cell.width()), int(cell.height())});
        if (!chrome::opensDropDown(t.hotSpot) || t.item == 0)
            continue;
        // The drop-down below the cell, or above it on the drawing toolbar;
        // a sub-menu beside it.
        const QSize drop = chrome::enclosingPictureSize(chrome::dropDownItems(t.hotSpot, 1, 1)) * 15;
        const int left = int(cell.left()) - 1245;
        const int top = bar == chrome::Bar::Hui ? int(cell.top()) - drop.height() : int(cell.bottom());
        out.push_back({left, top, drop.width() + 1245, drop.height()});
        if (t.isPath() && t.subItem > 0) {
            // Beside the drop-down, level with the item, kept inside the window.
            const QRectF item = chrome::dropDownItems(t.hotSpot, 1, 1)[t.item];
            const QSize sub = chrome::enclosingPictureSize(chrome::subMenuItems(t.hotSpot * 100 + t.item, 1, 1)) * 15;
            const int dropRight = left + 1245 + drop.width();
            int subLeft = dropRight, subTop = top + int(item.top());
            if (subTop + sub.height() > chrome::SubMenuBottomLimit)
                subTop = int(chrome::SubMenuBottomLimit) - sub.height();
            if (subLeft + sub.width() > chrome::SubMenuRightLimit)
                subLeft = left + 1245 - sub.width();
            out.push_back({subLeft, subTop, sub.width(), sub.height()});
        }
    }
    return out;
}

} // namespace

void SampleBank::placeHints(QStringList &errors)
{
    fnd::installFontSubstitutions();
    fnd::setScaleFromScreen();
    for (size_t u = 0; u < units.size(); ++u) {
        for (size_t qi = 0; qi < units[u].questions.size(); ++qi) {
            Question &q = units[u].questions[qi];
            std::array<QString, 7> shown; // the pictures areas 1 to 6 show
            for (size_t s = 0; s < q.steps.size(); ++s) {
                StepRecord &r = q.steps[s];
                const QString line = r.text();
                for (int k = 1; k <= 6; ++k) {
                    const scene::PictureArea a = scene::pictureArea(line, k);
                    if (s == 0)
                        shown[size_t(k)].clear();
                    if (!a.absent && !a.keep)
                        shown[size_t(k)] = a.name;
                }
                if (r.hintText().isEmpty())
                    continue;
                const std::vector<Tw> busy = targets(line, shown, pics);
                const QRectF dock = bank::dockedQuestionWindow(1, 1);
                std::optional<std::pair<Tw, QString>> chosen;
                for (const Place &place : places()) {
                    const QString text = wrappable(line) ? wrapped(r.hintText(), place.width) : r.hintText();
                    QSize size;
                    for (const QString &c : captions(line, text))
                        size = size.expandedTo(fnd::hintLineSize(c) * 15); // design twips
                    const Tw at{place.left, place.fromBottom ? place.edge - size.height() : place.edge, size.width(),
                                size.height()};
                    const bool clear = (at.r() <= dock.left() || at.b() <= dock.top()) && at.r() <= place.left + place.width;
                    if (clear && std::none_of(busy.begin(), busy.end(), [&](const Tw &t) { return overlaps(at, t); })) {
                        chosen = {{at, text}};
                        break;
                    }
                }
                if (!chosen) {
                    errors << QStringLiteral("unit %1 question %2 step %3: no place for the hint \"%4\"")
                                  .arg(u + 1)
                                  .arg(qi + 1)
                                  .arg(s + 1)
                                  .arg(r.hintText());
                    continue;
                }
                r.hint(chosen->first.l, chosen->first.t, text(chosen->second));
            }
        }
    }
}

} // namespace bankgen

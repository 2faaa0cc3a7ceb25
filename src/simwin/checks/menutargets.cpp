/*
 * Checks mouse actions on menu cells, items and sub-items against the step's three target specs,
 * and returns the step move that an action triggers. Every check reads the specs from the line
 * again through menuTargets, so no state is kept between calls.
 */
#include "simwin/checks/menutargets.h"

namespace chk {

std::array<scene::TargetSpec, 3> menuTargets(QStringView line)
{
    std::array<scene::TargetSpec, 3> t{scene::targetSpec(line, 1), scene::targetSpec(line, 2), scene::targetSpec(line, 3)};
    // When target 2 is a path into an extra panel cell, target 3 is blanked. No check below can
    // then match it.
    if (t[1].isPath() && bank::ExtraPanelCells.contains(t[1].hotSpot))
        t[2] = scene::TargetSpec{};
    return t;
}

StepMove cellRelease(QStringView line, int cell)
{
    for (const scene::TargetSpec &t : menuTargets(line)) {
        // A release on the cell matches only a ten-character path whose characters 3-6 read "0000"
        // and whose hot spot is this cell. The first match in target order 1, 2, 3 decides the
        // jump.
        if (t.isPath() && t.text.size() == 10 && t.text.mid(3, 4) == u"0000" && t.hotSpot == cell)
            return jumpBy(t.jump);
    }
    return {};
}

StepMove itemClick(QStringView line, int cell, int item)
{
    const auto targets = menuTargets(line);
    for (const scene::TargetSpec &t : targets) {
        // An item click instead needs characters 5-6 to be "00" and the item to match.
        if (t.isPath() && t.text.size() == 10 && t.text.mid(5, 2) == u"00" && t.hotSpot == cell && t.item == item)
            return jumpBy(t.jump);
    }
    const scene::TargetSpec &t3 = targets[2];
    // When no path matches, a marked item in target 3 on the same cell and item moves to the next
    // step.
    if (t3.isMarkedItem() && t3.hotSpot == cell && t3.item == item)
        return StepMove::next();
    return {};
}

StepMove subItemClick(QStringView line, int cell, int item, int sub)
{
    for (const scene::TargetSpec &t : menuTargets(line)) {
        // A sub-item click must match cell, item and sub together.
        if (t.isPath() && t.text.size() == 10 && t.hotSpot == cell && t.item == item && t.subItem == sub)
            return jumpBy(t.jump);
    }
    return {};
}

std::optional<QString> markedItemHover(QStringView line, int cell, int item)
{
    const scene::TargetSpec t3 = menuTargets(line)[2];
    if (t3.isMarkedItem() && t3.hotSpot == cell && t3.item == item)
        return t3.stem;
    return std::nullopt;
}

std::optional<DropDownMarker> dropDownMarker(QStringView line, int cell)
{
    const scene::TargetSpec t = menuTargets(line)[2];
    // Only marked items numbered 1 to 44 on this cell, with at least ten characters of text, give
    // a drop-down marker.
    if (!t.isMarkedItem() || t.text.size() < 10 || t.hotSpot != cell || t.item < 1 || t.item > 44)
        return std::nullopt;
    return DropDownMarker{t.item, t.stem};
}

} // namespace chk

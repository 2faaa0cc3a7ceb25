/*
 * Implements the pop-up data: a menu code's thousands digit selects a family, the family and a
 * menu number select a 15-line block of the menu file, and popupFromBlock turns that block into
 * visible cascades and item slots. The opener functions choose the menu number to open from a step
 * type or override and the mouse button. menuItemIsRight later compares the chosen array and slot
 * with the lower digits of the same code.
 */
#include "simwin/checks/popupmenu.h"

#include "bank/bankfiles.h"
#include "foundation/programfolder.h"
#include "simwin/scene/linecache.h"
#include "simwin/scene/steprecord.h"

#include <algorithm>

namespace chk {

const std::array<PopupArrayInfo, MenuArrays> kPopupArrays{{
    {"sKvelSub1", 1, 3, 1, 0},
    {"sKvelInde1", 2, 4, 0, 1},
    {"sKvelSub2", 3, 6, 2, 0},
    {"sKvelInde2", 4, 7, 0, 2},
    {"sKvelSub3", 5, 9, 3, 0},
    {"sKvelInde3", 6, 10, 0, 3},
    {"sKvelSub4", 7, 12, 4, 0},
    {"sKvelSub5", 8, 14, 5, 0},
    {"sKvelInde4", 9, 15, 0, 4},
}};
// Each cascade's caption line comes right before its item line.
const std::array<int, MenuCascades> kCascadeCaptionLines{2, 5, 8, 11, 13};

int menuFamily(int menuCode)
{
    // For example, 4321 / 1000 is 4, which gives family 2.
    switch (menuCode / 1000) {
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6:
    case 8: return 4;
    default: return 0;
    }
}

QString menuFilePath() { return fnd::inProgramFolder(bank::MenuFile); }

MenuBlock readMenuBlock(const QString &path, int family, int menu)
{
    if (family < 1 || family > 4 || menu < 1 || menu > 9)
        return {};
    return readMenuBlockAfter(path, menuBlockBase(family, menu));
}

int menuBlockBase(int family, int menu) { return (family - 1) * 135 + (menu - 1) * MenuBlockLines; }

MenuBlock readMenuBlockAfter(const QString &path, int base)
{
    MenuBlock block;
    const auto lines = scene::cachedLines(path);
    if (!lines)
        return block;
    // A negative base is clamped to 0. Block lines that fall past the end of the file stay
    // nullopt.
    base = std::max(base, 0);
    for (int k = 1; k <= MenuBlockLines && base + k <= lines->size(); ++k)
        block.lines[k] = lines->at(base + k - 1);
    return block;
}

QStringList menuItems(const QString &line)
{
    QStringList pieces = line.split(u'|');
    // Pieces past the tenth are dropped so that each remaining piece has a slot.
    if (pieces.size() > MenuSlots)
        pieces.resize(MenuSlots);
    return pieces;
}

bool PopupModel::isEmpty() const
{
    for (int c = 1; c <= MenuCascades; ++c)
        if (cascades[c].visible)
            return false;
    for (int a = 1; a <= MenuArrays; ++a)
        for (const PopupSlot &s : arrays[a])
            if (s.visible)
                return false;
    return true;
}

static bool absent(const std::optional<QString> &line)
{
    // A line reading exactly "0" counts the same as one the file never reached.
    return !line || *line == QStringLiteral("0");
}

static void fill(std::array<PopupSlot, MenuSlots> &row, const std::optional<QString> &line)
{
    if (!line)
        return;
    const QStringList items = menuItems(*line);
    // Slots past the last piece keep their default, hidden state.
    for (int i = 0; i < items.size(); ++i)
        row[i] = PopupSlot{items[i], true};
}

PopupModel popupFromBlock(const MenuBlock &block)
{
    PopupModel model;
    // The first pass fills only the plain groups. The second pass shows a cascade when its caption
    // is present and fills that cascade's array.
    for (const PopupArrayInfo &a : kPopupArrays) {
        if (a.cascade != 0 || absent(block.lines[a.blockLine]))
            continue;
        fill(model.arrays[a.arrayDigit], block.lines[a.blockLine]);
    }
    for (const PopupArrayInfo &a : kPopupArrays) {
        if (a.cascade == 0)
            continue;
        // The minus one is needed because kCascadeCaptionLines is indexed from 0, while cascades
        // are numbered from 1.
        const auto &caption = block.lines[kCascadeCaptionLines[a.cascade - 1]];
        if (absent(caption))
            continue;
        model.cascades[a.cascade] = PopupCascade{*caption, true};
        fill(model.arrays[a.arrayDigit], block.lines[a.blockLine]);
    }
    return model;
}

int menuCode(QStringView stepLine)
{
    // A present override always wins over the step type.
    return scene::menuCodeOverride(stepLine).value_or(scene::stepType(stepLine));
}

PopupModel buildPopup(const QString &menuFile, int menuCode, int popMenuNo)
{
    return popupFromBlock(readMenuBlock(menuFile, menuFamily(menuCode), popMenuNo));
}

bool menuItemIsRight(int menuCode, int popMenuNo, int arrayDigit, int slot)
{
    // The units digit is the slot, the tens digit the array and the hundreds digit the menu. Code
    // 3271 matches menu 2, array 7, slot 1.
    return menuCode % 10 == slot && (menuCode / 10) % 10 == arrayDigit
           && (menuCode / 100) % 10 == popMenuNo;
}

static int hundreds(int code) { return (code / 100) % 10; }

std::optional<int> overridePopupMenu(QStringView stepLine, int button)
{
    const auto code = scene::menuCodeOverride(stepLine);
    if (!code || button != 2)
        return std::nullopt;
    const int thousands = *code / 1000;
    if (thousands < 3 || thousands > 6)
        return std::nullopt;
    return hundreds(*code);
}

bool isMenuStep(int stepType)
{
    // Both bounds are inclusive, so 6000 counts as a menu step even though its hundreds digit
    // opens menu 0.
    return (stepType >= 3000 && stepType <= 6000) || (stepType >= 8100 && stepType <= 8999);
}

std::optional<int> stepTypePopupMenu(int stepType, int button)
{
    if (!isMenuStep(stepType) || button != 2)
        return std::nullopt;
    return hundreds(stepType);
}

std::optional<int> toolbarPopupMenu(int stepType, int button)
{
    // Here the bounds are strict, so 3000 and 6000 themselves do not open a menu.
    if (stepType <= 3000 || stepType >= 6000 || button != 2)
        return std::nullopt;
    return hundreds(stepType);
}

std::optional<int> hotSpotPopupMenu(int stepType, int button)
{
    // Only 3301 to 3399 qualify; for example, 3345 opens menu 3.
    if (stepType <= 3300 || stepType >= 3400 || button != 2)
        return std::nullopt;
    return hundreds(stepType);
}

} // namespace chk

/*
 * Names the pictures of cells, items and sub-items from two-digit codes, lists which cells open
 * drop-downs, and lays out their items in twips. dropDownItems uses listLayout for the menu-bar
 * cells and cell 37, where item groups are parted by 30-twip gaps, and uses fixedLayout tables for
 * the other cells. subMenuItems does the same for sub-menus keyed cell * 100 + item.
 * enclosingPictureSize turns any of these layouts into the pixel size of the picture behind it.
 */
#include "simwin/chrome/menutables.h"

#include "bank/bankfiles.h"

#include <QSize>
#include <algorithm>
#include <cmath>

namespace chrome {

// ---- Picture names ------------------------------------------------------------------

using bank::twoDigits;

// Names are built from the cell, then the item, then the sub-item. The pairs 88, 99, 77 and 00 in
// the last places give the hover, pressed, drop-down and panel forms, so cell 42's hover is
// "420088".
QString hoverPicture(int cell) { return twoDigits(cell) + QStringLiteral("0088"); }
QString pressedPicture(int cell) { return twoDigits(cell) + QStringLiteral("0099"); }
QString dropDownPicture(int cell) { return twoDigits(cell) + QStringLiteral("0077"); }
QString panelPicture(int cell) { return twoDigits(cell) + QStringLiteral("0000"); }
QString paneSetPicture(QChar d, const char *suffix)
{
    return QStringLiteral("XX0") + d + QString::fromLatin1(suffix);
}
QString itemHoverPicture(int cell, int item) { return twoDigits(cell) + twoDigits(item) + QStringLiteral("00"); }
// Every palette grid shares one prefix, so the hover picture does not depend on which palette cell
// is open.
QString paletteHoverPicture(int item) { return QStringLiteral("4999") + twoDigits(item); }
QString subMenuPicture(int cell, int item) { return twoDigits(cell) + twoDigits(item) + QStringLiteral("77"); }
QString subItemHoverPicture(int cell, int item, int sub)
{
    return twoDigits(cell) + twoDigits(item) + twoDigits(sub);
}
QString markerPicture(const QString &stem) { return stem + QStringLiteral("77"); }
QString markerHoverPicture(const QString &stem) { return stem + QStringLiteral("00"); }

// ---- Cells ----------------------------------------------------------------------------------

const QList<int> &dropDownCells()
{
    // The list is built once: cells 1-11, 13, 24-34, 36, 37 and ten toolbar cells.
    static const QList<int> cells = [] {
        QList<int> c;
        for (int i = 1; i <= 11; ++i)
            c << i;
        c << 13;
        for (int i = 24; i <= 34; ++i)
            c << i;
        c << 36 << 37 << 42 << 44 << 49 << 52 << 69 << 70 << 71 << 72 << 86 << 87;
        return c;
    }();
    return cells;
}

// Preset popup cells never open a drop-down, even though some of them are listed.
bool opensDropDown(int cell) { return !bank::isPresetPopup(cell) && dropDownCells().contains(cell); }

bool isPaletteGrid(int cell) { return cell == 24 || cell == 25 || cell == 26 || bank::isPresetPopup(cell); }

bool isSplitArrow(int cell) { return cell == 42 || cell == 44 || cell == 49 || cell == 52; }

double dropDownLeftShift(int cell)
{
    // A split arrow moves its drop-down left by the same amount as its pressed picture. Cells 69,
    // 86 and 87 pull theirs left, and cell 32 pushes it right.
    if (isSplitArrow(cell))
        return -SplitArrowShift;
    switch (cell) {
    case 69: return -735;
    case 86: return -585;
    case 87: return -1245;
    case 32: return 240;
    default: return 0;
    }
}

// ---- Item groups ------------------------------------------------------------------------

int groupItems(QChar c)
{
    // Digits give their own value, A gives 14 and B gives 11. Any other character adds no items.
    if (c >= u'1' && c <= u'9')
        return c.unicode() - u'0';
    if (c == u'A')
        return 14;
    if (c == u'B')
        return 11;
    return 0;
}

QString menuItemGroups(int menu)
{
    // There is one string per menu-bar cell 1-11, and each character is a group's item count.
    // "324313221" gives groups of 3, 2, 4 and so on, 21 items in all.
    static const char *const groups[] = {"324313221", "2525133", "7244", "755", "6811", "52336",
                                         "36421",     "1",       "231",  "231", "2341"};
    if (menu < 1 || menu > 11)
        return {};
    return QString::fromLatin1(groups[menu - 1]);
}

// ---- Item layouts ------------------------------------------------------------------------

namespace {

// A whole number of twips, halves to the even number (the top tables hold
// integers).
double wholeTwips(double v) { return std::nearbyint(v); }

ItemLayout emptyLayout()
{
    ItemLayout l;
    // Every item starts at resetItem(). Item 0 is then cleared, since item numbering starts at 1.
    for (QRectF &r : l.items)
        r = resetItem();
    l.items[0] = QRectF();
    return l;
}

// Sets item i to design (L, T, W, H) times the factors.
void put(ItemLayout &l, int i, double left, double top, double width, double height, double x, double y)
{
    l.items[size_t(i)] = QRectF(left * x, top * y, width * x, height * y);
    // count tracks the highest item number placed, not how many items were placed.
    l.count = std::max(l.count, i);
}

// A grid of columns from (left0, top0) with the pitch and cell size given.
void grid(ItemLayout &l, int first, int cells, int columns, double left0, double top0, double pitchX, double pitchY,
          double w, double h, double x, double y)
{
    // Items are placed row by row: item first + k goes to column k % columns, row k / columns.
    // With 8 columns, item 10 lands in column 1, row 1.
    for (int k = 0; k < cells; ++k)
        put(l, first + k, left0 + pitchX * (k % columns), top0 + pitchY * (k / columns), w, h, x, y);
}

// A list on a pitch with extra shifts: shift(i) is added to item i's top.
template <typename Shift>
void list(ItemLayout &l, int items, double left, double top0, double pitch, double w, double h, Shift shift, double x,
          double y)
{
    for (int i = 1; i <= items; ++i)
        put(l, i, left, top0 + pitch * (i - 1) + shift(i), w, h, x, y);
}

const auto noShift = [](int) { return 0.0; };

ItemLayout fixedLayout(int cell, double x, double y)
{
    ItemLayout l = emptyLayout();
    switch (cell) {
    case 13: {
        static const int tops[] = {165, 510, 855, 1200, 1545, 1890, 2235, 2610};
        // Cell 13's tops do not follow one even pitch, so they are listed one by one.
        for (int i = 1; i <= 8; ++i)
            put(l, i, 30, tops[i - 1], 2505, 330, x, y);
        break;
    }
    case 24:
    case 25:
    case 26:
        // A 40-cell palette of 8 columns starts at (60, 600), with item 41 above it and 42 and 43
        // below. Cell 26 raises item 42 and gives 43 a zero rectangle, which enclosingPictureSize
        // leaves out.
        grid(l, 1, 40, 8, 60, 600, 270, 270, 270, 270, x, y);
        put(l, 41, 60, 210, 2160, 330, x, y);
        if (cell == 26) {
            put(l, 42, 60, 2010, 2160, 330, x, y);
            put(l, 43, 0, 0, 0, 0, x, y);
        } else {
            put(l, 42, 30, 2070, 2160, 330, x, y);
            put(l, 43, 30, 2400, 2160, 330, x, y);
        }
        break;
    case 27:
        for (int i = 1; i <= 9; ++i)
            put(l, i, 60, 90 + 240 * (i - 1), 2100, 240, x, y);
        for (int i = 10; i <= 13; ++i)
            put(l, i, 105, 2310 + 240 * (i - 10), 2100, 240, x, y);
        put(l, 14, 30, 3390, 2100, 240, x, y);
        break;
    case 28:
        list(l, 8, 60, 90, 210, 1470, 210, noShift, x, y);
        break;
    case 29:
        list(l, 11, 60, 90, 240, 1470, 240, noShift, x, y);
        put(l, 12, 30, 2850, 1530, 330, x, y);
        break;
    case 30:
        grid(l, 1, 20, 4, 60, 480, 405, 405, 390, 390, x, y);
        put(l, 21, 75, 90, 1560, 330, x, y);
        put(l, 22, 30, 2610, 1665, 330, x, y);
        break;
    case 31:
        grid(l, 1, 20, 4, 60, 480, 390, 390, 390, 390, x, y);
        put(l, 21, 60, 90, 1560, 330, x, y);
        put(l, 22, 30, 2550, 1620, 330, x, y);
        break;
    case 32:
        // Items 6 and later drop by separators: item 6 by 30 twips, items 7 and up by 60. Item 7
        // therefore sits at 30 + 6 * 345 + 60 = 2160.
        list(l, 11, 30, 30, 345, 2325, 330, [](int i) { return i == 6 ? 30.0 : i >= 7 ? 60.0 : 0.0; }, x, y);
        break;
    case 33:
        grid(l, 1, 40, 8, 60, 480, 270, 270, 270, 270, x, y);
        put(l, 41, 60, 90, 2160, 330, x, y);
        put(l, 42, 30, 1950, 2160, 330, x, y);
        break;
    case 34:
        // Cell 34's grid starts at the picture's own corner, with no margin.
        grid(l, 1, 40, 8, 0, 0, 270, 270, 270, 270, x, y);
        break;
    case 36: {
        static const int lefts[] = {60, 60, 210, 255, 345, 360, 360, 360, 360, 360, 360, 360, 360, 210};
        for (int i = 1; i <= 14; ++i)
            put(l, i, lefts[i - 1], 15 + 240 * (i - 1), 2025, 240, x, y);
        break;
    }
    case 42:
        list(l, 7, 30, 30, 345, 2775, 330, [](int i) { return i >= 6 ? 60.0 : i >= 3 ? 30.0 : 0.0; }, x, y);
        break;
    case 44:
        list(l, 2, 30, 30, 345, 2325, 330, noShift, x, y);
        break;
    case 49:
        list(l, 2, 30, 30, 345, 2595, 330, noShift, x, y);
        break;
    case 52:
        list(l, 4, 30, 30, 345, 4935, 330, [](int i) { return i == 4 ? 30.0 : 0.0; }, x, y);
        break;
    case 69:
        list(l, 3, 30, 30, 345, 2415, 345, noShift, x, y);
        break;
    case 70:
        list(l, 16, 30, 30, 180, 1440, 180, noShift, x, y);
        break;
    case 71:
        list(l, 12, 30, 30, 300, 3750, 330, noShift, x, y);
        break;
    case 72:
        list(l, 12, 30, 30, 180, 1185, 180, noShift, x, y);
        break;
    case 86:
        // Eleven cells are placed in rows of 6, so the second row holds 5.
        grid(l, 1, 11, 6, 30, 180, 345, 330, 345, 330, x, y);
        break;
    case 87:
        grid(l, 1, 16, 8, 60, 870, 270, 270, 270, 270, x, y);
        put(l, 17, 30, 1530, 2220, 330, x, y);
        put(l, 18, 60, 210, 2220, 330, x, y);
        break;
    default:
        break;
    }
    return l;
}

} // namespace

ItemLayout listLayout(const QString &groups, double x, double y, int tableSize, double itemWidth)
{
    ItemLayout l = emptyLayout();
    std::array<double, MaxItems + 2> top{};
    // tableSize is clamped to 1..MaxItems so the top table is never overrun.
    tableSize = std::clamp(tableSize, 1, MaxItems);
    top[1] = wholeTwips(30 * y);
    // Tops sit on a 345 pitch from 30, each rounded before the next is added, so at y = 1 they run
    // 30, 375, 720.
    for (int i = 2; i <= tableSize; ++i)
        top[size_t(i)] = wholeTwips(345 * y + top[size_t(i - 1)]);
    // Each sum is stored whole again: the separator's 30 x YBiLi is added
    // unrounded and the result rounded.
    int n = 0;
    // After each group, every later item moves 30 twips lower. With groups "31" at y = 1, item 4
    // sits at 30 + 3 * 345 + 30 = 1095.
    for (const QChar c : groups) {
        n += groupItems(c);
        for (int j = n + 1; j <= tableSize; ++j)
            top[size_t(j)] = wholeTwips(top[size_t(j)] + 30 * y);
    }
    // Only items the groups cover are laid out, at most tableSize of them. An empty group string
    // lays out no item.
    n = std::min(n, tableSize);
    for (int i = 1; i <= n; ++i) {
        // The width arrives already scaled. The left inset and the height are scaled here.
        l.items[size_t(i)] = QRectF(ListItemInset * x, top[size_t(i)], itemWidth, 330 * y);
        l.count = i;
    }
    return l;
}

ItemLayout dropDownItems(int cell, double x, double y, double menuItemWidth)
{
    // Menu-bar cells use 21 slots. Cell 37 borrows menu 9's groups.
    if (cell >= 1 && cell <= 11)
        return listLayout(menuItemGroups(cell), x, y, 21, menuItemWidth);
    if (cell == 37)
        return listLayout(menuItemGroups(9), x, y, 21, menuItemWidth);
    return fixedLayout(cell, x, y);
}

// ---- Sub-menus ---------------------------------------------------------------------------------

namespace {
struct SubMenu {
    int key;
    const char *groups; // list layouts; "" for grids and the two without a layout
};
// Keys are cell * 100 + item, so 308 is item 8 of cell 3.
constexpr SubMenu SubMenus[] = {
    {113, "31"},  {119, "7"},   {120, "1"},  {219, "5"},  {304, "6"},  {308, "321"}, {309, "2"},  {315, "A1"},
    {316, "151"}, {411, "22"},  {412, "13B1"}, {413, "54"}, {514, "331"}, {603, "3"},  {611, ""},   {612, "2"},
    {613, ""},    {614, "12"},  {704, "4"},  {706, "5"},  {714, "2"},  {715, "2"},   {716, "3"},  {1301, ""},
    {1302, ""},   {1303, ""},   {1304, ""},  {1305, ""},  {1306, ""},  {1307, ""},  {7310, ""}};
} // namespace

const QList<int> &subMenuList()
{
    static const QList<int> keys = [] {
        QList<int> k;
        for (const SubMenu &s : SubMenus)
            k << s.key;
        return k;
    }();
    return keys;
}

bool hasSubMenu(int cell, int item) { return subMenuList().contains(cell * 100 + item); }

QString subMenuGroups(int key)
{
    for (const SubMenu &s : SubMenus)
        if (s.key == key)
            return QString::fromLatin1(s.groups);
    return {};
}

int subMenuGridColumns(int key)
{
    if (key == 1301 || key == 1302)
        return 3;
    if (key >= 1303 && key <= 1307)
        return 4;
    if (key == 7310)
        return 8;
    return 0;
}

int subMenuGridCells(int key)
{
    const int c = subMenuGridColumns(key);
    // Three columns give 9 cells, four give 32 and eight give 40.
    return c == 3 ? 9 : c == 4 ? 32 : c == 8 ? 40 : 0;
}

ItemLayout subMenuItems(int key, double x, double y, double listItemWidth)
{
    // Key 7310 is checked first because subMenuGridColumns also returns 8 for it, which would
    // otherwise give a plain grid without its two wide items.
    if (key == 7310) {
        // The colour grid with its two wide items above and below it.
        ItemLayout l = emptyLayout();
        grid(l, 1, 40, 8, 375, 465, 270, 270, 270, 270, x, y);
        put(l, 41, 375, 60, 2160, 330, x, y);
        put(l, 42, 375, 1890, 2160, 330, x, y);
        return l;
    }
    if (const int columns = subMenuGridColumns(key)) {
        ItemLayout l = emptyLayout();
        grid(l, 1, subMenuGridCells(key), columns, 30, 180, 345, 330, 345, 330, x, y);
        return l;
    }
    // Keys from 800 upwards that have no grid get no items. Below 800, an empty group string, as
    // for key 611, also lays out nothing.
    if (key >= 800)
        return emptyLayout();
    return listLayout(subMenuGroups(key), x, y, 20, listItemWidth);
}

QSize enclosingPictureSize(const ItemLayout &layout)
{
    double right = 0, bottom = 0;
    for (int i = 1; i <= MaxItems; ++i) {
        const QRectF &r = layout[i];
        // Items with no width or height are left out of the extent.
        if (r.width() <= 0 || r.height() <= 0)
            continue;
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    // Twips become pixels at 15 per pixel, rounded up, plus 2: a right edge of 2190 gives 146 + 2
    // = 148.
    return QSize(int(std::ceil(right / 15)) + 2, int(std::ceil(bottom / 15)) + 2);
}

} // namespace chrome

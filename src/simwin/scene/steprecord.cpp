/*
 * Reads the fields of one step record, a single step-file line, at the fixed 1-based places that
 * bank::Step gives, and keeps nothing between calls. Text fields come back as views into the line.
 * Numeric fields read only their leading digits through fnd::leadingInt, and single characters are
 * read through charAt, which returns QChar() past the end. Those two rules make short or malformed
 * records give defined values. Compound parts such as picture areas, boxes, targets, key
 * alternatives, font, tabs and cursor are built by reading each sub-field with Field::part.
 * Answer-text references are resolved through the line cache's cachedLineClamped.
 */
#include "simwin/scene/steprecord.h"

#include "bank/bankfiles.h"
#include "foundation/numparse.h"
#include "simwin/scene/linecache.h"

namespace scene {

using bank::Field;
using bank::Step;

using bank::chars;

namespace {
// Overloads that take a bank Field. number reads the leading digits of the whole field.
int number(QStringView line, Field f) { return fnd::leadingInt(bank::chars(line, f)); }
// Reads only the first character of the field, at f.first.
QChar charAt(QStringView line, Field f) { return scene::charAt(line, f.first); }
} // namespace

QStringView chars(QStringView line, int pos, int width) { return bank::chars(line, {pos, width}); }

QChar charAt(QStringView line, int pos)
{
    // The position counts from 1, so 0 and negative positions give QChar() as well. For "AB", pos
    // 2 gives 'B' and pos 3 gives QChar().
    return (pos >= 1 && pos <= line.size()) ? line[pos - 1] : QChar();
}

int number(QStringView line, int pos, int width) { return fnd::leadingInt(chars(line, pos, width)); }

// A non-digit gives 0, never an error. Callers that index tables by this value therefore stay
// within 0 to 9.
int digitValue(QChar c) { return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0; }

int jumpStep(QStringView digit)
{
    // "0" must be caught here: leadingInt reads it as 0, and the letter branch below would then
    // turn it into 9.
    if (digit == u"0")
        return 0;
    const int n = fnd::leadingInt(digit);
    // A text whose leading digits read as a nonzero number gives that number, for example "7"
    // gives 7. A letter first reads as 0 and falls through.
    if (n != 0)
        return n;
    // "A" to "Z" are 10 to 35; the position of the text in the alphabet is 0
    // for anything else (so 9), and an empty text is found at position 1.
    static constexpr QStringView alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (digit.isEmpty())
        return 10;
    // indexOf is case-sensitive and gives -1 on no match, so "B" gives 1+1+9 = 11, while "a" or
    // "00" gives -1+1+9 = 9. A longer text is searched as a whole, so "AB" gives 10.
    const qsizetype at = alphabet.indexOf(digit);
    return int(at + 1) + 9;
}

// ---- Pane and bar fields --------------------------------------------------

QStringView paneField(QStringView line) { return chars(line, Step.pane); }

int paneSet(QStringView line)
{
    // The second character of the pane field. Past the end of a short line it is QChar(), which is
    // no digit, so the result is -1.
    const QChar d = charAt(line, Step.pane.part({2, 1}));
    // "X3" gives pane set 3. "XA", "Y3" or a lone "X" give -1.
    return (charAt(line, Step.pane) == u'X' && d >= u'0' && d <= u'9') ? d.unicode() - u'0' : -1;
}

// Both fields are compared in full. A record cut short so that a field holds only "E" does not
// count.
bool paneOrBarIsEE(QStringView line) { return paneField(line) == u"EE" || barField(line) == u"EE"; }

QStringView barField(QStringView line) { return chars(line, Step.bars); }

int barBits(QStringView line)
{
    // Only 'A', 'B' or 'C' may open the field; any other character shows no bar at all.
    const QChar kind = charAt(line, Step.bars);
    if (kind != u'A' && kind != u'B' && kind != u'C')
        return 0;
    const QChar d = charAt(line, Step.bars.part({2, 1}));
    // For example "A5" gives 5, that is MenuBar | DrawingBar (1 + 4). "A0", "A8" and "D3" all give
    // 0.
    return (d >= u'1' && d <= u'7') ? d.unicode() - u'0' : 0;
}

bool barShowsExtraPanel(QStringView line) { return charAt(line, Step.bars) == u'B'; }

// ---- Operation code ---------------------------------------------------------

QStringView stepTypeText(QStringView line) { return chars(line, Step.code); }
// A code that begins with a letter, such as "L012", reads as 0.
int stepType(QStringView line) { return number(line, Step.code); }
// Compares the first three characters, so "0041" and "0049" both match. A record cut short to "00"
// does not.
bool isOutlineDragStep(QStringView line) { return stepTypeText(line).left(3) == u"004"; }
bool isDragAndDropStep(QStringView line) { return isOutlineDragStep(line) || stepTypeText(line).left(3) == u"005"; }
bool isListStep(QStringView line) { return charAt(line, Step.code) == u'L'; }
int listItemsLine(QStringView line) { return number(line, Step.code.part({2, 3})); }

// ---- Pictures ---------------------------------------------------------------

QStringView background(QStringView line) { return chars(line, Step.background); }

PictureArea pictureArea(QStringView line, int k)
{
    PictureArea a;
    // An index outside 1 to 6 gives a default area: index 0, an empty name, and neither absent nor
    // kept.
    if (k < 1 || k > 6)
        return a;
    const Field f = Step.area[size_t(k)];
    a.index = k;
    a.left = number(line, f.part(bank::Area.left));
    a.jump = charAt(line, f.part(bank::Area.jump));
    a.top = number(line, f.part(bank::Area.top));
    const QStringView name = chars(line, f.part(bank::Area.name));
    a.name = name.toString();
    // Area 6 is absent whenever the name's leading digits read 0, so "000000", an empty name or
    // "ABCDEF" all count. Areas 1 to 5 are absent only for the exact text "000000", so a short
    // "000" still counts as present.
    a.absent = (k == 6) ? fnd::leadingInt(name) == 0 : name == HidePicture;
    // Kept is decided separately from absent. "888888" reads as a nonzero number, so it is never
    // absent, not even in area 6.
    a.keep = name == KeepPicture;
    return a;
}

QStringList loadedPictures(QStringView line)
{
    QStringList names;
    // The background is left out only for the keep value; the hide value is not checked for it.
    if (const QStringView bg = background(line); bg != KeepPicture)
        names << bg.toString();
    // Names come in a fixed order: background first, then areas 1 to 6 in turn.
    for (int k = 1; k <= 6; ++k)
        if (const PictureArea a = pictureArea(line, k); !a.absent && !a.keep)
            names << a.name;
    return names;
}

// ---- Boxes --------------------------------------------------------------------

static BoxSpec box(QStringView line, Field f)
{
    // Reads every part whatever its content. Each caller decides on its own whether the box is
    // absent.
    BoxSpec b;
    b.left = number(line, f.part(bank::Box.left));
    b.jump = charAt(line, f.part(bank::Box.jump));
    b.top = number(line, f.part(bank::Box.top));
    b.width = number(line, f.part(bank::Box.width));
    b.height = number(line, f.part(bank::Box.height));
    return b;
}

static bool allZeros(QStringView line, Field f)
{
    const QStringView field = chars(line, f);
    // A field cut short by the end of the record never counts as all zeros. For example, 10 zeros
    // left of a 20-character field give false, so the box is present.
    if (field.size() != f.width)
        return false;
    for (QChar c : field)
        if (c != u'0')
            return false;
    return true;
}

BoxSpec label1Box(QStringView line)
{
    BoxSpec b = box(line, Step.label1);
    b.absent = allZeros(line, Step.label1);
    return b;
}

BoxSpec text1Box(QStringView line)
{
    BoxSpec b = box(line, Step.text1);
    // The whole 20-character field read as a number. An overlay that starts with a letter, such as
    // "R6012…", reads 0, so the box is absent and the characters belong to the overlays.
    b.absent = number(line, Step.text1) == 0;
    return b;
}

BoxSpec label4Box(QStringView line)
{
    BoxSpec b = box(line, Step.label4);
    // Only the size part is checked, so a box with a position but zero width and height is absent.
    b.absent = allZeros(line, Step.label4.part(bank::Box.size));
    return b;
}

// ---- Overlays ------------------------------------------------------------------

int targetSpecPos(int k) { return (k >= 1 && k <= 3) ? Step.target[size_t(k)].first : 0; }

TargetSpec targetSpec(QStringView line, int k)
{
    TargetSpec t;
    // An index outside 1 to 3 gives a default spec, whose kind is QChar() and so matches neither
    // 'H' nor 'D'.
    if (k < 1 || k > 3)
        return t;
    const Field f = Step.target[size_t(k)];
    // All sub-fields are filled whatever the kind, and they overlap. The caller picks the ones
    // that apply through isPath or isMarkedItem.
    t.text = chars(line, f).toString();
    t.kind = charAt(line, f.part(bank::Target.kind));
    t.hotSpot = number(line, f.part(bank::Target.hotSpot));
    t.item = number(line, f.part(bank::Target.item));
    t.subItem = number(line, f.part(bank::Target.subItem));
    t.stem = chars(line, f.part(bank::Target.stem)).toString();
    t.jump = charAt(line, f.part(bank::Target.jump));
    return t;
}

KeyAlt keyAlt(QStringView line, int k)
{
    KeyAlt a;
    if (k < 1 || k > 3)
        return a;
    const Field f = Step.keyAlt[size_t(k)];
    a.code = number(line, f.part(bank::KeyAlt.code));
    // Both conditions are needed. With mark 'P', code 6215 is present with shift 2 and key digits
    // 15. Code 5215 is not present, yet shift and key digits are still filled in.
    a.present = charAt(line, f.part(bank::KeyAlt.mark)) == u'P' && a.code / 1000 == 6;
    a.shift = (a.code % 1000) / 100;
    a.keyDigits = a.code % 100;
    return a;
}

std::optional<int> menuCodeOverride(QStringView line)
{
    const Field f = Step.menuOverride;
    // Any character other than 'R', including QChar() on a short record, means no override.
    if (charAt(line, f.part(bank::MenuOverride.mark)) != u'R')
        return std::nullopt;
    // "RA" is written for the thousands digit 6 as well as "R8"; both read
    // the same, so such steps can be answered.
    const QChar second = charAt(line, f.part(bank::MenuOverride.family));
    // With the family character '8' or 'A', the last three digits are added to 6000: "R8045" and
    // "RA045" both give 6045. Otherwise the four code digits count as they stand, so "R1234" gives
    // 1234.
    if (second == u'8' || second == u'A')
        return 6000 + number(line, f.part(bank::MenuOverride.item));
    return number(line, f.part(bank::MenuOverride.code));
}

int extraPanel(QStringView line)
{
    if (charAt(line, Step.extraPanel.part(bank::Panel.mark)) != u'H')
        return 0;
    const int n = number(line, Step.extraPanel.part(bank::Panel.cell));
    // A cell number not listed in bank::ExtraPanelCells is treated as no panel at all, the same as
    // a missing 'H'.
    return bank::ExtraPanelCells.contains(n) ? n : 0;
}

int extraPanelLeft(QStringView line) { return number(line, Step.panelLeft); }
int extraPanelTop(QStringView line) { return number(line, Step.panelTop); }

CursorSpec cursorSpec(QStringView line)
{
    CursorSpec c;
    const QChar kind = charAt(line, Step.cursor.part(bank::Cursor.kind));
    c.fileDigits = chars(line, Step.cursor.part(bank::Cursor.number)).toString();
    // The digits are kept both as text and as a number. The text keeps a leading zero for the file
    // name, so "05" stays "05", while the number reads 5.
    c.number = fnd::leadingInt(c.fileDigits);
    // Any kind other than 'S' or 'M' leaves Default, but the number and digits are filled in
    // regardless.
    if (kind == u'S')
        c.kind = CursorSpec::Standard;
    else if (kind == u'M')
        c.kind = CursorSpec::Custom;
    return c;
}

QChar dropJump(QStringView line) { return charAt(line, Step.dropJump); }

// ---- Text references -------------------------------------------------------------

QStringView initialTextField(QStringView line) { return chars(line, Step.initialText); }
QStringView answerField(QStringView line) { return chars(line, Step.answer); }
int answerNumber(QStringView line) { return number(line, Step.answer); }
int initialNumber(QStringView line) { return number(line, Step.initialText); }

// The comparison is exact, so a record cut short inside the field never keeps the hint's place.
bool hintKeepsPlace(QStringView line) { return chars(line, Step.hintPlace) == u"0000000000"; }
int hintLeft(QStringView line) { return number(line, Step.hintLeft); }
int hintTop(QStringView line) { return number(line, Step.hintTop); }
QStringView hintField(QStringView line) { return chars(line, Step.hintText); }

// ---- Font ------------------------------------------------------------------------

// The text box's font families by digit 0 to 4.
static QString fontFamily(int digit)
{
    switch (digit) {
    case 0: return QStringLiteral("宋体");
    case 1: return QStringLiteral("Times New Roman");
    case 2: return QStringLiteral("黑体");
    case 3: return QStringLiteral("楷体_GB2312");
    case 4: return QStringLiteral("隶书");
    default: return {};
    }
}

FontSpec fontSpec(QStringView line, const SceneRules &rules)
{
    const auto part = [](Field sub) { return Step.font.part(sub); };
    FontSpec f;
    const int tenths = number(line, part(bank::Font.size));
    // The size is written in tenths: "105" gives 10.5 points. A 0, or a field starting with a
    // letter, gives 9 points.
    f.pointSize = tenths == 0 ? 9.0 : tenths / 10.0;
    const QChar a = charAt(line, part(bank::Font.align));
    // The alignment letter may be in either case; any other character leaves the text
    // left-aligned.
    if (a == u'R' || a == u'r')
        f.align = FontSpec::Right;
    else if (a == u'M' || a == u'm')
        f.align = FontSpec::Center;
    const int style = digitValue(charAt(line, part(bank::Font.style)));
    // Digits 8 and 9 give -1 (unchanged). A non-digit reads 0, which is a style with no bits set
    // rather than unchanged.
    f.style = style <= 7 ? style : -1;
    // Digits 5 to 9 give an empty family, which leaves the font unchanged. A non-digit reads 0 and
    // picks family 0.
    f.family = fontFamily(digitValue(charAt(line, part(bank::Font.family))));
    static constexpr int text[] = {0x000000, 0x0000FF, 0xFF0000, 0x55A099};
    const int fore = digitValue(charAt(line, part(bank::Font.textColor)));
    // The top accepted digit is 2, or 3 when rules.textColour3 is set. Higher digits give -1,
    // while a non-digit reads 0 and picks the first colour.
    f.textColor = fore <= (rules.textColour3 ? 3 : 2) ? text[fore] : -1;
    static constexpr int back[] = {0xFFFFFF, 0x0000FF, 0xFF0000, 0xC0C0C0, 0xFFA9AA,
                                   0xFF00FF, 0x008001, 0xCCB2B3, 0xBAE3E0, 0xFFFFE1};
    // digitValue never leaves 0 to 9, and the table has ten entries, so every record gets a back
    // colour. A non-digit picks entry 0.
    f.backColor = back[digitValue(charAt(line, part(bank::Font.backColor)))];
    return f;
}

// ---- Dialog parts ------------------------------------------------------------------

bool hasBackSpec(QStringView line) { return charAt(line, Step.backSpec) == u'Q'; }

QString backSpec(QStringView line)
{
    return hasBackSpec(line) ? chars(line, Step.backSpec).toString() : QStringLiteral("NONO");
}

int tabNumber(QChar c)
{
    // 'A' gives 10 and 'D' gives 13. A later letter such as 'E' falls to digitValue and gives 0.
    if (c >= u'A' && c <= u'D')
        return 10 + (c.unicode() - u'A');
    return digitValue(c);
}

TabSpec tabSpec(QStringView line)
{
    const auto part = [](Field sub) { return Step.tabs.part(sub); };
    TabSpec t;
    // The remaining fields are read even when the tab mark is not 'X'.
    t.present = charAt(line, part(bank::Tabs.mark)) == u'X';
    t.layout = charAt(line, part(bank::Tabs.layout));
    t.shownTab = tabNumber(charAt(line, part(bank::Tabs.shown)));
    t.targetTab = tabNumber(charAt(line, part(bank::Tabs.target)));
    t.pictureArea = digitValue(charAt(line, part(bank::Tabs.area)));
    return t;
}

int dragLimitX(QStringView line) { return number(line, Step.dragLimitX); }
int dragLimitY(QStringView line) { return number(line, Step.dragLimitY); }

// ---- Answer-text lines ----------------------------------------------------------

std::optional<QString> commonDataText(const QString &path, int n)
{
    const auto line = cachedLineClamped(path, n);
    if (!line)
        return std::nullopt;
    // Drops the first three characters of the line. A line of three characters or fewer gives an
    // empty text, which is distinct from nullopt.
    return line->mid(3);
}

std::optional<QString> lookup(const QString &path, QStringView field)
{
    if (field == u"000")
        return QString();
    return commonDataText(path, fnd::leadingInt(field));
}

QString beforeFirstBar(const QString &text)
{
    const qsizetype bar = text.indexOf(u'|');
    return bar < 0 ? text : text.left(bar);
}

QString initialBoxText(const QString &path, QStringView field)
{
    if (field == u"000")
        return QString();
    // The line is cut at its first bar before the first three characters are dropped. "12 ab|cd"
    // gives "ab", and "1|x…" gives an empty text.
    const auto line = cachedLineClamped(path, fnd::leadingInt(field));
    // A missing file gives an empty text here, unlike lookup, which gives nullopt.
    return line ? beforeFirstBar(*line).mid(3) : QString();
}

std::pair<QString, QString> alternatives(const QString &text)
{
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0)
        return {text, text};
    // Only the first bar splits, so "a|b|c" gives "a" and "b|c".
    return {text.left(bar), text.mid(bar + 1)};
}

// Empty parts are kept: "a||b" gives three items, the middle one empty, and an empty text gives
// one empty item.
QStringList listItems(const QString &text) { return text.split(u'|'); }

} // namespace scene

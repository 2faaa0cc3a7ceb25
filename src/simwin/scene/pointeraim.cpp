/*
 * Decides where the demonstration pointer goes for a step. A pending tab switch wins outright;
 * otherwise the operation-code tests run in order, each later match replacing an earlier one. The
 * pause codes return at once, and aimPoint then turns the chosen control's rectangle into the
 * point to glide to.
 */
#include "simwin/scene/pointeraim.h"

#include "simwin/scene/steprecord.h"

namespace scene {

PointerAim pointerAim(QStringView line)
{
    const QStringView tab = chars(line, 130, 5);
    if (charAt(tab, 1) == u'X' && charAt(tab, 3) != charAt(tab, 4))
        return PointerAim::TabCell;
    const QStringView op = stepTypeText(line);
    const QStringView op3 = op.left(3);
    const QChar first = op.isEmpty() ? QChar() : op.front();
    PointerAim aim = PointerAim::Keep;
    // Several tests can match one code: "8001" first sets Label1 through its leading '8', then the
    // "800" test below turns it into Handle.
    if (op == u"0001" || op == u"0002" || op == u"0003" || op == u"0004" || op == u"0030" || first == u'3' ||
        first == u'4' || first == u'5' || first == u'9' || first == u'8')
        aim = PointerAim::Label1;
    if (op3 == u"004" || op3 == u"005")
        aim = PointerAim::Label4;
    if (op3 == u"002")
        aim = PointerAim::TypingBox;
    if (op3 == u"800")
        aim = PointerAim::Handle;
    if (op == u"7000")
        aim = PointerAim::BarCell;
    // The pauses end the choice.
    if (first == u'6')
        return PointerAim::KeyPause;
    if (op == u"8888")
        return PointerAim::AutoPause;
    // Reached only after the pause checks, so a leading 'L' overrides any earlier aim.
    if (first == u'L')
        aim = PointerAim::List;
    return aim;
}

QPointF aimPoint(PointerAim aim, const QRectF &c)
{
    if (aim == PointerAim::TypingBox)
        return {c.left() + 300, c.top() + c.height() / 2};
    return {c.left() + c.width() / 2, c.top() + c.height() / 2};
}

} // namespace scene

/*
 * Turns a stored question line into what the window shows, and builds the header label for the
 * current question. tmDisplay either splits a picture line into a picture name and the text after
 * it, or copies the line's text with each bar optionally turned into a line break. questionHeader
 * reads the shared run state (TmNo, TmSum, TmId, TmDone, PaperType, TaoNo, RecNo) at the moment it
 * is called, so that state must already describe the question being shown.
 */
#include "run/tmrecord.h"

#include "bank/bankfiles.h"
#include "run/runstate.h"

#include <algorithm>

namespace run {

TmDisplay tmDisplay(QStringView tmLine, bool keepBars)
{
    TmDisplay d;
    // The text starts at the 1-based column pictureMark.first. A line shorter than that column
    // gives an empty view instead of reading past its end.
    const QStringView text = tmLine.size() >= bank::Tm.pictureMark.first ? tmLine.mid(bank::Tm.pictureMark.first - 1)
                                                                         : QStringView();
    // Picture lines return early with their text unchanged, so keepBars has no effect on them.
    if (bank::chars(tmLine, bank::Tm.pictureMark) == u"picture") {
        d.isPicture = true;
        d.picture = bank::chars(tmLine, bank::Tm.pictureName).toString();
        const qsizetype from = bank::Tm.pictureName.last(); // the text proper starts after the name
        d.text = tmLine.size() > from ? tmLine.mid(from).toString() : QString();
        return d;
    }
    d.text.reserve(text.size());
    for (QChar c : text) {
        // Each '|' becomes CR LF unless keepBars is set, so "a|b" gives "a\r\nb".
        if (c == u'|' && !keepBars)
            d.text += QStringLiteral("\r\n");
        else
            d.text += c;
    }
    return d;
}

std::optional<QString> questionHeader(const QString &examTitle)
{
    // A set with no questions gets no header at all.
    if (TmSum <= 0)
        return std::nullopt;
    // The clamp only guards the TmId and TmDone lookups. The number shown in the label still uses
    // TmNo unclamped.
    const int tm = std::clamp<int>(TmNo, 1, MaxQuestions);
    const QString t = examTitle.left(2);
    // The id plus 100 is zero-padded and cut to its last four digits: id 7 gives "0107", and id
    // 12345 gives "2445".
    const QString d = (QStringLiteral("0000") + QString::number(TmId[tm] + 100)).right(4);
    // Only the exact value "F" selects the first mark. Any other value selects the second.
    const QString s = TmDone[tm] == u"F" ? QStringLiteral("(未完成)") : QStringLiteral("(已完成)");
    const QString no = QString::number(TmNo), sum = QString::number(TmSum);
    // Each set kind has its own label shape. RandomPaper numbers its paper relative to
    // FirstRandomSlot, the other kinds use RecNo or TaoNo plus one, and a kind not listed here
    // gives no header.
    switch (PaperType) {
    case bank::SetKind::FixedPaper:
        return t + u' ' + QString::number(TaoNo + 1) + QStringLiteral("套第") + no + QStringLiteral("题(") + d + u')';
    case bank::SetKind::PaperNotCompleted:
        return t + QStringLiteral(" 错") + QString::number(RecNo + 1) + u'-' + no + u'/' + sum + u'(' + d + u')' + s;
    case bank::SetKind::UnitDone:
        return t + QStringLiteral(" 已") + no + u'/' + sum + u'(' + d + u')' + s;
    case bank::SetKind::UnitNotDone:
        return t + QStringLiteral(" 未") + no + u'/' + sum + u'(' + d + u')' + s;
    case bank::SetKind::RandomPaper:
        // When RecNo equals FirstRandomSlot, this shows paper 1.
        return t + QStringLiteral(" 随") + QString::number(RecNo - bank::FirstRandomSlot + 1) + u'-' + no + u'(' + d
               + u')';
    case bank::SetKind::MarkedAll:
    case bank::SetKind::MarkedNotReviewed:
    case bank::SetKind::MarkedReviewed:
        return t + QStringLiteral(" 藏") + no + u'/' + sum + u'(' + d + u')' + s;
    case bank::SetKind::WrongAll:
    case bank::SetKind::WrongNotReviewed:
    case bank::SetKind::WrongReviewed:
        return t + QStringLiteral(" 复") + no + u'/' + sum + u'(' + d + u')' + s;
    case bank::SetKind::WholeUnit:
        return t + u' ' + QString::number(TaoNo + 1) + QStringLiteral("单元") + no + u'/' + sum + u'题' + s;
    default:
        return std::nullopt;
    }
}

} // namespace run

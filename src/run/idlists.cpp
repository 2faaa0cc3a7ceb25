/*
 * Handles id lists held as one string of fixed-width ids, IdWidth characters each, with a second
 * string holding one flag per entry. Entries are numbered from 1. An index out of range gives an
 * empty view, 0 or no change. fromLines builds a FlaggedList from a record's id line and flag
 * line.
 */
#include "run/idlists.h"

#include "bank/bankfiles.h"

#include <algorithm>
#include <utility>

namespace run {

// A trailing group shorter than IdWidth is not counted as an entry.
int idCount(QStringView ids) { return int(ids.size() / IdWidth); }

bool writableId(QStringView id) { return !id.contains(u' '); }

QStringView idAt(QStringView ids, int k)
{
    if (k < 1 || k > idCount(ids))
        return {};
    return ids.mid(qsizetype(k - 1) * IdWidth, IdWidth);
}

int indexOfId(QStringView ids, QStringView id)
{
    const int n = idCount(ids);
    for (int k = 1; k <= n; ++k)
        if (idAt(ids, k) == id)
            return k;
    return 0;
}

// Pads with zeros on the left, then keeps the last IdWidth characters: when IdWidth is 4, 7 gives
// "0007".
QString idText(int id) { return (QStringLiteral("0000") + QString::number(id)).right(IdWidth); }

// A negative count is taken as 0, which gives an empty string.
QString fitFlags(QStringView flags, int count)
{
    count = std::max(count, 0);
    if (flags.size() >= count)
        return flags.left(count).toString();
    return flags.toString() + QString(count - flags.size(), u'F');
}

void FlaggedList::append(QStringView id)
{
    ids += id;
    flags += u'F';
}

void FlaggedList::removeAt(int k)
{
    if (k < 1 || k > count())
        return;
    ids.remove(qsizetype(k - 1) * IdWidth, IdWidth);
    flags.remove(k - 1, 1);
}

FlaggedList FlaggedList::fromLines(QStringView idLine, QStringView flagLine)
{
    // A blank flag, which reads "not reviewed", becomes "F" for the same
    // reason an entry holding a blank is dropped (writableId).
    const int count = idCount(idLine);
    const QString flags = fitFlags(flagLine, count);
    FlaggedList l;
    for (int k = 1; k <= count; ++k) {
        const QStringView id = idAt(idLine, k);
        if (!writableId(id))
            continue;
        l.ids += id;
        l.flags += flags[k - 1] == u' ' ? u'F' : flags[k - 1];
    }
    return l;
}

FlaggedList FlaggedList::fromLines(QString &&idLine, QStringView flagLine)
{
    const int count = idCount(idLine);
    idLine.truncate(qsizetype(count) * IdWidth);
    // Only a blank in a kept id needs the entry-dropping path; otherwise the moved line is used
    // whole, without copying each entry.
    if (idLine.contains(u' '))
        return fromLines(QStringView(idLine), flagLine);
    // No entry is dropped: the line is the list as it stands.
    FlaggedList l;
    l.flags = fitFlags(flagLine, count).replace(u' ', u'F');
    l.ids = std::move(idLine);
    return l;
}

ListFiles markedListFiles() { return {bank::BiaoZhiIdFile, bank::BiaoZhiFlagFile}; }
ListFiles wrongListFiles() { return {bank::CuoTiIdFile, bank::CuoTiFlagFile}; }

} // namespace run

#pragma once
// The id lists of the learner records, namespace run: four-character ids
// without separators, the flag string beside a list, and the two lists that
// carry flags (the marked questions and the wrong-question collection).
// Plain text rules: no file is read here.

#include <QString>
#include <QStringView>

namespace run {

// An IdList is four-character ids without separators; entry k (from 1) is
// characters 4k - 3 to 4k, and 1 to 3 characters after the last whole entry
// belong to none.
constexpr int IdWidth = 4;
int idCount(QStringView ids);
QStringView idAt(QStringView ids, int k);
// The entry (from 1) equal to id, comparing whole entries only; 0 when none.
int indexOfId(QStringView ids, QStringView id);
// An entry a writer may write back: one without blanks. Readers trim the
// lines, so a blank at either end of a written line would shift every entry
// after it; no id this program writes holds one.
bool writableId(QStringView id);
// The record form of a question id: the last four characters of "0000" and
// its decimal digits.
QString idText(int id);

// The one flag rule every reader and writer uses: a FlagString cut to its
// list's entry count, or padded with "F" (not reviewed) up to it.
QString fitFlags(QStringView flags, int count);

// An id list with its flags, held whole: ids only whole, writable entries,
// flags fitted to them.
struct FlaggedList
{
    QString ids;
    QString flags;

    int count() const { return idCount(ids); }
    int indexOf(QStringView id) const { return indexOfId(ids, id); }
    // Appends id with the flag "F".
    void append(QStringView id);
    // Removes entry k and flag k.
    void removeAt(int k);
    // The list as read from its two lines: trailing characters after the last
    // whole entry dropped, flags fitted, entries holding a blank dropped with
    // their flags, blank flags "F".
    static FlaggedList fromLines(QStringView idLine, QStringView flagLine);
    // The same, taking over the id line instead of copying it.
    static FlaggedList fromLines(QString &&idLine, QStringView flagLine);
};

// The two list files that carry flags.
struct ListFiles
{
    QString ids;
    QString flags;
};
ListFiles markedListFiles(); // BiaoZhiIdFile, BiaoZhiFlagFile
ListFiles wrongListFiles();  // CuoTiIdFile, CuoTiFlagFile

} // namespace run

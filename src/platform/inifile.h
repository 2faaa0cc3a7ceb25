#pragma once
// The INI text of Qt's settings layer (QSettings::IniFormat), read from bytes
// in memory and written to bytes: the install values' file is parsed from
// the bytes one read of it took, and its new content is written whole
// beside it (plat::StagedFile), so that nothing goes through a file of the
// settings layer's own. The layer keeps what it parsed of a file by name,
// per process, and parses it again only when the file's size or time stamp
// changed: a file replaced by one of the same size within one time-stamp
// granule would read as the old one.
//
// What the settings layer writes reads here as it reads it there, and what
// is written here reads there as it was set:
//
//   [Section]            a group; [General] is the top level, [%General] a
//                        group named "General"
//   key=value            keys and section names escape what is no letter,
//                        digit, '_', '-' or '.' as %XX (up to U+00FF) or
//                        %UXXXX; a '\' in them is a '/' of the key path;
//                        blanks around the key and before the value go
//   ; a comment          a line that starts with ';', and whatever follows a
//                        ';' outside quotes
//
// A value is UTF-8 text with C escapes (\n \t \\ \" \xHH \0 and octal); a
// quoted part keeps its blanks, commas and ';'; an unquoted comma makes a
// list of texts; a line goes on past a line break inside quotes or after a
// backslash. Text that begins with '@' names a kind: @ByteArray(...) bytes,
// @String(...) text holding NULs, @Invalid() no value, "@@" one '@'. Other
// kinds (@Variant, @DateTime, @Rect, ...) are not stored by this program:
// they read as their text and are written back as they were. Lines end in
// LF, CR LF or CR; a UTF-8 byte-order mark is passed over. Keys are told
// apart by case, as the settings layer does on this system.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace plat {

class IniValues
{
public:
    // What the text holds; whatever it is, as much as the settings layer
    // would read of it.
    static IniValues parse(QByteArrayView text);
    // The text of every value, one group a section, in the order first met.
    QByteArray toBytes() const;

    // Keys are key paths, "Group/Sub/Name", as the settings layer names
    // them; a key asked for or set is taken as the layer takes it (no
    // leading, trailing or doubled '/').
    QStringList keys() const;
    bool contains(const QString &key) const;
    // As the settings layer gives it: text, a list of texts, bytes; invalid
    // when there is none.
    QVariant value(const QString &key) const;
    // Text, a number (as its digits), a truth value or bytes; false (nothing
    // set) for another kind or an empty key.
    bool setValue(const QString &key, const QVariant &value);

    // The same keys with the same values, whatever their order.
    bool operator==(const IniValues &other) const { return values_ == other.values_; }
    bool operator!=(const IniValues &other) const { return !(*this == other); }

    // A value as the text holds it, after its escapes: one text, or a list.
    struct Stored
    {
        QString text;
        QStringList list;
        bool isList = false;
        bool operator==(const Stored &other) const
        {
            return isList == other.isList && (isList ? list == other.list : text == other.text);
        }
    };

private:
    void store(const QString &key, Stored value);
    QList<QString> order_; // keys in the order first met
    QHash<QString, Stored> values_;
};

} // namespace plat

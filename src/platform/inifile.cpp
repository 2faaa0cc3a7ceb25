#include "platform/inifile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

#include <optional>

namespace plat {

namespace {

// ---- Lines -----------------------------------------------------------------

// The UTF-8 byte-order mark.
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }
// What a line's start passes over.
bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || isLineBreak(c); }
// Where a line's scan has to look.
bool isMarked(char c) { return isLineBreak(c) || c == '"' || c == ';' || c == '=' || c == '\\'; }

// One line of the text: [start, end), and its first '=' outside quotes
// (-1: none).
struct Line
{
    qsizetype start = 0, end = 0, equals = -1;
};

// The next line from `pos` on, false at the text's end. A line goes on past
// a line break inside quotes or right after a backslash; a ';' outside quotes
// ends it, and one at its start makes it a comment, passed over up to its
// line break.
bool nextLine(QByteArrayView text, qsizetype &pos, Line &line)
{
    const qsizetype size = text.size();
    qsizetype start = pos;
    while (start < size && isLeadingBlank(text[start]))
        ++start;
    qsizetype equals = -1;
    bool quoted = false;
    qsizetype i = start;
    while (i < size) {
        const char c = text[i++];
        if (!isMarked(c))
            continue;
        if (c == '=') {
            if (!quoted && equals < 0)
                equals = i - 1;
        } else if (isLineBreak(c)) {
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (c == '\\') {
            // The escaped character is the line's, a line break too (with
            // the other half of a CR LF or LF CR pair).
            if (i < size) {
                const char escaped = text[i++];
                if (i < size && isLineBreak(escaped) && isLineBreak(text[i]) && text[i] != escaped)
                    ++i;
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (i == start + 1) { // ';' opening a comment
            while (i < size && !isLineBreak(text[i]))
                ++i;
            while (i < size && isLeadingBlank(text[i]))
                ++i;
            start = i;
        } else if (!quoted) { // ';' ending the line
            --i;
            break;
        }
    }
    pos = i;
    line = {start, i, equals};
    return i > start;
}

// ---- Keys ------------------------------------------------------------------

// A key or section name as written: '\' is '/', %XX and %UXXXX are the
// characters of those codes; a '%' that opens no code is itself.
QString unescapedKey(QByteArrayView escaped)
{
    const QString text = QString::fromUtf8(escaped);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i + 1 == text.size()) {
            out += c;
            ++i;
            continue;
        }
        const bool wide = text[i + 1] == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits <= text.size() ? QStringView(text).mid(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        out += QChar(code);
        i = first + digits;
    }
    return out;
}

constexpr char HexDigits[] = "0123456789ABCDEF";

bool isAsciiLetterOrDigit(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

QByteArray escapedKey(QStringView key)
{
    QByteArray out;
    out.reserve(key.size() * 3 / 2);
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        // A '/' is a '\', but a last one %2F: a '\' there would escape the
        // '=' after it.
        if (c == u'/' && i + 1 < key.size()) {
            out += '\\';
        } else if (isAsciiLetterOrDigit(c) || c == u'_' || c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += HexDigits[c >> 4];
            out += HexDigits[c & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += HexDigits[(c >> shift) & 0xF];
        }
    }
    return out;
}

// A key as the settings layer takes one: no leading, trailing or doubled '/'.
QString normalizedKey(const QString &key) { return key.split(u'/', Qt::SkipEmptyParts).join(u'/'); }

// ---- Values ----------------------------------------------------------------

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int octalValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// The character a one-letter escape stands for, 0 when the letter is none.
char escapedLetter(char c)
{
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default: return 0;
    }
}

// A value as written after its '=': its escapes and quotes undone, blanks
// around each unquoted part dropped (not those an escape or quotes give),
// split at unquoted commas into a list.
IniValues::Stored unescapedValue(QByteArrayView v)
{
    IniValues::Stored out;
    QString current;
    bool quoted = false;      // inside quotes
    bool partQuoted = false;  // the current text had quotes
    qsizetype keep = 0;       // trailing blanks before here stay
    QStringDecoder utf8(QStringDecoder::Utf8);
    const qsizetype size = v.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < size && (v[i] == ' ' || v[i] == '\t'))
            ++i;
        keep = current.size();
    };
    auto chopBlanks = [&] {
        while (current.size() > keep && (current.back() == u' ' || current.back() == u'\t'))
            current.chop(1);
    };
    // A numeric escape: its digits as far as they go, one character.
    auto numeric = [&](int base, int (*digit)(char), char16_t first) {
        char16_t code = first;
        for (int d; i < size && (d = digit(v[i])) >= 0; ++i)
            code = char16_t(code * base + d);
        current += QChar(code);
        keep = current.size();
        return i < size; // at the end the value's blanks stay
    };
    skipBlanks();
    bool atEnd = false; // ended by an escape at the value's very end
    while (i < size && !atEnd) {
        const char c = v[i];
        if (c == '\\') {
            if (++i >= size) {
                atEnd = true;
                break;
            }
            const char e = v[i++];
            if (const char letter = escapedLetter(e)) {
                current += QLatin1Char(letter);
            } else if (e == 'x') {
                if (i >= size) {
                    atEnd = true;
                    break;
                }
                if (hexValue(v[i]) >= 0) {
                    atEnd = !numeric(16, hexValue, 0);
                    continue;
                }
            } else if (octalValue(e) >= 0) {
                atEnd = !numeric(8, octalValue, char16_t(octalValue(e)));
                continue;
            } else if (isLineBreak(e)) {
                if (i < size && isLineBreak(v[i]) && v[i] != e)
                    ++i;
            }
            // Any other escaped character is dropped.
            keep = current.size();
        } else if (c == '"') {
            ++i;
            partQuoted = true;
            quoted = !quoted;
            if (!quoted)
                skipBlanks();
        } else if (c == ',' && !quoted) {
            if (!partQuoted)
                chopBlanks();
            out.isList = true;
            out.list << current;
            current.clear();
            partQuoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype j = i + 1;
            while (j < size && v[j] != '\\' && v[j] != '"' && v[j] != ',')
                ++j;
            current += utf8(v.sliced(i, j - i));
            i = j;
        }
    }
    if (!atEnd && !partQuoted)
        chopBlanks();
    if (out.isList)
        out.list << current;
    else
        out.text = current;
    return out;
}

bool isHexDigitChar(char16_t c) { return c < 128 && hexValue(char(c)) >= 0; }

// Text for a value, so that it reads back as it is: C escapes for control
// characters, quotes and backslashes; UTF-8 for the rest, but \x escapes
// for what is past ASCII in the kinds written as Latin-1 (bytes); quotes
// around it when it holds ';', ',' or '=' or begins or ends with a blank.
QByteArray escapedText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 3 / 2);
    const bool asLatin1 = text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant("))
                          || text.startsWith(QLatin1String("@DateTime("));
    bool needsQuotes = false;
    bool digitAfterCode = false; // a hex digit after a numeric escape would join it
    auto code = [&](char16_t c) {
        out += "\\x" + QByteArray::number(c, 16);
        digitAfterCode = true;
    };
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        if (digitAfterCode && isHexDigitChar(c)) {
            code(c);
            continue;
        }
        digitAfterCode = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            digitAfterCode = true;
            break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && asLatin1)) {
                code(c);
            } else if (c < 0x80) {
                out += char(c);
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += utf8(QStringView(text).mid(i, 2));
                ++i;
            } else if (QChar::isSurrogate(c) || c == QChar::ByteOrderMark) {
                // A lone half of a pair has no UTF-8; a byte-order mark
                // would be dropped where the reader's UTF-8 begins.
                code(c);
            } else {
                out += utf8(QStringView(text).mid(i, 1));
            }
        }
    }
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

QByteArray escapedValue(const IniValues::Stored &value)
{
    if (!value.isList)
        return escapedText(value.text);
    if (value.list.isEmpty())
        return "@Invalid()";
    QByteArray out = escapedText(value.list.first());
    for (qsizetype i = 1; i < value.list.size(); ++i)
        out += ", " + escapedText(value.list[i]);
    return out;
}

// The value a text stands for.
QVariant valueOf(const QString &text)
{
    if (!text.startsWith(u'@'))
        return text;
    if (text.endsWith(u')')) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return QStringView(text).sliced(11).chopped(1).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return QStringView(text).sliced(8).chopped(1).toString();
        if (text == QLatin1String("@Invalid()"))
            return QVariant();
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return text; // a kind this program does not store, as its text
}

QVariant valueOf(const QStringList &list)
{
    QStringList texts = list;
    for (QString &t : texts) {
        if (!t.startsWith(u'@'))
            continue;
        if (t.size() < 2 || t[1] != u'@') {
            // A list with values of other kinds than text.
            QVariantList values;
            for (const QString &item : list)
                values << valueOf(item);
            return values;
        }
        t.remove(0, 1);
    }
    return texts;
}

// The text a value is written as; nullopt for a kind not stored here.
std::optional<QString> textOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + u')';
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + u')';
        return text.startsWith(u'@') ? u'@' + text : text;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

IniValues IniValues::parse(QByteArrayView text)
{
    IniValues out;
    QString section; // the keys' prefix: empty, or a group name and '/'
    qsizetype pos = 0;
    Line line;
    while (nextLine(text, pos, line)) {
        QByteArrayView content = text.sliced(line.start, line.end - line.start);
        // A byte-order mark opens the first line, as the layer reads it: a
        // section's name may follow it and blanks, but a key keeps the
        // blanks and what follows them (a second mark too), and only the
        // mark itself goes when the key is read (fromUtf8 drops it).
        if (line.start == 0 && content.startsWith(ByteOrderMark)) {
            qsizetype name = ByteOrderMark.size();
            while (name < content.size() && isLeadingBlank(content[name]))
                ++name;
            if (content.sliced(name).startsWith('['))
                content = content.sliced(name);
        }
        if (content.startsWith('[')) {
            qsizetype close = content.indexOf(']');
            if (close < 0)
                close = content.size();
            const QByteArrayView name = content.sliced(1, close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.sliced(1)) + u'/';
            else
                section = unescapedKey(name) + u'/';
            continue;
        }
        if (line.equals < 0)
            continue; // a comment, or no key
        const QByteArrayView key = text.sliced(line.start, line.equals - line.start).trimmed();
        const QByteArrayView value = text.sliced(line.equals + 1, line.end - line.equals - 1);
        out.store(section + unescapedKey(key), unescapedValue(value));
    }
    return out;
}

void IniValues::store(const QString &key, Stored value)
{
    auto it = values_.find(key);
    if (it == values_.end()) {
        order_ << key;
        values_.insert(key, std::move(value));
    } else {
        *it = std::move(value);
    }
}

QByteArray IniValues::toBytes() const
{
    // A key's section is its first name, unless that is empty (a key that
    // begins with '/'): such a key stays whole in [General].
    auto sectionOf = [](const QString &key) {
        const qsizetype slash = key.indexOf(u'/');
        return slash > 0 ? key.left(slash) : QString();
    };
    QList<QString> sections;
    QHash<QString, QList<QString>> keysOf;
    for (const QString &key : order_) {
        const QString section = sectionOf(key);
        auto it = keysOf.find(section);
        if (it == keysOf.end()) {
            sections << section;
            it = keysOf.insert(section, {});
        }
        it->append(key);
    }
    QByteArray out;
    for (const QString &section : std::as_const(sections)) {
        if (!out.isEmpty())
            out += '\n';
        if (section.isEmpty())
            out += "[General]\n";
        else if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            out += "[%" + escapedKey(section) + "]\n";
        else
            out += '[' + escapedKey(section) + "]\n";
        const qsizetype skip = section.isEmpty() ? 0 : section.size() + 1;
        for (const QString &key : keysOf.value(section))
            out += escapedKey(QStringView(key).sliced(skip)) + '=' + escapedValue(values_.value(key)) + '\n';
    }
    return out;
}

QStringList IniValues::keys() const { return order_; }

bool IniValues::contains(const QString &key) const { return values_.contains(normalizedKey(key)); }

QVariant IniValues::value(const QString &key) const
{
    // As the layer does: an empty key names no value, though a file's "=x"
    // at the top level holds one (kept in a rewrite), which "/" names.
    if (key.isEmpty())
        return {};
    const auto it = values_.constFind(normalizedKey(key));
    if (it == values_.cend())
        return {};
    return it->isList ? valueOf(it->list) : valueOf(it->text);
}

bool IniValues::setValue(const QString &key, const QVariant &value)
{
    const QString k = normalizedKey(key);
    const auto text = textOf(value);
    if (k.isEmpty() || !text)
        return false;
    store(k, Stored{*text, {}, false});
    return true;
}

} // namespace plat

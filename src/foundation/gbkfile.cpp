#include "foundation/gbkfile.h"

#include "platform/wholefile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace fnd {

// One stateless codec each way for the whole program: opening one costs more
// than converting a line, and files are decoded line by line. Files are read
// and written on the GUI thread only. Never destroyed, so they outlive every
// user at exit.
static QStringDecoder &decoder()
{
    static QStringDecoder *dec = new QStringDecoder("GBK", QStringConverter::Flag::Stateless);
    return *dec;
}

static QStringEncoder &encoder()
{
    static QStringEncoder *enc = new QStringEncoder("GBK", QStringConverter::Flag::Stateless);
    return *enc;
}

// Bytes below 0x80 are ASCII in GBK, a lead byte of a two-byte character is
// 0x81 or more, and 0x80 is a character of its own: text of ASCII bytes only
// converts as Latin-1, without the codec.
static bool allAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Eight bytes at a time: none has its high bit set.
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (uchar(p[i]) >= 0x80)
            return false;
    return true;
}

static bool allAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QString decodeGbk(QByteArrayView bytes)
{
    if (allAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder &dec = decoder();
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

QByteArray encodeGbk(QStringView text)
{
    if (allAscii(text))
        return text.toLatin1();
    QStringEncoder &enc = encoder();
    if (!enc.isValid())
        return text.toLatin1();
    return enc.encode(text);
}

std::optional<NotGbk> notGbk(QByteArrayView bytes)
{
    if (allAscii(bytes))
        return std::nullopt;
    // The first line (from 1) that shows it, 0 when none does.
    const LineSpans spans = lineSpans(bytes);
    auto firstLine = [&](auto &&shows) {
        for (size_t i = 0; i < spans.size(); ++i)
            if (shows(bytes.sliced(spans[i].first, spans[i].second)))
                return int(i) + 1;
        return 0;
    };
    // Valid UTF-8 comes back byte for byte; invalid bytes come back as
    // replacement characters.
    if (QString::fromUtf8(bytes).toUtf8() == bytes)
        return NotGbk{NotGbk::Utf8, firstLine([](QByteArrayView line) { return !allAscii(line); })};
    // A codec of its own: an error stays with the codec that met it.
    auto undecodable = [](QByteArrayView text) {
        QStringDecoder gbk("GBK", QStringConverter::Flag::Stateless);
        if (!gbk.isValid())
            return false; // no codec to tell
        const QString decoded = gbk.decode(text);
        return gbk.hasError() || std::any_of(decoded.cbegin(), decoded.cend(), [](QChar c) {
                   return c == QChar::ReplacementCharacter || c.category() == QChar::Other_PrivateUse;
               });
    };
    if (undecodable(bytes))
        return NotGbk{NotGbk::Undecodable, std::max(1, firstLine(undecodable))};
    return std::nullopt;
}

LineSpans lineSpans(QByteArrayView bytes)
{
    LineSpans spans;
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '\r' || c == '\n') {
            spans.emplace_back(start, i - start);
            if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        spans.emplace_back(start, n - start);
    return spans;
}

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    const LineSpans spans = lineSpans(bytes);
    lines.reserve(qsizetype(spans.size()));
    for (const auto &[start, length] : spans)
        lines.append(bytes.mid(start, length));
    return lines;
}

bool openForReading(QFile &file)
{
    plat::RegularFile regular(file.fileName(), O_RDONLY, plat::Links::Follow);
    if (!regular.isOpen() || !file.open(regular.fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    regular.release(); // the QFile's now
    return true;
}

bool isReadableFile(const QString &path)
{
    QFile f(path);
    return openForReading(f);
}

std::optional<QByteArray> readBytes(const QString &path) { return plat::readWhole(path, plat::Uncapped).bytes; }

namespace {
// The lines of a file read in blocks from its start, each line's bytes
// kept up to a bound.
class LineStream
{
public:
    LineStream(QFile &f, qsizetype maxBytes) : f_(f), max_(maxBytes) {}

    // The next line; false at the end of the file, or when a read failed
    // (failed() then: the file could not be read, and a line cut short by
    // the failure is no line). Without keepBytes the line is only passed
    // over: line stays empty.
    bool next(QByteArray &line, bool keepBytes = true)
    {
        line.clear();
        bool any = false;
        for (;;) {
            if (pos_ == len_ && !fill())
                return any && !failed_;
            if (skipLf_) {
                skipLf_ = false;
                if (buf_[pos_] == '\n' && ++pos_ == len_)
                    continue;
            }
            const char *start = buf_ + pos_;
            const char *end = buf_ + len_;
            const char *stop = start;
            while (stop < end && *stop != '\r' && *stop != '\n')
                ++stop;
            any = true;
            if (keepBytes)
                keep(line, start, stop - start);
            pos_ = stop - buf_;
            if (stop < end) {
                skipLf_ = *stop == '\r';
                ++pos_;
                return true;
            }
        }
    }
    bool failed() const { return failed_; }

private:
    bool fill()
    {
        const qint64 n = f_.read(buf_, sizeof buf_);
        pos_ = 0;
        len_ = n > 0 ? qsizetype(n) : 0;
        if (n < 0 || f_.error() != QFileDevice::NoError)
            failed_ = true; // a read error is no end of the file
        return len_ > 0 && !failed_;
    }
    void keep(QByteArray &line, const char *p, qsizetype n) const
    {
        if (max_ >= 0)
            n = std::min(n, max_ - line.size());
        if (n <= 0)
            return;
        // A line longer than a whole block is given room for the rest of the
        // file (within its bound, and at most 256 MB at a time) at once: a
        // line of 50 MB is not moved again at every doubling. A short line
        // that only crosses from one block to the next grows as usual.
        if (line.size() + n > line.capacity()) {
            qsizetype room = line.size() + n;
            if (line.size() >= qsizetype(sizeof buf_)) {
                constexpr qsizetype Step = qsizetype(256) << 20;
                qsizetype rest = line.size() + n + std::max<qint64>(f_.size() - f_.pos(), 0);
                if (max_ >= 0)
                    rest = std::min(rest, max_);
                room = std::max({room, 2 * line.capacity(), std::min(rest, line.size() + Step)});
            }
            line.reserve(room);
        }
        line.append(p, n);
    }

    QFile &f_;
    qsizetype max_;
    char buf_[64 * 1024];
    qsizetype pos_ = 0, len_ = 0;
    bool skipLf_ = false;
    bool failed_ = false;
};

// Line n (from 1), or with clamp the last line when the file has fewer;
// Missing when the file has no such line, Failed when it cannot be read up
// to it.
enum class LineRead { Found, Missing, Failed };
LineRead readOneLine(const QString &path, int n, bool clamp, qsizetype maxBytes, QString &out)
{
    if (n < 1)
        return LineRead::Missing;
    QFile f(path);
    if (!openForReading(f))
        return LineRead::Failed;
    auto stream = std::make_unique<LineStream>(f, maxBytes);
    QByteArray line, last;
    bool haveLast = false;
    // Lines before n are passed over; with clamp each may be the last.
    for (int no = 1; stream->next(line, clamp || no == n); ++no) {
        if (no == n) {
            out = decodeGbk(line);
            return LineRead::Found;
        }
        last.swap(line);
        haveLast = true;
    }
    if (stream->failed())
        return LineRead::Failed;
    if (clamp && haveLast) {
        out = decodeGbk(last);
        return LineRead::Found;
    }
    return LineRead::Missing;
}

std::optional<QString> lineOrNothing(const QString &path, int n, bool clamp, qsizetype maxBytes)
{
    QString line;
    if (readOneLine(path, n, clamp, maxBytes, line) == LineRead::Found)
        return line;
    return std::nullopt;
}
} // namespace

std::optional<QStringList> readLines(const QString &path)
{
    const auto bytes = readBytes(path);
    if (!bytes)
        return std::nullopt;
    QStringList out;
    const auto raw = splitLines(*bytes);
    out.reserve(raw.size());
    for (const QByteArray &l : raw)
        out.append(decodeGbk(l));
    return out;
}

std::optional<HeadLines> readHeadLines(const QString &path, int maxLines, qsizetype maxBytes)
{
    QFile f(path);
    if (!openForReading(f))
        return std::nullopt;
    auto stream = std::make_unique<LineStream>(f, maxBytes);
    HeadLines out;
    QByteArray line;
    while (stream->next(line, out.lines.size() < maxLines)) {
        if (out.lines.size() < maxLines)
            out.lines.append(decodeGbk(line));
        else
            ++out.beyond;
    }
    if (stream->failed())
        return std::nullopt;
    return out;
}

std::optional<QString> readLineClamped(const QString &path, int n, qsizetype maxBytes)
{
    return lineOrNothing(path, n, true, maxBytes);
}

std::optional<QString> readLineExact(const QString &path, int n, qsizetype maxBytes)
{
    return lineOrNothing(path, n, false, maxBytes);
}

std::optional<QString> readFirstLine(const QString &path, qsizetype maxBytes)
{
    QString line;
    switch (readOneLine(path, 1, false, maxBytes, line)) {
    case LineRead::Found: return line;
    case LineRead::Missing: return QString(); // an empty file
    case LineRead::Failed: break;
    }
    return std::nullopt;
}

QByteArray joinCrlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines) {
        // The first line's bytes become the whole, not a copy of them.
        if (out.isNull())
            out = encodeGbk(l);
        else
            out += encodeGbk(l);
        out += "\r\n";
    }
    return out;
}

bool writeLines(const QString &path, const QStringList &lines) { return writeBytes(path, joinCrlf(lines)); }

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    // A file there that its owner may not write is kept.
    if (!plat::isMissing(path) && ::access(plat::native(path).constData(), W_OK) != 0)
        return false;
    return plat::replaceWhole(path, bytes);
}

bool appendLines(const QString &path, const QStringList &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray data = joinCrlf(lines);
    return f.write(data) == data.size();
}

} // namespace fnd

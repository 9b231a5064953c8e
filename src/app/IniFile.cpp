/*
 * Reads and rewrites single key=value settings of one section in a text file that is either UTF-8
 * or GBK. Each call opens and parses the file again, so nothing is cached and a change on disk
 * shows at the next read. Parsing keeps every line twice, decoded for matching and raw for
 * writing, and a write replaces or adds one setting and puts the other lines back from their raw
 * bytes. Reads that find no file or no key give the caller's default, while writes report failure
 * as false.
 */
#include "app/IniFile.h"

#include "app/SaveFileCommit.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QList>

#include <iconv.h>
#include <cerrno>
#include <climits>

namespace {

// With replaceBad, each undecodable byte is skipped and marked, and the mark is UTF-8, so this
// suits only a UTF-8 target. Without it, conversion stops at the first bad sequence and returns
// what came before. The result is empty if the converter cannot be opened.
QByteArray IconvConvert(const QByteArray& in, const char* to, const char* from, bool replaceBad)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return {};
    QByteArray out;
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1))
            break;
        // The output is full, but iconv has moved src and dst past what it converted, so the loop
        // goes on from there. dst must be rebuilt from its offset because resize may move the
        // buffer.
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = size_t(out.size() - used);
            continue;
        }
        if (!replaceBad)
            break;
        // An invalid or incomplete sequence: skip one byte and mark it.
        ++src;
        --srcLeft;
        if (dstLeft < 3)
            continue;
        static const char kReplacement[] = "\xEF\xBF\xBD";
        memcpy(dst, kReplacement, 3);
        dst += 3;
        dstLeft -= 3;
    }
    iconv_close(cd);
    out.resize(dst - out.data());
    return out;
}

QString DecodeGbk(const QByteArray& bytes)
{
    return QString::fromUtf8(IconvConvert(bytes, "UTF-8", "GB18030", true));
}

// The whole file is the input: a sequence cut off at its end is an error too, not
// the start of more to come (a GBK file may end in such a pair).
bool FileIsUtf8(const QByteArray& bytes)
{
    QStringDecoder dec(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString s = dec.decode(bytes);
    return !dec.hasError();
}

struct IniLine
{
    // Written back as it is for untouched lines, so even text that did not decode well survives a
    // write.
    QByteArray raw;      // the line without its end-of-line bytes
    // Used only to find sections and keys; lines added by a write leave it empty.
    QString text;        // decoded
};

struct ParsedIni
{
    QList<IniLine> lines;
    bool utf8 = true;
    QByteArray eol = "\n";
    bool endsWithEol = true;
};

ParsedIni Parse(const QByteArray& bytes)
{
    ParsedIni p;
    p.utf8 = FileIsUtf8(bytes);
    // One CRLF anywhere sets the ending for every line written back, so a file with mixed endings
    // comes out uniform.
    if (bytes.contains("\r\n"))
        p.eol = "\r\n";
    p.endsWithEol = bytes.isEmpty() || bytes.endsWith('\n');
    QList<QByteArray> rawLines = bytes.split('\n');
    // Splitting "a\nb\n" gives a, b and an empty piece after the last newline, which is not a
    // line.
    if (!bytes.isEmpty() && bytes.endsWith('\n'))
        rawLines.removeLast();
    if (bytes.isEmpty())
        rawLines.clear();
    for (QByteArray& r : rawLines) {
        if (r.endsWith('\r'))
            r.chop(1);
        IniLine line;
        line.raw = r;
        // The whole file decides the encoding: a GBK line may happen to be valid UTF-8.
        line.text = p.utf8 ? QString::fromUtf8(r) : DecodeGbk(r);
        p.lines.append(line);
    }
    // A byte order mark must not hide a section name on the first line. It is taken from the text
    // only; raw keeps its bytes.
    if (!p.lines.isEmpty() && p.utf8 && p.lines[0].text.startsWith(QChar(0xFEFF)))
        p.lines[0].text.remove(0, 1);
    return p;
}

// The section name of a "[name]" line, or nothing.
std::optional<QString> SectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    // Text after the bracket is ignored and a missing bracket takes the rest of the line: "[ab] x"
    // and "[ab" both give ab.
    const qsizetype close = t.indexOf(']');
    const QString name = close < 0 ? t.mid(1) : t.mid(1, close - 1);
    return name.trimmed();
}

// Key and value of a "key=value" line; comment lines have none.
bool KeyValueOf(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('['))
        return false;
    const qsizetype eq = t.indexOf('=');
    // A line without an equals sign is a key with an empty value, so a lookup finds an empty
    // string and does not fall back to the default.
    if (eq < 0) {
        *key = t;
        *value = QString();
        return true;
    }
    *key = t.left(eq).trimmed();
    QString v = t.mid(eq + 1).trimmed();
    // Takes off one matching pair of quotes, after trimming, so blanks inside them are kept. The
    // size test leaves a lone quote alone.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    *value = v;
    return true;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Names match without regard to case. Sections of the same name act as one here: the search runs
// on into a later one, and the first matching key wins. Keys above the first section are not
// found.
std::optional<QString> FindValue(const ParsedIni& p, const QString& section, const QString& key)
{
    bool inSection = false;
    for (const IniLine& line : p.lines) {
        if (auto s = SectionOf(line.text)) {
            inSection = SameName(*s, section);
            continue;
        }
        QString k, v;
        if (inSection && KeyValueOf(line.text, &k, &v) && SameName(k, key))
            return v;
    }
    return std::nullopt;
}

// Number of bytes a character takes in the file's encoding.
int EncodedSize(char32_t c, bool utf8)
{
    if (c < 0x80)
        return 1;
    if (!utf8)
        return c > 0xFFFF ? 4 : 2;
    if (c < 0x800)
        return 2;
    if (c < 0x10000)
        return 3;
    return 4;
}

}  // namespace

QString DecodeProfileText(const QByteArray& bytes, bool* wasUtf8)
{
    const bool utf8 = FileIsUtf8(bytes);
    if (wasUtf8)
        *wasUtf8 = utf8;
    if (utf8)
        return QString::fromUtf8(bytes);
    return DecodeGbk(bytes);
}

QByteArray EncodeGbk(const QString& text)
{
    // GB18030 covers all of Unicode, so characters outside plain GBK can be written too.
    return IconvConvert(text.toUtf8(), "GB18030", "UTF-8", false);
}

CIniFile::CIniFile(const QString& path) : m_fileName(path) {}

std::optional<QString> CIniFile::Lookup(const QString& key) const
{
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return FindValue(Parse(f.readAll()), m_section, key);
}

int CIniFile::GetInt(const QString& key, int def) const
{
    const auto v = Lookup(key);
    if (!v)
        return def;
    // Leading sign and decimal digits, as the profile integer read takes them.
    const QString s = v->trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    const qsizetype digitsStart = i;
    long long n = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // number, hence the ASCII test.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 0x80) {
        n = n * 10 + (s[i].unicode() - '0');
        // Holding n at 2147483648 keeps a long run of digits from overflowing. It is one above
        // INT_MAX so that a minus sign can still reach INT_MIN; a positive value is cut to INT_MAX
        // below.
        if (n > INT_MAX)
            n = qint64(INT_MAX) + 1;
        ++i;
    }
    // "abc" or a lone "-" gives the default, while "12px" gives 12.
    if (i == digitsStart)
        return def;
    if (negative)
        n = -n;
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return int(n);
}

QString CIniFile::GetString(const QString& key, const QString& def) const
{
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return def;
    // Parsed here and not through Lookup, because the cut below needs to know the file's encoding.
    const ParsedIni p = Parse(f.readAll());
    const auto v = FindValue(p, m_section, key);
    if (!v)
        return def;
    // Cut at 255 bytes of the file's encoding, on a character boundary.
    int bytes = 0;
    const QList<uint> ucs4 = v->toUcs4();
    QString out;
    for (uint c : ucs4) {
        // At 3 bytes each in UTF-8, 85 Chinese characters fill the 255 bytes; at 2 bytes in GBK,
        // 127 fit and the next would make 256.
        const int n = EncodedSize(char32_t(c), p.utf8);
        if (bytes + n > kMaxValueBytes)
            break;
        bytes += n;
        out.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
    }
    return out;
}

bool CIniFile::WriteInt(const QString& key, int value)
{
    return WriteString(key, QString::number(value));
}

bool CIniFile::WriteString(const QString& key, const QString& value)
{
    QByteArray bytes;
    {
        QFile f(m_fileName);
        if (f.exists()) {
            // Going on with empty bytes would replace all the settings of a file that exists but
            // cannot be read. A file that does not exist is taken as empty and gets created, in
            // UTF-8 with "\n" endings.
            if (!f.open(QIODevice::ReadOnly))
                return false;
            bytes = f.readAll();
        }
    }
    ParsedIni p = Parse(bytes);
    // New text must follow the file's encoding, since one GBK line in a UTF-8 file would make the
    // next read decode all of it as GBK.
    const auto encode = [&](const QString& s) { return p.utf8 ? s.toUtf8() : EncodeGbk(s); };

    // Find the section and, inside it, the key or the last non-empty line.
    qsizetype sectionLine = -1, keyLine = -1, lastInSection = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < p.lines.size(); ++i) {
        const QString& text = p.lines[i].text;
        if (auto s = SectionOf(text)) {
            if (inSection)
                break;  // the first matching section ends here
            inSection = SameName(*s, m_section);
            if (inSection) {
                sectionLine = i;
                lastInSection = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        // A new key goes after the last line with text, so blank lines before the next section
        // stay between the two.
        if (!text.trimmed().isEmpty())
            lastInSection = i;
        QString k, v;
        if (KeyValueOf(text, &k, &v) && SameName(k, key)) {
            keyLine = i;
            break;
        }
    }

    if (keyLine >= 0) {
        QString k, v;
        KeyValueOf(p.lines[keyLine].text, &k, &v);
        const QByteArray raw = p.lines[keyLine].raw;
        // Indentation and the file's own spelling of the key are kept, but blanks around the
        // equals sign and quotes are not: "  Size = '3'" set to 4 becomes "  Size=4".
        const qsizetype indent = raw.size() - raw.trimmed().size() > 0 ? raw.indexOf(raw.trimmed()) : 0;
        p.lines[keyLine].raw = raw.left(indent) + encode(k) + "=" + encode(value);
    } else if (sectionLine >= 0) {
        p.lines.insert(lastInSection + 1, IniLine{encode(key) + "=" + encode(value), {}});
    } else {
        if (!p.lines.isEmpty() && !p.lines.last().text.trimmed().isEmpty())
            p.lines.append(IniLine{QByteArray(), {}});
        p.lines.append(IniLine{"[" + encode(m_section) + "]", {}});
        p.lines.append(IniLine{encode(key) + "=" + encode(value), {}});
    }

    QByteArray out;
    for (qsizetype i = 0; i < p.lines.size(); ++i) {
        out += p.lines[i].raw;
        // Changing an existing key leaves a missing final line end missing; adding a key always
        // ends the file with one.
        if (i + 1 < p.lines.size() || p.endsWithEol || keyLine < 0)
            out += p.eol;
    }
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
    // write leaves the old settings in place.
    QSaveFile save(m_fileName);
    if (!save.open(QIODevice::WriteOnly))
        return false;
    if (save.write(out) != out.size()) {
        save.cancelWriting();
        return false;
    }
    return CommitSaveFile(save);
}

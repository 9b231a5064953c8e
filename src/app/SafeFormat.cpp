/*
 * Fills a printf-style text one conversion at a time. ConversionsOf parses the default into a list
 * of expected kinds; SafeFormat then parses the given format with the same ParseSpec and lets
 * FormatOne render a conversion only when its kind is the next expected one and a value is left.
 * The given format does not reach snprintf itself: FormatOne builds a new conversion from the
 * parsed parts, and pads strings and single characters without snprintf.
 */
#include "app/SafeFormat.h"

#include <QList>
#include <cstdio>

namespace {

enum class Kind { None, Integer, String, Floating, Percent };

struct Spec
{
    qsizetype length = 0;  // characters of the whole "%...c" text
    QString flags;
    // -1 means not given, for width and precision alike; 0 is a real precision, as in "%.f".
    int width = -1;
    int precision = -1;
    QChar conversion;
    Kind kind = Kind::None;
};

constexpr int kMaxWidth = 512;

Kind KindOf(QChar c)
{
    switch (c.unicode()) {
    // 'c' counts as an integer because its value is a character code, not a string.
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
        return Kind::Integer;
    case 's':
        return Kind::String;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        return Kind::Floating;
    case '%':
        return Kind::Percent;
    default:
        return Kind::None;
    }
}

// Parses the conversion that starts at s[pos] == '%'.
Spec ParseSpec(const QString& s, qsizetype pos)
{
    Spec spec;
    qsizetype i = pos + 1;
    // Each flag counts once, so the rebuilt conversion always fits its buffer.
    while (i < s.size() && QStringLiteral("-+ #0").contains(s[i])) {
        if (!spec.flags.contains(s[i]))
            spec.flags.append(s[i]);
        ++i;
    }
    auto readNumber = [&](int* out) {
        const qsizetype start = i;
        long long n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Capping at every digit keeps n from overflowing on long digit runs: "%99999d" ends
            // with width 512.
            n = std::min<long long>(n * 10 + (s[i].unicode() - '0'), kMaxWidth);
            ++i;
        }
        // Without digits the target keeps its value, so the width stays -1 and the precision after
        // a bare '.' stays 0.
        if (i > start)
            *out = int(n);
    };
    readNumber(&spec.width);
    if (i < s.size() && s[i] == '.') {
        ++i;
        spec.precision = 0;
        readNumber(&spec.precision);
    }
    // Length modifiers are skipped, not stored; FormatOne adds its own "ll" for integers, so "%d"
    // and "%ld" give the same result.
    while (i < s.size() && QStringLiteral("hlLqjzt").contains(s[i]))
        ++i;
    if (i < s.size()) {
        spec.conversion = s[i];
        spec.kind = KindOf(s[i]);
        ++i;
    }
    // At least 1, even for a '%' at the very end of the text, so the callers' loops move forward.
    spec.length = i - pos;
    return spec;
}

QList<Kind> ConversionsOf(const QString& format)
{
    QList<Kind> kinds;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        const Spec spec = ParseSpec(format, i);
        if (spec.kind != Kind::None && spec.kind != Kind::Percent)
            kinds.append(spec.kind);
        // The loop's own ++i adds the last step. Jumping over the whole conversion keeps the
        // second '%' of "%%d" from starting a new one.
        i += spec.length - 1;
    }
    return kinds;
}

QString Pad(const QString& text, const Spec& spec)
{
    // A missing width (-1) is below every length, so the text comes back unpadded. Padding uses
    // spaces, even with the '0' flag.
    if (spec.width <= text.size())
        return text;
    const QString fill(spec.width - text.size(), ' ');
    return spec.flags.contains('-') ? text + fill : fill + text;
}

QString FormatOne(const Spec& spec, const FormatArg& arg)
{
    // The longest conversion takes 17 bytes: '%', five flags, three width digits, '.' with three
    // precision digits, "ll", the letter and the final zero.
    char cspec[32];
    // Room for the longest double in "%f" form: about 309 digits before the point and at most 512
    // after it.
    char buf[kMaxWidth * 2 + 64];
    const QByteArray flags = spec.flags.toLatin1();
    const QByteArray width = spec.width >= 0 ? QByteArray::number(spec.width) : QByteArray();
    const QByteArray prec = spec.precision >= 0 ? "." + QByteArray::number(spec.precision) : QByteArray();
    switch (spec.kind) {
    case Kind::Integer: {
        long long v = 0;
        if (auto p = std::get_if<long long>(&arg))
            v = *p;
        else if (auto d = std::get_if<double>(&arg))
            v = static_cast<long long>(*d);
        if (spec.conversion == 'c')
            return Pad(QString(QChar(char16_t(v))), spec);
        const char conv = char(spec.conversion.unicode());
        snprintf(cspec, sizeof cspec, "%%%s%s%sll%c", flags.constData(), width.constData(), prec.constData(), conv);
        snprintf(buf, sizeof buf, cspec, v);
        return QString::fromLatin1(buf);
    }
    case Kind::Floating: {
        double v = 0;
        if (auto d = std::get_if<double>(&arg))
            v = *d;
        else if (auto p = std::get_if<long long>(&arg))
            v = double(*p);
        const char conv = char(spec.conversion.unicode());
        snprintf(cspec, sizeof cspec, "%%%s%s%s%c", flags.constData(), width.constData(), prec.constData(), conv);
        snprintf(buf, sizeof buf, cspec, v);
        return QString::fromLatin1(buf);
    }
    case Kind::String: {
        QString v;
        if (auto p = std::get_if<QString>(&arg))
            v = *p;
        else if (auto n = std::get_if<long long>(&arg))
            v = QString::number(*n);
        // As in printf, the precision of a string is its greatest length: "%.2s" turns "abc" into
        // "ab".
        if (spec.precision >= 0)
            v.truncate(spec.precision);
        return Pad(v, spec);
    }
    default:
        return QString();
    }
}

}  // namespace

QString SafeFormat(const QString& format, const QString& builtinDefault,
                   std::initializer_list<FormatArg> args)
{
    const QList<Kind> expected = ConversionsOf(builtinDefault);
    const QList<FormatArg> values(args);
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.append(format[i]);
            continue;
        }
        const Spec spec = ParseSpec(format, i);
        if (spec.kind == Kind::Percent && spec.length == 2) {
            out.append('%');
        } else if (spec.kind != Kind::None && spec.kind != Kind::Percent && next < expected.size()
                   && expected[next] == spec.kind && next < values.size()) {
            out.append(FormatOne(spec, values[next]));
            ++next;
        } else {
            // The conversion is copied as typed and next stays, so the value waits for a later
            // conversion of the right kind.
            out.append(format.mid(i, spec.length));
        }
        i += spec.length - 1;
    }
    return out;
}

QString FormatBuiltin(const QString& format, std::initializer_list<FormatArg> args)
{
    return SafeFormat(format, format, args);
}

/*
 * Turns values into one-line text on the stream that gtest shows for a failed assertion. Texts go
 * through PrintQuoted, also those inside lists, URLs and colour order rows, so an empty text, a
 * trailing space or a line break can be seen. The numeric types write their fields straight to the
 * stream with labels. The functions only read their argument and share no state, so one printer
 * can call another in the middle of its own output.
 */
#include "support/Printers.h"

#include "controller/ControllerParams.h"
#include "controller/RgbOrderList.h"
#include "document/AnimationFile.h"
#include "document/WiringModel.h"

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <ostream>

namespace {

// The text in quotes, UTF-8, with quotes, backslashes and control characters escaped
// so that a failure line shows where a text differs.
void PrintQuoted(const QString& text, std::ostream* os)
{
    QString out;
    // Room for the two quotes; escapes may still make the text longer.
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            // Other control characters become a two-digit hex escape, so 7 gives \x07 and NUL
            // gives \x00. Anything else from 0x20 up stays as it is, also beyond ASCII.
            if (ch.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += ch;
        }
    }
    out += QLatin1Char('"');
    *os << out.toStdString();
}

}  // namespace

void PrintTo(const QString& text, std::ostream* os)
{
    PrintQuoted(text, os);
}

// The size in front is the full one although at most 256 bytes follow, with dots after the closing
// quote when some were left out. Latin-1 has a character for each byte value, so no sequence is
// invalid: 0xFF shows as the character U+00FF, not as an escape.
void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    // Bytes as the C escapes of their Latin-1 reading, and the size.
    *os << bytes.size() << " bytes ";
    PrintQuoted(QString::fromLatin1(bytes.left(256)), os);
    if (bytes.size() > 256)
        *os << "...";
}

void PrintTo(const QList<QString>& texts, std::ostream* os)
{
    *os << '{';
    // The texts a and b give { "a", "b" }. An empty list gives {}, which differs from { "" }, a
    // list with one empty text.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *os << (i ? ", " : " ");
        PrintQuoted(texts[i], os);
    }
    *os << (texts.isEmpty() ? "}" : " }");
}

void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << "QPoint(" << p.x() << ", " << p.y() << ')';
}

void PrintTo(const QPointF& p, std::ostream* os)
{
    *os << "QPointF(" << p.x() << ", " << p.y() << ')';
}

void PrintTo(const QSize& s, std::ostream* os)
{
    *os << "QSize(" << s.width() << " x " << s.height() << ')';
}

void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << " " << r.width() << " x " << r.height() << ')';
}

// HexArgb puts alpha first: opaque red reads #ffff0000, and colours that differ only in alpha
// print differently.
void PrintTo(const QColor& c, std::ostream* os)
{
    *os << "QColor(" << c.name(QColor::HexArgb).toStdString() << ')';
}

void PrintTo(const QUrl& url, std::ostream* os)
{
    *os << "QUrl(";
    PrintQuoted(url.toString(), os);
    *os << ')';
}

void PrintTo(const AnimationGrid& g, std::ostream* os)
{
    *os << "AnimationGrid{" << g.rows << " x " << g.cols << " cells of " << g.cellWidth << " x " << g.cellHeight
        << ", base colours " << int(g.baseColorNum) << ", scan mode " << int(g.scanMode) << '}';
}

void PrintTo(const CellPos& p, std::ostream* os)
{
    *os << "CellPos{col " << p.col << ", row " << p.row << '}';
}

void PrintTo(const CellRect& r, std::ostream* os)
{
    *os << "CellRect{cols " << r.left << ".." << r.right << ", rows " << r.top << ".." << r.bottom << '}';
}

void PrintTo(const ControllerParams& p, std::ostream* os)
{
    *os << "ControllerParams{controller " << p.m_controller << ", format " << p.m_format << ", sd speed "
        << p.m_sdSpeed << ", scan enhance " << p.m_scanEnhance << ", clock counts " << p.m_clockCount1 << '/'
        << p.m_clockCount2 << ", " << p.m_clockMHz << " MHz, cycle " << p.m_cycle << '}';
}

void PrintTo(const RgbOrderRow& row, std::ostream* os)
{
    *os << '(';
    PrintQuoted(row.m_pixel, os);
    *os << ", ";
    PrintQuoted(row.m_color, os);
    *os << ')';
}

void PrintTo(const RgbOrderList& list, std::ostream* os)
{
    *os << "RgbOrderList{";
    for (int i = 0; i < list.Count(); ++i) {
        *os << (i ? ", " : " ");
        PrintTo(list.Row(i), os);
    }
    *os << (list.IsEmpty() ? "}" : " }");
}

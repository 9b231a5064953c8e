#include "controller/RgbOrderList.h"

#include <algorithm>
#include <climits>

int RgbOrderRow::Icon() const
{
    if (m_color == QLatin1String("r"))
        return 0;
    if (m_color == QLatin1String("g"))
        return 1;
    if (m_color == QLatin1String("b"))
        return 2;
    if (m_color == QLatin1String("null"))
        return 3;
    return -1;
}

char RgbOrderRow::Letter() const
{
    if (m_color.isEmpty())
        return 0;
    const QChar c = m_color.at(0);
    return c.unicode() < 128 ? char(c.unicode()) : '?';
}

int LeadingNumber(const QByteArray& text)
{
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        return int(-value);
    return int(std::min<long long>(value, INT_MAX));
}

int RgbOrderRow::PixelNumber() const
{
    return LeadingNumber(m_pixel.toLatin1());
}

int64_t RgbOrderRow::PixelOffset() const
{
    // 64-bit: a hand-made file may hold the lowest int as a pixel number.
    const int n = PixelNumber();
    return n == 0 ? 0 : int64_t(n) - 1;
}

void RgbOrderList::InsertTop(RgbOrderRow row)
{
    m_rows.insert(m_rows.begin(), std::move(row));
}

void RgbOrderList::BuildGroup(int cycle, int baseColors)
{
    m_rows.clear();
    if (baseColors < 1 || baseColors > 3 || cycle < 1)
        return;
    // Inserting (k,"r"), (k,"g"), (k,"b") at the top for k from the cycle down to 1
    // leaves the rows below, top to bottom; appending them in that order is the
    // same list without moving every row on each insert.
    m_rows.reserve(size_t(cycle) * (baseColors == 1 ? 1 : 3));
    for (int k = 1; k <= cycle; ++k) {
        const QString pixel = QString::number(k);
        if (baseColors != 1) {
            m_rows.push_back({pixel, QStringLiteral("b")});
            m_rows.push_back({pixel, QStringLiteral("g")});
        }
        m_rows.push_back({pixel, QStringLiteral("r")});
    }
}

void RgbOrderList::InsertNullRow()
{
    InsertTop({QStringLiteral("null"), QStringLiteral("null")});
}

bool RgbOrderList::MoveRow(int dragged, int drop)
{
    if (dragged < 0 || dragged >= Count())
        return false;
    if (drop < 0 || drop > Count())
        drop = Count();
    const RgbOrderRow copy = m_rows[size_t(dragged)];
    m_rows.insert(m_rows.begin() + drop, copy);
    if (drop <= dragged)
        ++dragged;
    m_rows.erase(m_rows.begin() + dragged);
    return true;
}

/*
 * Backs a hand action with a small in-memory frame and records the calls it gets, so a test can
 * check both the result and the order. Stored frames collect in a list whose last entry Stored()
 * prints and Advance() makes current.
 */
#include "HandTestHost.h"

#include <QStringList>

HandTestHost::HandTestHost(int rows, int cols, int paletteCount) : current(rows, cols, uint8_t(0))
{
    for (int i = 0; i < current.CellCount(); ++i)
        current.m_pixels[size_t(i)] = COLORREF(i + 1);
    rect = QRect(0, 0, cols, rows);
    for (int k = 0; k < paletteCount; ++k)
        palette.push_back(kPaletteBase + COLORREF(k));
}

void HandTestHost::StopPlayback()
{
    calls << QStringLiteral("stop");
    playing = false;
}

void HandTestHost::StoreFrame(std::unique_ptr<Frame> frame)
{
    // StopPlayback() clears the flag, so the second name appears when a store comes before the
    // stop.
    calls << (playing ? QStringLiteral("store while playing") : QStringLiteral("store"));
    stored.push_back(std::move(frame));
}

QString HandTestHost::Stored() const
{
    return stored.empty() ? QStringLiteral("(none)") : FrameNames(*stored.back());
}

void HandTestHost::Advance()
{
    // A copy, so Stored() still reads the same frame afterwards.
    if (!stored.empty())
        current = *stored.back();
}

QString CellName(COLORREF c)
{
    if (c == kTestBackground || c == BlankCellColor(kTestBackground))
        return QStringLiteral("bg");
    if (c >= kPaletteBase && c < kPaletteBase + 0x100)
        return QStringLiteral("p%1").arg(c - kPaletteBase);
    // Seed numbers must stay below 256, where the palette range begins.
    return QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
}

QString FrameNames(const Frame& f)
{
    QStringList rows;
    for (int y = 0; y < f.m_rows; ++y) {
        QStringList cells;
        for (int x = 0; x < f.m_cols; ++x)
            cells << CellName(f.At(x, y));
        rows << cells.join(QLatin1Char(' '));
    }
    return rows.join(QStringLiteral(" / "));
}

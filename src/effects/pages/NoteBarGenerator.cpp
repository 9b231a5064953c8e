/*
 * Paints bars from a table of lengths drawn once for the whole run. The constructor clamps the
 * parameters and picks the lines that carry a bar; the first Length call fills the table through
 * DrawLengths, and PaintStep reads one length per bar from it. Because the table is kept, steps
 * can be painted in any order or repeated with the same result.
 */
#include "effects/pages/NoteBarGenerator.h"

#include "app/ClassicRand.h"

#include <algorithm>

NoteBarGenerator::NoteBarGenerator(NoteBarParams params) : m_p(std::move(params))
{
    m_p.rows = std::max(m_p.rows, 0);
    m_p.cols = std::max(m_p.cols, 0);
    m_p.frameCount = std::max(m_p.frameCount, 0);
    m_extent = m_p.vertical ? m_p.rows : m_p.cols;
    const int lines = m_p.vertical ? m_p.cols : m_p.rows;
    const int first = m_p.range == NoteBarRange::FromSecond ? 1 : 0;
    const int stride = m_p.range == NoteBarRange::All ? 1 : 2;
    // Along one cell every length is 0: no bar can be drawn, the frames stay black.
    if (m_extent >= 2)
        for (int line = first; line < lines; line += stride)
            m_bars.push_back(line);
}

void NoteBarGenerator::DrawLengths() const
{
    const qint64 n = m_p.frameCount;
    const qint64 total = n + kDroppedFrames;
    m_lengths.assign(size_t(n) * m_bars.size(), 0);
    for (size_t bar = 0; bar < m_bars.size(); ++bar) {
        quint16* row = m_lengths.data() + bar * size_t(n);
        qint64 f = 0;
        auto put = [&](int h) {
            // Timeline position 50 lands in the row's slot 0; earlier positions only advance f.
            if (f >= kDroppedFrames)
                row[f - kDroppedFrames] = quint16(h);
            ++f;
        };
        while (f < total) {
            // The peak is at most m_extent - 1. A peak of 3 gives the lengths 1 2 3 3 2 1; a peak
            // of 0 gives none and another is drawn. With an extent of 1 the loop would never end,
            // which is why the constructor makes no bars then.
            const int peak = ClassicRand() % m_extent;
            for (int h = 1; h <= peak && f < total; ++h)
                put(h);
            for (int h = peak; h >= 1 && f < total; --h)
                put(h);
        }
    }
}

int NoteBarGenerator::Length(int bar, qint64 step) const
{
    if (m_lengths.empty() && !m_bars.empty() && m_p.frameCount > 0)
        DrawLengths();
    if (bar < 0 || size_t(bar) >= m_bars.size() || step < 0 || step >= m_p.frameCount)
        return 0;
    return m_lengths[size_t(bar) * size_t(m_p.frameCount) + size_t(step)];
}

void NoteBarGenerator::PaintStep(qint64 step, Frame& frame) const
{
    std::fill(frame.m_pixels.begin(), frame.m_pixels.end(), COLORREF(0));
    const int tableSize = int(m_p.palette.size());
    for (size_t bar = 0; bar < m_bars.size(); ++bar) {
        const int line = m_bars[bar];
        const int length = Length(int(bar), step);
        // Tip cell slot 0, towards the base slot 1, 2, ...
        for (int k = 0; k < length; ++k) {
            const COLORREF color = k < tableSize ? m_p.palette[size_t(k)] : 0;
            // For length 3 on 24 rows, k = 0, 1, 2 paints rows 21, 22, 23 when vertical, else
            // columns 2, 1, 0.
            const int x = m_p.vertical ? line : length - 1 - k;
            const int y = m_p.vertical ? m_p.rows - length + k : line;
            if (frame.Contains(x, y))
                frame.At(x, y) = color;
        }
    }
}

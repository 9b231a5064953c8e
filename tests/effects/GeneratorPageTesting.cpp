/*
 * Paints each step of a page into a fresh frame and turns frames into text, so that tests can
 * compare pictures with readable failure output.
 */
#include "GeneratorPageTesting.h"

#include <gtest/gtest.h>

std::vector<Frame> RenderRun(const GeneratorPage& page, uint8_t fillByte)
{
    std::vector<Frame> frames;
    for (qint64 step = 0; step < page.StepCount(); ++step) {
        frames.emplace_back(page.Rows(), page.Cols(), fillByte);
        page.PaintStep(step, frames.back());
    }
    return frames;
}

QStringList Picture(const Frame& frame, const std::vector<std::pair<COLORREF, char>>& legend)
{
    QStringList rows;
    for (int y = 0; y < frame.m_rows; ++y) {
        QString row;
        for (int x = 0; x < frame.m_cols; ++x) {
            // Stays '?' when no legend entry matches; if a colour is listed twice, the later entry
            // wins.
            char c = '?';
            for (const auto& [color, ch] : legend)
                if (frame.At(x, y) == color)
                    c = ch;
            row += QLatin1Char(c);
        }
        rows << row;
    }
    return rows;
}

BlockRegion Block(int x0, int y0, int x1, int y1)
{
    BlockRegion r;
    r.m_defined = true;
    r.x0 = x0;
    r.y0 = y0;
    r.x1 = x1;
    r.y1 = y1;
    return r;
}

void ExpectFrames(const std::vector<Frame>& frames, const std::vector<QStringList>& expected,
                  QStringList (*cells)(const Frame&))
{
    // A size mismatch returns from this helper only, before expected is indexed; the calling test
    // carries on.
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t k = 0; k < frames.size(); ++k)
        EXPECT_EQ(cells(frames[k]), expected[k]) << "frame " << k + 1;
}

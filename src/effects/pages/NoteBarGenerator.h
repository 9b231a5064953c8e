#pragma once
// The note bars: in every selected column (or row) of the whole grid a bar grows
// cell by cell from the bottom (or left) edge to a random length and shrinks back,
// again and again, coloured from the palette table tip first. The first 50 frames
// of the bars' timeline are dropped, so the bars are already moving.
#include "effects/pages/GeneratorPage.h"

#include <vector>

enum class NoteBarRange : int { All = 0, FromFirst = 1, FromSecond = 2 };

struct NoteBarParams
{
    int rows = 24;
    int cols = 40;
    bool vertical = true;  // bars in columns growing up; otherwise in rows growing right
    NoteBarRange range = NoteBarRange::All;  // all, every other from the first, from the second
    int frameCount = 0;                      // 0 or less makes no frames
    std::vector<COLORREF> palette;           // slot 0 at the tip; slots past the table are black
};

class NoteBarGenerator : public GeneratorPage
{
public:
    static constexpr int kDroppedFrames = 50;

    explicit NoteBarGenerator(NoteBarParams params);

    int Rows() const override { return m_p.rows; }
    int Cols() const override { return m_p.cols; }
    qint64 StepCount() const override { return m_p.frameCount; }
    // The first call draws the random lengths of the whole run, bar by bar.
    void PaintStep(qint64 step, Frame& frame) const override;
    RunStoreRule StoreRule() const override { return RunStoreRule::AlwaysInsertAfter; }

    // The bars drawn: columns (vertical) or rows, in increasing order.
    const std::vector<int>& Bars() const { return m_bars; }
    // The length of bar index bar (into Bars()) in step.
    int Length(int bar, qint64 step) const;

private:
    void DrawLengths() const;

    NoteBarParams m_p;
    int m_extent = 0;  // cells along a bar
    std::vector<int> m_bars;
    // Lengths, one row of frameCount per bar, made on first use.
    mutable std::vector<quint16> m_lengths;
};

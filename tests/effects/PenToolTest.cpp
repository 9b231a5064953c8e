// The pen without a view: a press paints one cell mixed by the host and repeats it
// by the fill mode inside the usable region, a stroke paints each further cell once
// without the fill, cells off the region or the frame stay, a null frame paints
// nothing, and mode Single steps the palette per painted cell.
#include "document/BlockRegion.h"
#include "document/Frame.h"
#include "effects/ColorMix.h"
#include "effects/PaletteCycle.h"
#include "effects/PenTool.h"
#include "support/AppFixture.h"

#include <QPoint>
#include <QRect>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 5;
constexpr int kCols = 7;
constexpr COLORREF kCell = 0x000011;
constexpr COLORREF kPen = 0x102030;

// Mixes by XOR, so painting a cell twice would give its old colour back; counts
// what the pen asked.
class RecordingPenHost : public PenToolHost
{
public:
    COLORREF MixColor(COLORREF cell, COLORREF pen) override { return ApplyColorMix(MixXor, cell, pen); }
    void PenColorChanged() override { ++colorChanges; }
    void RepaintView() override { ++repaints; }
    int colorChanges = 0;
    int repaints = 0;
};

class PenToolTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        theApp.m_rows = kRows;
        theApp.m_cols = kCols;
        theApp.m_penColor = kPen;
        frame = FilledFrame(kRows, kCols, kCell);
        pen.SetHost(&host);
    }
    void SetRegion(int x0, int y0, int x1, int y1)
    {
        region = BlockRegion{true, x0, y0, x1, y1};
        theApp.m_pBlockRegion = &region;
    }
    std::vector<QPoint> PaintedCells() const
    {
        std::vector<QPoint> out;
        for (int y = 0; y < frame->m_rows; ++y)
            for (int x = 0; x < frame->m_cols; ++x)
                if (frame->At(x, y) != kCell)
                    out.push_back(QPoint(x, y));
        return out;
    }

    static constexpr COLORREF kMixed = kCell ^ kPen;
    std::unique_ptr<Frame> frame;
    BlockRegion region;
    RecordingPenHost host;
    CPenTool pen;
};

std::vector<QPoint> Cells(const QRect& r)
{
    std::vector<QPoint> out;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            out.push_back(QPoint(x, y));
    return out;
}

struct PressCase
{
    const char* name;
    BYTE fillMode;
    bool block;        // the region (2, 1)-(4, 3)
    QPoint cell;
    std::vector<QPoint> painted;
};

// The case prints as its name, so the listed test names hold no bytes.
void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

class PenPressTest : public PenToolTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PenPressTest, APressPaintsTheMixedColourByTheFillModeInsideTheUsableArea)
{
    const PressCase& c = GetParam();
    theApp.m_penFillMode = c.fillMode;
    if (c.block)
        SetRegion(2, 1, 4, 3);
    pen.Press(frame.get(), c.cell);
    EXPECT_EQ(PaintedCells(), c.painted);
    for (const QPoint& p : c.painted)
        EXPECT_EQ(frame->At(p.x(), p.y()), kMixed) << p.x() << "," << p.y();
    EXPECT_EQ(host.repaints, c.painted.empty() ? 0 : 1);
    // A press starts a stroke wherever it lands.
    EXPECT_TRUE(pen.IsStroking());
    EXPECT_EQ(pen.LastCell(), c.cell);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PenPressTest,
    ::testing::Values(
        PressCase{"OneCell", PenFillNormal, false, QPoint(3, 2), {QPoint(3, 2)}},
        PressCase{"WholeRow", PenFillWholeRow, false, QPoint(3, 2), Cells(QRect(0, 2, kCols, 1))},
        PressCase{"WholeColumn", PenFillWholeColumn, false, QPoint(3, 2), Cells(QRect(3, 0, 1, kRows))},
        PressCase{"RowOfTheRegion", PenFillWholeRow, true, QPoint(3, 2), Cells(QRect(2, 2, 3, 1))},
        PressCase{"ColumnOfTheRegion", PenFillWholeColumn, true, QPoint(3, 2), Cells(QRect(3, 1, 1, 3))},
        PressCase{"OutsideTheRegion", PenFillWholeRow, true, QPoint(5, 2), {}},
        PressCase{"OffTheGrid", PenFillWholeRow, false, QPoint(-1, 2), {}},
        PressCase{"BelowTheGrid", PenFillNormal, false, QPoint(3, kRows), {}}),
    [](const ::testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

TEST_F(PenToolTest, AStrokePaintsEachFurtherCellOnceWithoutTheFillAndEndsAtTheRelease)
{
    theApp.m_penFillMode = PenFillWholeRow;
    pen.Press(frame.get(), QPoint(1, 1));
    ASSERT_EQ(PaintedCells(), Cells(QRect(0, 1, kCols, 1)));
    // Under XOR a second paint of the same cell would undo the first.
    pen.Move(frame.get(), QPoint(1, 1));
    pen.Move(frame.get(), QPoint(1, 3));
    pen.Move(frame.get(), QPoint(1, 3));
    EXPECT_EQ(frame->At(1, 3), kMixed);
    EXPECT_EQ(frame->At(0, 3), kCell);
    EXPECT_EQ(frame->At(1, 1), kMixed);
    EXPECT_EQ(host.repaints, 2);

    pen.Release();
    EXPECT_FALSE(pen.IsStroking());
    pen.Move(frame.get(), QPoint(4, 4));
    EXPECT_EQ(frame->At(4, 4), kCell);
}

TEST_F(PenToolTest, WithoutAFrameNothingIsPaintedAndNoStrokeStarts)
{
    pen.Press(nullptr, QPoint(1, 1));
    EXPECT_FALSE(pen.IsStroking());
    pen.Move(frame.get(), QPoint(2, 2));
    EXPECT_TRUE(PaintedCells().empty());

    // A move without a frame paints nothing; the stroke goes on with the next one.
    pen.Press(frame.get(), QPoint(1, 1));
    pen.Move(nullptr, QPoint(2, 2));
    pen.Move(frame.get(), QPoint(2, 2));
    EXPECT_EQ(PaintedCells(), std::vector<QPoint>({QPoint(1, 1), QPoint(2, 2)}));
}

TEST_F(PenToolTest, AFrameSmallerThanTheGridIsPaintedOnlyInItsOwnCells)
{
    frame = FilledFrame(2, 3, kCell);
    theApp.m_penFillMode = PenFillWholeColumn;
    pen.Press(frame.get(), QPoint(2, 0));
    EXPECT_EQ(PaintedCells(), std::vector<QPoint>({QPoint(2, 0), QPoint(2, 1)}));
    pen.Move(frame.get(), QPoint(3, 1));
    EXPECT_EQ(PaintedCells().size(), 2u);
}

TEST_F(PenToolTest, WithoutAHostThePenColourReplacesTheCell)
{
    CPenTool plain;
    plain.Press(frame.get(), QPoint(0, 0));
    EXPECT_EQ(frame->At(0, 0), kPen);
}

TEST_F(PenToolTest, ModeSingleStepsThePaletteOncePerPaintedCell)
{
    theApp.m_paletteCount = 3;
    theApp.m_paletteColors[0] = 0x0000AA;
    theApp.m_paletteColors[1] = 0x00BB00;
    theApp.m_paletteColors[2] = 0xCC0000;
    theApp.m_paletteIndex = 1;
    theApp.m_paletteCycleMode = PaletteCycleSingle;
    SetRegion(0, 0, 3, 3);

    pen.Press(frame.get(), QPoint(0, 0));
    pen.Move(frame.get(), QPoint(1, 0));
    // Outside the region nothing is painted and the palette stays.
    pen.Move(frame.get(), QPoint(5, 0));
    EXPECT_EQ(frame->At(0, 0), kCell ^ kPen);
    EXPECT_EQ(frame->At(1, 0), kCell ^ 0xCC0000u);
    EXPECT_EQ(theApp.m_paletteIndex, 0);
    EXPECT_EQ(theApp.m_penColor, 0x0000AAu);
    EXPECT_EQ(host.colorChanges, 2);

    // Other modes leave the palette to the frame actions.
    theApp.m_paletteCycleMode = PaletteCycleLarge;
    pen.Move(frame.get(), QPoint(2, 0));
    EXPECT_EQ(theApp.m_paletteIndex, 0);
    EXPECT_EQ(host.colorChanges, 2);
}

}  // namespace

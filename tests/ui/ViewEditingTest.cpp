// The grid view's pen and block selection, driven by mouse events on the view:
// painting with the mix operation, the fill modes, palette cycling, the block
// restriction, the tracker's rubber band and handles, and cells off the frame.
#include "ViewFixture.h"

#include "document/BlockRegion.h"
#include "effects/ColorMix.h"
#include "effects/PaletteCycle.h"
#include "support/CaseNames.h"
#include "ui/panels/HandPanel.h"

#include <QComboBox>
#include <QTest>

namespace {

constexpr COLORREF kPen = 0x000080;

class ViewEditingTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        hand = std::make_unique<CHandPanel>();
        theApp.m_penOn = 1;
        theApp.m_penColor = kPen;
        theApp.m_paletteCycleMode = PaletteCycleNone;
    }
    void TearDown() override
    {
        m_view.reset();
        hand.reset();
        ViewFixture::TearDown();
    }

    void SetMix(int op) { hand->m_mixCombo->setCurrentIndex(op); }
    void SetRegion(int x0, int y0, int x1, int y1)
    {
        hand->m_region = BlockRegion{true, x0, y0, x1, y1};
    }
    QPoint CellPoint(int col, int row) const { return m_view->Geometry().CellRect(col, row).center(); }

    void Click(const QPoint& p) { QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, p); }
    void Press(const QPoint& p) { QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, p); }
    void Move(const QPoint& p) { QTest::mouseMove(m_view.get(), p); }
    void Release(const QPoint& p) { QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, p); }

    // The cells of frame that differ from the colours AddFrame gave them.
    static std::vector<QPoint> ChangedCells(const Frame& frame)
    {
        std::vector<QPoint> out;
        for (int y = 0; y < frame.m_rows; ++y)
            for (int x = 0; x < frame.m_cols; ++x)
                if (frame.At(x, y) != CellColor(x, y))
                    out.push_back(QPoint(x, y));
        return out;
    }

    std::unique_ptr<CHandPanel> hand;
};

TEST_F(ViewEditingTest, AClickMixesThePenIntoTheCellInPlace)
{
    Frame* frame = AddFrame();
    MakeView();
    SetMix(MixAdd);
    const bool modifiedBefore = m_doc->IsModified();
    Click(CellPoint(3, 2));
    EXPECT_EQ(frame->At(3, 2), ApplyColorMix(MixAdd, CellColor(3, 2), kPen));
    EXPECT_EQ(ChangedCells(*frame), std::vector<QPoint>{QPoint(3, 2)});
    EXPECT_EQ(m_view->PenTool().LastCell().x(), 3);
    EXPECT_EQ(m_view->PenTool().LastCell().y(), 2);
    // Painting changes the frame only: no new frame, the document is not marked.
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1);
    EXPECT_EQ(m_doc->IsModified(), modifiedBefore);
    // The view shows it at once.
    EXPECT_EQ(Px(m_view->RenderImage(), CellPoint(3, 2)), ToQRgb(frame->At(3, 2)));
}

TEST_F(ViewEditingTest, APressLessThanACellLeftOfTheGridPaintsColumnZero)
{
    Frame* frame = AddFrame();
    MakeView();
    const GridGeometry g = m_view->Geometry();
    Click(QPoint(g.Left() - 5, CellPoint(0, 4).y()));
    EXPECT_EQ(ChangedCells(*frame), std::vector<QPoint>{QPoint(0, 4)});
    // A full cell away nothing is painted, and neither with the pen off.
    Click(QPoint(g.Left() - 25, CellPoint(0, 1).y()));
    theApp.m_penOn = 0;
    Click(CellPoint(5, 5));
    EXPECT_EQ(ChangedCells(*frame), std::vector<QPoint>{QPoint(0, 4)});
}

struct FillCase
{
    BYTE fillMode;
    bool block;
    std::vector<QPoint> painted;
};

class FillModeTest : public ViewEditingTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillModeTest, TheFillModeRepeatsTheMixedColourAcrossTheAllowedArea)
{
    const FillCase& c = GetParam();
    Frame* frame = AddFrame();
    MakeView();
    SetMix(MixXor);
    theApp.m_penFillMode = c.fillMode;
    if (c.block)
        SetRegion(2, 1, 5, 3);
    Click(CellPoint(3, 2));
    const COLORREF mixed = ApplyColorMix(MixXor, CellColor(3, 2), kPen);
    EXPECT_EQ(ChangedCells(*frame), c.painted);
    for (const QPoint& p : c.painted)
        EXPECT_EQ(frame->At(p.x(), p.y()), mixed) << p.x() << "," << p.y();
}

// The fill mode and where it may paint, e.g. "WholeRow_InABlock".
std::string FillCaseName(const ::testing::TestParamInfo<FillCase>& info)
{
    static const char* const kModes[] = {"Normal", "WholeRow", "WholeColumn"};
    return std::string(kModes[info.param.fillMode]) + (info.param.block ? "_InABlock" : "_OnTheGrid");
}

std::vector<QPoint> Row(int row, int from, int to)
{
    std::vector<QPoint> out;
    for (int x = from; x <= to; ++x)
        out.push_back(QPoint(x, row));
    return out;
}
std::vector<QPoint> Column(int col, int from, int to)
{
    std::vector<QPoint> out;
    for (int y = from; y <= to; ++y)
        out.push_back(QPoint(col, y));
    return out;
}

INSTANTIATE_TEST_SUITE_P(Modes, FillModeTest,
                         ::testing::Values(FillCase{PenFillNormal, false, {QPoint(3, 2)}},
                                           FillCase{PenFillWholeRow, false, Row(2, 0, 7)},
                                           FillCase{PenFillWholeColumn, false, Column(3, 0, 5)},
                                           FillCase{PenFillNormal, true, {QPoint(3, 2)}},
                                           FillCase{PenFillWholeRow, true, Row(2, 2, 5)},
                                           FillCase{PenFillWholeColumn, true, Column(3, 1, 3)}),
                         FillCaseName);

TEST_F(ViewEditingTest, ABlockRestrictsThePenUnlessItIsBeingDrawnOrOffTheGrid)
{
    Frame* frame = AddFrame();
    MakeView();
    SetRegion(2, 1, 5, 3);
    Click(CellPoint(6, 2));
    Click(CellPoint(3, 0));
    EXPECT_TRUE(ChangedCells(*frame).empty());
    Click(CellPoint(5, 3));
    EXPECT_EQ(ChangedCells(*frame), std::vector<QPoint>{QPoint(5, 3)});

    // A region that lies off the grid counts as none: the whole grid.
    SetRegion(2, 1, 9, 3);
    Click(CellPoint(7, 5));
    EXPECT_EQ(frame->At(7, 5), kPen);
}

TEST_F(ViewEditingTest, PaletteCycleSinglePaintsWithTheNextEntryEachTime)
{
    Frame* frame = AddFrame();
    MakeView();
    theApp.m_paletteCount = 3;
    theApp.m_paletteColors[0] = 0x0000FF;
    theApp.m_paletteColors[1] = 0x00FF00;
    theApp.m_paletteColors[2] = 0xFF0000;
    theApp.m_paletteIndex = 2;
    theApp.m_penColor = 0xFF0000;
    theApp.m_paletteCycleMode = PaletteCycleSingle;
    Click(CellPoint(1, 1));
    EXPECT_EQ(frame->At(1, 1), 0xFF0000u);
    EXPECT_EQ(theApp.m_paletteIndex, 0);
    EXPECT_EQ(theApp.m_penColor, 0x0000FFu);
    Click(CellPoint(2, 1));
    EXPECT_EQ(frame->At(2, 1), 0x0000FFu);
    EXPECT_EQ(theApp.m_paletteIndex, 1);

    // Other modes keep the index and the pen.
    theApp.m_paletteCycleMode = PaletteCyclePenOnly;
    Click(CellPoint(3, 1));
    EXPECT_EQ(theApp.m_paletteIndex, 1);
    EXPECT_EQ(theApp.m_penColor, 0x00FF00u);
}

TEST_F(ViewEditingTest, ADragPaintsEachCellOnceAndWithoutTheFillMode)
{
    Frame* frame = AddFrame();
    MakeView();
    SetMix(MixAdd);  // a cell painted twice would show it
    theApp.m_penFillMode = PenFillWholeColumn;
    theApp.m_paletteCount = 2;
    theApp.m_paletteColors[0] = 0x000010;
    theApp.m_paletteColors[1] = 0x000020;
    theApp.m_paletteCycleMode = PaletteCycleSingle;
    theApp.m_penColor = 0x000010;

    const QPoint start = CellPoint(1, 3);
    Press(start);
    // The press applied the fill mode to column 1; the moves do not.
    const std::vector<QPoint> column = Column(1, 0, 5);
    for (int x = 1; x <= 4; ++x) {
        const QRect cell = m_view->Geometry().CellRect(x, 3);
        // Several moves inside each cell.
        for (const QPoint& p : {cell.topLeft() + QPoint(1, 1), cell.center(), cell.bottomRight() - QPoint(1, 1)})
            Move(p);
    }
    Release(CellPoint(4, 3));

    std::vector<QPoint> expected = column;
    for (int x = 2; x <= 4; ++x)
        expected.push_back(QPoint(x, 3));
    std::sort(expected.begin(), expected.end(), [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    EXPECT_EQ(ChangedCells(*frame), expected);
    // The palette advanced once per painted cell: 4 cells, the pen alternates.
    EXPECT_EQ(frame->At(1, 3), ApplyColorMix(MixAdd, CellColor(1, 3), 0x000010));
    EXPECT_EQ(frame->At(2, 3), ApplyColorMix(MixAdd, CellColor(2, 3), 0x000020));
    EXPECT_EQ(frame->At(3, 3), ApplyColorMix(MixAdd, CellColor(3, 3), 0x000010));
    EXPECT_EQ(frame->At(4, 3), ApplyColorMix(MixAdd, CellColor(4, 3), 0x000020));
    EXPECT_EQ(theApp.m_paletteIndex, 0);

    // Moving without the button paints nothing.
    Move(CellPoint(6, 0));
    EXPECT_EQ(frame->At(6, 0), CellColor(6, 0));
}

TEST_F(ViewEditingTest, NothingIsWrittenOutsideTheFrame)
{
    // A frame smaller than the grid, a region lying past it, presses and drags all
    // over and around the grid.
    auto small = std::make_unique<Frame>(3, 4, uint8_t(0));
    Frame* frame = small.get();
    theApp.m_curFramePos = m_doc->m_frames.AddTail(std::move(small));
    theApp.m_pCurFrame = frame;
    MakeView();
    theApp.m_penFillMode = PenFillWholeRow;

    const std::vector<COLORREF> before = frame->m_pixels;
    for (const QPoint& cell : {QPoint(5, 1), QPoint(2, 4), QPoint(7, 5), QPoint(-3, 2), QPoint(20, 20)})
        Click(m_view->Geometry().CellRect(cell.x(), cell.y()).center());
    EXPECT_EQ(frame->m_pixels, before);
    EXPECT_EQ(frame->CellCount(), 12);

    // Inside the frame the row stops at the frame's last column.
    Click(CellPoint(1, 1));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(frame->At(x, 1), kPen);

    // A region past the frame's cells but on the grid restricts to what both hold.
    theApp.m_penFillMode = PenFillWholeColumn;
    SetRegion(2, 0, 7, 5);
    Click(CellPoint(3, 0));
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(frame->At(3, y), kPen);

    // A region being drawn is no region while its band is tracked.
    hand->OnRegionDefine();
    Press(CellPoint(6, 5));
    Move(CellPoint(0, 0) - QPoint(100, 100));
    Release(CellPoint(0, 0) - QPoint(100, 100));
    EXPECT_EQ(frame->CellCount(), 12);
}

TEST_F(ViewEditingTest, TheRubberBandSnapsToCellsAndStaysOnTheGrid)
{
    AddFrame();
    MakeView();
    theApp.m_penOn = 0;
    hand->OnRegionDefine();
    ASSERT_EQ(hand->m_region.x0, -1);
    EXPECT_EQ(m_view->CursorAt(CellPoint(4, 4), Qt::NoModifier), ViewCursor::Cross);

    // From inside column 5, row 1 to inside column 2, row 4: the edges snap to the
    // nearest cell boundaries.
    const QRect from = m_view->Geometry().CellRect(5, 1);
    const QRect to = m_view->Geometry().CellRect(2, 4);
    Press(from.topLeft() + QPoint(12, 4));
    Move(QPoint(150, 150));
    EXPECT_TRUE(m_view->IsTrackingBlock());
    Release(to.topLeft() + QPoint(6, 14));
    EXPECT_FALSE(m_view->IsTrackingBlock());
    EXPECT_TRUE(hand->m_region.m_defined);
    EXPECT_EQ(hand->m_region.Cells(), QRect(QPoint(2, 1), QPoint(5, 4)));
    EXPECT_EQ(m_view->CursorAt(CellPoint(3, 3), Qt::NoModifier), ViewCursor::BlockInside);
    EXPECT_EQ(m_view->CursorAt(CellPoint(7, 0), Qt::NoModifier), ViewCursor::Arrow);

    // A band dragged far beyond the grid is clamped into it.
    hand->OnRegionDefine();
    Press(CellPoint(6, 2));
    Release(QPoint(2000, 2000));
    EXPECT_EQ(hand->m_region.Cells(), QRect(QPoint(6, 2), QPoint(7, 5)));
    hand->OnRegionDefine();
    Press(QPoint(-500, -500));
    Release(QPoint(-400, -450));
    EXPECT_EQ(hand->m_region.Cells(), QRect(QPoint(0, 0), QPoint(0, 0)));
    EXPECT_TRUE(hand->m_region.IsUsable(kRows, kCols));
}

TEST_F(ViewEditingTest, TheTrackerHandlesResizeTheRegionAndThePenPaintsAfterwards)
{
    Frame* frame = AddFrame();
    MakeView();
    theApp.m_penOn = 0;
    SetRegion(2, 1, 4, 3);
    m_view->RenderImage();  // places the tracker
    const RectTracker& tracker = m_view->m_tracker;
    const QPoint handle = tracker.HandleRect(RectTracker::HitBottomRight).center();
    EXPECT_EQ(m_view->CursorAt(handle, Qt::NoModifier), ViewCursor::SizeDiagonalDown);

    // Two cells right and one down; beyond the grid it stops at the last cell.
    Press(handle);
    Move(handle + QPoint(20, 10));
    Release(handle + QPoint(40, 20));
    EXPECT_EQ(hand->m_region.Cells(), QRect(QPoint(2, 1), QPoint(6, 4)));
    m_view->RenderImage();
    const QPoint corner = m_view->m_tracker.HandleRect(RectTracker::HitBottomRight).center();
    Press(corner);
    Release(corner + QPoint(500, 500));
    EXPECT_EQ(hand->m_region.Cells(), QRect(QPoint(2, 1), QPoint(7, 5)));

    // A press inside the rectangle or away from the handles leaves it alone.
    Click(CellPoint(4, 3));
    Click(QPoint(5, 5));
    EXPECT_EQ(hand->m_region.Cells(), QRect(QPoint(2, 1), QPoint(7, 5)));

    // With the pen on, a handle drag paints the press point once it ends, and only
    // when it lies in the region it leaves. The left handle lies in column 1.
    theApp.m_penOn = 1;
    auto leftHandle = [this] {
        m_view->RenderImage();
        return m_view->m_tracker.HandleRect(RectTracker::HitLeft).center();
    };
    QPoint press = leftHandle();
    const QPoint pressCell = m_view->Geometry().CellAt(press);
    ASSERT_EQ(pressCell.x(), 1);
    Press(press);
    Move(press + QPoint(20, 0));
    Release(press + QPoint(40, 0));
    EXPECT_EQ(hand->m_region.Cells(), QRect(QPoint(4, 1), QPoint(7, 5)));
    EXPECT_TRUE(ChangedCells(*frame).empty());

    press = leftHandle();
    Press(press);
    Move(press - QPoint(40, 0));
    EXPECT_TRUE(ChangedCells(*frame).empty());  // not while the handle moves
    Release(press - QPoint(80, 0));
    EXPECT_EQ(hand->m_region.Cells(), QRect(QPoint(0, 1), QPoint(7, 5)));
    EXPECT_EQ(ChangedCells(*frame), std::vector<QPoint>{m_view->Geometry().CellAt(press)});
}

TEST_F(ViewEditingTest, TheMouseShowsTheCellAndItsColourInTheStatusBar)
{
    AddFrame();
    MakeView();
    Move(CellPoint(3, 2));
    EXPECT_EQ(m_main.panes[1], QString::fromUtf8("行:3,列:4"));
    const COLORREF c = CellColor(3, 2);
    EXPECT_EQ(m_main.panes[2], QString::fromUtf8("红:%1,绿:%2,蓝:%3")
                                   .arg(GetRValue(c), 3)
                                   .arg(GetGValue(c), 3)
                                   .arg(GetBValue(c), 3));
    // Off the grid the panes keep their texts.
    m_main.panes.clear();
    Move(QPoint(2, 2));
    EXPECT_TRUE(m_main.panes.empty());
}

}  // namespace

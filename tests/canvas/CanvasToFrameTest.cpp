// Drawing to a frame: the whole canvas scaled to the grid with the top of the
// canvas in row 0, stored by the insert mode; buffers that cannot be had store
// nothing and say so.
#include "EngineFixture.h"
#include "app/MemoryCheck.h"
#include "media/BitmapScaling.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversion of a canvas drawing to a frame, mostly on a 4 x 4 grid. With the 200 x 200
// canvas whose top left is (-100, -100), one grid cell covers 50 x 50 canvas pixels, which is how
// the expected tables are worked out. Tests draw through the engine, convert, and compare the
// current frame's pixels after near-black and near-white have been snapped.
constexpr COLORREF W = 0xFFFFFF;
constexpr COLORREF B = 0x000000;

class CanvasToFrameTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        theApp.m_rows = 4;
        theApp.m_cols = 4;
        theApp.m_insertMode = InsertAfter;
        // The axes start switched on and would leave ink in the converted frames, so this toggle
        // takes them away.
        engine->ToggleAxes();
    }
    void TearDown() override
    {
        // Keeps the small budget of the no-memory test from reaching later tests.
        SetMemoryBudgetForTests(-1);
        EngineFixture::TearDown();
    }
    // Draws a box with the rectangle tool, filled black.
    void FilledBox(QPoint a, QPoint b)
    {
        engine->m_sheet.brushStyle = BS_SOLID;
        engine->m_sheet.brushColor = 0;
        engine->ChooseTool(ToolRectangle);
        ClickThrough({a, b});
    }
    // The frame the conversion stored.
    std::vector<COLORREF> Converted()
    {
        EXPECT_TRUE(engine->ConvertDrawingToFrame(ScaleBitmapToPixelBuffer));
        // The expectation above does not stop the test, so a missing frame gives an empty list,
        // which matches no expected table.
        if (!theApp.m_pCurFrame)
            return {};
        // Works on a copy, so the stored frame stays as converted. Only the low byte decides: 0x30
        // becomes B, 0xD0 becomes W, and 0x80 stays as it is and fails the comparison.
        std::vector<COLORREF> cells = theApp.m_pCurFrame->m_pixels;
        // Scaling may leave a grey step at an edge; only clear black and white count.
        for (COLORREF& c : cells)
            c = (c & 0xFF) < 0x40 ? B : ((c & 0xFF) > 0xC0 ? W : c);
        return cells;
    }
};

TEST_F(CanvasToFrameTest, EmptyDrawingGivesAWhiteFrame)
{
    EXPECT_EQ(Converted(), std::vector<COLORREF>(16, 0xFFFFFF));
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1);
}

TEST_F(CanvasToFrameTest, BoxInTheTopLeftQuarterStaysThere)
{
    FilledBox({-100, -100}, {0, 0});
    EXPECT_EQ(Converted(), (std::vector<COLORREF>{B, B, W, W,  //
                                                  B, B, W, W,  //
                                                  W, W, W, W,  //
                                                  W, W, W, W}));
}

TEST_F(CanvasToFrameTest, WideLineAlongTheBottomFillsTheLastRow)
{
    // A width of 30 around y = 75 covers about 60 to 90, inside the last row's 50 to 100.
    engine->m_sheet.penWidth = 30;
    DrawLine({-100, 75}, {100, 75});
    EXPECT_EQ(Converted(), (std::vector<COLORREF>{W, W, W, W,  //
                                                  W, W, W, W,  //
                                                  W, W, W, W,  //
                                                  B, B, B, B}));
}

TEST_F(CanvasToFrameTest, SelectionMarksArePartOfThePicture)
{
    FilledBox({0, 0}, {100, 100});
    const std::vector<COLORREF> unselected = Converted();
    Model().m_rectangles[0]->m_selected = true;
    // The finer grid has 5 x 5 canvas pixels to a cell, so small marks can show. Without them the
    // three empty quarters would give 40 * 40 * 3 / 4 = 1200 white cells.
    theApp.m_rows = 40;
    theApp.m_cols = 40;
    const std::vector<COLORREF> withMarks = Converted();
    theApp.m_rows = 4;
    theApp.m_cols = 4;
    Model().m_rectangles[0]->m_selected = false;
    EXPECT_EQ(Converted(), unselected);
    EXPECT_NE(std::count(withMarks.begin(), withMarks.end(), W), 40 * 40 * 3 / 4);
}

TEST_F(CanvasToFrameTest, CanvasSmallerThanTheGrid)
{
    host.areaAnswer = CanvasArea{QSize(2, 2), QPoint(0, 0)};
    engine->OnCanvasSize();
    EXPECT_EQ(Converted(), std::vector<COLORREF>(16, 0xFFFFFF));
}

TEST_F(CanvasToFrameTest, InPlaceModeOverwritesTheCurrentFrame)
{
    // Stores the frame that the second conversion then overwrites, so the count stays at 1.
    Converted();
    FilledBox({-100, -100}, {100, 100});
    theApp.m_insertMode = OverwriteCurrent;
    EXPECT_EQ(Converted(), std::vector<COLORREF>(16, B));
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1);
}

TEST_F(CanvasToFrameTest, NoMemoryStoresNothingAndSaysSo)
{
    SetMemoryBudgetForTests(1000);
    // Called directly because Converted() expects success.
    EXPECT_FALSE(engine->ConvertDrawingToFrame(ScaleBitmapToPixelBuffer));
    EXPECT_EQ(m_doc->m_frames.GetCount(), 0);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("内存申请失败，请稍后再试")});
}

}  // namespace

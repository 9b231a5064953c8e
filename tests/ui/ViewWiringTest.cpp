// The grid view in wiring mode: the tab control switching it, the mouse handed to
// the line tool engine, the drag feedback and its status text, the right button,
// the cursors by tool, and the wiring background picture.
#include "EditorFixture.h"

#include "app/CommandIds.h"
#include "ui/panels/LinePanel.h"
#include "document/BlockRegion.h"
#include "media/Dib.h"
#include "support/BmpBuilder.h"
#include "ui/widgets/CoolTabCtrl.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/main/ProgStatusBar.h"

#include <QMenu>
#include <QTest>

namespace {

// Forces the alpha to opaque so that the result compares equal to qRgb values, whatever alpha the
// image holds.
QRgb Px(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000;
}

class ViewWiringTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        MakeFrames(2, 0);
        m_doc->m_pWiringOverlay = std::make_unique<Frame>(kRows, kCols, uint8_t(0));
    }
    CLineToolEngine& Engine() { return frame->m_linePanel->Engine(); }
    // Also used with cells outside the grid, such as (9, 0) or (1, 40), to get mouse points beyond
    // its edges.
    QPoint CellPoint(int col, int row) const { return view->Geometry().CellRect(col, row).center(); }
    QString Pane(int pane) const { return frame->m_statusBar->PaneText(pane); }
    // Writes a 24-bit BMP and returns its path. The centre colour goes to pixel (1, 1), the one
    // the view uses as key pixel, so a picture one pixel wide or high is left in the fill colour
    // alone.
    QString Bmp(const QString& name, int w, int h, QRgb fill, QRgb centre, int headerSize = 40)
    {
        std::vector<std::vector<QRgb>> rows(size_t(h), std::vector<QRgb>(size_t(w), fill));
        if (w > 1 && h > 1)
            rows[1][1] = centre;
        BmpSpec spec;
        spec.width = w;
        spec.height = h;
        spec.pixels = ColorRows(24, w, rows);
        spec.headerSize = headerSize;
        return WriteAppFile(name, MakeBmp(spec));
    }
};

TEST_F(ViewWiringTest, TheLinePageEntersWiringModeAndTheOthersLeaveIt)
{
    frame->ShowDocumentBars();
    frame->m_tabCtrl->SetActivePage(2);
    EXPECT_EQ(view->m_inWiringMode, 1);
    EXPECT_EQ(m_doc->m_wiringMode, WiringLed);
    EXPECT_TRUE(Engine().InWiringMode());
    EXPECT_EQ(Pane(0), view->m_wiringHint);
    // An x of -100 in m_dragCell means that there is no drag feedback to draw. The other tests use
    // it the same way.
    EXPECT_EQ(view->m_dragCell.x(), -100);

    frame->m_tabCtrl->SetActivePage(1);
    EXPECT_EQ(view->m_inWiringMode, 0);
    EXPECT_FALSE(Engine().InWiringMode());
    // Wiring mode is entered a second time so that leaving it is checked for both of the other
    // pages.
    frame->m_tabCtrl->SetActivePage(2);
    frame->m_tabCtrl->SetActivePage(0);
    EXPECT_EQ(view->m_inWiringMode, 0);
}

TEST_F(ViewWiringTest, ADragWiresTheRectangleThroughTheEngine)
{
    // Enters wiring mode directly, without going through the tab control.
    view->SetWiringMode(2);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, CellPoint(5, 1));
    EXPECT_TRUE(Engine().IsDragging());
    QTest::mouseMove(view, CellPoint(3, 3));
    QTest::mouseMove(view, CellPoint(2, 4));
    // The rubber band runs from the start cell to the mouse's cell.
    EXPECT_EQ(view->m_dragStartCell, QPoint(5, 1));
    EXPECT_EQ(view->m_dragCell, QPoint(2, 4));
    // Sizes count both end cells and carry the direction of the drag: columns 5 to 2 are four
    // cells to the left, so W is -4, and rows 1 to 4 are four cells down, so H is 4.
    EXPECT_EQ(Pane(2), "X:5,Y:1,W:-4,H:4");
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, CellPoint(2, 4));
    EXPECT_FALSE(Engine().IsDragging());
    EXPECT_EQ(view->m_dragCell.x(), -100);
    // Four columns by four rows. The bounds checked below show that a drag to the left wires the
    // same cells as one to the right.
    EXPECT_EQ(m_doc->m_wiringList.GetCount(), 16);
    for (const LinePoint* p : m_doc->m_wiringList) {
        EXPECT_GE(p->m_col, 2);
        EXPECT_LE(p->m_col, 5);
        EXPECT_GE(p->m_row, 1);
        EXPECT_LE(p->m_row, 4);
    }
    // The wired cells show their port and pixel under the mouse.
    QTest::mouseMove(view, CellPoint(5, 1));
    EXPECT_FALSE(Pane(3).isEmpty());
    // Cell (7, 5) lies outside the wired rectangle, so the pane must be cleared and not keep the
    // text of the last cell.
    QTest::mouseMove(view, CellPoint(7, 5));
    EXPECT_TRUE(Pane(3).isEmpty());

    // Pen and block selection do nothing in wiring mode.
    theApp.m_penOn = 1;
    // A copy of the pixels, so that any change the click made to the frame would show.
    const std::vector<COLORREF> before = theApp.m_pCurFrame->m_pixels;
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, CellPoint(0, 0));
    EXPECT_EQ(theApp.m_pCurFrame->m_pixels, before);
}

TEST_F(ViewWiringTest, ADragThatEndsOffTheGridIsClampedOrCancelled)
{
    view->SetWiringMode(2);
    // From left of the grid (column 0) to far below it: clamped to the last row.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(view->Geometry().Left() - 30, CellPoint(0, 4).y()));
    // The press is 30 pixels left of the grid, yet the drag starts in column 0.
    EXPECT_EQ(view->m_dragStartCell, QPoint(0, 4));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, CellPoint(1, 40));
    // The release in row 40 counts as row 5, the last one. Columns 0 to 1 and rows 4 to 5 make
    // four records.
    EXPECT_EQ(m_doc->m_wiringList.GetCount(), 4);
    // Starting right of the grid cancels.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, CellPoint(9, 0));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, CellPoint(12, 2));
    EXPECT_EQ(m_doc->m_wiringList.GetCount(), 4);
}

TEST_F(ViewWiringTest, TheRightButtonCancelsAToolInsteadOfShowingTheMenu)
{
    bool menuShown = false;
    // Stands in for the popup menu: it notes that a menu was asked for and returns no action, so
    // the test does not wait for a choice.
    CurrentSeams().popupMenu = [&](QMenu&, const QPoint&) -> QAction* {
        menuShown = true;
        return nullptr;
    };
    *theApp.m_pBlockRegion = BlockRegion{true, 0, 0, 2, 2};
    view->SetWiringMode(2);
    Engine().SetTool(LineTool::Paste);
    QTest::mouseMove(view, CellPoint(3, 2));
    // With the paste tool m_dragCell holds the centre point of the cell as Geometry gives it, and
    // not column and row as in a rectangle drag.
    EXPECT_EQ(view->m_dragCell, view->Geometry().CellCentre(3, 2));
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, CellPoint(3, 2));
    // The first right click only puts the tool back to DefineRect and clears the feedback. The
    // menu needs a second click, made at the same place below.
    EXPECT_EQ(Engine().Tool(), LineTool::DefineRect);
    EXPECT_EQ(view->m_dragCell.x(), -100);
    EXPECT_FALSE(menuShown);
    // With the rectangle tool the block menu shows.
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, CellPoint(3, 2));
    EXPECT_TRUE(menuShown);
}

TEST_F(ViewWiringTest, CursorsByToolAndBlockState)
{
    const QPoint p = CellPoint(4, 4);
    EXPECT_EQ(view->CursorAt(p, Qt::NoModifier), ViewCursor::Arrow);
    view->SetWiringMode(2);
    struct Case
    {
        LineTool tool;
        Qt::KeyboardModifiers keys;
        ViewCursor cursor;
    };
    // Ctrl changes the cursor for RangeCopy and Delete, while Paste keeps its cursor with Ctrl
    // held.
    for (const Case& c : {Case{LineTool::DefineRect, Qt::NoModifier, ViewCursor::Cross},
                          Case{LineTool::RangeCopy, Qt::NoModifier, ViewCursor::WiringTool},
                          Case{LineTool::RangeCopy, Qt::ControlModifier, ViewCursor::RangeCopyCtrl},
                          Case{LineTool::Delete, Qt::ControlModifier, ViewCursor::RangeCopyCtrl},
                          Case{LineTool::Paste, Qt::ControlModifier, ViewCursor::WiringTool},
                          Case{LineTool::MovePixel, Qt::NoModifier, ViewCursor::MovePixel},
                          Case{LineTool::InsertPixel, Qt::NoModifier, ViewCursor::InsertPixel}}) {
        Engine().SetTool(c.tool);
        EXPECT_EQ(view->CursorAt(p, c.keys), c.cursor) << int(c.tool);
    }
    // A block selection decides first.
    *theApp.m_pBlockRegion = BlockRegion{true, 3, 3, 5, 5};
    // The tool is still InsertPixel from the last case above, so this cursor and the next come
    // from the block state. Cell (4, 4) lies inside the block from 3 to 5.
    EXPECT_EQ(view->CursorAt(p, Qt::NoModifier), ViewCursor::BlockInside);
    // Setting x0 to -1 is enough to stop the block from counting as one the mouse is inside,
    // although its first member is still true.
    theApp.m_pBlockRegion->x0 = -1;
    EXPECT_EQ(view->CursorAt(p, Qt::NoModifier), ViewCursor::Cross);
    // Every cursor can be made.
    for (ViewCursor k : {ViewCursor::BlockInside, ViewCursor::RangeCopyCtrl, ViewCursor::WiringTool,
                         ViewCursor::MovePixel, ViewCursor::InsertPixel})
        EXPECT_FALSE(MakeViewCursor(k).pixmap().isNull());
}

TEST_F(ViewWiringTest, TheEnginesToolStateFeedsTheWiringDisplay)
{
    view->SetWiringMode(2);
    Engine().SetTool(LineTool::InsertPixel);
    WiringToolState* state = view->GetWiringTool();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->m_tool, LineToolInsertPixel);
    EXPECT_EQ(state->m_pickCol, -1);
    EXPECT_TRUE(state->m_clipboard.empty());
    // A state set from outside is shown instead.
    WiringToolState own;
    own.m_tool = LineToolPaste;
    // The view keeps the pointer itself, as the next check shows. The state is a local variable,
    // so it has to be taken out again before the test ends; null brings back the engine's state.
    view->SetWiringTool(&own);
    EXPECT_EQ(view->GetWiringTool(), &own);
    view->SetWiringTool(nullptr);
    EXPECT_EQ(view->GetWiringTool()->m_tool, LineToolInsertPixel);
}

TEST_F(ViewWiringTest, TheBackgroundPictureLoadsAsADraggableKeyedItem)
{
    const QString good = Bmp(QStringLiteral("back.bmp"), 4, 3, qRgb(0, 0, 255), qRgb(255, 255, 255));
    // Each load takes one queued answer in place of the file dialog, so an answer has to be queued
    // before every call.
    m_prompter.fileAnswers.push_back(good);
    view->LoadWiringBackground();
    const RecordedPrompt* ask = m_prompter.Last(RecordedPrompt::OpenFile);
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->filter.contains(QStringLiteral("*.bmp")));
    // The background picture is overlay item 1. Loading another picture replaces this item.
    const COverlayItem* item = view->m_overlay.FindItem(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(view->m_overlay.m_items.size(), 1u);
    EXPECT_EQ(item->m_pos, QPoint(100, 110));
    EXPECT_EQ(item->m_keyPixel, QPoint(1, 1));
    EXPECT_TRUE(item->m_transparent && item->m_draggable && item->m_highlightOnPress && item->m_visible);
    EXPECT_EQ(item->m_highlightColor, 0x00FF00u);
    // The region starts at the item's position and has the size of the 4 x 3 picture.
    EXPECT_EQ(item->m_region.boundingRect(), QRect(100, 110, 4, 3));
    EXPECT_EQ(view->m_pBackgroundDib->GetWidth(), 4);

    // Cancelled or unreadable: the picture and its item stay.
    m_prompter.fileAnswers.push_back(QString());
    view->LoadWiringBackground();
    m_prompter.fileAnswers.push_back(WriteAppFile(QStringLiteral("bad.bmp"), QByteArray("BMnot a picture")));
    view->LoadWiringBackground();
    // Two loads failed to give a picture but there is one message: cancelling is silent, and only
    // the unreadable file is reported.
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"OpenFileError"});
    ASSERT_NE(view->m_overlay.FindItem(1), nullptr);
    EXPECT_EQ(view->m_overlay.FindItem(1)->m_bitmap.size(), QSize(4, 3));
    EXPECT_EQ(view->m_pBackgroundDib->GetWidth(), 4);

    // Pictures as image editors write them today, with a version 4 or 5 header.
    for (const int headerSize : {108, 124}) {
        // The size differs from the 4 x 3 picture before it, so a picture left over from the
        // earlier load would be noticed.
        m_prompter.fileAnswers.push_back(
            Bmp(QStringLiteral("current.bmp"), 6, 5, qRgb(0, 255, 0), qRgb(255, 0, 0), headerSize));
        view->LoadWiringBackground();
        EXPECT_EQ(view->m_pBackgroundDib->GetWidth(), 6) << headerSize;
        ASSERT_NE(view->m_overlay.FindItem(1), nullptr);
        EXPECT_EQ(view->m_overlay.FindItem(1)->m_bitmap.size(), QSize(6, 5)) << headerSize;
    }
    // The list still holds only the earlier error. Both headers give a 6 x 5 picture, so this is
    // what shows that the second one loaded without a message.
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"OpenFileError"});

    // A one-pixel picture has no key pixel and is drawn as it is.
    m_prompter.fileAnswers.push_back(Bmp(QStringLiteral("dot.bmp"), 1, 1, qRgb(255, 255, 255), 0));
    view->LoadWiringBackground();
    view->SetWiringMode(2);
    // The pixel is read at the item's position, (100, 110).
    EXPECT_EQ(Px(view->RenderImage(), 100, 110), qRgb(255, 255, 255));
}

TEST_F(ViewWiringTest, TheBackgroundMovesWithTheMouseAndWithTheGrid)
{
    m_prompter.fileAnswers.push_back(Bmp(QStringLiteral("back.bmp"), 20, 20, qRgb(0, 0, 255), qRgb(0, 0, 255)));
    view->LoadWiringBackground();
    view->SetWiringMode(2);
    view->m_moveBackground = 1;
    // The picture covers 20 x 20 pixels from (100, 110), so the press lands on it. The drag goes
    // 10 pixels right, and the item must move by the same amount.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(105, 115));
    QTest::mouseMove(view, QPoint(115, 115));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(115, 115));
    QPoint pos;
    ASSERT_TRUE(view->m_overlay.GetItemPos(1, &pos));
    EXPECT_EQ(pos, QPoint(110, 110));
    // The drag belonged to the picture, so it must not have wired any cells.
    EXPECT_EQ(m_doc->m_wiringList.GetCount(), 0);

    // Panning moves it by what the grid moved.
    const QPoint origin = view->m_origin;
    view->Pan(Qt::Key_Down, Qt::NoModifier);
    view->m_overlay.GetItemPos(1, &pos);
    EXPECT_EQ(pos, QPoint(110, 110) + (view->m_origin - origin));

    // While the mouse moves the picture, zooming without Ctrl sizes only the picture.
    view->ZoomBy(1.6f, false, QPoint(50, 50));
    EXPECT_EQ(view->m_zoom, 1.0f);
    // 20 x 1.6 = 32 for the picture, while the zoom of the grid stays at 1.
    EXPECT_EQ(view->m_overlay.FindItem(1)->DrawSize(), QSize(32, 32));
    // Otherwise grid and picture zoom together, the picture keeping its place on the grid.
    view->m_moveBackground = 0;
    // pos was read after the pan, so the final check also needs the picture's own zoom to have
    // left its position alone. From an origin of (209, 159) the pan gives (209, 99) and the
    // picture (110, 50), an offset of (-99, -49).
    const QPoint before = pos - view->m_origin;
    view->ZoomBy(1.6f, false, view->m_origin);
    EXPECT_FLOAT_EQ(view->m_zoom, 1.6f);
    // The second zoom starts from the enlarged picture: 32 x 1.6 = 51.2, cut to 51.
    EXPECT_EQ(view->m_overlay.FindItem(1)->DrawSize(), QSize(51, 51));
    view->m_overlay.GetItemPos(1, &pos);
    // The offset is scaled like the grid and its fraction dropped: (-99, -49) becomes (-158, -78).
    EXPECT_EQ(pos - view->m_origin, QPoint(TruncToInt(before.x() * 1.6), TruncToInt(before.y() * 1.6)));
}

}  // namespace

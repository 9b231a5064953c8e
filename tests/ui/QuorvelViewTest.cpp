/*
 * Checks the grid view mainly by rendering it into an image and comparing single pixels with
 * expected colours. MakeView() builds the view over the shared document; tests then change the
 * view's fields, the document or theApp, and the next RenderImage() picks the changes up. Expected
 * positions mostly come from the view's own Geometry(), so these checks tie the drawing to that
 * geometry. theApp is shared state, so a test that points it at a local object clears the pointer
 * before the object goes. Frame colours are COLORREF and pass through ToQRgb() before comparison.
 */
#include "ViewFixture.h"

#include "document/BlockRegion.h"
#include "support/BmpBuilder.h"
#include "render/WiringToolState.h"

#include <QFile>
#include <QScrollBar>
#include <algorithm>

namespace {

const QRgb kGridLine = qRgb(100, 100, 100);
const QRgb kBlack = qRgb(0, 0, 0);

class QuorvelViewTest : public ViewFixture {};

// The 18-pixel scroll bars reduce 818 x 618 to a usable 800 x 600, but the origin is half of the
// whole client area: 818 / 2 = 409 and 618 / 2 = 309. Zoom 3 is set first to give the reset
// something to undo.
TEST_F(QuorvelViewTest, ResetViewCentresTheGridAtZoomOne)
{
    CQuorvelView& view = MakeView(818, 618);
    view.m_zoom = 3.0f;
    view.ResetView();
    EXPECT_EQ(view.m_origin, QPoint(409, 309));
    EXPECT_EQ(view.m_zoom, 1.0f);
    EXPECT_EQ(view.UsableRect(), QRect(0, 0, 800, 600));
    EXPECT_EQ(view.m_hScroll->maximum(), 20 * kCols);
    EXPECT_EQ(view.m_vScroll->maximum(), 20 * kRows);
    // The positions follow the origin within the ranges.
    EXPECT_EQ(view.m_hScroll->value(), std::clamp(view.Geometry().HScrollPos(), 0, 20 * kCols));
    // At zoom 8 the positions fall inside the ranges, so the formula shows without clamping. The
    // grid, 160 wide at zoom 1, is now 1280: 1280 / 2 - 300 + 100 = 440. At zoom 1 and origin 409
    // the same sum is -229.
    view.m_zoom = 8.0f;
    view.m_origin = QPoint(300, 200);
    view.UpdateScrollBars();
    EXPECT_EQ(view.m_hScroll->maximum(), 8 * 20 * kCols);
    EXPECT_EQ(view.m_hScroll->value(), 8 * 20 * kCols / 2 - 300 + 100);
    EXPECT_EQ(view.m_vScroll->value(), 8 * 20 * kRows / 2 - 200 + 100);
    view.ResetView();
    EXPECT_EQ(view.m_hScroll->geometry(), QRect(0, 600, 800, 18));
    EXPECT_EQ(view.m_vScroll->geometry(), QRect(800, 0, 18, 618));
    EXPECT_EQ(theApp.m_pGridView, &view);
    EXPECT_EQ(view.RenderImage().size(), QSize(800, 600));
    EXPECT_EQ(theApp.m_viewKind, int(ViewKindGrid));
}

TEST_F(QuorvelViewTest, CellsAtTheirCentresAndGridLinesOverTheEdges)
{
    AddFrame();
    CQuorvelView& view = MakeView();
    struct Case { float zoom; QPoint origin; };
    // The cells are 20, 50, 12.5 and 32 pixels wide. At 12.5 they cannot all have the same whole
    // width, which would show a rounding mismatch between the drawing and CellRect(). The origin
    // (0, 0) pushes part of the grid off the top and left.
    const Case cases[] = {{1.0f, {209, 159}}, {2.5f, {150, 120}}, {0.625f, {200, 150}}, {1.6f, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        view.m_zoom = c.zoom;
        view.m_origin = c.origin;
        const GridGeometry g = view.Geometry();
        const QImage img = view.RenderImage();
        int checked = 0;
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kCols; ++col) {
                const QRect cell = g.CellRect(col, row);
                const QPoint centre = cell.center();
                // Edge pixels of a cut-off cell could lie outside the image. The count checked
                // after the loops ensures that this skip does not leave a zoom untested.
                if (!img.rect().contains(cell))
                    continue;
                ++checked;
                EXPECT_EQ(Px(img, centre), ToQRgb(CellColor(col, row))) << col << "," << row;
                EXPECT_EQ(Px(img, cell.left(), centre.y()), kGridLine);
                EXPECT_EQ(Px(img, centre.x(), cell.top()), kGridLine);
                // Right and bottom edges belong to the next cell.
                EXPECT_EQ(Px(img, cell.right(), centre.y()), ToQRgb(CellColor(col, row)));
            }
        }
        EXPECT_GT(checked, 0);
    }

    // At zoom 1 the grid's outer lines: the bottom line leaves out its last pixel.
    view.ResetView();
    const GridGeometry g = view.Geometry();
    const QImage img = view.RenderImage();
    const int right = g.Left() + g.GridWidth(), bottom = g.Top() + g.GridHeight();
    EXPECT_EQ(Px(img, right, g.Top() + 5), kGridLine);
    EXPECT_EQ(Px(img, right - 1, bottom), kGridLine);
    EXPECT_EQ(Px(img, right, bottom), kBlack);
    EXPECT_EQ(Px(img, g.Left() - 1, g.Top() + 5), kBlack);

    view.m_showGrid = 0;
    // Set while the lines are hidden, to show that it has no effect until they return. As a
    // COLORREF, 0x0000FF is red.
    view.m_gridLineColor = 0x0000FF;
    const QImage bare = view.RenderImage();
    const QRect cell = g.CellRect(2, 3);
    EXPECT_EQ(Px(bare, cell.left(), cell.center().y()), ToQRgb(CellColor(2, 3)));
    view.m_showGrid = 1;
    EXPECT_EQ(Px(view.RenderImage(), cell.left(), cell.center().y()), qRgb(255, 0, 0));
}

// The outline is sampled where the ellipse touches the left, right and top sides of its cell; the
// corner pixel lies outside the curve. Grid lines are off because they would run through the left
// and top samples.
TEST_F(QuorvelViewTest, RoundCellsAreEllipsesWithABlackOutline)
{
    AddFrame();
    CQuorvelView& view = MakeView();
    view.m_roundCells = 1;
    view.m_showGrid = 0;
    const GridGeometry g = view.Geometry();
    const QImage img = view.RenderImage();
    for (const QPoint& at : {QPoint(0, 0), QPoint(3, 2), QPoint(7, 5)}) {
        const QRect cell = g.CellRect(at.x(), at.y());
        const QRgb color = ToQRgb(CellColor(at.x(), at.y()));
        // Not the same row as cell.center(): with top 0 and height 20, this gives 10 and center()
        // gives 9.
        const int cy = cell.top() + cell.height() / 2;
        EXPECT_EQ(Px(img, cell.center()), color);
        EXPECT_EQ(Px(img, cell.left(), cy), kBlack);       // outline
        EXPECT_EQ(Px(img, cell.left() + 1, cy), color);    // inside it
        EXPECT_EQ(Px(img, cell.right(), cy), kBlack);
        EXPECT_EQ(Px(img, cell.left() + 1, cell.top() + 1), kBlack);  // corner: background
        EXPECT_EQ(Px(img, cell.center().x(), cell.top()), kBlack);
    }
}

TEST_F(QuorvelViewTest, DuringPlaybackOnlyWiredCellsAreDrawnOnBlack)
{
    AddFrame();
    CQuorvelView& view = MakeView();
    const GridGeometry g = view.Geometry();
    m_main.playing = true;

    // No wiring: black with the grid lines.
    QImage img = view.RenderImage();
    EXPECT_EQ(Px(img, g.CellRect(1, 1).center()), kBlack);
    EXPECT_EQ(Px(img, g.CellRect(1, 1).topLeft() + QPoint(0, 5)), kGridLine);

    Wire(0, 0, 1, 1);
    Wire(0, 1, 4, 2);
    // Taken as a flat row-major index, (kCols, 0) would land on cell (0, 1). The loop below
    // therefore checks every cell, not just the wired ones.
    Wire(0, 2, kCols, 0);      // outside the grid: never used
    Wire(1, 0, -1, 3);
    Wire(1, 1, 2, kRows + 5);
    img = view.RenderImage();
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const bool wired = (col == 1 && row == 1) || (col == 4 && row == 2);
            EXPECT_EQ(Px(img, g.CellRect(col, row).center()), wired ? ToQRgb(CellColor(col, row)) : kBlack)
                << col << "," << row;
        }
    }
    view.m_showGrid = 0;
    EXPECT_EQ(Px(view.RenderImage(), g.CellRect(3, 3).topLeft() + QPoint(0, 5)), kBlack);

    m_main.playing = false;
    EXPECT_EQ(Px(view.RenderImage(), g.CellRect(3, 3).center()), ToQRgb(CellColor(3, 3)));
}

TEST_F(QuorvelViewTest, WithoutFramesTheWelcomePictureOfTheLanguageShows)
{
    // Builds a tiny BMP of one colour. Stretching leaves such a picture's colour unchanged, so the
    // samples can be compared exactly, wherever they lie.
    auto solid = [](QRgb c) {
        BmpSpec s;
        s.bits = 24, s.width = 4, s.height = 3, s.pixels = ColorRows(24, 4, std::vector(3, std::vector(4, c)));
        return MakeBmp(s);
    };
    WriteAppFile(QStringLiteral("Back_Chinese.bmp"), solid(qRgb(200, 10, 10)));
    WriteAppFile(QStringLiteral("Back_English.bmp"), solid(qRgb(10, 10, 200)));
    CQuorvelView& view = MakeView();

    theApp.m_language = LangSimplifiedChinese;
    QImage img = view.RenderImage();
    for (const QPoint& p : {QPoint(0, 0), QPoint(200, 150), QPoint(399, 299)})
        EXPECT_EQ(Px(img, p), qRgb(200, 10, 10));

    for (BYTE lang : {BYTE(LangEnglish), BYTE(LangTraditionalChinese)}) {
        theApp.m_language = lang;
        EXPECT_EQ(Px(view.RenderImage(), 200, 150), qRgb(10, 10, 200));
    }

    // A picture that cannot be read, and a missing one, leave the view black.
    WriteAppFile(QStringLiteral("Back_English.bmp"), QByteArray("BM not a picture"));
    // The same file gave blue just before, so black also shows that the picture is read again and
    // not kept from the last render.
    EXPECT_EQ(Px(view.RenderImage(), 200, 150), kBlack);
    QFile::remove(AppFile(QStringLiteral("Back_English.bmp")));
    EXPECT_EQ(Px(view.RenderImage(), 200, 150), kBlack);

    // A current frame pointer without frames in the document is never drawn.
    Frame stray(kRows, kCols, uint8_t(0x7F));
    // The frame's fill is not black, so a black pixel shows the pointer was ignored. It is cleared
    // below, before stray goes out of scope.
    theApp.m_pCurFrame = &stray;
    EXPECT_EQ(Px(view.RenderImage(), 200, 150), kBlack);
    theApp.m_pCurFrame = nullptr;
}

TEST_F(QuorvelViewTest, BlockTrackerFramesAUsableRegionOnly)
{
    AddFrame();
    CQuorvelView& view = MakeView();
    const GridGeometry g = view.Geometry();
    const QImage plain = view.RenderImage();

    BlockRegion region{true, 2, 1, 4, 3};
    // The view reads the region through this pointer when it renders, so later assignments to the
    // local object take effect without setting it again.
    theApp.m_pBlockRegion = &region;
    const QImage tracked = view.RenderImage();
    const QRect box = g.TrackerRect(2, 1, 4, 3);
    EXPECT_EQ(view.m_tracker.m_rect, box);
    EXPECT_EQ(view.m_tracker.m_handleSize, 5);
    // The cells inside keep their colours; the handles lie outside the rectangle.
    EXPECT_EQ(Px(tracked, g.CellRect(3, 2).center()), ToQRgb(CellColor(3, 2)));
    EXPECT_EQ(Px(tracked, box.left() - 2, box.top() - 2), kBlack);
    // Black alone would prove little if the plain picture were black here too.
    EXPECT_NE(Px(tracked, box.left() - 2, box.top() - 2), Px(plain, box.left() - 2, box.top() - 2));
    const QRect right = view.m_tracker.HandleRect(RectTracker::HitRight);
    EXPECT_EQ(right.left(), box.left() + box.width());
    EXPECT_EQ(view.m_tracker.HitTest(right.center()), int(RectTracker::HitRight));
    EXPECT_EQ(view.m_tracker.HitTest(box.center()), int(RectTracker::HitMiddle));
    EXPECT_EQ(view.m_tracker.HitTest(QPoint(0, 0)), int(RectTracker::HitNothing));

    // A region being drawn, or one off the grid, draws nothing.
    for (BlockRegion r : {BlockRegion{true, -1, 1, 4, 3}, BlockRegion{true, 2, 1, kCols, 3}, BlockRegion{false, 2, 1, 4, 3}}) {
        region = r;
        EXPECT_EQ(view.RenderImage(), plain);
    }
    theApp.m_pBlockRegion = nullptr;
}

// Prepares an LED wiring picture: port 0 runs along row 1 through columns 1, 3 and 5, and port 1
// has a lamp at (5, 4) and one off the grid. A normal frame exists as well, so tests can tell
// which of the two is drawn. The base SetUp() must run first, because m_doc is used right after
// it.
class WiringViewTest : public ViewFixture
{
protected:
    static constexpr COLORREF kPort0 = 0x0000FF;  // red
    static constexpr COLORREF kPort1 = 0x00FF00;  // green

    void SetUp() override
    {
        ViewFixture::SetUp();
        AddFrame();
        m_doc->m_pWiringOverlay = std::make_unique<Frame>(kRows, kCols, uint8_t(0));
        m_doc->m_wiringMode = WiringLed;
        WireAndColor(0, 0, 1, 1, kPort0);
        WireAndColor(0, 1, 3, 1, kPort0);
        WireAndColor(0, 2, 5, 1, kPort0);
        WireAndColor(1, 0, 5, 4, kPort1);
        // Wired without a colour, because At(40, 40) would lie outside the overlay's kRows x kCols
        // cells.
        Wire(1, 1, 40, 40);  // outside the grid
        MakeView();
        m_view->m_inWiringMode = 1;
    }
    // The view takes a lamp's colour from the overlay, not from the wiring, so both are set. At()
    // takes the column first, while Frame's constructor takes the rows first.
    void WireAndColor(int port, int index, int col, int row, COLORREF color)
    {
        Wire(port, index, col, row);
        m_doc->m_pWiringOverlay->At(col, row) = color;
    }
};

TEST_F(WiringViewTest, DotsCrossesAndPortPaths)
{
    const GridGeometry g = m_view->Geometry();
    const QImage img = m_view->RenderImage();
    const int rx = g.DotRadiusX();
    ASSERT_EQ(rx, 3);
    const QPoint c31 = g.CellCentre(3, 1);

    // The frame is not shown; dots carry the overlay colour, unwired ones are black
    // with the grid-line outline.
    EXPECT_EQ(Px(img, g.CellRect(0, 0).topLeft() + QPoint(2, 2)), kBlack);
    EXPECT_EQ(Px(img, c31), ToQRgb(kPort0));
    const QPoint c05 = g.CellCentre(0, 5);
    EXPECT_EQ(Px(img, c05), kBlack);
    EXPECT_EQ(Px(img, c05 - QPoint(rx, 0)), kGridLine);
    // The ellipse leaves out its right bound, as in GDI: with rx = 3 it covers -3 to +2 around the
    // centre.
    EXPECT_EQ(Px(img, c05 + QPoint(rx - 1, 0)), kGridLine);
    EXPECT_EQ(Px(img, c05 + QPoint(rx + 1, 0)), kBlack);

    // Port 0's path runs from its first lamp through the later ones, rx wide.
    const int x2 = g.ColumnEdge(2), x4 = g.ColumnEdge(4);
    // Edge 2 lies between the lamps in columns 1 and 3, edge 4 between those in 3 and 5. Each is
    // 10 pixels from the nearest centres, so the samples hit the path and not a dot.
    EXPECT_EQ(Px(img, x2, c31.y()), ToQRgb(kPort0));
    EXPECT_EQ(Px(img, x2, c31.y() + 1), ToQRgb(kPort0));
    EXPECT_EQ(Px(img, x4, c31.y() + 1), ToQRgb(kPort0));
    EXPECT_EQ(Px(img, x2, c31.y() + rx), kBlack);

    // A cross on the first lamp of port 1 reaches past its dot.
    const QPoint c54 = g.CellCentre(5, 4);
    EXPECT_EQ(Px(img, c54 + QPoint(rx + 1, 0)), ToQRgb(kPort1));
    EXPECT_EQ(Px(img, c54 - QPoint(0, g.DotRadiusY() + 1)), ToQRgb(kPort1));
    // The empty diagonal shows that the cross is upright, not an X.
    EXPECT_EQ(Px(img, c54 + QPoint(rx + 1, rx + 1)), kBlack);

    // Neon wiring draws the crosses only.
    m_doc->m_wiringMode = WiringNeon;
    const QImage neon = m_view->RenderImage();
    EXPECT_EQ(Px(neon, x2, c31.y()), kBlack);
    EXPECT_EQ(Px(neon, c54 + QPoint(rx + 1, 0)), ToQRgb(kPort1));
}

// The pick is the second of port 0's three lamps, so the path has a part on either side of it. x2
// lies before the pick; 5 pixels right of its centre lies after it, past the dot radius of 3. The
// view keeps the pointer to tool, so a new m_tool needs no further SetWiringTool() call.
TEST_F(WiringViewTest, PickedLampContinuesThePathOnePixelWide)
{
    WiringToolState tool;
    tool.m_tool = LineToolInsertPixel;
    tool.m_pickCol = 3;
    tool.m_pickRow = 1;
    m_view->SetWiringTool(&tool);
    const GridGeometry g = m_view->Geometry();
    const QPoint c31 = g.CellCentre(3, 1);
    const int x2 = g.ColumnEdge(2);

    for (BYTE kind : {BYTE(LineToolInsertPixel), BYTE(LineToolRangeCopy)}) {
        tool.m_tool = kind;
        const QImage img = m_view->RenderImage();
        EXPECT_EQ(Px(img, x2, c31.y() + 1), ToQRgb(kPort0));  // before the pick: solid
        EXPECT_EQ(Px(img, c31.x() + 5, c31.y()), ToQRgb(kPort0));  // after it: one pixel wide
        EXPECT_EQ(Px(img, c31.x() + 5, c31.y() + 1), kBlack);
    }
    // The pick is still set, so the tool kind decides whether the path narrows.
    tool.m_tool = LineToolDelete;
    EXPECT_EQ(Px(m_view->RenderImage(), c31.x() + 5, c31.y() + 1), ToQRgb(kPort0));
}

TEST_F(WiringViewTest, OverlayPicturesLieUnderTheDots)
{
    const GridGeometry g = m_view->Geometry();
    COverlayItem item;
    item.m_id = 1;
    // 60 x 40 pixels cover three columns and two rows, so the picture lies behind both a wired
    // lamp at (1, 1) and an unwired one at (0, 0). The sample at offset 61 is past its right edge.
    item.m_bitmap = QImage(60, 40, QImage::Format_RGB32);
    item.m_bitmap.fill(qRgb(200, 0, 200));
    item.m_pos = g.CellRect(0, 0).topLeft();
    item.m_visible = 1;
    ASSERT_TRUE(m_view->m_overlay.AddItem(item));
    m_view->m_overlay.Refresh();
    const QImage img = m_view->RenderImage();
    EXPECT_EQ(Px(img, item.m_pos + QPoint(1, 1)), qRgb(200, 0, 200));
    EXPECT_EQ(Px(img, g.CellCentre(1, 1)), ToQRgb(kPort0));
    EXPECT_EQ(Px(img, g.CellCentre(0, 0)), kBlack);
    EXPECT_EQ(Px(img, item.m_pos + QPoint(61, 1)), kBlack);

    // Out of wiring mode the frame shows instead.
    m_view->m_inWiringMode = 0;
    EXPECT_EQ(Px(m_view->RenderImage(), item.m_pos + QPoint(2, 2)), ToQRgb(CellColor(0, 0)));
}

TEST_F(WiringViewTest, RubberBandInvertsTheOutlineOfTheDraggedCells)
{
    const GridGeometry g = m_view->Geometry();
    const QImage plain = m_view->RenderImage();
    // The drag runs up and to the left, so the view has to sort the corners into columns 1 to 2
    // and rows 1 to 3. Both end cells count, which puts the far edges at ColumnEdge(3) and
    // RowEdge(4); the last pixels inverted are r - 1 and b - 1.
    m_view->m_dragStartCell = QPoint(2, 3);
    m_view->m_dragCell = QPoint(1, 1);
    const QImage band = m_view->RenderImage();
    const int l = g.ColumnEdge(1), t = g.RowEdge(1), r = g.ColumnEdge(3), b = g.RowEdge(4);
    auto inverted = [&](int x, int y) { return Px(band, x, y) == (Px(plain, x, y) ^ 0x00FFFFFF); };
    EXPECT_TRUE(inverted(l, t));
    EXPECT_TRUE(inverted(r - 1, t + 7));
    EXPECT_TRUE(inverted(l + 7, b - 1));
    EXPECT_EQ(Px(band, r, t + 7), Px(plain, r, t + 7));
    EXPECT_EQ(Px(band, l + 7, t + 7), Px(plain, l + 7, t + 7));

    // The Paste tool shows no band, and neither does a drag that ended.
    WiringToolState tool;
    tool.m_tool = LineToolPaste;
    m_view->SetWiringTool(&tool);
    EXPECT_EQ(m_view->RenderImage(), plain);
    // Removed so that the last check depends on the ended drag and not on Paste. It also leaves
    // the view without a pointer to the local tool.
    m_view->SetWiringTool(nullptr);
    m_view->m_dragCell = QPoint(-100, -100);
    EXPECT_EQ(m_view->RenderImage(), plain);
}

// The three points form an L that changes under each mirroring. With 20-pixel cells they lie at
// (0, 0), (40, 0) and (40, 20) from the drag position. Ctrl turns column c into 1 + 3 - c, giving
// (40, 0), (0, 0) and (0, 20), so the upright stroke moves from x 40 to x 0. Adding Shift flips
// the rows too, and the level stroke moves from y 0 to y 20.
TEST_F(WiringViewTest, PastePreviewFollowsTheMirrorKeys)
{
    LinePoint a, b, c;
    a.m_col = 1, a.m_row = 1;
    b.m_col = 3, b.m_row = 1;
    c.m_col = 3, c.m_row = 2;
    WiringToolState tool;
    tool.m_tool = LineToolPaste;
    tool.m_clipboard = {&a, &b, &c};
    tool.m_dragLeft = 1, tool.m_dragTop = 1, tool.m_dragRight = 3, tool.m_dragBottom = 2;
    m_view->SetWiringTool(&tool);
    // Rendered before the drag position is set, so later differences come from the preview alone.
    const QImage plain = m_view->RenderImage();
    const QPoint at = m_view->Geometry().CellRect(2, 3).topLeft() + QPoint(3, 3);
    // With Paste, m_dragCell holds a pixel position; for the rubber band it holds a column and
    // row.
    m_view->m_dragCell = at;

    auto changed = [&](const QImage& img, QPoint p) { return Px(img, p) != Px(plain, p); };
    m_view->m_pastePreviewKeys = 0;
    QImage img = m_view->RenderImage();
    EXPECT_TRUE(changed(img, at + QPoint(20, 0)));
    EXPECT_TRUE(changed(img, at + QPoint(40, 10)));
    EXPECT_FALSE(changed(img, at + QPoint(0, 10)));

    m_view->m_pastePreviewKeys = 1;  // Ctrl: mirrored left to right
    img = m_view->RenderImage();
    EXPECT_TRUE(changed(img, at + QPoint(0, 10)));
    EXPECT_FALSE(changed(img, at + QPoint(40, 10)));

    m_view->m_pastePreviewKeys = 3;  // and Shift: top to bottom as well
    img = m_view->RenderImage();
    EXPECT_TRUE(changed(img, at + QPoint(20, 20)));
    EXPECT_FALSE(changed(img, at + QPoint(20, 0)));
}

TEST_F(QuorvelViewTest, StatusFormatsFollowTheLanguageRules)
{
    AddFrame();
    AddFrame();
    CQuorvelView& view = MakeView();
    // The number passed in is shown as given, although the document has two frames. ReloadTexts()
    // counts them itself and shows 2.
    view.ShowTotalFrames(5);
    EXPECT_EQ(m_main.panes[3], QStringLiteral("总帧数:5"));
    EXPECT_EQ(view.m_wiringHint, ViewText::WiringHint());
    view.ReloadTexts();
    EXPECT_EQ(m_main.panes[3], QStringLiteral("总帧数:2"));

    WriteAppFile(QStringLiteral("English.ini"),
                 "[Status]\nStatusItem1=Row %d, col %d\nStatusItem2=R%3d\nStatusItem3=%s frames %d\n");
    theApp.m_language = LangEnglish;
    // The formats are chosen during construction, so the language and the file must be in place
    // first. The file holds three status items; the hint and the port text come from the built-in
    // English ones.
    CQuorvelView english(m_doc.get());
    EXPECT_EQ(english.m_rowColFormat, QStringLiteral("Row %d, col %d"));
    EXPECT_EQ(english.m_wiringHint, ViewText::WiringHintEnglish());
    EXPECT_EQ(english.m_portPixelFormat, ViewText::PortPixelFormatEnglish());
    // A looked-up format fills only what the built-in one has.
    english.ShowTotalFrames(7);
    EXPECT_EQ(m_main.panes[3], QStringLiteral("%s frames 7"));

    // Reloaded by language; traditional Chinese shows the built-in texts converted.
    theApp.m_language = LangTraditionalChinese;
    view.ReloadTexts();
    EXPECT_EQ(view.m_totalFormat, theApp.m_textConverter.ToTraditional(ViewText::TotalFormat()));
    // Without this, a converter that returned its input unchanged would pass the line above.
    EXPECT_NE(view.m_totalFormat, ViewText::TotalFormat());
    theApp.m_language = LangSimplifiedChinese;
    view.ReloadTexts();
    EXPECT_EQ(view.m_rgbFormat, ViewText::RgbFormat());

    // Without a main window nothing is shown and nothing fails.
    theApp.m_pMainFrameLink = nullptr;
    view.ShowTotalFrames(9);
}

TEST_F(QuorvelViewTest, FitModeCentresTheGridInThePage)
{
    AddFrame();
    CQuorvelView& view = MakeView();
    view.m_fitMode = 1;
    view.ResetView();
    // The page is at least the grid plus 40 and at least the client area.
    EXPECT_EQ(view.m_pageSize, QSize(418, 318));
    view.m_pageSize = QSize(500, 500);
    const QImage img = view.RenderImage();
    EXPECT_EQ(img.size(), QSize(500, 500));
    // The 160 x 120 grid starts at (500 - 160) / 2 = 170 and (500 - 120) / 2 = 190, so x 170 is
    // its left line and x 169 is outside.
    EXPECT_EQ(Px(img, 180, 200), ToQRgb(CellColor(0, 0)));
    EXPECT_EQ(Px(img, 170, 195), kGridLine);
    EXPECT_EQ(Px(img, 169, 195), kBlack);
    theApp.m_cols = 40;  // wider than the page: 20 from its left
    view.ResetView();
    // 40 * 20 + 40 = 840 now exceeds the client width, while the height still comes from the
    // client area.
    EXPECT_EQ(view.m_pageSize, QSize(840, 318));
    EXPECT_EQ(view.Geometry().Left(), 20);
}

TEST_F(QuorvelViewTest, ExtremeZoomsAndMismatchedFramesPaintSafely)
{
    Frame* frame = AddFrame();
    CQuorvelView& view = MakeView();
    // The grid point under the client centre stays visible at the zoom limit.
    view.m_zoom = 1152.9f;
    // The origin marks the grid's centre. Going back 2.5 columns and 1.5 rows from the client
    // centre gives the grid's corner, and half the grid is then added. The middle of cell (2, 1)
    // so lands on the sampled pixel. One cell is 1152.9 * 20 = 23058 pixels wide here.
    view.m_origin = QPoint(200, 150) - QPoint(TruncToInt(1152.9 * 20 * 2.5), TruncToInt(1152.9 * 20 * 1.5))
                    + QPoint(TruncToInt(1152.9 * 20 * kCols) / 2, TruncToInt(1152.9 * 20 * kRows) / 2);
    EXPECT_EQ(Px(view.RenderImage(), 200, 150), ToQRgb(CellColor(2, 1)));
    view.m_roundCells = 1;
    EXPECT_EQ(Px(view.RenderImage(), 200, 150), ToQRgb(CellColor(2, 1)));

    view.ResetView();
    view.m_roundCells = 0;
    // The whole grid is now 160 * 0.001 = 0.16 pixels wide, yet the image must keep its full size.
    view.m_zoom = 0.001f;
    EXPECT_EQ(view.RenderImage().size(), QSize(400, 300));

    // A frame smaller than the grid shows what it has.
    view.ResetView();
    *frame = Frame(2, 3, uint8_t(0));
    // Frame(2, 3) means 2 rows and 3 columns, hence these bounds. Cell (5, 4), sampled last, has
    // no frame data and must come out black.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            frame->At(x, y) = CellColor(x, y);
    const QImage img = view.RenderImage();
    EXPECT_EQ(Px(img, view.Geometry().CellRect(1, 1).center()), ToQRgb(CellColor(1, 1)));
    EXPECT_EQ(Px(img, view.Geometry().CellRect(5, 4).center()), kBlack);
}

}  // namespace

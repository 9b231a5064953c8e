/*
 * Builds solid-colour overlay items, hands them to a layer and checks what the layer paints into
 * an image, pixel by pixel. The layer is attached to a widget that is not shown, so presses, moves
 * and releases are passed to its handlers directly. Where a test changes an item's z, key or
 * visibility it calls Refresh before reading the picture; moves and drags are read without one.
 * Coordinates are those of the view, and an item's region has to move along with its position.
 */
#include "media/Dib.h"
#include "support/AppFixture.h"
#include "support/BmpBuilder.h"
#include "render/GridGeometry.h"
#include "ui/view/OverlayLayer.h"

#include <QPainter>
#include <QWidget>

namespace {

const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255), kBlack = qRgb(0, 0, 0);

class OverlayLayerTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The same 300 x 200 as the image in Drawn, so a view coordinate is also the image pixel
        // to look at.
        m_view.resize(300, 200);
        m_layer.Attach(&m_view, &m_dib);
    }
    static COverlayItem Item(int id, QSize size, QRgb color, QPoint pos)
    {
        COverlayItem item;
        item.m_id = id;
        item.m_bitmap = QImage(size, QImage::Format_RGB32);
        item.m_bitmap.fill(color);
        item.m_pos = pos;
        item.m_visible = 1;
        COverlayLayer::SetRegionFromBitmap(item);
        // Moves the region to where the picture lies, because it is compared in view coordinates.
        // A 40 x 30 picture at (100, 100) has its last pixel at (139, 129).
        item.m_region.translate(pos);
        return item;
    }
    QImage Drawn()
    {
        QImage out(300, 200, QImage::Format_RGB32);
        // A colour no test expects, so a pixel the layer failed to paint cannot pass for its black
        // background.
        out.fill(qRgb(1, 2, 3));
        QPainter p(&out);
        m_layer.Draw(p, out.rect());
        return out;
    }
    // Forces the alpha byte to 0xFF, which qRgb also sets, so that results compare equal to the
    // colour constants.
    static QRgb Px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000; }

    QWidget m_view;
    CDib m_dib;
    // Declared after the view and the picture whose addresses it is given, so it is destroyed
    // before them.
    COverlayLayer m_layer;
};

TEST_F(OverlayLayerTest, ItemsAreKeptByIdAndDrawnInOrder)
{
    // Item 1 covers x 10 to 49 and y 10 to 39, item 2 covers x 30 to 69 and y 20 to 49. Both (35,
    // 25) and (49, 39) lie in the overlap, while (50, 15) is just right of item 1 and above item
    // 2.
    ASSERT_TRUE(m_layer.AddItem(Item(1, {40, 30}, kRed, {10, 10})));
    ASSERT_TRUE(m_layer.AddItem(Item(2, {40, 30}, kBlue, {30, 20})));
    COverlayItem again = Item(1, {5, 5}, kWhite, {0, 0});
    // An id already in use is refused, and the first item keeps its 40 x 30 picture.
    EXPECT_FALSE(m_layer.AddItem(again));
    ASSERT_EQ(m_layer.m_items.size(), 2u);
    EXPECT_EQ(m_layer.FindItem(1)->m_bitmap.size(), QSize(40, 30));
    EXPECT_EQ(m_layer.FindItem(2)->m_z, 1);
    EXPECT_EQ(m_layer.FindItem(3), nullptr);

    m_layer.Refresh();
    QImage img = Drawn();
    EXPECT_EQ(Px(img, 15, 15), kRed);
    EXPECT_EQ(Px(img, 35, 25), kBlue);   // the later item lies above
    EXPECT_EQ(Px(img, 100, 100), kBlack); // the layer's background
    EXPECT_EQ(Px(img, 49, 39), kBlue);
    EXPECT_EQ(Px(img, 50, 15), kBlack);   // right edge excluded

    // Items are drawn by ascending z.
    m_layer.FindItem(1)->m_z = 5;
    // With z 5 against the 1 of item 2, the red item is now painted last and wins the overlap.
    m_layer.Refresh();
    EXPECT_EQ(Px(Drawn(), 35, 25), kRed);

    // Id 9 names no item, so each of these calls reports false.
    EXPECT_FALSE(m_layer.SetItemVisible(9, true));
    EXPECT_FALSE(m_layer.SetItemPos(9, {0, 0}));
    EXPECT_FALSE(m_layer.GetItemPos(9, nullptr));
    ASSERT_TRUE(m_layer.SetItemVisible(1, false));
    m_layer.Refresh();
    EXPECT_EQ(Px(Drawn(), 15, 15), kBlack);

    ASSERT_TRUE(m_layer.SetItemPos(2, {100, 100}));
    QPoint pos;
    ASSERT_TRUE(m_layer.GetItemPos(2, &pos));
    EXPECT_EQ(pos, QPoint(100, 100));
    EXPECT_TRUE(m_layer.FindItem(2)->m_region.contains(QPoint(139, 129)));
    EXPECT_EQ(Px(Drawn(), 105, 105), kBlue);

    m_layer.SetWindowBackground(true, true);
    EXPECT_NE(m_layer.m_backColor, 0u);
    // The point (5, 5) lies outside both items, so it shows the bare background.
    EXPECT_EQ(Px(Drawn(), 5, 5), ToQRgb(m_layer.m_backColor));

    m_layer.RemoveAll();
    EXPECT_TRUE(m_layer.m_items.empty());
}

TEST_F(OverlayLayerTest, KeyColourFromTheKeyPixelIsTransparent)
{
    // The picture starts at (5, 5), so its pixel (10, 10) appears at (15, 15) in the view.
    COverlayItem item = Item(1, {20, 20}, kRed, {5, 5});
    item.m_bitmap.setPixel(1, 1, kWhite);
    item.m_bitmap.setPixel(10, 10, kWhite);
    // One step off white in the red channel: the key has to match exactly, so this pixel stays
    // visible.
    item.m_bitmap.setPixel(11, 10, qRgb(254, 255, 255));
    item.m_transparent = 1;
    item.m_keyPixel = QPoint(1, 1);
    ASSERT_TRUE(m_layer.AddItem(item));
    m_layer.Refresh();
    QImage img = Drawn();
    EXPECT_EQ(Px(img, 6, 6), kBlack);
    EXPECT_EQ(Px(img, 15, 15), kBlack);
    EXPECT_EQ(Px(img, 16, 15), qRgb(254, 255, 255));
    EXPECT_EQ(Px(img, 7, 7), kRed);
    // The colour found at the key pixel is also stored in the item.
    EXPECT_EQ(m_layer.FindItem(1)->m_keyColor, COLORREF(0xFFFFFF));

    // A key pixel outside the picture gives no key: the picture is opaque.
    m_layer.FindItem(1)->m_keyPixel = QPoint(20, 1);
    // Column 20 is one past the last column, 19, of the 20-pixel-wide picture.
    m_layer.Refresh();
    EXPECT_EQ(Px(Drawn(), 15, 15), kWhite);
    // Without a key pixel the stored key colour counts.
    m_layer.FindItem(1)->m_keyPixel = QPoint(-1, -1);
    m_layer.FindItem(1)->m_keyColor = 0x0000FF;  // red
    m_layer.Refresh();
    img = Drawn();
    // With red as the key the roles swap: the red area vanishes and the white pixel shows.
    EXPECT_EQ(Px(img, 7, 7), kBlack);
    EXPECT_EQ(Px(img, 15, 15), kWhite);
}

TEST_F(OverlayLayerTest, DraggingMovesThePictureAndItsRegion)
{
    COverlayItem item = Item(1, {30, 20}, kRed, {100, 110});
    item.m_draggable = 1;
    item.m_highlightOnPress = 1;
    item.m_highlightColor = 0x00FF00;
    ASSERT_TRUE(m_layer.AddItem(item));
    m_layer.Refresh();

    m_layer.OnLButtonDown({105, 115});
    const COverlayItem* it = m_layer.FindItem(1);
    EXPECT_TRUE(it->m_dragging);
    EXPECT_TRUE(it->m_pressed);
    // While held, the item is marked invisible, yet it is still drawn; the release sets the flag
    // again.
    EXPECT_FALSE(it->m_visible);
    // While held: drawn over the buffer, framed in the highlight colour.
    QImage img = Drawn();
    // The frame lies on the picture's own corner pixels, from (100, 110) to (129, 129), not around
    // them.
    EXPECT_EQ(Px(img, 100, 110), qRgb(0, 255, 0));
    EXPECT_EQ(Px(img, 129, 129), qRgb(0, 255, 0));
    EXPECT_EQ(Px(img, 110, 115), kRed);

    m_layer.OnMouseMove(Qt::LeftButton, {115, 115});
    // The mouse went 10 to the right, so the position goes from 100 to 110 and the region now
    // spans x 110 to 139, leaving (105, 115) outside.
    EXPECT_EQ(it->m_pos, QPoint(110, 110));
    EXPECT_TRUE(it->m_region.contains(QPoint(139, 129)));
    EXPECT_FALSE(it->m_region.contains(QPoint(105, 115)));
    EXPECT_TRUE(m_layer.m_dragInProgress);
    m_layer.OnMouseMove(Qt::NoButton, {200, 200});  // no button: nothing moves
    EXPECT_EQ(it->m_pos, QPoint(110, 110));

    m_layer.OnLButtonUp();
    EXPECT_TRUE(it->m_visible);
    EXPECT_FALSE(it->m_dragging);
    EXPECT_FALSE(it->m_pressed);
    EXPECT_FALSE(m_layer.m_dragInProgress);
    img = Drawn();
    EXPECT_EQ(Px(img, 105, 115), kBlack);
    EXPECT_EQ(Px(img, 135, 125), kRed);
    EXPECT_EQ(Px(img, 110, 110), kRed);  // no frame once released

    // A press beside the picture takes nothing.
    m_layer.OnLButtonDown({10, 10});
    EXPECT_FALSE(it->m_dragging);
}

TEST_F(OverlayLayerTest, OnlyDraggableItemsMoveAndLaterItemsCanStayAbove)
{
    COverlayItem fixed = Item(1, {30, 30}, kBlue, {10, 10});
    // Reacts to a press but is not draggable, so the move below must leave it at (10, 10).
    fixed.m_highlightOnPress = 1;
    ASSERT_TRUE(m_layer.AddItem(fixed));
    COverlayItem under = Item(2, {30, 30}, kRed, {100, 10});
    under.m_draggable = 1;
    under.m_onTopWhileDragged = 0;
    ASSERT_TRUE(m_layer.AddItem(under));
    ASSERT_TRUE(m_layer.AddItem(Item(3, {30, 30}, kWhite, {140, 10})));
    m_layer.Refresh();

    m_layer.OnLButtonDown({20, 20});
    m_layer.OnMouseMove(Qt::LeftButton, {40, 20});
    EXPECT_EQ(m_layer.FindItem(1)->m_pos, QPoint(10, 10));
    m_layer.OnLButtonUp();

    // Item 2 dragged under item 3 keeps its place below it.
    m_layer.OnLButtonDown({105, 15});
    m_layer.OnMouseMove(Qt::LeftButton, {135, 15});
    // Dragged by 30, item 2 spans x 130 to 159 and item 3 spans x 140 to 169. Only x 145 is in
    // both.
    QImage img = Drawn();
    EXPECT_EQ(Px(img, 145, 15), kWhite);
    EXPECT_EQ(Px(img, 135, 15), kRed);
    m_layer.FindItem(2)->m_onTopWhileDragged = 1;
    // The flag takes effect during the drag, without a Refresh.
    EXPECT_EQ(Px(Drawn(), 145, 15), kRed);
    m_layer.OnLButtonUp();
}

TEST_F(OverlayLayerTest, ZoomScalesTheLoadedPictureWithoutBuildingIt)
{
    // A 50 x 40 picture: left half red, right half blue.
    std::vector<std::vector<QRgb>> rows(40, std::vector<QRgb>(50, kRed));
    for (auto& r : rows)
        std::fill(r.begin() + 25, r.end(), kBlue);
    BmpSpec s;
    s.bits = 24, s.width = 50, s.height = 40, s.pixels = ColorRows(24, 50, rows);
    ASSERT_TRUE(m_dib.LoadFile(WriteAppFile(QStringLiteral("back.bmp"), MakeBmp(s))));
    COverlayItem item;
    item.m_id = 1;
    item.m_bitmap = *m_dib.GetBitmap();
    item.m_pos = QPoint(10, 10);
    item.m_visible = 1;
    COverlayLayer::SetRegionFromBitmap(item);
    item.m_region.translate(item.m_pos);
    ASSERT_TRUE(m_layer.AddItem(item));

    m_layer.Zoom(1, 1.6f);
    m_layer.Zoom(1, 1.6f);
    const COverlayItem* it = m_layer.FindItem(1);
    // The factors multiply: 1.6 x 1.6 is 2.56. The drawn size is cut to whole pixels, 50 x 2.56 =
    // 128 and 40 x 2.56 = 102.4, so 102, while the stored bitmap stays 50 x 40.
    EXPECT_NEAR(m_layer.m_zoom, 2.56f, 1e-5);
    EXPECT_EQ(it->DrawSize(), QSize(128, 102));
    EXPECT_EQ(it->m_bitmap.size(), QSize(50, 40));
    EXPECT_EQ(it->m_region.boundingRect(), QRect(10, 10, 128, 102));
    QImage img = Drawn();
    EXPECT_EQ(Px(img, 10, 10), kRed);
    // The colours meet at 25 x 2.56 = 64 pixels from the left edge, so 60 is still red and 68 is
    // blue.
    EXPECT_EQ(Px(img, 10 + 60, 50), kRed);
    EXPECT_EQ(Px(img, 10 + 68, 50), kBlue);
    EXPECT_EQ(Px(img, 10 + 127, 10 + 101), kBlue);
    EXPECT_EQ(Px(img, 10 + 128, 50), kBlack);

    // At the zoom limit the picture is drawn clipped to the view; the buffers keep
    // the view's size.
    for (int i = 0; i < 14; ++i)
        m_layer.Zoom(1, 1.6f);
    EXPECT_GT(it->DrawSize().width(), 50000);
    img = Drawn();
    EXPECT_EQ(m_layer.m_backBuffer.size(), QSize(300, 200));
    // At over 50000 pixels wide, each source column is drawn more than 1000 pixels wide, so x 299
    // still falls in the first, red one.
    EXPECT_EQ(Px(img, 299, 199), kRed);
    EXPECT_EQ(Px(img, 5, 5), kBlack);

    m_layer.Zoom(7, 0.5f);  // no such item: only the layer's zoom changes
    // The layer's zoom was halved but the item kept its size, hence the factor 2.
    EXPECT_EQ(it->DrawSize().width(), TruncToInt(double(m_layer.m_zoom) * 2 * 50));
}

TEST_F(OverlayLayerTest, TipTextComesFromTheTopmostNamedItem)
{
    COverlayItem a = Item(1, {50, 50}, kRed, {0, 0});
    a.m_name = QStringLiteral("lower");
    COverlayItem b = Item(2, {50, 50}, kBlue, {25, 0});
    b.m_name = QStringLiteral("upper");
    ASSERT_TRUE(m_layer.AddItem(a));
    ASSERT_TRUE(m_layer.AddItem(b));
    // The point (30, 10) lies in both items, which overlap from x 25 to 49; (10, 10) lies in the
    // lower one only.
    m_layer.OnMouseMove(Qt::NoButton, {30, 10});
    EXPECT_TRUE(m_layer.m_tipText.isEmpty());  // tool tips off
    m_layer.EnableTooltips(true);
    EXPECT_TRUE(m_layer.m_tooltipCreated);
    m_layer.OnMouseMove(Qt::NoButton, {30, 10});
    EXPECT_EQ(m_layer.m_tipText, QStringLiteral("upper"));
    m_layer.OnMouseMove(Qt::NoButton, {10, 10});
    EXPECT_EQ(m_layer.m_tipText, QStringLiteral("lower"));
    m_layer.OnMouseMove(Qt::NoButton, {200, 100});
    // Leaving the items clears the text of the last one.
    EXPECT_TRUE(m_layer.m_tipText.isEmpty());
}

}  // namespace

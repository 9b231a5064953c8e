/*
 * Checks the wiring's colours, overlay and numbering, the port palette and the private temporary
 * folder. Lamp records go into a list, the list is painted into an overlay frame, and the tests
 * read back single cells. Painting and clipping take the grid size as arguments, whereas a rebuild
 * reads it from theApp, so that test sets it first. Cells outside the grid are a recurring input:
 * they must be passed over without a write and without losing the record.
 */
#include "app/PrivateTempDir.h"
#include "controller/PortPalette.h"
#include "document/WiringColors.h"
#include "document/WiringModel.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::unique_ptr<LinePoint> Lamp(int port, int index, int col, int row)
{
    auto p = std::make_unique<LinePoint>();
    p->m_port = port;
    p->m_index = index;
    p->m_col = col;
    p->m_row = row;
    return p;
}

// The port number wraps round a table of 32. A plain remainder would not do for negative ports,
// since -1 % 32 is -1 in C++, and -1 has to give entry 31.
TEST(WiringColorsTest, PortColorsRepeatEveryThirtyTwoPorts)
{
    EXPECT_EQ(PortColor(0), 0x0000FFu);
    EXPECT_EQ(PortColor(5), 0xFF00FFu);
    EXPECT_EQ(PortColor(12), 0x000055u);
    EXPECT_EQ(PortColor(30), 0x00002Bu);
    EXPECT_EQ(PortColor(31), 0x002B00u);
    EXPECT_EQ(PortColor(32), PortColor(0));   // port 33 as port 1
    EXPECT_EQ(PortColor(39), PortColor(7));   // port 40 as port 8
    EXPECT_EQ(PortColor(39), 0x00BB00u);
    EXPECT_EQ(PortColor(-1), PortColor(31));  // never out of the table
}

// Adding green to red and blue turns 0xDC00FF into 0xDCB4FF, so green brings the middle byte. LED
// wiring ignores the channel flags and takes the port's colour.
TEST(WiringColorsTest, NeonColorIsTheOrOfItsChannels)
{
    LinePoint p;
    EXPECT_EQ(NeonChannelColor(p), 0u);
    p.m_hasRed = 1;
    p.m_hasBlue = 1;
    EXPECT_EQ(NeonChannelColor(p), 0xDC00FFu);
    p.m_hasGreen = 1;
    EXPECT_EQ(LampOverlayColor(p, WiringNeon), 0xDCB4FFu);
    p.m_port = 2;
    EXPECT_EQ(LampOverlayColor(p, WiringLed), 0xFF0000u);
}

TEST(WiringModelTest, OverlayIsBlankAndNeverIndexedOffTheGrid)
{
    theApp.m_backgroundFill = 0x00FFFFFF;  // not used by the overlay
    auto overlay = NewWiringOverlay(3, 4);
    EXPECT_EQ(overlay->m_rows, 3);
    EXPECT_EQ(overlay->m_cols, 4);
    EXPECT_TRUE(std::all_of(overlay->m_pixels.begin(), overlay->m_pixels.end(), [](COLORREF c) { return c == 0; }));

    LinePointList list;
    list.AddTail(Lamp(1, 0, 3, 2));
    list.AddTail(Lamp(0, 0, 4, 0));    // one column too far
    list.AddTail(Lamp(0, 1, -1, 0));
    list.AddTail(Lamp(0, 2, 0, 3));
    PaintWiring(overlay.get(), list, WiringLed);
    EXPECT_EQ(overlay->At(3, 2), PortColor(1));
    // Counting matters as well as reading the one good cell: in a row-by-row array column 4 of row
    // 0 would land on column 0 of row 1, in bounds but wrong.
    int painted = 0;
    for (COLORREF c : overlay->m_pixels)
        painted += c != 0;
    EXPECT_EQ(painted, 1);
    ClearOverlayCell(overlay.get(), 7, 7);  // nothing happens
    ClearOverlayCell(overlay.get(), 3, 2);
    EXPECT_EQ(overlay->At(3, 2), 0u);
}

TEST(WiringModelTest, CellQueriesNextIndexAndRenumbering)
{
    LinePointList list;
    list.AddTail(Lamp(0, 4, 0, 0));
    list.AddTail(Lamp(1, 9, 1, 0));
    list.AddTail(Lamp(0, 2, 2, 0));
    list.AddTail(Lamp(1, 3, 3, 0));
    // The lamps all lie in row 0, so the arguments here are row and then column, the reverse of
    // At.
    EXPECT_FALSE(IsCellFree(list, 0, 2));
    EXPECT_TRUE(IsCellFree(list, 1, 2));
    // The next index is the highest one plus 1, not the number of lamps: port 0 holds 4 and 2 and
    // gives 5. An unused port starts at 0.
    EXPECT_EQ(NextIndexOnPort(list, 0), 5);
    EXPECT_EQ(NextIndexOnPort(list, 1), 10);
    EXPECT_EQ(NextIndexOnPort(list, 2), 0);
    // Numbers follow list order and not the old indices, so on port 0 the lamp with 4 becomes 0
    // and the one with 2 becomes 1.
    RenumberPorts(list);
    std::vector<int> indices;
    for (const LinePoint* p : list)
        indices.push_back(p->m_index);
    EXPECT_EQ(indices, (std::vector<int>{0, 0, 1, 1}));

    // One more than INT_MAX would overflow, so the result stays at the maximum.
    list.AddTail(Lamp(3, INT_MAX, 4, 0));
    EXPECT_EQ(NextIndexOnPort(list, 3), INT_MAX);
}

TEST(WiringModelTest, ClipToGrid)
{
    // Edges are inclusive, so 4 columns end at 3. The next rectangle starts at column 5, past that
    // edge, and comes out empty.
    EXPECT_EQ(ClipToGrid(CellRect{-2, -1, 9, 1}, 3, 4), (CellRect{0, 0, 3, 1}));
    EXPECT_TRUE(ClipToGrid(CellRect{5, 0, 9, 1}, 3, 4).IsEmpty());
    EXPECT_EQ(WholeGrid(3, 4), (CellRect{0, 0, 3, 2}));
}

class RebuildOverlayTest : public AppFixture {};

TEST_F(RebuildOverlayTest, RebuildPaintsTheListAtTheCurrentGridSize)
{
    CQuorvelDoc& doc = MakeDocument();
    theApp.m_rows = 2;
    theApp.m_cols = 2;
    doc.m_wiringList.AddTail(Lamp(2, 0, 1, 1));
    doc.m_wiringList.AddTail(Lamp(0, 0, 5, 5));
    RebuildWiringOverlay(doc);
    ASSERT_TRUE(doc.m_pWiringOverlay);
    EXPECT_EQ(doc.m_pWiringOverlay->CellCount(), 4);
    EXPECT_EQ(doc.m_pWiringOverlay->At(1, 1), PortColor(2));
    EXPECT_EQ(doc.m_wiringList.GetCount(), 2);  // the record off the grid stays
}

TEST(PortPaletteTest, CellsAndHitTest)
{
    // Eight columns and four rows give cells of 83 / 8 = 10 by 42 / 4 = 10. Point (92, 61) works
    // out as column 8, row 4, which is held to 7 and 3: 3 x 8 + 7 + 1 = 32.
    const QRect palette(10, 20, 83, 42);  // neither side a multiple of the cells
    EXPECT_EQ(PalettePortAt(palette, QPoint(10, 20)), 1);
    EXPECT_EQ(PalettePortAt(palette, QPoint(10 + 10 * 7, 20)), 8);
    EXPECT_EQ(PalettePortAt(palette, QPoint(10, 20 + 10 * 3)), 25);
    // The slivers at the right and bottom edge belong to the last column and row.
    EXPECT_EQ(PalettePortAt(palette, QPoint(92, 61)), 32);
    EXPECT_EQ(PalettePortAt(palette, QPoint(9, 20)), 0);
    // Here 3 / 8 is 0, so a cell counts as at least one pixel: column 2, row 1 gives 8 + 2 + 1 =
    // 11.
    EXPECT_EQ(PalettePortAt(QRect(0, 0, 3, 2), QPoint(2, 1)), 11);  // tiny palette: no division by 0
    EXPECT_EQ(PaletteCellRect(QRect(0, 0, 80, 40), 1, 2), QRect(20, 10, 10, 10));
}

TEST(PrivateTempDirTest, OneFolderForTheRun)
{
    const QString dir = PrivateTempDirPath();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_TRUE(QDir(dir).exists());
    // A second call must return the same folder, or files made earlier in the run could not be
    // found by path.
    EXPECT_EQ(PrivateTempDirPath(), dir);
    EXPECT_EQ(QFileInfo(PrivateTempFilePath("Quorve0.undo")).absolutePath(), QFileInfo(dir).absoluteFilePath());
    EXPECT_EQ(QFileInfo(dir).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
}

}  // namespace

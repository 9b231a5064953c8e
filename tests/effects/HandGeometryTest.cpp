// The paths, lines, rings and sectors of the hand actions: which cells they hold.
// Exact spirals depend on float accumulation, so those are checked as invariants.
#include "effects/hand/HandPaths.h"
#include "effects/hand/HandRings.h"
#include "effects/hand/HandSectors.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// Cell numbers are y * kCols + x. The width must exceed the right edge of the rectangles tested
// with it; otherwise a cell past the edge would get the number of one in the next row.
constexpr int kCols = 32;

std::string SizeName(int w, int h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

// Every cell of rect exactly once in lists (placeholders aside), and nothing else.
::testing::AssertionResult CoversOnce(const std::vector<CellList>& lists, const HandRect& r, int exceptMiddle = -1)
{
    // A multiset keeps repeated cells, so a cell listed twice is reported and not merged.
    std::multiset<int> seen;
    for (const CellList& l : lists)
        for (int32_t c : l)
            if (c != kPlaceholderCell)
                seen.insert(c);
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            // exceptMiddle names a cell that must be absent. Its default of -1 matches no cell,
            // since the numbers here are not negative.
            const int c = y * kCols + x;
            const size_t n = seen.count(c);
            if (c == exceptMiddle ? n != 0 : n != 1)
                return ::testing::AssertionFailure() << "cell " << x << "," << y << " listed " << n << " times";
            // Removes every copy of the number, so whatever remains after the loops lies outside
            // the rectangle.
            seen.erase(c);
        }
    }
    if (!seen.empty())
        return ::testing::AssertionFailure() << seen.size() << " cells outside the rectangle";
    return ::testing::AssertionSuccess();
}

// Columns and rows are compared separately, so 31 and 32, the end of one row and the start of the
// next, are not neighbours although their numbers differ by one.
bool Adjacent(int32_t a, int32_t b)
{
    return std::abs(a % kCols - b % kCols) + std::abs(a / kCols - b / kCols) == 1;
}

TEST(HandGeometryTest, SpiralPathsListEveryCellOnceAndTheClockwiseOneWalksNeighbours)
{
    for (int w = 1; w <= 9; ++w) {
        for (int h = 1; h <= 9; ++h) {
            // The rectangle starts at (2, 3) and not at the origin, so a path that left out the
            // offset or swapped x and y would fail.
            const HandRect r{2, 2 + w - 1, 3, 3 + h - 1};
            const CellList cw = BuildSpiralPath(r, kCols);
            EXPECT_TRUE(CoversOnce({cw}, r)) << "clockwise " << SizeName(w, h);
            EXPECT_EQ(cw.front(), r.y0 * kCols + r.x0);
            for (size_t i = 1; i < cw.size(); ++i)
                ASSERT_TRUE(Adjacent(cw[i - 1], cw[i])) << SizeName(w, h) << " at " << i;
            // This path is checked for coverage and for its start at the top-left cell, but not
            // for steps between neighbours.
            const CellList ccw = BuildReverseSpiralPath(r, kCols);
            EXPECT_TRUE(CoversOnce({ccw}, r)) << "counter-clockwise " << SizeName(w, h);
            EXPECT_EQ(ccw.front(), r.y0 * kCols + r.x0);
        }
    }
}

TEST(HandGeometryTest, BurstLinesCutEachQuadrantIntoDiagonals)
{
    for (int w = 1; w <= 9; ++w) {
        for (int h = 1; h <= 9; ++h) {
            const HandRect r{0, w - 1, 0, h - 1};
            const BurstLines l = BuildBurstLines(r, kCols);
            // The quadrants overlap in the middle column and row for odd sizes, so
            // each quadrant is checked on its own rectangle.
            const int midR = w / 2, midL = w % 2 == 0 ? midR - 1 : midR;
            const int midB = h / 2, midT = h % 2 == 0 ? midB - 1 : midB;
            EXPECT_TRUE(CoversOnce(l.topLeft, {0, midL, 0, midT})) << SizeName(w, h);
            EXPECT_TRUE(CoversOnce(l.bottomRight, {midR, w - 1, midB, h - 1})) << SizeName(w, h);
            EXPECT_TRUE(CoversOnce(l.bottomLeft, {0, midL, midB, h - 1})) << SizeName(w, h);
            EXPECT_TRUE(CoversOnce(l.topRight, {midR, w - 1, 0, midT})) << SizeName(w, h);
            // With sign 1 a line keeps x + y constant and with -1 it keeps x - y constant, the two
            // directions of a diagonal. It is applied to the top quadrants; the bottom ones are
            // checked for coverage alone.
            auto sameSum = [](const CellList& line, int sign) {
                for (int32_t c : line)
                    if (c % kCols + sign * (c / kCols) != line.front() % kCols + sign * (line.front() / kCols))
                        return false;
                return true;
            };
            for (const CellList& line : l.topLeft)
                EXPECT_TRUE(sameSum(line, 1));
            for (const CellList& line : l.topRight)
                EXPECT_TRUE(sameSum(line, -1));
            // The top-left lines start at the corner of the rectangle.
            EXPECT_EQ(l.topLeft.front().front(), 0);
            EXPECT_EQ(l.topRight.front().front(), w - 1);
        }
    }
}

TEST(HandGeometryTest, EllipseRingsHoldEveryCellOnceFromTheOutside)
{
    for (int w = 1; w <= 14; ++w) {
        for (int h = 1; h <= 14; ++h) {
            const HandRect r{1, w, 2, h + 1};
            const std::vector<CellList> rings = BuildEllipseRings(r, kCols);
            ASSERT_FALSE(rings.empty()) << SizeName(w, h);
            EXPECT_TRUE(CoversOnce(rings, r)) << SizeName(w, h);
            for (const CellList& ring : rings)
                EXPECT_FALSE(ring.empty());
            // The innermost ring lies at the middle.
            const int middle = (r.y0 + (h - 1) / 2) * kCols + r.x0 + (w - 1) / 2;
            bool middleInner = false;
            for (int32_t c : rings.back())
                middleInner |= std::abs(c % kCols - middle % kCols) <= 1 && std::abs(c / kCols - middle / kCols) <= 1;
            EXPECT_TRUE(middleInner) << SizeName(w, h);
        }
    }
}

TEST(HandGeometryTest, EllipseRingsOfATallRegionAreThoseOfAWideOneTurned)
{
    const std::vector<CellList> wide = BuildEllipseRings({0, 11, 0, 3}, kCols);
    const std::vector<CellList> tall = BuildEllipseRings({0, 3, 0, 11}, kCols);
    // Fatal, because the loop uses the same ring number in both lists.
    ASSERT_EQ(wide.size(), tall.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        // Swapping column and row turns a cell of the 12 x 4 region into one of the 4 x 12 region:
        // (5, 2) becomes (2, 5). Sets are used, so the order of cells within a ring is not
        // compared.
        std::set<std::pair<int, int>> turned, cells;
        for (int32_t c : wide[i])
            turned.insert({c / kCols, c % kCols});  // (x, y) of the tall one
        for (int32_t c : tall[i])
            cells.insert({c % kCols, c / kCols});
        EXPECT_EQ(turned, cells) << "ring " << i;
    }
}

TEST(HandGeometryTest, RectRingsListEveryCellOnceAlsoWhenARingIsOneColumnWide)
{
    for (int w = 1; w <= 11; ++w) {
        for (int h = 1; h <= 11; ++h) {
            const HandRect r{0, w - 1, 0, h - 1};
            const std::vector<CellList> rings = BuildRectRings(r, kCols);
            EXPECT_TRUE(CoversOnce(rings, r)) << SizeName(w, h);
            for (const CellList& ring : rings) {
                ASSERT_FALSE(ring.empty());
                // Checks each step along the ring but not the one that closes it from the last
                // cell to the first.
                for (size_t i = 1; i < ring.size(); ++i)
                    EXPECT_TRUE(Adjacent(ring[i - 1], ring[i])) << SizeName(w, h);
            }
        }
    }
}

TEST(HandGeometryTest, SquareRingsGrowFromTheMiddleWithPlaceholdersOutside)
{
    for (int w = 1; w <= 10; ++w) {
        for (int h = 1; h <= 10; ++h) {
            const HandRect r{3, 3 + w - 1, 4, 4 + h - 1};
            const std::vector<CellList> rings = BuildSquareRings(r, kCols);
            // The longer side decides the number of rings, so a 6 x 2 region has three and the
            // outer ones reach above and below it.
            EXPECT_EQ(int(rings.size()), std::max(w, h) / 2) << SizeName(w, h);
            // When both sides are odd, the centre is a single cell that no ring holds. A 1 x 1
            // region therefore has no rings at all.
            const int middle = w % 2 && h % 2 ? (r.y0 + h / 2) * kCols + r.x0 + w / 2 : -1;
            EXPECT_TRUE(CoversOnce(rings, r, middle)) << SizeName(w, h);
            for (size_t i = 0; i < rings.size(); ++i) {
                // Ring i is a square of side 2i + 2 (even w) or 2i + 3 (odd w) cells
                // wide: four sides of that many positions less one.
                const int side = 2 * int(i) + 2 + w % 2;
                const int tall = 2 * int(i) + 2 + h % 2;
                // Placeholders count here, so a ring keeps its full length where it leaves the
                // region. For 6 x 2 the third ring has 2 * 5 + 2 * 5 = 20 positions, and just four
                // of them are cells of the region.
                EXPECT_EQ(int(rings[i].size()), 2 * (side - 1) + 2 * (tall - 1)) << SizeName(w, h) << " ring " << i;
            }
        }
    }
}

// The lists are compared in order because the first cell of a sector supplies its colour. The 3 x
// 3 Rotate cases of the table test rest on this: their colours 02, 01 and 16 are the first cells
// of sectors 0, 1 and 2.
TEST(HandGeometryTest, WedgeSectorsOfAThreeByThreeRegion)
{
    const SectorTable t = BuildWedgeSectors({0, 2, 0, 2}, 3, kCols);
    ASSERT_EQ(t.size(), 3u);
    auto at = [](int x, int y) { return y * kCols + x; };
    EXPECT_EQ(t[0], (CellList{at(1, 0), at(2, 0), at(1, 1), at(2, 1)}));
    EXPECT_EQ(t[1], (CellList{at(0, 0), at(0, 1), at(0, 2)}));
    EXPECT_EQ(t[2], (CellList{at(1, 2), at(2, 2)}));
}

TEST(HandGeometryTest, SectorsAreDisjointAndInsideTheRegion)
{
    // The sizes run from a single cell to 40 x 24, and the counts up to 200 exceed the cells of
    // the small regions, so empty sectors must be possible.
    for (const auto& [w, h] : {std::pair(1, 1), std::pair(1, 6), std::pair(7, 1), std::pair(5, 7), std::pair(24, 16), std::pair(40, 24)}) {
        const HandRect r{1, w, 2, h + 1};
        for (int n : {3, 4, 7, 12, 200}) {
            // The rows are 48 cells wide because the widest region reaches column 40. On 32
            // columns, (33, 2) and (1, 3) would both be number 97.
            const SectorTable spiral = BuildSpiralSectors(r, n, kCols + 16);
            const SectorTable wedge = BuildWedgeSectors(r, n, kCols + 16);
            ASSERT_EQ(int(spiral.size()), n);
            std::set<int32_t> seen;
            for (const CellList& s : spiral)
                for (int32_t c : s) {
                    // insert reports false for a cell already seen, which catches one shared by
                    // two sectors as well as one repeated within a sector.
                    EXPECT_TRUE(seen.insert(c).second) << "a cell in two spiral sectors";
                    EXPECT_TRUE(r.Contains(c % (kCols + 16), c / (kCols + 16)));
                }
            size_t wedgeCells = 0;
            std::set<int32_t> wedgeSeen;
            for (const CellList& s : wedge)
                for (int32_t c : s) {
                    ++wedgeCells;
                    wedgeSeen.insert(c);
                }
            // Wedges must hold as many cells as the region has, and the next check requires them
            // all to be different. Spiral sectors have no such count, as they may leave cells out.
            EXPECT_EQ(wedgeCells, size_t(w) * size_t(h));
            EXPECT_EQ(wedgeSeen.size(), wedgeCells);
            // On a region big enough for the arms every sector holds cells.
            if (w >= 16 && n <= 12) {
                for (int s = 0; s < n; ++s) {
                    EXPECT_FALSE(spiral[size_t(s)].empty()) << SizeName(w, h) << " spiral sector " << s << " of " << n;
                    EXPECT_FALSE(wedge[size_t(s)].empty()) << SizeName(w, h) << " wedge " << s << " of " << n;
                }
            }
        }
    }
}

}  // namespace

#include "effects/PaletteCycle.h"
#include "support/AppFixture.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(PaletteStepTest, AdvancesAndWrapsAtTheCount)
{
    EXPECT_EQ(AdvancePaletteIndex(0, 3), 1);
    EXPECT_EQ(AdvancePaletteIndex(1, 3), 2);
    EXPECT_EQ(AdvancePaletteIndex(2, 3), 0);
    EXPECT_EQ(AdvancePaletteIndex(0, 1), 0);
    // An empty palette stays at 0.
    EXPECT_EQ(AdvancePaletteIndex(0, 0), 0);
    EXPECT_EQ(AdvancePaletteIndex(5, 3), 0);
}

TEST(PaletteStepTest, ThePenStepsOnlyInModeSingle)
{
    for (int mode = 0; mode <= 5; ++mode)
        EXPECT_EQ(PenStepsPalette(mode), mode == PaletteCycleSingle) << mode;
}

using PaletteAppTest = AppFixture;

TEST_F(PaletteAppTest, StepPaletteIndexWalksTheApplicationPalette)
{
    theApp.m_paletteCount = 3;
    theApp.m_paletteIndex = 1;
    StepPaletteIndex();
    EXPECT_EQ(theApp.m_paletteIndex, 2);
    StepPaletteIndex();
    EXPECT_EQ(theApp.m_paletteIndex, 0);
}

// Palette colour k is 0x100 + k, so the fed colours name their entries.
constexpr COLORREF kColors[4] = {0x100, 0x101, 0x102, 0x103};
constexpr COLORREF kPushed = 0xABCDEF;

struct FeedCase
{
    const char* name;
    int mode;
    int count;
    int start;
    std::vector<int> vacatedPerLine;
    // Per line the entries fed (-1: the pushed-out colour, -2: nothing fed).
    std::vector<std::vector<int>> fed;
    int endIndex;
};

std::ostream& operator<<(std::ostream& os, const FeedCase& c)
{
    return os << c.name;
}

class LineFeedTest : public ::testing::TestWithParam<FeedCase> {};

TEST_P(LineFeedTest, FeedsEachLineByTheMode)
{
    const FeedCase& c = GetParam();
    LineFeed feed(c.mode, kColors, c.count, c.start);
    std::vector<std::vector<int>> fed;
    for (int cells : c.vacatedPerLine) {
        feed.BeginLine();
        std::vector<int> line;
        for (int k = 0; k < cells; ++k) {
            const std::optional<COLORREF> v = feed.Feed(kPushed);
            if (!v)
                line.push_back(-2);
            else if (*v == kPushed)
                line.push_back(-1);
            else
                line.push_back(int(*v) - 0x100);
        }
        fed.push_back(line);
    }
    EXPECT_EQ(fed, c.fed);
    EXPECT_EQ(feed.EndIndex(), c.endIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LineFeedTest,
    ::testing::Values(
        // Nothing is fed: the cells keep their colours, the index stays.
        FeedCase{"None", PaletteCycleNone, 3, 1, {2, 1}, {{-2, -2}, {-2}}, 1},
        FeedCase{"Single", PaletteCycleSingle, 3, 1, {2, 1}, {{1, 1}, {1}}, 2},
        FeedCase{"SingleWraps", PaletteCycleSingle, 3, 2, {1}, {{2}}, 0},
        // Each line starts again at the index.
        FeedCase{"Small", PaletteCycleSmall, 3, 2, {2, 2}, {{2, 0}, {2, 0}}, 1},
        FeedCase{"SmallLongLine", PaletteCycleSmall, 3, 0, {5}, {{0, 1, 2, 0, 1}}, 2},
        // One colour per line; a line without vacated cells still moves it on.
        FeedCase{"Large", PaletteCycleLarge, 3, 0, {1, 1, 1}, {{0}, {1}, {2}}, 0},
        FeedCase{"LargeEmptyLine", PaletteCycleLarge, 4, 0, {2, 0, 1}, {{0, 0}, {}, {2}}, 3},
        FeedCase{"LargeNoLines", PaletteCycleLarge, 3, 1, {}, {}, 1},
        // One running index over every fed cell.
        FeedCase{"Huge", PaletteCycleHuge, 3, 1, {2, 2}, {{1, 2}, {0, 1}}, 2},
        FeedCase{"HugeStepBeyondTheRow", PaletteCycleHuge, 4, 0, {3}, {{0, 1, 2}}, 3},
        // The line rotates: the pushed-out colours come back; the index stays.
        FeedCase{"PenOnly", PaletteCyclePenOnly, 3, 2, {2, 1}, {{-1, -1}, {-1}}, 2},
        // Without a palette nothing can be fed.
        FeedCase{"EmptyPalette", PaletteCycleSingle, 0, 0, {2}, {{-2, -2}}, 0},
        FeedCase{"EmptyPaletteHuge", PaletteCycleHuge, 0, 0, {1}, {{-2}}, 0},
        // An index that names no entry starts at the first one.
        FeedCase{"IndexPastTheCount", PaletteCycleHuge, 3, 7, {2}, {{0, 1}}, 2}),
    NameOfCase());

TEST_F(PaletteAppTest, ForAppUsesTheApplicationPaletteAndIndex)
{
    theApp.m_paletteCount = 2;
    theApp.m_paletteColors[0] = 0x111111;
    theApp.m_paletteColors[1] = 0x222222;
    theApp.m_paletteIndex = 1;
    LineFeed feed = LineFeed::ForApp(PaletteCycleHuge);
    feed.BeginLine();
    EXPECT_EQ(feed.Feed(0), std::optional<COLORREF>(0x222222));
    EXPECT_EQ(feed.Feed(0), std::optional<COLORREF>(0x111111));
    EXPECT_EQ(feed.EndIndex(), 1);

    // A count beyond the palette's capacity reads only the entries that exist.
    theApp.m_paletteCount = 30000;
    theApp.m_paletteIndex = int16_t(kMaxPaletteColors - 1);
    LineFeed big = LineFeed::ForApp(PaletteCycleHuge);
    big.BeginLine();
    big.Feed(0);
    EXPECT_EQ(big.EndIndex(), 0);
}

}  // namespace

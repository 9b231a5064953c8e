/*
 * Checks the palette flow fill by painting small frames and reading them back as letters, one per
 * palette colour, with k for the key colour and a dot for an untouched cell. The parameterised
 * cases and the wave test call the free function with an explicit palette and start index. The
 * last test goes through the class, which takes the colours and the index from the shared
 * application object, so its steps depend on the index left by the step before.
 */
#include "GeneratorPageTesting.h"
#include "app/QuorvelApp.h"
#include "effects/PaletteFlowFill.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kA = RGB(1, 0, 0), kB = RGB(2, 0, 0), kC = RGB(3, 0, 0), kKey = RGB(9, 9, 9);
const COLORREF kColors[] = {kA, kB, kC};

QStringList Cells(const Frame& f)
{
    return Picture(f, {{kA, 'a'}, {kB, 'b'}, {kC, 'c'}, {kKey, 'k'}, {0x7F7F7F7F, '.'}});
}

// The flow is a plain int so that a case can pass a number that names no flow, such as 10.
struct FlowCase
{
    const char* name;
    int flow;
    int index;
    QStringList cells;
};

class PaletteFlowTest : public ::testing::TestWithParam<FlowCase> {};

// A 4 x 3 frame: the rectangle (0, 0)-(3, 2) minus its key cell at (1, 1).
TEST_P(PaletteFlowTest, PaintsThePatternAndKeepsTheKeyColour)
{
    const FlowCase& c = GetParam();
    Frame f(3, 4, 0x7F);
    f.At(1, 1) = kKey;
    // Both corners belong to the rectangle, so (0, 0)-(3, 2) covers the whole frame.
    FillPaletteFlow(f, 0, 0, 3, 2, kKey, c.flow, {kColors, 3, c.index});
    EXPECT_EQ(Cells(f), c.cells);
}

// Each letter is the start index plus a distance, modulo the three colours. LeftTop adds x + y:
// cell (2, 1) has distance 3, so it is a again. RightTop adds (3 - x) + y, which gives 2 there, so
// c.
INSTANTIATE_TEST_SUITE_P(
    Flows, PaletteFlowTest,
    ::testing::Values(FlowCase{"Up", FlowUp, 0, {"aaaa", "bkbb", "cccc"}},
                      FlowCase{"UpFromTheLastEntry", FlowUp, 2, {"cccc", "akaa", "bbbb"}},
                      FlowCase{"Down", FlowDown, 0, {"cccc", "bkbb", "aaaa"}},
                      FlowCase{"Left", FlowLeft, 0, {"abca", "akca", "abca"}},
                      FlowCase{"Right", FlowRight, 0, {"acba", "akba", "acba"}},
                      FlowCase{"LeftTop", FlowLeftTop, 0, {"abca", "bkab", "cabc"}},
                      FlowCase{"RightTop", FlowRightTop, 0, {"acba", "bkcb", "cbac"}},
                      FlowCase{"LeftBottom", FlowLeftBottom, 0, {"cabc", "bkab", "abca"}},
                      FlowCase{"RightBottom", FlowRightBottom, 0, {"cbac", "bkcb", "acba"}},
                      FlowCase{"WaveUp", FlowWaveUp, 0, {"aabb", "bkcc", "ccaa"}},
                      FlowCase{"WaveDown", FlowWaveDown, 0, {"ccaa", "bkcc", "aabb"}},
                      FlowCase{"UnknownFlowPaintsNothing", 10, 0, {"....", ".k..", "...."}}),
    [](const ::testing::TestParamInfo<FlowCase>& tp) { return std::string(tp.param.name); });

TEST(PaletteFlow, TheWaveRepeatsEveryTwelveColumns)
{
    Frame f(1, 14, 0);
    FillPaletteFlow(f, 0, 0, 13, 0, kKey, FlowWaveUp, {kColors, 3, 0});
    // Over twelve columns the distances are 0 0 1 1 2 2 2 2 1 1 0 0. Columns 12 and 13 start again
    // with 0 0, hence four a at the end.
    EXPECT_EQ(Cells(f), QStringList{"aabbccccbbaaaa"});
}

// The application's palette: the index advances by one for every frame, even when
// nothing is painted, and wraps at the count; a null frame changes nothing.
TEST(PaletteFlow, TheApplicationIndexAdvancesOncePerFrame)
{
    theApp.m_paletteColors[0] = kA;
    theApp.m_paletteColors[1] = kB;
    theApp.m_paletteCount = 2;
    theApp.m_paletteIndex = 1;
    Frame f(2, 2, 0x7F);
    CPaletteFlowFill fill;
    fill.Fill(&f, 5, 5, 9, 9, kKey, FlowUp);  // right of and below the grid
    EXPECT_EQ(Cells(f), (QStringList{"..", ".."}));
    EXPECT_EQ(theApp.m_paletteIndex, 0);
    fill.Fill(&f, -3, -3, 0, 7, kKey, FlowUp);  // clipped to column 0
    EXPECT_EQ(Cells(f), (QStringList{"a.", "b."}));
    EXPECT_EQ(theApp.m_paletteIndex, 1);
    fill.Fill(nullptr, 0, 0, 1, 1, kKey, FlowUp);
    EXPECT_EQ(theApp.m_paletteIndex, 1);
    // With one colour the next index is (0 + 1) % 1 = 0, so it stays.
    theApp.m_paletteCount = 1;
    theApp.m_paletteIndex = 0;
    fill.Fill(&f, 0, 0, 1, 1, kKey, FlowRightBottom);
    EXPECT_EQ(Cells(f), (QStringList{"aa", "aa"}));
    EXPECT_EQ(theApp.m_paletteIndex, 0);
    // The application object outlives this test, so the palette is emptied again.
    theApp.m_paletteCount = 0;
}

}  // namespace

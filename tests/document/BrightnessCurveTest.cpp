// The brightness curve: its mapping at and between the control points, and the
// limits that keep the first point left of and below the second.
#include "document/BrightnessCurve.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct MapCase
{
    const char* name;
    BrightnessCurve curve;
    int in;
    int out;
};

class BrightnessMapTest : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(BrightnessMapTest, OutputLevel)
{
    EXPECT_EQ(GetParam().curve.Map(GetParam().in), GetParam().out);
}

// The order is x1, y1, x2, y2: input 50 gives 100 and input 200 gives 150.
constexpr BrightnessCurve kLift{50, 100, 200, 150};

// Between points the level is interpolated and brought to the nearest integer. For kLift, 51 gives
// 100 + 1*50/150 = 100.33, so 100, and 227 gives 150 + 27*105/55 = 201.55, so 202. Upright has its
// first point at input 0, where the segment before it has no width to divide by.
INSTANTIATE_TEST_SUITE_P(Points, BrightnessMapTest,
                         ::testing::Values(MapCase{"Origin", kLift, 0, 0}, MapCase{"FirstPoint", kLift, 50, 100},
                                           MapCase{"SecondPoint", kLift, 200, 150}, MapCase{"End", kLift, 255, 255},
                                           MapCase{"BeforeTheFirst", kLift, 25, 50},
                                           MapCase{"BetweenThePoints", kLift, 125, 125},
                                           MapCase{"BetweenRoundsUp", kLift, 51, 100},
                                           MapCase{"AfterTheSecond", kLift, 227, 202},
                                           MapCase{"DefaultIsStraight", BrightnessCurve{}, 137, 137},
                                           MapCase{"FallingSegment", BrightnessCurve{100, 200, 150, 50}, 125, 125},
                                           MapCase{"Upright", BrightnessCurve{0, 80, 255, 90}, 0, 80},
                                           MapCase{"InputAbove255", kLift, 300, 255},
                                           MapCase{"InputBelow0", kLift, -5, 0}),
                         CaseName());

TEST(BrightnessCurveTest, DraggingStopsOneUnitShortOfTheOtherPoint)
{
    BrightnessCurve c;
    // The default second point is at (200, 200), so both coordinates stop at 199.
    c.DragFirst(230, 240);
    EXPECT_EQ(c.x1, 199);
    EXPECT_EQ(c.y1, 199);
    c.DragFirst(20, 30);
    EXPECT_EQ(c.x1, 20);
    EXPECT_EQ(c.y1, 30);
    c.DragSecond(5, 10);
    EXPECT_EQ(c.x2, 21);
    EXPECT_EQ(c.y2, 31);
    // At the edges the limits stay inside 0..255 rather than wrapping.
    BrightnessCurve edge{255, 255, 255, 255};
    // One past the first point would be 256, so the limit stays at 255; for low, one short of 0
    // would be -1 and the limit stays at 0.
    edge.DragSecond(100, 100);
    EXPECT_EQ(edge.x2, 255);
    EXPECT_EQ(edge.y2, 255);
    BrightnessCurve low{0, 0, 0, 0};
    low.DragFirst(100, 100);
    EXPECT_EQ(low.x1, 0);
    EXPECT_EQ(low.y1, 0);
}

TEST(BrightnessCurveTest, OrderingSwapsBothCoordinates)
{
    BrightnessCurve c{220, 30, 200, 200};
    c.OrderPoints();
    // Each x keeps its own y. The extra parentheses stop the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ((std::array<int, 4>{c.x1, c.y1, c.x2, c.y2}), (std::array<int, 4>{200, 200, 220, 30}));
    // Points already in order stay as they are.
    c.OrderPoints();
    EXPECT_EQ(c.x1, 200);
}

}  // namespace

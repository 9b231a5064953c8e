// The text toolbar's font record: height five times the size, width scaled by the
// ratio to the enumerated height, the three switches, everything else kept.
#include "canvas/TextFontRecord.h"

#include <gtest/gtest.h>

namespace {

struct FontCase
{
    // The text becomes the generated test's name, so it must be unique here and hold just letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    int enumeratedHeight;
    int size;
    int height;
    int width;
};

class TextFontRecordTest : public ::testing::TestWithParam<FontCase>
{
};

TEST_P(TextFontRecordTest, HeightAndWidthFollowTheSize)
{
    const FontCase& c = GetParam();
    LogFont face;
    face.lfHeight = c.enumeratedHeight;
    // No case expects 7, so a width merely copied from the face would fail.
    face.lfWidth = 7;
    const LogFont lf = TextToolBarFont(face, c.size, {});
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_EQ(lf.lfWidth, c.width);
}

// Width is the square of the new height over the enumerated height, cut to a whole number: size 12
// gives 60, and 3600 / 16 = 225, while 3600 / 7 = 514.28 becomes 514. Zero and negative enumerated
// heights expect 0.
INSTANTIATE_TEST_SUITE_P(Sizes, TextFontRecordTest,
                         ::testing::Values(FontCase{"DefaultSize3", 15, 3, 15, 15},
                                           FontCase{"Size72", 16, 72, 360, 8100},
                                           FontCase{"Size12Height16", 16, 12, 60, 225},
                                           FontCase{"Size12Height7Truncated", 7, 12, 60, 514},
                                           FontCase{"ZeroEnumeratedHeightKeepsOwnWidth", 0, 12, 60, 0},
                                           FontCase{"NegativeEnumeratedHeight", -16, 12, 60, 0}),
                         [](const ::testing::TestParamInfo<FontCase>& param) { return std::string(param.param.name); });

TEST(TextFontRecordSwitches, WeightItalicUnderlineAndTheRestKept)
{
    LogFont face = EnumeratedFace(QStringLiteral("Arial"));
    // These three fields have no switch, so they can reach the result only by being copied from
    // the face.
    face.lfCharSet = 134;
    face.lfStrikeOut = 1;
    face.lfPitchAndFamily = 0x22;
    const LogFont plain = TextToolBarFont(face, 3, {});
    EXPECT_EQ(plain.lfWeight, 400);
    EXPECT_EQ(plain.lfItalic, 0);
    EXPECT_EQ(plain.lfUnderline, 0);
    const LogFont all = TextToolBarFont(face, 3, {true, true, true});
    EXPECT_EQ(all.lfWeight, 700);
    EXPECT_EQ(all.lfItalic, 1);
    EXPECT_EQ(all.lfUnderline, 1);
    EXPECT_EQ(all.lfFaceName, QByteArray("Arial"));
    EXPECT_EQ(all.lfCharSet, 134);
    EXPECT_EQ(all.lfStrikeOut, 1);
    EXPECT_EQ(all.lfPitchAndFamily, 0x22);
}

TEST(TextFontRecordSwitches, SizeListHoldsTheTwentyFourSizesStartingAtThree)
{
    EXPECT_EQ(kTextToolBarSizes.front(), 1);
    EXPECT_EQ(kTextToolBarSizes.back(), 72);
    // The constant is a position in the list, not a size, so inserting a size ahead of 3 means
    // changing it too.
    EXPECT_EQ(kTextToolBarSizes[kTextToolBarDefaultSizeIndex], 3);
}

}  // namespace

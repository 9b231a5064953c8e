// Colour replace: the classes with their levels, exact colours, the permutations,
// and the replacement over a range of frames.
#include "FrameOpsFixture.h"
#include "support/CaseName.h"

#include "document/ColorReplace.h"

namespace {

struct ClassCase
{
    const char* name;
    // A COLORREF is 0x00BBGGRR, so red is the low byte: 0x000080 is red at level 0x80.
    COLORREF cell;
    // It is -1 when the lit channels differ, as in 0x0040FF with red 0xFF and green 0x40.
    int colorClass;
};

class ColorClassTest : public ::testing::TestWithParam<ClassCase>
{
};

TEST_P(ColorClassTest, TheCellBelongsToItsClass)
{
    EXPECT_EQ(ColorClassOf(GetParam().cell), GetParam().colorClass);
}

INSTANTIATE_TEST_SUITE_P(Classes, ColorClassTest,
                         ::testing::Values(ClassCase{"Red", 0x000080, ClassRed}, ClassCase{"Yellow", 0x004040, ClassYellow},
                                           ClassCase{"Green", 0x00FF00, ClassGreen}, ClassCase{"Cyan", 0x101000, ClassCyan},
                                           ClassCase{"Blue", 0x200000, ClassBlue}, ClassCase{"Purple", 0x300030, ClassPurple},
                                           ClassCase{"White", 0x010101, ClassWhite}, ClassCase{"Black", 0, ClassBlack},
                                           // The top byte is ignored: a blank frame's 0x33333333 is white.
                                           ClassCase{"BlankFill", 0x33333333, ClassWhite},
                                           ClassCase{"BlackWithTopByte", 0x7F000000, ClassBlack},
                                           ClassCase{"DarkOrange", 0x0040FF, -1}, ClassCase{"Mixed", 0x102030, -1}),
                         CaseName());

struct ReplaceCase
{
    const char* name;
    ColorReplaceOptions options;
    COLORREF cell;
    COLORREF expected;
};

// Each side gets its class and that class's own colour, so the pair is complete whichever of the
// two is read.
ColorReplaceOptions Classes(int from, int to)
{
    ColorReplaceOptions o;
    o.oldClass = from;
    o.newClass = to;
    o.oldColor = ClassColor(from);
    o.newColor = ClassColor(to);
    return o;
}

// With the default classes both sides are exact colours. Passing a class for one side builds the
// mixed case, and the caller then supplies that class's colour itself, such as 0x0000FF for
// ClassRed.
ColorReplaceOptions Exact(COLORREF from, COLORREF to, int oldClass = OldExactColor, int newClass = NewExactColor)
{
    ColorReplaceOptions o;
    o.oldClass = oldClass;
    o.newClass = newClass;
    o.oldColor = from;
    o.newColor = to;
    return o;
}

// The letters name the source of the new red, green and blue in that order. PermuteGBR on 0x112233
// takes red from green (0x22), green from blue (0x11) and blue from red (0x33), giving 0x331122.
// Classes and colours keep their defaults, which must not count as the same choice, because that
// comparison comes before the permutation.
ColorReplaceOptions Permute(int permutation)
{
    ColorReplaceOptions o;
    o.permute = true;
    o.permutation = permutation;
    return o;
}

class ColorReplaceCellTest : public ::testing::TestWithParam<ReplaceCase>
{
};

TEST_P(ColorReplaceCellTest, TheCellAfterwards)
{
    EXPECT_EQ(ReplacedColor(GetParam().cell, GetParam().options), GetParam().expected);
}

// A class replacement carries the level over: red 0x80 becomes blue 0x80. Black has no level to
// carry, so it turns into the new class at 0xFF. The class and permutation results have a zero top
// byte, while an exact match compares all 32 bits, so 0x33333333 does not match 0x333333.
INSTANTIATE_TEST_SUITE_P(
    Modes, ColorReplaceCellTest,
    ::testing::Values(ReplaceCase{"RedToBlueKeepsTheLevel", Classes(ClassRed, ClassBlue), 0x000080, 0x800000},
                      ReplaceCase{"YellowToWhite", Classes(ClassYellow, ClassWhite), 0x004040, 0x404040},
                      ReplaceCase{"GreenToYellow", Classes(ClassGreen, ClassYellow), 0x002000, 0x002020},
                      ReplaceCase{"CyanToPurple", Classes(ClassCyan, ClassPurple), 0x505000, 0x500050},
                      ReplaceCase{"PurpleToGreen", Classes(ClassPurple, ClassGreen), 0x600060, 0x006000},
                      ReplaceCase{"WhiteToRedClearsTheTopByte", Classes(ClassWhite, ClassRed), 0x33333333, 0x000033},
                      ReplaceCase{"BlueToBlack", Classes(ClassBlue, ClassBlack), 0x400000, 0},
                      ReplaceCase{"BlackToGreenIsFullLevel", Classes(ClassBlack, ClassGreen), 0x55000000, 0x00FF00},
                      ReplaceCase{"OtherClassesStay", Classes(ClassRed, ClassBlue), 0x004040, 0x004040},
                      ReplaceCase{"NoClassStays", Classes(ClassRed, ClassGreen), 0x0040FF, 0x0040FF},
                      ReplaceCase{"ExactMatch", Exact(0x0064FF, 0x64FF00), 0x0064FF, 0x64FF00},
                      ReplaceCase{"ExactComparesAllBits", Exact(0x333333, 0x010203), 0x33333333, 0x33333333},
                      ReplaceCase{"ExactOtherStays", Exact(0x0064FF, 0x64FF00), 0x0064FE, 0x0064FE},
                      // A class on one side and an exact colour on the other: exact, with the class colour.
                      ReplaceCase{"RedClassToExact", Exact(0x0000FF, 0x123456, ClassRed), 0x0000FF, 0x123456},
                      ReplaceCase{"RedClassToExactOnlyPureRed", Exact(0x0000FF, 0x123456, ClassRed), 0x000080, 0x000080},
                      ReplaceCase{"PermuteRBG", Permute(PermuteRBG), 0x00112233, 0x00221133},
                      ReplaceCase{"PermuteGRB", Permute(PermuteGRB), 0x00112233, 0x00113322},
                      ReplaceCase{"PermuteGBR", Permute(PermuteGBR), 0x00112233, 0x00331122},
                      ReplaceCase{"PermuteBRG", Permute(PermuteBRG), 0x00112233, 0x00223311},
                      ReplaceCase{"PermuteBGR", Permute(PermuteBGR), 0xFF112233, 0x00332211}),
    CaseName());

class ColorReplaceFramesTest : public FrameOpsFixture
{
};

TEST_F(ColorReplaceFramesTest, EveryCellOfTheRangeIsRewrittenWhateverTheBlock)
{
    MakeFrames(3, 0);
    DefineBlock();
    // Frame numbers start at 1 and both ends belong to the range, so 2 to 3 covers Original(1) and
    // Original(2).
    ASSERT_EQ(ReplaceColors(*doc, 2, 3, Permute(PermuteBGR)).status, FrameOpStatus::Done);
    // The shift equals a red and blue swap only for cells that fit in the red byte: 5 becomes
    // 0x050000. A cell with green in it would need a real byte swap here.
    const auto swapped = [](int k) {
        Cells c = Original(k);
        for (COLORREF& v : c)
            v = v << 16;
        return c;
    };
    EXPECT_EQ(Pixels(), (std::vector<Cells>{Original(0), swapped(1), swapped(2)}));
    // A replacement that runs stops playback; the refused ones in the next test leave it running.
    EXPECT_FALSE(main.playing);
}

TEST_F(ColorReplaceFramesTest, TheSameChoiceAndABadRangeChangeNothing)
{
    MakeFrames(2, 0);
    const DocumentState before = StateOf(*doc);
    EXPECT_EQ(ReplaceColors(*doc, 1, 2, Classes(ClassRed, ClassRed)).status, FrameOpStatus::SameColor);
    EXPECT_EQ(ReplaceColors(*doc, 1, 2, Exact(0x123456, 0x123456)).status, FrameOpStatus::SameColor);
    // Also when permuting: the choices are compared first.
    ColorReplaceOptions same = Exact(5, 5);
    same.permute = true;
    EXPECT_EQ(ReplaceColors(*doc, 1, 2, same).status, FrameOpStatus::SameColor);
    // The default options hold two different choices, so the range alone decides: 0 lies before
    // the first frame, and 3 lies after the last of two.
    EXPECT_EQ(ReplaceColors(*doc, 0, 2, ColorReplaceOptions()).status, FrameOpStatus::BadRange);
    EXPECT_EQ(ReplaceColors(*doc, 2, 3, ColorReplaceOptions()).status, FrameOpStatus::BadRange);
    // One snapshot covers all the refusals above, so a change made by any of them shows here.
    EXPECT_EQ(StateOf(*doc), before);
    EXPECT_TRUE(main.playing);
}

}  // namespace

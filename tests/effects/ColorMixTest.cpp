#include "effects/ColorMix.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace {

struct MixCase
{
    int op;
    COLORREF a;
    COLORREF b;
    COLORREF expected;
};

class ColorMixTest : public ::testing::TestWithParam<MixCase> {};

// The operation and the two colours, e.g. "Add_00FFFFFF_00000001".
std::string MixCaseName(const ::testing::TestParamInfo<MixCase>& info)
{
    static const char* const kOps[kColorMixOpCount] = {"Replace", "Invert", "And",    "Or",     "Xor",    "Add",
                                                      "Subtract", "NotAnd", "NotOr", "NotXor", "NotAdd", "NotSubtract"};
    const MixCase& c = info.param;
    std::ostringstream name;
    if (c.op >= 0 && c.op < kColorMixOpCount)
        name << kOps[c.op];
    else
        name << "Op" << (c.op < 0 ? "Minus" : "") << std::abs(c.op);
    name << std::hex << std::uppercase << std::setfill('0') << '_' << std::setw(8) << c.a << '_' << std::setw(8) << c.b;
    return name.str();
}

TEST_P(ColorMixTest, MixesWholeWordsAndKeepsTheColourBytes)
{
    const MixCase& c = GetParam();
    EXPECT_EQ(ApplyColorMix(c.op, c.a, c.b), c.expected)
        << "op " << c.op << std::hex << " a 0x" << c.a << " b 0x" << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ColorMixTest,
    ::testing::Values(
        // Replace drops the incoming top byte.
        MixCase{MixReplace, 0x12345678, 0x00ABCDEF, 0x00ABCDEF},
        MixCase{MixReplace, 0x00000000, 0xFF112233, 0x00112233},
        // Invert ignores the incoming colour: white and black swap.
        MixCase{MixInvert, 0x00123456, 0x00FFFFFF, 0x00EDCBA9},
        MixCase{MixInvert, 0x00FFFFFF, 0x000000FF, 0x00000000},
        MixCase{MixInvert, 0x00000000, 0x000000FF, 0x00FFFFFF},
        MixCase{MixAnd, 0x00F0F0F0, 0x00FF00FF, 0x00F000F0},
        MixCase{MixOr, 0x00F00000, 0x0000000F, 0x00F0000F},
        MixCase{MixXor, 0x00FF00FF, 0x00FFFFFF, 0x0000FF00},
        // Addition carries from red into green, from green into blue, and loses
        // what leaves blue.
        MixCase{MixAdd, 0x000000FF, 0x00000001, 0x00000100},
        MixCase{MixAdd, 0x0000FF00, 0x00000100, 0x00010000},
        MixCase{MixAdd, 0x00FFFFFF, 0x00000001, 0x00000000},
        MixCase{MixAdd, 0x00FF0000, 0x00010000, 0x00000000},
        // Subtraction borrows the same way.
        MixCase{MixSubtract, 0x00000000, 0x00000001, 0x00FFFFFF},
        MixCase{MixSubtract, 0x00000100, 0x00000001, 0x000000FF},
        MixCase{MixNotAnd, 0x00FF00FF, 0x00FFFFFF, 0x0000FF00},
        MixCase{MixNotOr, 0x00FFFF00, 0x00000001, 0x000000FF},
        // NotXor of a colour with itself is white.
        MixCase{MixNotXor, 0x00345678, 0x00345678, 0x00FFFFFF},
        MixCase{MixNotAdd, 0x00000000, 0x00000001, 0x00000000},
        MixCase{MixNotAdd, 0x00FFFFFF, 0x00000005, 0x00000005},
        MixCase{MixNotSubtract, 0x00000000, 0x00000001, 0x00FFFFFE},
        // A cell of a frame filled with the background byte carries it in the top
        // byte too; mixing clears it.
        MixCase{MixOr, 0x7F7F7F7F, 0x00000000, 0x007F7F7F},
        MixCase{MixAdd, 0x7F7F7F7F, 0x00000001, 0x007F7F80},
        // No selection, or a value outside the list, replaces.
        MixCase{-1, 0x00123456, 0xFF00FF00, 0x0000FF00},
        MixCase{12, 0x00123456, 0x00000001, 0x00000001}),
    MixCaseName);

}  // namespace

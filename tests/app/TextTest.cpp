/*
 * Checks three helpers against fixed results: the conversion of simplified to traditional Chinese,
 * printf-like formatting in which a built-in format decides what may be filled in, and a seedable
 * number generator. The formatting rows run through one parameterized test that gives them all the
 * same two arguments. The generator's checks depend on call order, since its state lives outside
 * the test and SeedClassicRand sets it back to the start.
 */
#include "app/ClassicRand.h"
#include "app/SafeFormat.h"
#include "app/TextConverter.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConverter, SimplifiedToTraditional)
{
    CTextConverter conv;
    ASSERT_TRUE(conv.IsAvailable());
    EXPECT_EQ(conv.ToTraditional(QString::fromUtf8("显示网格")), QString::fromUtf8("顯示網格"));
    EXPECT_EQ(conv.ToTraditional(QString::fromUtf8("播放速度:%d帧每秒")), QString::fromUtf8("播放速度:%d幀每秒"));
    EXPECT_EQ(conv.ToTraditional("Flash"), "Flash");
    EXPECT_EQ(conv.ToTraditional(""), "");
}

TEST(TextConverter, CharactersThatBig5LacksBecomeTheDefaultCharacter)
{
    CTextConverter conv;
    // Hiragana and an emoji have no Big5 code.
    EXPECT_EQ(conv.ToTraditional(QString::fromUtf8("a\u3042b\U0001F600")), "a?b?");
    // The character mapping alone keeps a character it cannot map, where ToTraditional gives "?"
    // for the same hiragana.
    EXPECT_EQ(conv.MapToTraditionalChars(QString::fromUtf8("\u3042")), QString::fromUtf8("\u3042"));
}

struct FormatCase
{
    const char* format;
    const char* builtin;
    const char* expected;
};

class SafeFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SafeFormatTest, ReplacesOnlyTheDefaultsConversions)
{
    const FormatCase& c = GetParam();
    // A conversion is filled when its kind matches the built-in format's next open one. With
    // "%d%s", the text "%s then %d" keeps its %s, and the %d after it still takes the 7. The third
    // conversion of "[%03d]" finds no third argument and stays as text.
    EXPECT_EQ(SafeFormat(QString::fromUtf8(c.format), QString::fromUtf8(c.builtin), {7, QStringLiteral("name")}),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SafeFormatTest,
    ::testing::Values(
        FormatCase{"%d points left", "还有%d点%s", "7 points left"},
        FormatCase{"%d of %s", "还有%d点%s", "7 of name"},
        FormatCase{"[%3d] [%-5s] [%03d]", "%d%s%d", "[  7] [name ] [%03d]"},
        // Wrong kinds, unknown and dangerous conversions are shown as they are.
        FormatCase{"%s then %d", "%d%s", "%s then 7"},
        FormatCase{"%n%p%d%s%s", "%d%s", "%n%p7name%s"},
        FormatCase{"no conversions", "%d", "no conversions"},
        FormatCase{"100%% done %", "%d", "100% done %"},
        FormatCase{"%ld and %lld", "%d%s", "7 and %lld"}),
    // The format's words and conversion letters, e.g. "d_points_left".
    [](const ::testing::TestParamInfo<FormatCase>& p) { return CaseName(p.param.format); });

TEST(SafeFormat, ManyFlagsStillFormat)
{
    EXPECT_EQ(SafeFormat("[%------------------------------5d]", "%d", {42}), "[42   ]");
    // Repeated flags count once and the final 6 is the width: a sign, three zeros and 42.
    EXPECT_EQ(SafeFormat("[%+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+06d]", "%d", {42}), "[+00042]");
}

TEST(SafeFormat, WidthIsBounded)
{
    const QString out = SafeFormat("%99999999d", "%d", {1});
    EXPECT_LE(out.size(), 1024);
}

TEST(ClassicRand, SequenceOfTheClassicGenerator)
{
    SeedClassicRand();
    EXPECT_EQ(ClassicRand(), 41);
    EXPECT_EQ(ClassicRand(), 18467);
    EXPECT_EQ(ClassicRand(), 6334);
    EXPECT_EQ(ClassicRand(), 26500);
    SeedClassicRand();
    EXPECT_EQ(ClassicRand(), 41);
}

}  // namespace

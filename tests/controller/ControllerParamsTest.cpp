/*
 * Pins the values and arithmetic behind the controller parameters: the defaults, the name tables
 * indexed by the format and model enumerators, the clamps, the fitting of a clock to a whole
 * divisor, and the duty stepping. The clock tests reuse one parameter object, so each step starts
 * from the clock and counts the previous step left behind. The last test covers the panel's label
 * texts in three languages.
 */
#include "app/QuorvelApp.h"
#include "ui/panels/ControllerPanelTexts.h"
#include "controller/ControllerParams.h"

#include <gtest/gtest.h>

TEST(ControllerParams, DefaultsAndTables)
{
    const ControllerParams p;
    EXPECT_EQ(p.m_controller, ModelNorvik2);
    EXPECT_EQ(p.m_format, FormatSpi595);
    EXPECT_EQ(p.m_sdSpeed, 3);
    EXPECT_EQ(p.m_scanEnhance, 0);
    EXPECT_EQ(p.m_clockCount1, 8);
    EXPECT_EQ(p.m_clockCount2, 7);
    EXPECT_FLOAT_EQ(p.m_clockMHz, 10.0f);
    EXPECT_EQ(p.m_cycle, 1);

    EXPECT_EQ(ControllerModelNames(), (QStringList{"Norvik-2", "Norvik-1", "", ""}));
    const QStringList& formats = OutputFormatNames();
    ASSERT_EQ(formats.size(), 14);
    EXPECT_EQ(formats[FormatDmx], "DMX");
    EXPECT_EQ(formats[FormatVantor], "Vantor");
    EXPECT_EQ(formats[FormatLpd6803], "LPD6803");
    EXPECT_EQ(formats[FormatMy9221], "MY9221");
    EXPECT_EQ(formats[FormatLpd8806], "LPD8806");
    EXPECT_EQ(formats[FormatTls3001], "TLS3001");
    EXPECT_EQ(formats[13], "");
    EXPECT_EQ(GrayLevelTexts(), (QStringList{"2", "8", "16", "32", "64", "128", "256"}));
}

TEST(ControllerParams, SdSpeedAndClockStayInRange)
{
    // Zero rises to 1, but -1 goes to 31, the upper bound, so an ordinary two-sided clamp would
    // fail here.
    const std::pair<int, int> speeds[] = {{0, 1}, {1, 1}, {31, 31}, {40, 31}, {-1, 31}, {17, 17}};
    for (auto [in, out] : speeds)
        EXPECT_EQ(ClampSdSpeed(in), out) << in;
    EXPECT_FLOAT_EQ(ClampClockMHz(30.0f), 25.0f);
    EXPECT_FLOAT_EQ(ClampClockMHz(0.1f), 0.3f);
    EXPECT_FLOAT_EQ(ClampClockMHz(12.5f), 12.5f);
}

TEST(ControllerParams, ClockFitsAWholeDivisor)
{
    ControllerParams p;
    EXPECT_TRUE(FitClockToDivisor(p));  // SPI595 at 10 MHz: 150 / 15
    EXPECT_FLOAT_EQ(p.m_clockMHz, 10.0f);
    // The two counts add up to the divisor with the smaller half first, so 15 gives 7 and 8, the
    // reverse of the default 8 and 7.
    EXPECT_EQ(p.m_clockCount1, 7);
    EXPECT_EQ(p.m_clockCount2, 8);

    p.m_clockMHz = 7.0f;  // 150 / 7 = 21.43: divisor 21
    EXPECT_TRUE(FitClockToDivisor(p));
    EXPECT_NEAR(p.m_clockMHz, 7.142857f, 1e-5);
    EXPECT_EQ(p.m_clockCount1, 10);
    EXPECT_EQ(p.m_clockCount2, 11);

    // The clock is still the fitted 7.142857 from the step before, not the 7.0 set above it.
    p.m_format = FormatLpd6803;  // base 120: 120 / 7.142857 = 16.8 rounds to 17
    EXPECT_TRUE(FitClockToDivisor(p));
    EXPECT_NEAR(p.m_clockMHz, 120.0f / 17, 1e-5);
    EXPECT_EQ(p.m_clockCount1, 8);
    EXPECT_EQ(p.m_clockCount2, 9);

    // DMX has no divisor to fit: the call returns false and the clock must keep its value.
    p.m_format = FormatDmx;
    p.m_clockMHz = 7.0f;
    EXPECT_FALSE(FitClockToDivisor(p));
    EXPECT_FLOAT_EQ(p.m_clockMHz, 7.0f);
}

TEST(ControllerParams, DutySpinMovesOneCountAndKeepsTheSum)
{
    ControllerParams p;
    // A negative step lengthens the first count and shortens the second, 8/7 to 9/6.
    StepClockDuty(p, -1);
    EXPECT_EQ(p.m_clockCount1, 9);
    EXPECT_EQ(p.m_clockCount2, 6);
    StepClockDuty(p, 1);
    EXPECT_EQ(p.m_clockCount1, 8);
    EXPECT_EQ(p.m_clockCount2, 7);

    // Sums of 4 and 512 allow only 2/2 and 256/256, and 300 keeps both counts between 44 and 256.
    // 600 steps exceed the 254 between the limits, so stepping continues after a limit is reached.
    for (int sum : {4, 15, 258, 300, 512}) {
        p.m_clockCount1 = sum / 2;
        p.m_clockCount2 = sum - sum / 2;
        for (int delta : {-1, 1}) {
            for (int i = 0; i < 600; ++i) {
                StepClockDuty(p, delta);
                ASSERT_EQ(p.m_clockCount1 + p.m_clockCount2, sum);
                ASSERT_GE(p.m_clockCount1, 2);
                ASSERT_LE(p.m_clockCount1, 256);
                ASSERT_GE(p.m_clockCount2, 2);
                ASSERT_LE(p.m_clockCount2, 256);
            }
        }
    }
}

TEST(ControllerParams, PageTextsPerLanguage)
{
    const QStringList english = ControllerPanelLabelTexts(LangEnglish);
    ASSERT_EQ(english.size(), 10);
    EXPECT_EQ(english[0], "Controller");
    EXPECT_EQ(english[7], "Cycle");
    const QStringList chinese = ControllerPanelLabelTexts(LangSimplifiedChinese);
    EXPECT_EQ(chinese[2], QString::fromUtf8("灰度级别："));
    const QStringList traditional = ControllerPanelLabelTexts(LangTraditionalChinese);
    ASSERT_EQ(traditional.size(), 10);
    EXPECT_EQ(traditional[3], theApp.m_textConverter.ToTraditional(chinese[3]));
}

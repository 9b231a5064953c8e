/*
 * Holds the combo texts and the rules that keep the clock, its two divisor counts and the card
 * speed in range. Clamp the clock before fitting it: within 0.3..25 MHz the divisor is 5 to 500,
 * and both halves then stay in 2..256.
 */
#include "controller/ControllerParams.h"

#include <cmath>

const QStringList& ControllerModelNames()
{
    static const QStringList names{QStringLiteral("Norvik-2"), QStringLiteral("Norvik-1"), QString(), QString()};
    return names;
}

// Entries stand at the index of their OutputFormat value, so the order must follow the enum.
const QStringList& OutputFormatNames()
{
    static const QStringList names{
        QStringLiteral("DMX"),     QStringLiteral("KT7730"),  QStringLiteral("SPI595"), QStringLiteral("Vantor"),
        QStringLiteral("LPD6803"), QStringLiteral("KT950"),   QStringLiteral("WS2801"), QStringLiteral("MY9221"),
        QStringLiteral("MBI6024"), QStringLiteral("CYT3005"), QStringLiteral("TM1803"), QStringLiteral("LPD8806"),
        QStringLiteral("TLS3001"), QString(),
    };
    return names;
}

// There is no "4" after "2", so a level cannot be computed from its index.
const QStringList& GrayLevelTexts()
{
    static const QStringList texts{QStringLiteral("2"),  QStringLiteral("8"),   QStringLiteral("16"),
                                   QStringLiteral("32"), QStringLiteral("64"),  QStringLiteral("128"),
                                   QStringLiteral("256")};
    return texts;
}

int ClampSdSpeed(int speed)
{
    if (speed == 0)
        return 1;
    if (speed > 31 || speed < 0)
        return 31;
    return speed;
}

float ClampClockMHz(float mhz)
{
    if (mhz > 25.0f)
        return 25.0f;
    if (mhz < 0.3f)
        return 0.3f;
    return mhz;
}

// For SPI595 at 10 MHz the divisor is 15, split into 7 and 8. For LPD6803 at 7 MHz, 17.14 rounds
// to 17 and the clock becomes about 7.06 MHz.
bool FitClockToDivisor(ControllerParams& params)
{
    double base = 0;
    if (params.m_format == FormatSpi595)
        base = 150;
    else if (params.m_format == FormatLpd6803 || params.m_format == FormatKt950)
        base = 120;
    else
        return false;
    // The negated test turns away NaN as well as zero and negative clocks.
    if (!(params.m_clockMHz > 0.0f))
        return false;
    const double x = base / double(params.m_clockMHz);
    // 2x - trunc(x) rounds x to the nearest whole number, halves up.
    const int d = int(std::trunc(2 * x - std::trunc(x)));
    if (d < 1)
        return false;
    params.m_clockMHz = float(base / d);
    params.m_clockCount1 = d / 2;
    params.m_clockCount2 = d - d / 2;
    return true;
}

// Only the sign of delta counts. From 8 and 7, a negative delta gives 9 and 6; from 13 and 2 the
// step reaches 14 and 1, and the last check restores 13 and 2.
void StepClockDuty(ControllerParams& params, int delta)
{
    const int sum = params.m_clockCount1 + params.m_clockCount2;
    if (delta < 0) {
        if (unsigned(params.m_clockCount1) < unsigned(sum - 1) && unsigned(params.m_clockCount1) < 256u)
            ++params.m_clockCount1;
    } else if (params.m_clockCount1 > 2) {
        --params.m_clockCount1;
    }
    params.m_clockCount2 = sum - params.m_clockCount1;
    if (params.m_clockCount2 > 256) {
        params.m_clockCount2 = 256;
        params.m_clockCount1 = sum - 256;
    }
    if (params.m_clockCount2 < 2) {
        params.m_clockCount2 = 2;
        params.m_clockCount1 = sum - 2;
    }
}

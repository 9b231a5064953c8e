#pragma once
// The controller parameters of the " Data " page: the block that data generation
// and USB output copy, the model and output-format tables, the gray levels, and the
// rules that keep the hidden numeric fields in range.
#include <QString>
#include <QStringList>
#include <cstdint>

enum ControllerModel : int { ModelNorvik2 = 0, ModelNorvik1 = 1 };

enum OutputFormat : int {
    FormatDmx = 0,
    FormatKt7730 = 1,
    FormatSpi595 = 2,
    FormatVantor = 3,
    FormatLpd6803 = 4,
    FormatKt950 = 5,
    FormatWs2801 = 6,
    FormatMy9221 = 7,
    FormatMbi6024 = 8,
    FormatCyt3005 = 9,
    FormatTm1803 = 10,
    FormatLpd8806 = 11,
    FormatTls3001 = 12,
};

// Eight 32-bit members in this order; copied as a whole.
struct ControllerParams
{
    int32_t m_controller = ModelNorvik2;  // ControllerModel
    int32_t m_format = FormatSpi595;      // OutputFormat
    int32_t m_sdSpeed = 3;                // memory-card speed, 1..31
    int32_t m_scanEnhance = 0;            // scan enhancement flag
    int32_t m_clockCount1 = 8;            // clock divisor, first part, 2..256
    int32_t m_clockCount2 = 7;            // clock divisor, second part, 2..256
    float m_clockMHz = 10.0f;             // output clock, 0.3..25
    int32_t m_cycle = 1;                  // pixels in one RGB-order group

    bool operator==(const ControllerParams&) const = default;
};
static_assert(sizeof(ControllerParams) == 32, "ControllerParams is eight 32-bit members");

// Entries of the controller combo (four; the last two are empty).
const QStringList& ControllerModelNames();
// Entries of the output-format combo (fourteen; the last is empty).
const QStringList& OutputFormatNames();
// Entries of the gray-level combo, "2" to "256".
const QStringList& GrayLevelTexts();
constexpr int kDefaultGrayLevels = 256;
// The largest cycle the page takes: a data file block holds at most 65535 bytes per
// port and frame, so a larger group of three-colour pixels can never be written.
constexpr int kMaxCycle = 21845;

// Memory-card speed edit: 0 becomes 1, above 31 or below 0 becomes 31.
int ClampSdSpeed(int speed);
// Clock edit: kept in 0.3..25 MHz.
float ClampClockMHz(float mhz);
// Fits the clock to a whole divisor of the format's base clock (150 MHz for SPI595,
// 120 MHz for LPD6803 and KT950) and splits the divisor into the two counts.
// Other formats keep the clock as typed; returns false then.
bool FitClockToDivisor(ControllerParams& params);
// The duty spin: moves one count between the two clock counts, keeping their sum
// and each of them in 2..256. A negative delta raises the first count.
void StepClockDuty(ControllerParams& params, int delta);

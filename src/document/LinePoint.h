#pragma once
// The wiring record of one lamp: 48 bytes, the same layout in memory and in wiring
// and snapshot files (little-endian, no padding).
#include "app/OwningList.h"

#include <cstdint>

struct LinePoint
{
    int32_t m_redEnd = 0;      // neon channel ranges: second and first numbers
    int32_t m_redStart = 0;
    int32_t m_greenEnd = 0;
    int32_t m_greenStart = 0;
    int32_t m_blueEnd = 0;
    int32_t m_blueStart = 0;
    int32_t m_port = 0;        // controller output port, 0-based
    int32_t m_index = 0;       // position of the lamp on its port, 0-based
    int32_t m_col = 0;         // grid column (x)
    int32_t m_row = 0;         // grid row (y)
    int32_t m_reserved = 0;    // carried through files unchanged
    uint8_t m_hasRed = 0;      // neon channel flags
    uint8_t m_hasGreen = 0;
    uint8_t m_hasBlue = 0;
    uint8_t m_pad = 0;         // carried through files unchanged
};
static_assert(sizeof(LinePoint) == 48, "LinePoint must keep its 48-byte layout");

// The document's wiring records in wiring order; the list owns them.
using LinePointList = OwningList<LinePoint>;

// How the lamps are wired: neon tubes (channel ranges) or LED ports and indices.
enum WiringMode : uint8_t { WiringNone = 0, WiringNeon = 1, WiringLed = 2 };

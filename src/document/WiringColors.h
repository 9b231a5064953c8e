#pragma once
// The colours of the wiring: one colour per controller port (the port palette of the
// line panel and the overlay cells of LED lamps) and the channel colours of neon
// records.
#include "app/ColorRef.h"
#include "document/LinePoint.h"

#include <array>

constexpr int kPortColorCount = 32;

// Ports 1 to 32 (0-based 0 to 31); port p uses entry p mod 32.
constexpr std::array<COLORREF, kPortColorCount> kPortColors = {
    0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF,
    0x0000BB, 0x00BB00, 0xBB0000, 0x00BBBB, 0xBBBB00, 0xBB00BB,
    0x000055, 0x005500, 0x550000, 0x005555, 0x555500, 0x550055,
    0x0000D5, 0x00D500, 0xD50000, 0x00D5D5, 0xD5D500, 0xD500D5,
    0x000088, 0x008800, 0x880000, 0x008888, 0x888800, 0x880088,
    0x00002B, 0x002B00,
};

constexpr COLORREF kNeonRedColor = 0x0000FF;
constexpr COLORREF kNeonGreenColor = 0x00B400;
constexpr COLORREF kNeonBlueColor = 0xDC0000;

// The colour of a 0-based port; ports 32 and up reuse the table from its start. A
// negative port (never made by the editor) still maps into the table.
constexpr COLORREF PortColor(int port)
{
    const int i = port % kPortColorCount;
    return kPortColors[size_t(i < 0 ? i + kPortColorCount : i)];
}

// The overlay colour of a neon record: its set channels' colours ORed, 0 for none.
constexpr COLORREF NeonChannelColor(const LinePoint& p)
{
    return (p.m_hasRed ? kNeonRedColor : 0) | (p.m_hasGreen ? kNeonGreenColor : 0) |
           (p.m_hasBlue ? kNeonBlueColor : 0);
}

// The overlay colour of a lamp: its port colour in LED wiring, else its channels.
constexpr COLORREF LampOverlayColor(const LinePoint& p, BYTE mode)
{
    return mode == WiringLed ? PortColor(p.m_port) : NeonChannelColor(p);
}

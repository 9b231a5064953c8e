#pragma once
// The large show the controller output benchmarks use: 64 ports of 800 lamps wired
// along the rows of a 256 x 200 grid, port after port, and 1,000 frames of
// pseudo-random colours.
#include "document/Frame.h"
#include "document/FrameList.h"
#include "document/LinePoint.h"

#include <chrono>
#include <memory>

inline constexpr int kRows = 256;
inline constexpr int kCols = 200;
inline constexpr int kPorts = 64;
inline constexpr int kLampsPerPort = 800;
inline constexpr int kFrames = 1000;

inline double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

inline void WireLargeShow(LinePointList& wiring, int ports, int lampsPerPort, int cols)
{
    for (int p = 0; p < ports; ++p) {
        for (int i = 0; i < lampsPerPort; ++i) {
            const int cell = p * lampsPerPort + i;
            auto lamp = std::make_unique<LinePoint>();
            lamp->m_port = p;
            lamp->m_index = i;
            lamp->m_col = cell % cols;
            lamp->m_row = cell / cols;
            wiring.AddTail(std::move(lamp));
        }
    }
}

inline void AddRandomFrames(FrameList& frames, int count, int rows, int cols)
{
    uint32_t x = 1;
    for (int k = 0; k < count; ++k) {
        auto f = std::make_unique<Frame>(rows, cols, uint8_t(0));
        for (COLORREF& c : f->m_pixels) {
            x = x * 214013u + 2531011u;
            c = x & 0x00FFFFFF;
        }
        frames.AddTail(std::move(f));
    }
}

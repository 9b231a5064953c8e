#pragma once
// The large show the controller output benchmarks use: ports of lamps wired along
// the rows of the grid, port after port, and frames of pseudo-random colours.
#include "document/Frame.h"
#include "document/FrameList.h"
#include "document/LinePoint.h"

#include <memory>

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

#pragma once
// Turns a frame into the bytes the USB controller shows live: the lamps of every
// port interleaved by the output format (or mapped by the RGB-order list), reduced
// to the gray levels and laid into the controller model's port slots. Where each
// byte comes from is worked out once for the wiring and the parameters; a frame
// is then a gather.
#include "controller/ControllerSettings.h"
#include "controller/LampBlocks.h"
#include "document/LinePoint.h"

#include <array>
#include <cstdint>
#include <vector>

struct Frame;

class UsbFrameBuilder
{
public:
    // Records off the grid or with a negative port or index are skipped. Without
    // any lamp on the grid there is one port of one black lamp.
    UsbFrameBuilder(const LinePointList& wiring, int rows, int cols, const ControllerSettings& settings);

    // False when nothing may be sent: a cycle below 1, or the tables would not fit
    // in memory.
    bool IsUsable() const { return m_usable; }
    int Ports() const { return m_ports; }         // P
    int64_t LaneLength() const { return m_lane; } // L
    // D: the bytes of one frame's data.
    int64_t DataBytes() const { return m_dataBytes; }

    // The frame's data bytes; a null frame, or one of another size, gives black lamps.
    void Build(const Frame* frame, std::vector<uint8_t>& out);

private:
    void PlanInterleave(int format);
    void PlanSpi595(const RgbOrderList& list, int cycle);
    void GatherLamps(const uint32_t* cells, uint8_t* out) const;
    void GatherLampSteps(const uint32_t* cells, size_t firstStep, size_t endStep, size_t firstPort,
                         uint8_t* out) const;
    void GatherBytes(const uint32_t* cells, size_t cellCount, uint8_t* out) const;

    bool m_usable = false;
    int m_ports = 1;
    int64_t m_lane = 1;
    int m_rows = 0;
    int m_cols = 0;
    int m_controller = 0;
    bool m_pack16 = false;
    bool m_identityGray = true;
    std::array<uint8_t, 256> m_gray{};

    // Lamp table: the cell of lamp j of port k at k * L + j, or -1 (black).
    std::vector<int32_t> m_lampCells;
    // Interleaved formats: the lamps in sending order, P cells each, and the order
    // of the three colour bytes (0 red, 1 green, 2 blue).
    bool m_byLamp = false;
    std::vector<int32_t> m_lampOrder;
    mutable std::vector<uint32_t> m_colors;  // the colours of one lamp step
    LampBlocks m_blocks;
    int m_channels[3] = {0, 1, 2};
    // The RGB-order list: per byte the cell * 4 + colour byte, or -1 for 0.
    std::vector<int32_t> m_sources;

    int64_t m_rawBytes = 0;   // n: after interleaving and packing
    int64_t m_dataBytes = 0;  // D
    std::vector<uint8_t> m_work;
};

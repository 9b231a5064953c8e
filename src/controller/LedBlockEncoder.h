#pragma once
// The frame blocks of one controller port: how big they are, and how a frame's
// colours become the block's bytes (lane fill, colour bytes, RGB-order mapping,
// Vantor bits, gray reduction, 5-5-5 words).
#include "controller/LedDataWriter.h"

#include <array>
#include <cstdint>
#include <vector>

// What the whole job decides about every block.
struct LedBlockSettings
{
    bool oneColor = false;    // one byte (red) per lamp
    bool vantorBits = false;  // one colour on Vantor: eight lamps to a byte
    bool pack16 = false;      // LPD6803 on Norvik-1 at 32 levels: 5-5-5 words
    bool packedFill = false;  // lanes filled from the tail of the wiring list
    int cycle = 1;
    int rowsThatPut = 0;      // list rows that put a byte into a group

    static LedBlockSettings For(const LedDataJob& job);
};

// How one port's blocks are laid out. Sizes depend on the lane length only, never
// on the colours, so they are known before anything is written.
struct LedBlockLayout
{
    int64_t laneLength = 1;    // 1 + the highest index on the port
    int64_t raisedLength = 1;  // the lane raised to a whole number of groups
    int64_t mappedBytes = 0;   // bytes the RGB-order list puts for the whole lane
    int64_t blockBytes = 0;    // n: the frame block before padding
    int64_t paddedBytes = 0;   // the block padded to whole sectors

    static LedBlockLayout For(int64_t laneLength, const LedBlockSettings& s);
};

// The gray reduction of a byte for the gray levels (and LPD8806's high bit).
std::array<uint8_t, 256> LedGrayTable(int grayLevels, int format);
// Every three bytes c0, c1, c2 (a short last triple completed with zeros) become
// the 16-bit word 1, c0, c1, c2 with five bits each, high byte first: 2 * ceil(count / 3) bytes.
void PackLpd6803Words(const uint8_t* bytes, size_t count, uint8_t* out);

// Turns frames into one port's blocks. Where each byte of a block comes from (cell
// and colour channel, or nothing) is worked out once per port; a frame is then a
// gather, the gray table and, for two formats, a packing step.
class LedBlockEncoder
{
public:
    // records: the port's wiring records in list order, all on the grid and with
    // indices below the layout's lane length.
    LedBlockEncoder(const LedDataJob& job, const LedBlockSettings& settings, const LedBlockLayout& layout,
                    const std::vector<const LinePoint*>& records, const std::array<uint8_t, 256>& gray);

    // Starts loading the port's cells of a frame that comes soon: frames lie far
    // apart in memory, and waiting for each at its turn dominates the work.
    void Prefetch(const Frame& frame) const;
    // Writes the block's n bytes; what follows them is left alone.
    void Encode(const Frame& frame, uint8_t* out);

private:
    struct LampRun
    {
        int32_t firstCell;  // -1: black lamps
        int32_t step;       // 1 or -1 from one lamp's cell to the next
        uint32_t length;
    };

    void BuildSources(const LedDataJob& job, const std::vector<int32_t>& lane);
    void FindWholeLamps();
    void Gather(const Frame& frame, bool checked, uint8_t* out, bool applyGray) const;
    template <typename Put>
    void ForEachLamp(const COLORREF* cells, uint8_t* out, uint8_t black, Put put) const;
    void GatherLamps(const COLORREF* cells, uint8_t* out, bool applyGray) const;

    const LedBlockSettings& m_settings;
    const LedBlockLayout& m_layout;
    const std::array<uint8_t, 256>& m_gray;
    bool m_identityGray = false;
    std::vector<int32_t> m_sources;   // per block byte: cell * 4 + channel, or -1
    std::vector<uint32_t> m_offsets;  // per block byte: its byte inside the frame's cells
    std::vector<uint8_t> m_masks;     // per block byte: 0 for black, else 0xFF
    bool m_wholeLamps = false;        // every lamp's three bytes come together
    std::vector<LampRun> m_runs;
    int m_channelShift[3] = {0, 8, 16};
    std::vector<uint8_t> m_scratch;
    int32_t m_minCell = -1;
    int32_t m_maxCell = -1;
};

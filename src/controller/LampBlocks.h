#pragma once
// The interleaved lamp bytes of a frame, in blocks of sixteen ports by four lamp
// steps. Most wirings run along rows, so a port's lamps over a few steps are
// neighbouring cells: such a block is a wide read a port and a byte transpose in
// registers, instead of a read per lamp. Lamps that make no run are read one by
// one through the lamp order.
//
// The rows written: for lamp step s and colour c (0, 1, 2 in sending order) the
// bytes of ports [0, Ports()) start at out + (3 s + c) * P.
#include <cstddef>
#include <cstdint>
#include <vector>

class LampBlocks
{
public:
    static constexpr size_t kPorts = 16;
    static constexpr size_t kSteps = 4;

    // lampOrder holds P cells a lamp step, -1 for a black lamp. Blocks cover the
    // whole multiples of kPorts and kSteps; without SIMD registers, nothing.
    void Plan(const std::vector<int32_t>& lampOrder, size_t ports);

    // Every cell of a lamp order lies inside a frame that fits; a black lamp (-1)
    // reads cell 0 and masks it out, without a branch.
    static uint32_t LampColor(const uint32_t* cells, int32_t cell)
    {
        const uint32_t keep = ~uint32_t(cell >> 31);
        return cells[uint32_t(cell) & keep] & keep;
    }

    size_t Ports() const { return m_blockPorts; }
    size_t Steps() const { return m_blockSteps; }

    // Writes the covered rows from the frame's cells (every cell of the lamp order
    // inside them), with colour byte 2 (blue) first when bgr is set. Gather takes
    // the widest registers the processor has; the others are the variants it picks
    // from, each to be called only where its Have says so.
    void Gather(const uint32_t* cells, const int32_t* lampOrder, bool bgr, uint8_t* out) const;
    void GatherSse2(const uint32_t* cells, const int32_t* lampOrder, bool bgr, uint8_t* out) const;
    void GatherAvx2(const uint32_t* cells, const int32_t* lampOrder, bool bgr, uint8_t* out) const;
    static bool HaveSse2();
    static bool HaveAvx2();

    // The run a port makes over a block's steps; a block whose ports all run up is
    // read without looking at each port's kind.
    enum Kind : int32_t { kMixed = 0, kUp = 1, kDown = 2 };
    struct Run
    {
        int32_t lowest;  // the lowest cell of the run
        int32_t kind;
    };

    // A block, step group by step group: its kPorts runs, and how far they have
    // moved on. A block whose runs go on from the block a step group before shares
    // that block's runs, moved on by kSteps cells (up runs up, down runs down), so
    // the table stays small enough for the first cache whatever the lane length.
    struct Block
    {
        uint32_t runs;  // index of the first of its runs
        int32_t shift;  // cells its up runs lie above, and its down runs below, them
        int32_t allUp;  // every port runs up
    };

    // What a gather reads, for the variants.
    struct View
    {
        const Run* runs;
        const Block* blocks;
        size_t ports;
        size_t blockPorts;
        size_t blockSteps;
    };

private:
    View MakeView() const { return {m_runs.data(), m_blocks.data(), m_ports, m_blockPorts, m_blockSteps}; }

    size_t m_ports = 0;
    size_t m_blockPorts = 0;
    size_t m_blockSteps = 0;
    std::vector<Run> m_runs;
    std::vector<Block> m_blocks;
};

// The block gather against a lamp-by-lamp reading of the same lamp order: runs
// going up and down, ports in both directions, black lamps, cells in no order,
// runs that end at the last cell of the frame, port and step counts that leave a
// rest the blocks do not cover, both colour orders, and every register width the
// processor has.
#include "controller/LampBlocks.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

// The cell of lamp step s of port k (-1 black), for P ports and L steps.
using OrderRule = std::function<int32_t(size_t k, size_t s, size_t P, size_t L, std::mt19937& random)>;

struct BlocksCase
{
    const char* name;
    size_t ports;
    size_t steps;
    OrderRule cell;
};

void PrintTo(const BlocksCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.ports << " ports, " << c.steps << " steps)";
}

constexpr uint8_t kUntouched = 0xEE;

// Cell c holds bytes derived from c, with a spare byte that must never be sent.
std::vector<uint32_t> Cells(size_t count)
{
    std::vector<uint32_t> cells(count);
    for (size_t c = 0; c < count; ++c)
        cells[c] = (uint32_t(c * 7 + 1) & 0xFF) | (uint32_t(c * 13 + 2) & 0xFF) << 8 |
                   (uint32_t(c * 29 + 3) & 0xFF) << 16 | 0x5A000000u;
    return cells;
}

std::vector<uint8_t> LampByLamp(const std::vector<uint32_t>& cells, const std::vector<int32_t>& order, size_t ports,
                                size_t steps, size_t blockPorts, size_t blockSteps, bool bgr)
{
    std::vector<uint8_t> out(3 * ports * steps, kUntouched);
    for (size_t s = 0; s < blockSteps; ++s)
        for (size_t c = 0; c < 3; ++c)
            for (size_t k = 0; k < blockPorts; ++k) {
                const int32_t cell = order[s * ports + k];
                const uint32_t color = cell < 0 ? 0 : cells[size_t(cell)];
                out[(3 * s + c) * ports + k] = uint8_t(color >> (8 * (bgr ? 2 - c : c)));
            }
    return out;
}

class LampBlocksTest : public ::testing::TestWithParam<BlocksCase>
{
};

TEST_P(LampBlocksTest, EveryWidthGivesTheBytesOfALampByLampRead)
{
    const BlocksCase& c = GetParam();
    std::mt19937 random(7);
    std::vector<int32_t> order(c.ports * c.steps);
    int32_t highest = 0;
    for (size_t s = 0; s < c.steps; ++s)
        for (size_t k = 0; k < c.ports; ++k) {
            order[s * c.ports + k] = c.cell(k, s, c.ports, c.steps, random);
            highest = std::max(highest, order[s * c.ports + k]);
        }
    // The frame ends at the highest cell, so a read past a run would leave it.
    const std::vector<uint32_t> cells = Cells(size_t(highest) + 1);

    LampBlocks blocks;
    blocks.Plan(order, c.ports);
    if (!LampBlocks::HaveSse2())
        GTEST_SKIP() << "no SIMD registers: the blocks cover nothing";
    const bool covers = c.ports >= 16 && c.steps >= 4;
    EXPECT_EQ(blocks.Ports(), covers ? c.ports / 16 * 16 : 0);
    EXPECT_EQ(blocks.Steps(), covers ? c.steps / 4 * 4 : 0);

    using Variant = void (LampBlocks::*)(const uint32_t*, const int32_t*, bool, uint8_t*) const;
    struct Width
    {
        const char* name;
        Variant gather;
        bool have;
    };
    const Width widths[] = {{"chosen", &LampBlocks::Gather, true},
                            {"sse2", &LampBlocks::GatherSse2, LampBlocks::HaveSse2()},
                            {"avx2", &LampBlocks::GatherAvx2, LampBlocks::HaveAvx2()}};
    for (bool bgr : {false, true}) {
        const std::vector<uint8_t> expected =
            LampByLamp(cells, order, c.ports, c.steps, blocks.Ports(), blocks.Steps(), bgr);
        for (const Width& w : widths) {
            if (!w.have)
                continue;
            SCOPED_TRACE(std::string(w.name) + (bgr ? " blue first" : " red first"));
            std::vector<uint8_t> out(3 * c.ports * c.steps, kUntouched);
            (blocks.*w.gather)(cells.data(), order.data(), bgr, out.data());
            EXPECT_EQ(out, expected);
        }
    }
}

int32_t Up(size_t k, size_t s, size_t, size_t L, std::mt19937&)
{
    return int32_t(k * L + s);
}

int32_t Down(size_t k, size_t s, size_t, size_t L, std::mt19937&)
{
    return int32_t(k * L + L - 1 - s);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LampBlocksTest,
    ::testing::Values(
        BlocksCase{"runs going up", 32, 24, Up}, BlocksCase{"runs going down", 32, 24, Down},
        BlocksCase{"ports in both directions", 48, 16,
                   [](size_t k, size_t s, size_t P, size_t L, std::mt19937& r) {
                       return k % 3 == 1 ? Down(k, s, P, L, r) : Up(k, s, P, L, r);
                   }},
        BlocksCase{"snake rows of six cells", 16, 36,
                   [](size_t k, size_t s, size_t, size_t L, std::mt19937&) {
                       const size_t row = s / 6, col = s % 6;
                       return int32_t(k * L + row * 6 + (row % 2 ? 5 - col : col));
                   }},
        BlocksCase{"black lamps and jumps", 32, 20,
                   [](size_t k, size_t s, size_t P, size_t L, std::mt19937& r) {
                       const unsigned pick = r() % 8;
                       return pick == 0 ? -1 : pick == 1 ? int32_t(r() % (P * L)) : Up(k, s, P, L, r);
                   }},
        BlocksCase{"cells in no order", 16, 8,
                   [](size_t, size_t, size_t P, size_t L, std::mt19937& r) { return int32_t(r() % (P * L)); }},
        BlocksCase{"every lamp black", 16, 4, [](size_t, size_t, size_t, size_t, std::mt19937&) { return -1; }},
        BlocksCase{"one cell for every lamp", 16, 4, [](size_t, size_t, size_t, size_t, std::mt19937&) { return 3; }},
        BlocksCase{"ports and steps beyond the blocks", 37, 23, Up},
        BlocksCase{"fewer ports than a block", 15, 40, Up},
        BlocksCase{"fewer steps than a block", 64, 3, Up}),
    NameOfCase());

}  // namespace

/*
 * Works out in the constructor where the bytes of a live frame come from, so that Build only has
 * to gather them. The wiring becomes a table of cells by port and lamp index, and from it comes
 * either a lamp order for the interleaved formats or one source per byte for the RGB-order list.
 * Build then applies the gray table, packs three bytes into two where the settings ask for it, and
 * spreads the result over eight slots for one controller model. Build and the gather steps write
 * to scratch buffers in the object, so one builder must not run in two threads at once.
 */
#include "controller/UsbFrameBuilder.h"

#include "app/GridLimits.h"
#include "app/MemoryCheck.h"
#include "controller/LedBlockEncoder.h"
#include "controller/LedDataWriter.h"
#include "document/Frame.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

uint8_t ColorByte(uint32_t color, int channel)
{
    return uint8_t((color >> (8 * channel)) & 0xFF);
}

}  // namespace

UsbFrameBuilder::UsbFrameBuilder(const LinePointList& wiring, int rows, int cols, const ControllerSettings& settings)
    : m_rows(rows), m_cols(cols)
{
    const ControllerParams& params = settings.m_params;
    m_controller = params.m_controller;
    // Returning early leaves m_usable false, and Build then hands out an empty buffer. The product
    // is taken in 64 bits so that large rows and columns cannot overflow it.
    if (params.m_cycle < 1 || rows < 1 || cols < 1 || int64_t(rows) * cols > kMaxGridCells)
        return;

    // Starting at -1 makes a wiring without lamps on the grid come out as one port with a lane of
    // one.
    int highestPort = -1;
    int64_t highestIndex = -1;
    for (const LinePoint* r : wiring) {
        if (!IsControllerLamp(*r, rows, cols))
            continue;
        if (IsImpossibleLamp(*r))
            return;
        highestPort = std::max(highestPort, r->m_port);
        highestIndex = std::max<int64_t>(highestIndex, r->m_index);
    }
    m_ports = std::max(highestPort + 1, 1);
    m_lane = std::max<int64_t>(highestIndex + 1, 1);
    const int64_t lamps = int64_t(m_ports) * m_lane;
    // The budget is twelve bytes a lamp, of which the lamp table and the sending order each take
    // four.
    if (!HaveMemoryFor(lamps * 12))
        return;
    m_lampCells.assign(size_t(lamps), -1);
    for (const LinePoint* r : wiring) {
        if (!IsControllerLamp(*r, rows, cols))
            continue;
        // With a lane of 3, port 1 and index 2 land in entry 5. When two records name the same
        // port and index, the later one wins; entries that no record names stay -1 and show black.
        m_lampCells[size_t(int64_t(r->m_port) * m_lane + r->m_index)] = r->m_row * cols + r->m_col;
    }

    const int format = params.m_format;
    if (format == FormatSpi595)
        PlanSpi595(settings.m_rgbOrder, params.m_cycle);
    else
        PlanInterleave(format);
    // PlanSpi595 reports a table that is too large by setting -1; a size of 0 is still usable and
    // gives empty frames.
    if (m_rawBytes < 0)
        return;

    m_gray = LedGrayTable(settings.m_grayLevels, FormatDmx);
    // When the table changes nothing, Build can skip its pass over the bytes.
    for (int v = 0; v < 256; ++v)
        m_identityGray = m_identityGray && m_gray[size_t(v)] == v;
    m_pack16 = settings.m_grayLevels == 32 && m_controller == ModelNorvik1 && format == FormatLpd6803;
    // Three colour bytes become one 16-bit word, rounded up: 12 bytes give 2 * (14 / 3) = 8.
    if (m_pack16)
        m_rawBytes = 2 * ((m_rawBytes + 2) / 3);
    // Each group of one byte per port grows to eight slots: 3 ports with 12 raw bytes have 4
    // groups and so 32 data bytes.
    m_dataBytes = m_controller == ModelNorvik2 ? 8 * (m_rawBytes / m_ports) : m_rawBytes;
    m_usable = true;
}

// DMX and LPD6803 send the lamps from first to last, KT7730 from last to first,
// red, green, blue of every port; KT950 from last to first, blue, green, red.
void UsbFrameBuilder::PlanInterleave(int format)
{
    const bool forward = format == FormatDmx || format == FormatLpd6803;
    const bool backward = format == FormatKt7730 || format == FormatKt950;
    if (!forward && !backward) {
        m_rawBytes = 0;
        return;
    }
    if (format == FormatKt950) {
        m_channels[0] = 2;
        m_channels[2] = 0;
    }
    m_byLamp = true;
    m_colors.resize(size_t(m_ports));
    m_lampOrder.resize(m_lampCells.size());
    // For 2 ports and a lane of 3, the table entries are taken as 0, 3, 1, 4, 2, 5 going forward
    // and as 2, 5, 1, 4, 0, 3 going backward.
    size_t o = 0;
    for (int64_t step = 0; step < m_lane; ++step) {
        const int64_t j = forward ? step : m_lane - 1 - step;
        for (int k = 0; k < m_ports; ++k)
            m_lampOrder[o++] = m_lampCells[size_t(int64_t(k) * m_lane + j)];
    }
    m_rawBytes = int64_t(m_lampOrder.size()) * 3;
    m_blocks.Plan(m_lampOrder, size_t(m_ports));
}

// Groups of c pixels from the last to the first; in each the list rows from the
// last to the first put, for every port, the byte its pixel number and colour
// letter name ("n" a zero byte). Positions outside a port's bytes give 0.
void UsbFrameBuilder::PlanSpi595(const RgbOrderList& list, int cycle)
{
    // The lane is rounded up to whole groups: 10 lamps with a cycle of 4 count as 12, which makes
    // 3 groups.
    const int64_t raised = (m_lane + cycle - 1) / cycle * cycle;
    const int64_t groups = raised / cycle;
    int puts = 0;
    for (const RgbOrderRow& row : list.Rows()) {
        const char x = row.Letter();
        puts += x == 'r' || x == 'g' || x == 'b' || x == 'n';
    }
    const int64_t total = groups * puts * m_ports;
    if (total > int64_t(kMaxGridCells) * 64 || !HaveMemoryFor(total * 4)) {
        m_rawBytes = -1;
        return;
    }
    m_sources.reserve(size_t(total));
    const int64_t portBytes = 3 * m_lane;
    for (int64_t g = groups - 1; g >= 0; --g) {
        // v is the last byte of group g within a port: for a cycle of 4, group 2 covers bytes 24
        // to 35, so v is 35.
        const int64_t v = 3 * int64_t(cycle) * (g + 1) - 1;
        for (int r = list.Count() - 1; r >= 0; --r) {
            const RgbOrderRow& row = list.Row(r);
            const char x = row.Letter();
            if (x == 'n') {
                m_sources.insert(m_sources.end(), size_t(m_ports), -1);
                continue;
            }
            const int channel = x == 'r' ? 0 : x == 'g' ? 1 : x == 'b' ? 2 : -1;
            if (channel < 0)
                continue;
            // Pixel numbers count from 1 within the group. With v = 35 and a cycle of 4, pixel 4
            // blue is byte 35 and pixel 1 red is 35 - 9 - 2 = 24, which is the red of lamp 8. In a
            // lane of 10 lamps byte 35 lies past the 30 bytes of the port and becomes 0.
            const int64_t i = v - 3 * (int64_t(cycle) - row.PixelNumber()) - (2 - channel);
            for (int k = 0; k < m_ports; ++k) {
                int32_t source = -1;
                if (i >= 0 && i < portBytes) {
                    const int32_t cell = m_lampCells[size_t(int64_t(k) * m_lane + i / 3)];
                    // Cell and colour share one number: cell 5 green is 21, which GatherBytes
                    // splits again into 21 >> 2 = 5 and 21 & 3 = 1.
                    if (cell >= 0)
                        source = cell * 4 + int32_t(i % 3);
                }
                m_sources.push_back(source);
            }
        }
    }
    m_rawBytes = int64_t(m_sources.size());
}

void UsbFrameBuilder::GatherLamps(const uint32_t* cells, uint8_t* out) const
{
    const size_t ports = size_t(m_ports);
    const size_t steps = ports ? m_lampOrder.size() / ports : 0;
    // The block gather covers a rectangle of steps and ports, and the two calls below fill the
    // rest. If it took 8 steps of 16 ports out of 10 steps of 20, ports 16 to 19 of steps 0 to 7
    // follow, then steps 8 and 9 in full.
    m_blocks.Gather(cells, m_lampOrder.data(), m_channels[0] == 2, out);
    if (m_blocks.Ports() < ports)
        GatherLampSteps(cells, 0, m_blocks.Steps(), m_blocks.Ports(), out);
    GatherLampSteps(cells, m_blocks.Steps(), steps, 0, out);
}

// Lamp steps [firstStep, endStep) of the ports from firstPort on, a lamp at a time.
void UsbFrameBuilder::GatherLampSteps(const uint32_t* cells, size_t firstStep, size_t endStep, size_t firstPort,
                                      uint8_t* out) const
{
    // Per lamp step the colours of the ports first, then each colour byte of all of
    // them: the second half is plain loops over rows of bytes that the compiler
    // turns into wide operations.
    const size_t ports = size_t(m_ports);
    uint32_t* colors = m_colors.data();
    for (size_t step = firstStep; step < endStep; ++step) {
        const int32_t* lamp = m_lampOrder.data() + step * ports;
        for (size_t k = firstPort; k < ports; ++k)
            colors[k] = LampBlocks::LampColor(cells, lamp[k]);
        uint8_t* row = out + step * 3 * ports;
        for (int c = 0; c < 3; ++c, row += ports) {
            const unsigned shift = unsigned(8 * m_channels[c]);
            size_t k = firstPort;
#if defined(__SSE2__)
            // Sixteen ports at a time: shift, mask and narrow four words of colours.
            const __m128i count = _mm_cvtsi32_si128(int(shift));
            // The mask keeps each word at 255 or less, so the saturating packs below narrow it
            // without changing its value.
            const __m128i mask = _mm_set1_epi32(0xFF);
            for (; k + 16 <= ports; k += 16) {
                const __m128i* from = reinterpret_cast<const __m128i*>(colors + k);
                const __m128i a = _mm_and_si128(_mm_srl_epi32(_mm_loadu_si128(from), count), mask);
                const __m128i b = _mm_and_si128(_mm_srl_epi32(_mm_loadu_si128(from + 1), count), mask);
                const __m128i d = _mm_and_si128(_mm_srl_epi32(_mm_loadu_si128(from + 2), count), mask);
                const __m128i e = _mm_and_si128(_mm_srl_epi32(_mm_loadu_si128(from + 3), count), mask);
                const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(d, e));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k), bytes);
            }
#endif
            // Takes the ports left over from the groups of sixteen, or the whole row without SSE2;
            // the cast drops the higher colour bytes.
            for (; k < ports; ++k)
                row[k] = uint8_t(colors[k] >> shift);
        }
    }
}

void UsbFrameBuilder::GatherBytes(const uint32_t* cells, size_t cellCount, uint8_t* out) const
{
    for (size_t t = 0; t < m_sources.size(); ++t) {
        const int32_t s = m_sources[t];
        out[t] = s >= 0 && size_t(s >> 2) < cellCount ? ColorByte(cells[s >> 2], s & 3) : 0;
    }
}

void UsbFrameBuilder::Build(const Frame* frame, std::vector<uint8_t>& out)
{
    if (!m_usable) {
        out.clear();
        return;
    }
    static const uint32_t kNoCells[1] = {0};
    // The planned cell numbers were computed with the constructor's column count, so in a frame of
    // another size they would point at the wrong pixels.
    const bool fits = frame && frame->m_rows == m_rows && frame->m_cols == m_cols;
    const uint32_t* cells = fits ? frame->m_pixels.data() : kNoCells;
    const size_t cellCount = fits ? frame->m_pixels.size() : 0;

    // The interleaved bytes, before packing.
    const size_t interleaved = m_byLamp ? m_lampOrder.size() * 3 : m_sources.size();
    const bool direct = m_controller != ModelNorvik2 && !m_pack16;
    uint8_t* raw;
    if (direct) {
        out.resize(interleaved);
        raw = out.data();
    } else {
        m_work.resize(interleaved);
        raw = m_work.data();
    }
    // GatherLamps gets no cell count to check against, so without a matching frame the bytes are
    // cleared here instead.
    if (m_byLamp && cellCount)
        GatherLamps(cells, raw);
    else if (m_byLamp)
        std::memset(raw, 0, interleaved);
    else
        GatherBytes(cells, cellCount, raw);
    // The table runs over the zero bytes of black lamps and fillers too, and it must come before
    // the packing, which merges the colour bytes.
    if (!m_identityGray)
        for (size_t t = 0; t < interleaved; ++t)
            raw[t] = m_gray[raw[t]];
    if (direct)
        return;

    std::vector<uint8_t> packed;
    const uint8_t* bytes = raw;
    if (m_pack16) {
        packed.resize(size_t(m_rawBytes));
        PackLpd6803Words(raw, interleaved, packed.data());
        bytes = packed.data();
    }
    if (m_controller != ModelNorvik2) {
        out.assign(bytes, bytes + m_rawBytes);
        return;
    }
    // Eight port slots: slot t mod 8 takes the next byte while it is below P.
    out.assign(size_t(m_dataBytes), 0);
    // With 3 ports, the bytes 1 2 3 4 5 6 become 1 2 3 0 0 0 0 0 4 5 6 0 0 0 0 0.
    size_t next = 0;
    for (size_t t = 0; t < out.size(); ++t)
        if (int(t % 8) < m_ports)
            out[t] = bytes[next++];
}

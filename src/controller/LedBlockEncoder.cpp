#include "controller/LedBlockEncoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Prefetching a port's cells is worth it while they lie close together.
constexpr int64_t kMaxPrefetchBytes = 256 * 1024;

// Rows of the list that put a byte: r, g, b and n with colour, r and n with one.
int RowsThatPut(const RgbOrderList& list, bool oneColor)
{
    int count = 0;
    for (const RgbOrderRow& row : list.Rows()) {
        const char x = row.Letter();
        if (x == 'r' || x == 'n' || (!oneColor && (x == 'g' || x == 'b')))
            ++count;
    }
    return count;
}

}  // namespace

LedBlockSettings LedBlockSettings::For(const LedDataJob& job)
{
    LedBlockSettings s;
    const int format = job.m_params.m_format;
    s.oneColor = job.m_baseColors != 2 && job.m_baseColors != 3;
    s.vantorBits = s.oneColor && format == FormatVantor;
    s.pack16 = job.m_grayLevels == 32 && job.m_params.m_controller == ModelNorvik1 && format == FormatLpd6803;
    s.packedFill = format == FormatKt7730 || format == FormatSpi595 || format == FormatMy9221;
    s.cycle = job.m_params.m_cycle;
    s.rowsThatPut = RowsThatPut(job.m_rgbOrder, s.oneColor);
    return s;
}

LedBlockLayout LedBlockLayout::For(int64_t laneLength, const LedBlockSettings& s)
{
    LedBlockLayout l;
    l.laneLength = laneLength;
    l.raisedLength = (laneLength + s.cycle - 1) / s.cycle * s.cycle;
    const int64_t groups = l.raisedLength / s.cycle;
    l.mappedBytes = groups * s.rowsThatPut;
    int64_t n = l.mappedBytes;
    if (s.vantorBits)
        n = (l.raisedLength + 7) / 8;
    if (s.pack16)
        n = 2 * ((n + 2) / 3);
    l.blockBytes = n;
    l.paddedBytes = (n + kLedSectorBytes - 1) / kLedSectorBytes * kLedSectorBytes;
    return l;
}

void PackLpd6803Words(const uint8_t* bytes, size_t count, uint8_t* out)
{
    size_t o = 0;
    for (size_t i = 0; i < count; i += 3) {
        const unsigned c0 = bytes[i];
        const unsigned c1 = i + 1 < count ? bytes[i + 1] : 0;
        const unsigned c2 = i + 2 < count ? bytes[i + 2] : 0;
        out[o++] = uint8_t((0x80 | (c0 << 2) | (c1 >> 3)) & 0xFF);
        out[o++] = uint8_t(((c1 << 5) | c2) & 0xFF);
    }
}

std::array<uint8_t, 256> LedGrayTable(int grayLevels, int format)
{
    int shift = 0;
    bool highBit = false;
    switch (grayLevels) {
    case 2: shift = 7; break;
    case 8: shift = 5; break;
    case 16: shift = 4; break;
    case 32: shift = 3; break;
    case 64: shift = 2; break;
    case 128:
        shift = 1;
        highBit = format == FormatLpd8806;
        break;
    default: break;
    }
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[size_t(v)] = uint8_t((v >> shift) | (highBit ? 0x80 : 0));
    return table;
}

LedBlockEncoder::LedBlockEncoder(const LedDataJob& job, const LedBlockSettings& settings,
                                 const LedBlockLayout& layout, const std::vector<const LinePoint*>& records,
                                 const std::array<uint8_t, 256>& gray)
    : m_settings(settings), m_layout(layout), m_gray(gray)
{
    // The lane: for each position the grid cell of its lamp, or -1 (black).
    std::vector<int32_t> lane(size_t(layout.laneLength), -1);
    if (settings.packedFill) {
        // The port's records from the tail of the wiring list to the head take
        // positions 0, 1, 2, ...; their indices are ignored.
        size_t pos = 0;
        for (auto it = records.rbegin(); it != records.rend() && pos < lane.size(); ++it)
            lane[pos++] = (*it)->m_row * job.m_cols + (*it)->m_col;
    } else {
        for (const LinePoint* r : records)
            lane[size_t(r->m_index)] = r->m_row * job.m_cols + r->m_col;
    }
    for (int32_t cell : lane) {
        m_maxCell = std::max(m_maxCell, cell);
        if (cell >= 0 && (m_minCell < 0 || cell < m_minCell))
            m_minCell = cell;
    }

    BuildSources(job, lane);

    // For the gather: the byte of each channel inside the frame's cells, and a mask
    // that turns bytes of black lamps into 0 without a branch.
    m_offsets.resize(m_sources.size());
    m_masks.resize(m_sources.size());
    for (size_t j = 0; j < m_sources.size(); ++j) {
        const int32_t src = m_sources[j];
        if (src < 0) {
            m_offsets[j] = 0;
            m_masks[j] = 0;
            continue;
        }
        const uint32_t channel = uint32_t(src & 3);
        const uint32_t byteInCell = std::endian::native == std::endian::little ? channel : 3 - channel;
        m_offsets[j] = uint32_t(src >> 2) * 4 + byteInCell;
        m_masks[j] = 0xFF;
    }
    m_identityGray = true;
    for (int v = 0; v < 256; ++v)
        m_identityGray = m_identityGray && gray[size_t(v)] == v;
    FindWholeLamps();
    if (settings.vantorBits || settings.pack16)
        m_scratch.resize(m_sources.size());
}

// The RGB-order mapping: for every group of the lane, the bytes the list rows put,
// as a cell and channel each (or -1 for a 0 byte).
void LedBlockEncoder::BuildSources(const LedDataJob& job, const std::vector<int32_t>& lane)
{
    const LedBlockSettings& s = m_settings;
    const int bytesPerLamp = s.oneColor ? 1 : 3;
    const int64_t laneBytes = m_layout.laneLength * bytesPerLamp;
    // Positions outside the lane's bytes (the lamps added for whole groups, or
    // pixel numbers outside the group) give 0.
    auto source = [&](int64_t pos) -> int32_t {
        if (pos < 0 || pos >= laneBytes)
            return -1;
        const int32_t cell = lane[size_t(pos / bytesPerLamp)];
        return cell < 0 ? -1 : cell * 4 + int32_t(pos % bytesPerLamp);
    };

    // With Vantor bits only the first lane-length bytes of the block count.
    const int64_t wanted =
        s.vantorBits ? std::min(m_layout.mappedBytes, m_layout.raisedLength) : m_layout.mappedBytes;
    m_sources.reserve(size_t(wanted));
    const std::vector<RgbOrderRow>& rows = job.m_rgbOrder.Rows();
    const int64_t groupBytes = int64_t(s.cycle) * bytesPerLamp;
    const int64_t totalBytes = m_layout.raisedLength * bytesPerLamp;
    for (int64_t start = 0; start < totalBytes && int64_t(m_sources.size()) < wanted; start += groupBytes) {
        if (s.oneColor) {
            // One colour: the rows from the first to the last.
            for (const RgbOrderRow& row : rows) {
                const char x = row.Letter();
                if (x == 'r')
                    m_sources.push_back(source(start + row.PixelOffset()));
                else if (x == 'n')
                    m_sources.push_back(-1);
            }
        } else {
            // Colour: the rows from the last to the first.
            for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
                const char x = it->Letter();
                const int64_t lamp = start + 3 * int64_t(it->PixelOffset());
                if (x == 'r')
                    m_sources.push_back(source(lamp));
                else if (x == 'g')
                    m_sources.push_back(source(lamp + 1));
                else if (x == 'b')
                    m_sources.push_back(source(lamp + 2));
                else if (x == 'n')
                    m_sources.push_back(-1);
            }
        }
    }
    if (int64_t(m_sources.size()) > wanted)
        m_sources.resize(size_t(wanted));
}

// Most lists put each lamp's three bytes together, in the same channel order for
// every lamp; then a block is built a lamp (one cell read) at a time, along runs of
// neighbouring cells.
void LedBlockEncoder::FindWholeLamps()
{
    if (m_settings.oneColor || m_sources.empty() || m_sources.size() % 3 != 0)
        return;
    std::vector<int32_t> lampCells(m_sources.size() / 3);
    int channels[3] = {-1, -1, -1};
    for (size_t t = 0; t < lampCells.size(); ++t) {
        const int32_t* src = &m_sources[3 * t];
        if (src[0] < 0 && src[1] < 0 && src[2] < 0) {
            lampCells[t] = -1;
            continue;
        }
        if (src[0] < 0 || src[1] < 0 || src[2] < 0)
            return;
        const int32_t cell = src[0] >> 2;
        if (src[1] >> 2 != cell || src[2] >> 2 != cell)
            return;
        for (int k = 0; k < 3; ++k) {
            if (channels[k] < 0)
                channels[k] = src[k] & 3;
            else if (channels[k] != (src[k] & 3))
                return;
        }
        lampCells[t] = cell;
    }
    for (int k = 0; k < 3; ++k)
        m_channelShift[k] = channels[k] < 0 ? 0 : 8 * channels[k];
    for (size_t t = 0; t < lampCells.size();) {
        LampRun run{lampCells[t], 0, 1};
        if (run.firstCell < 0) {
            while (t + run.length < lampCells.size() && lampCells[t + run.length] < 0)
                ++run.length;
        } else if (t + 1 < lampCells.size() && lampCells[t + 1] >= 0) {
            const int32_t step = lampCells[t + 1] - run.firstCell;
            if (step == 1 || step == -1) {
                run.step = step;
                // Black positions are -1: a falling run stops at cell 0, never on them.
                while (t + run.length < lampCells.size() && lampCells[t + run.length] >= 0 &&
                       lampCells[t + run.length] == run.firstCell + step * int32_t(run.length))
                    ++run.length;
            }
        }
        m_runs.push_back(run);
        t += run.length;
    }
    m_wholeLamps = true;
}

void LedBlockEncoder::Prefetch(const Frame& frame) const
{
    if (m_minCell < 0 || int64_t(frame.m_pixels.size()) <= m_maxCell)
        return;
    const char* first = reinterpret_cast<const char*>(frame.m_pixels.data() + m_minCell);
    const char* last = reinterpret_cast<const char*>(frame.m_pixels.data() + m_maxCell);
    if (last - first > kMaxPrefetchBytes)
        return;
    for (const char* p = first; p <= last; p += 64)
        __builtin_prefetch(p);
}

void LedBlockEncoder::Encode(const Frame& frame, uint8_t* out)
{
    // Black lamps read byte 0 (masked), so even they need one cell.
    const bool checked = int64_t(frame.m_pixels.size()) <= std::max<int32_t>(m_maxCell, 0);
    if (!m_settings.vantorBits && !m_settings.pack16) {
        Gather(frame, checked, out, true);
        return;
    }
    uint8_t* raw = m_scratch.data();
    const size_t count = m_sources.size();
    if (m_settings.vantorBits) {
        Gather(frame, checked, raw, false);
        // Eight lamps to a byte, the first lamp in bit 0; bytes the list did not
        // put count as 0.
        const int64_t lamps = m_layout.raisedLength;
        const int64_t bytes = (lamps + 7) / 8;
        for (int64_t b = 0; b < bytes; ++b) {
            uint8_t v = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int64_t i = b * 8 + bit;
                if (i < lamps && size_t(i) < count && raw[i] != 0)
                    v = uint8_t(v | (1u << bit));
            }
            out[b] = m_gray[v];
        }
        return;
    }
    Gather(frame, checked, raw, true);
    PackLpd6803Words(raw, count, out);
}

void LedBlockEncoder::Gather(const Frame& frame, bool checked, uint8_t* out, bool applyGray) const
{
    const COLORREF* cells = frame.m_pixels.data();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(cells);
    const uint32_t* offsets = m_offsets.data();
    const uint8_t* masks = m_masks.data();
    const size_t count = m_sources.size();
    if (checked) {
        // The frame is smaller than the grid: cells it lacks read as black.
        const size_t size = frame.m_pixels.size() * sizeof(COLORREF);
        for (size_t j = 0; j < count; ++j) {
            const uint8_t v = offsets[j] < size ? uint8_t(bytes[offsets[j]] & masks[j]) : 0;
            out[j] = applyGray ? m_gray[v] : v;
        }
        return;
    }
    if (m_wholeLamps) {
        GatherLamps(cells, out, applyGray && !m_identityGray);
        return;
    }
    if (!applyGray || m_identityGray) {
        for (size_t j = 0; j < count; ++j)
            out[j] = uint8_t(bytes[offsets[j]] & masks[j]);
        return;
    }
    for (size_t j = 0; j < count; ++j)
        out[j] = m_gray[bytes[offsets[j]] & masks[j]];
}

// Calls put(bytes, colour) for every lamp of the runs; black lamps take the byte
// black. Runs that go backwards along the cells are walked from their lowest cell
// all the same: memory is streamed far better in rising addresses.
template <typename Put>
void LedBlockEncoder::ForEachLamp(const COLORREF* cells, uint8_t* out, uint8_t black, Put put) const
{
    for (const LampRun& run : m_runs) {
        const size_t n = run.length;
        if (run.firstCell < 0) {
            std::memset(out, black, 3 * n);
        } else if (run.step >= 0) {
            const COLORREF* c = cells + run.firstCell;
            for (size_t i = 0; i < n; ++i)
                put(out + 3 * i, c[i]);
        } else {
            const COLORREF* c = cells + run.firstCell;
            for (size_t i = n; i-- > 0;)
                put(out + 3 * i, c[-ptrdiff_t(i)]);
        }
        out += 3 * n;
    }
}

void LedBlockEncoder::GatherLamps(const COLORREF* cells, uint8_t* out, bool applyGray) const
{
    const int s0 = m_channelShift[0], s1 = m_channelShift[1], s2 = m_channelShift[2];
    if (applyGray) {
        const uint8_t* gray = m_gray.data();
        ForEachLamp(cells, out, gray[0], [=](uint8_t* o, COLORREF v) {
            o[0] = gray[uint8_t(v >> s0)];
            o[1] = gray[uint8_t(v >> s1)];
            o[2] = gray[uint8_t(v >> s2)];
        });
    } else if (s0 == 0 && s1 == 8 && s2 == 16) {
        ForEachLamp(cells, out, 0, [](uint8_t* o, COLORREF v) {
            o[0] = uint8_t(v);
            o[1] = uint8_t(v >> 8);
            o[2] = uint8_t(v >> 16);
        });
    } else if (s0 == 16 && s1 == 8 && s2 == 0) {
        ForEachLamp(cells, out, 0, [](uint8_t* o, COLORREF v) {
            o[0] = uint8_t(v >> 16);
            o[1] = uint8_t(v >> 8);
            o[2] = uint8_t(v);
        });
    } else {
        ForEachLamp(cells, out, 0, [=](uint8_t* o, COLORREF v) {
            o[0] = uint8_t(v >> s0);
            o[1] = uint8_t(v >> s1);
            o[2] = uint8_t(v >> s2);
        });
    }
}

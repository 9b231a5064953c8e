#include "effects/hand/HandZoom.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

// The first source index of target cell i when n source cells are spread over m
// target cells (n >= m): the box of cell i is [BoxStart(i), BoxStart(i + 1)).
int BoxStart(int i, int n, int m)
{
    return int(int64_t(i) * n / m);
}

// Per channel sums of the cells of a box, averaged.
COLORREF Average(const uint32_t sum[3], uint32_t count)
{
    if (count == 1)
        return RGB(int(sum[0]), int(sum[1]), int(sum[2]));
    // Boxes of 2 and 4 cells are the usual ones: a shift is the same division.
    if ((count & (count - 1)) == 0) {
        const int shift = __builtin_ctz(count);
        return RGB(int(sum[0] >> shift), int(sum[1] >> shift), int(sum[2] >> shift));
    }
    return RGB(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count));
}

// The average of the source cells x0..x1-1, y0..y1-1.
COLORREF BoxAverage(const COLORREF* in, size_t cols, int x0, int x1, int y0, int y1)
{
    uint32_t sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y) {
        const COLORREF* src = in + size_t(y) * cols;
        for (int x = x0; x < x1; ++x) {
            const COLORREF c = src[x];
            sum[0] += c & 0xFF;
            sum[1] += (c >> 8) & 0xFF;
            sum[2] += (c >> 16) & 0xFF;
        }
    }
    return Average(sum, uint32_t(x1 - x0) * uint32_t(y1 - y0));
}

// A run of target cells whose boxes are one source column wide, from source column
// source on.
struct NarrowRun
{
    int target, source, length;
};

// out[i] = in[i] without its top byte, for n cells; in blocks of eight, which the
// compiler turns into vector instructions at every optimisation level.
void CopyColourBytes(COLORREF* __restrict out, const COLORREF* __restrict in, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k)
            out[i + k] = in[i + k] & 0x00FFFFFF;
    for (; i < n; ++i)
        out[i] = in[i] & 0x00FFFFFF;
}

// Target cell target takes source cell source: one more cell of the last run when
// both follow on from it.
void AddToRuns(std::vector<NarrowRun>& runs, int target, int source)
{
    if (!runs.empty()) {
        NarrowRun& r = runs.back();
        if (r.target + r.length == target && r.source + r.length == source) {
            ++r.length;
            return;
        }
    }
    runs.push_back({target, source, 1});
}

// Small zooms leave most boxes one cell wide: those runs are copied, not averaged.
std::vector<NarrowRun> NarrowRuns(const std::vector<int>& xs)
{
    std::vector<NarrowRun> runs;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        if (xs[i + 1] - xs[i] == 1)
            AddToRuns(runs, int(i), xs[i]);
    return runs;
}

// Bilinear sample positions of one axis, weights in 256ths: target cell t of a
// picture of n cells stretched to big cells, seen from offset cells in.
struct Sample
{
    int lo, hi;
    uint32_t frac;  // weight of hi, 0..256
};

std::vector<Sample> Samples(int n, int big, int offset, int count)
{
    std::vector<Sample> out(static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
        // Centre of big cell (offset + t) in source coordinates.
        const double pos = (double(offset + t) + 0.5) * double(n) / double(big) - 0.5;
        const double clamped = std::clamp(pos, 0.0, double(n - 1));
        const int lo = int(clamped);
        const int hi = std::min(lo + 1, n - 1);
        out[size_t(t)] = {lo, hi, uint32_t((clamped - lo) * 256.0 + 0.5)};
    }
    return out;
}

// One channel of a and b weighted by f / 256 of b (g = 256 - f), rounded:
// (a * g + b * f + 128) / 256 never leaves 16 bits, so the compiler can work on
// many channels at once in 16-bit lanes.
inline uint8_t LerpChannel(uint8_t a, uint8_t b, uint16_t f, uint16_t g)
{
    return uint8_t(uint16_t(uint16_t(uint16_t(a * g) + uint16_t(b * f)) + 128) >> 8);
}

// The zoom's two loops are built for wider vector units too, picked as the
// program starts; the integer arithmetic gives the same bytes either way.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QUORVEL_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define QUORVEL_WIDE_VECTORS
#endif

// Rows a and b weighted by f / 256 of b, channel by channel, for n cells whose top
// bytes are zero; in blocks of 32 channels for vector instructions.
QUORVEL_WIDE_VECTORS void LerpRows(COLORREF* __restrict out, const COLORREF* a, const COLORREF* b, uint32_t f, int n)
{
    const auto* pa = reinterpret_cast<const uint8_t*>(a);
    const auto* pb = reinterpret_cast<const uint8_t*>(b);
    auto* __restrict po = reinterpret_cast<uint8_t*>(out);
    const uint16_t wf = uint16_t(f), wg = uint16_t(256 - f);
    const int bytes = 4 * n;
    int i = 0;
    for (; i + 32 <= bytes; i += 32)
        for (int k = 0; k < 32; ++k)
            po[i + k] = LerpChannel(pa[i + k], pb[i + k], wf, wg);
    for (; i < bytes; ++i)
        po[i] = LerpChannel(pa[i], pb[i], wf, wg);
}

// The same with a weight for every channel byte.
QUORVEL_WIDE_VECTORS void LerpRowsByChannel(uint8_t* __restrict po, const uint8_t* pa, const uint8_t* pb, const uint16_t* f, const uint16_t* g, size_t bytes)
{
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32)
        for (size_t k = 0; k < 32; ++k)
            po[i + k] = LerpChannel(pa[i + k], pb[i + k], f[i + k], g[i + k]);
    // Runs are short enough for their ends to count: those go by smaller blocks.
    if (i + 16 <= bytes) {
        for (size_t k = 0; k < 16; ++k)
            po[i + k] = LerpChannel(pa[i + k], pb[i + k], f[i + k], g[i + k]);
        i += 16;
    }
    if (i + 8 <= bytes) {
        for (size_t k = 0; k < 8; ++k)
            po[i + k] = LerpChannel(pa[i + k], pb[i + k], f[i + k], g[i + k]);
        i += 8;
    }
    for (; i < bytes; ++i)
        po[i] = LerpChannel(pa[i], pb[i], f[i], g[i]);
}

// The horizontal samples of a row: their weights for each channel byte, and the
// lo and hi cells gathered without their top bytes.
struct RowStretch
{
    // A run of target cells whose lo and hi samples both step one cell at a time.
    struct Run
    {
        int target, lo, hi, length;
    };

    explicit RowStretch(const std::vector<Sample>& samples)
    {
        // The top byte of a cell has no weight on either side, so it comes out zero
        // whatever the source holds there.
        constexpr int kTopByte = std::endian::native == std::endian::little ? 3 : 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            const Sample& x = samples[i];
            for (int c = 0; c < 4; ++c) {
                f.push_back(c == kTopByte ? 0 : uint16_t(x.frac));
                g.push_back(c == kTopByte ? 0 : uint16_t(256 - x.frac));
            }
            const int t = int(i);
            if (!runs.empty() && runs.back().target + runs.back().length == t && runs.back().lo + runs.back().length == x.lo &&
                runs.back().hi + runs.back().length == x.hi)
                ++runs.back().length;
            else
                runs.push_back({t, x.lo, x.hi, 1});
        }
    }
    // row = src stretched across, run by run straight from src.
    void Stretch(COLORREF* __restrict row, const COLORREF* src) const
    {
        auto* out = reinterpret_cast<uint8_t*>(row);
        const auto* in = reinterpret_cast<const uint8_t*>(src);
        for (const Run& r : runs) {
            const size_t at = 4 * size_t(r.target);
            LerpRowsByChannel(out + at, in + 4 * size_t(r.lo), in + 4 * size_t(r.hi), f.data() + at, g.data() + at, 4 * size_t(r.length));
        }
    }

    std::vector<uint16_t> f, g;
    std::vector<Run> runs;
};

}  // namespace

ZoomMargins ZoomMarginsFor(const HandRect& rect, int step)
{
    const auto margin = [step](int side) {
        const double m = double(step) * double(side) * 0.01;
        return int(std::clamp(m, 1.0, double(side) * 100.0));
    };
    return {margin(rect.Width()), margin(rect.Height())};
}

void ZoomOut(const Frame& cur, Frame& out, const HandRect& rect, int step)
{
    const ZoomMargins m = ZoomMarginsFor(rect, step);
    const int w = rect.Width(), h = rect.Height();
    // When the margins leave no room, a one-cell picture sits in the middle of rect.
    const int tw = std::max(1, w - 2 * m.x);
    const int th = std::max(1, h - 2 * m.y);
    const int ox = rect.x0 + (w - 2 * m.x >= 1 ? m.x : (w - 1) / 2);
    const int oy = rect.y0 + (h - 2 * m.y >= 1 ? m.y : (h - 1) / 2);
    // Each target cell is the average of the box of source cells it stands for.
    const COLORREF* in = cur.m_pixels.data();
    COLORREF* dst = out.m_pixels.data();
    const size_t cols = size_t(cur.m_cols);
    std::vector<int> xs(static_cast<size_t>(tw) + 1);
    for (int i = 0; i <= tw; ++i)
        xs[size_t(i)] = rect.x0 + BoxStart(i, w, tw);
    const std::vector<NarrowRun> runs = NarrowRuns(xs);
    std::vector<int> wide;
    for (int i = 0; i < tw; ++i)
        if (xs[size_t(i) + 1] - xs[size_t(i)] != 1)
            wide.push_back(i);
    for (int j = 0; j < th; ++j) {
        const int sy0 = rect.y0 + BoxStart(j, h, th), sy1 = rect.y0 + BoxStart(j + 1, h, th);
        COLORREF* row = dst + size_t(oy + j) * cols + size_t(ox);
        if (sy1 - sy0 != 1) {
            for (int i = 0; i < tw; ++i)
                row[i] = BoxAverage(in, cols, xs[size_t(i)], xs[size_t(i) + 1], sy0, sy1);
            continue;
        }
        // A box of one cell is that cell's colour bytes.
        const COLORREF* src = in + size_t(sy0) * cols;
        for (const NarrowRun& r : runs)
            CopyColourBytes(row + r.target, src + r.source, r.length);
        for (int i : wide)
            row[i] = BoxAverage(in, cols, xs[size_t(i)], xs[size_t(i) + 1], sy0, sy1);
    }
}

void ZoomIn(const Frame& cur, Frame& out, const HandRect& rect, int step)
{
    const ZoomMargins m = ZoomMarginsFor(rect, step);
    const int w = rect.Width(), h = rect.Height();
    // Only the middle w x h of the enlarged picture is kept, so only it is computed.
    const std::vector<Sample> sx = Samples(w, w + 2 * m.x, m.x, w);
    const std::vector<Sample> sy = Samples(h, h + 2 * m.y, m.y, h);
    const COLORREF* in = cur.m_pixels.data();
    COLORREF* dst = out.m_pixels.data();
    const size_t cols = size_t(cur.m_cols);
    // The source rows stretched across, kept for the target rows that follow: the
    // rows a target row reads only ever move down.
    std::vector<COLORREF> across[2] = {std::vector<COLORREF>(size_t(w)), std::vector<COLORREF>(size_t(w))};
    int held[2] = {-1, -1};
    RowStretch stretch(sx);
    auto stretched = [&](int sourceRow) -> const COLORREF* {
        for (int k = 0; k < 2; ++k)
            if (held[k] == sourceRow)
                return across[k].data();
        // Replace the row that lies further up.
        const int k = held[0] < held[1] ? 0 : 1;
        COLORREF* row = across[k].data();
        stretch.Stretch(row, in + size_t(rect.y0 + sourceRow) * cols + size_t(rect.x0));
        held[k] = sourceRow;
        return row;
    };
    for (int j = 0; j < h; ++j) {
        const Sample& y = sy[size_t(j)];
        const COLORREF* top = stretched(y.lo);
        const COLORREF* bottom = stretched(y.hi);
        LerpRows(dst + size_t(rect.y0 + j) * cols + size_t(rect.x0), top, bottom, y.frac, w);
    }
}

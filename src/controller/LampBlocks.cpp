#include "controller/LampBlocks.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUORVEL_X86 1
#endif

void LampBlocks::Plan(const std::vector<int32_t>& lampOrder, size_t ports)
{
    m_ports = ports;
    m_runs.clear();
    m_blocks.clear();
    const size_t steps = ports ? lampOrder.size() / ports : 0;
    m_blockPorts = ports / kPorts * kPorts;
    m_blockSteps = m_blockPorts && HaveSse2() ? steps / kSteps * kSteps : 0;
    if (!m_blockSteps) {
        m_blockPorts = 0;
        return;
    }
    const size_t blocksAStep = m_blockPorts / kPorts;
    m_blocks.reserve(m_blockSteps / kSteps * blocksAStep);
    for (size_t s = 0; s < m_blockSteps; s += kSteps) {
        for (size_t kb = 0; kb < m_blockPorts; kb += kPorts) {
            Run run[kPorts];
            bool allUp = true;
            for (size_t k = 0; k < kPorts; ++k) {
                int32_t cell[kSteps];
                for (size_t i = 0; i < kSteps; ++i)
                    cell[i] = lampOrder[(s + i) * ports + kb + k];
                bool up = cell[0] >= 0;
                bool down = cell[kSteps - 1] >= 0;
                for (size_t i = 1; i < kSteps; ++i) {
                    up = up && cell[i] == cell[0] + int32_t(i);
                    down = down && cell[i] == cell[0] - int32_t(i);
                }
                run[k] = up ? Run{cell[0], kUp} : down ? Run{cell[kSteps - 1], kDown} : Run{-1, kMixed};
                allUp = allUp && up;
            }
            if (s > 0) {
                const Block before = m_blocks[m_blocks.size() - blocksAStep];
                const Run* was = m_runs.data() + before.runs;
                const int32_t shift = before.shift + int32_t(kSteps);
                bool goesOn = true;
                for (size_t k = 0; goesOn && k < kPorts; ++k)
                    goesOn = run[k].kind != kMixed && run[k].kind == was[k].kind &&
                             run[k].lowest == (run[k].kind == kUp ? was[k].lowest + shift : was[k].lowest - shift);
                if (goesOn) {
                    m_blocks.push_back({before.runs, shift, allUp});
                    continue;
                }
            }
            m_blocks.push_back({uint32_t(m_runs.size()), 0, allUp});
            m_runs.insert(m_runs.end(), run, run + kPorts);
        }
    }
}

void LampBlocks::Gather(const uint32_t* cells, const int32_t* lampOrder, bool bgr, uint8_t* out) const
{
    static const bool wide = HaveAvx2();
    if (wide)
        GatherAvx2(cells, lampOrder, bgr, out);
    else
        GatherSse2(cells, lampOrder, bgr, out);
}

#if defined(QUORVEL_X86)

bool LampBlocks::HaveSse2()
{
    return __builtin_cpu_supports("sse2");
}

bool LampBlocks::HaveAvx2()
{
    return __builtin_cpu_supports("avx2");
}

namespace {

// A port's run goes on in the cells after a block's: asking for them a few step
// groups ahead keeps the many streams of a wiring coming from memory in time.
// Every fourth step group moves a run on by a cache line; two lines ahead is enough.
constexpr int32_t kAhead = 32;
constexpr size_t kPrefetchEvery = 4;  // step groups

// Eight rows of sixteen bytes (four colours of a port each) become sixteen columns
// of eight bytes, two to a register: each round interleaves row i with row i + 4,
// which turns the bits of a byte's (row, column) address one place. After three,
// register 2 i holds red and green of step i, register 2 i + 1 blue and the spare
// byte; 32-byte registers do the same in each half. (A function a register width:
// a template would not take the wider instructions.)
#define QUORVEL_TRANSPOSE_8(Vector, low, high) \
    _Pragma("GCC unroll 3") for (int round = 0; round < 3; ++round) \
    { \
        Vector t[8]; \
        _Pragma("GCC unroll 4") for (size_t i = 0; i < 4; ++i) \
        { \
            t[2 * i] = low(v[i], v[i + 4]); \
            t[2 * i + 1] = high(v[i], v[i + 4]); \
        } \
        _Pragma("GCC unroll 8") for (size_t i = 0; i < 8; ++i) v[i] = t[i]; \
    }

__attribute__((target("sse2"))) inline void Transpose8(__m128i (&v)[8])
{
    QUORVEL_TRANSPOSE_8(__m128i, _mm_unpacklo_epi8, _mm_unpackhi_epi8)
}

__attribute__((target("avx2"))) inline void Transpose8(__m256i (&v)[8])
{
    QUORVEL_TRANSPOSE_8(__m256i, _mm256_unpacklo_epi8, _mm256_unpackhi_epi8)
}

#undef QUORVEL_TRANSPOSE_8

__attribute__((target("sse2"))) inline __m128i Load4(const uint32_t* cells, int32_t cell)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + cell));
}

// A hint only: an address past the frame is never read. Inlined early, or the
// compiler, seeing a function without effects, drops the call.
__attribute__((target("sse2"), always_inline)) inline void Prefetch(const uint32_t* cells, int32_t cell)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(cells) + uintptr_t(intptr_t(cell) * 4);
    _mm_prefetch(reinterpret_cast<const char*>(at), _MM_HINT_T0);
}

// The block's runs, two lines on.
__attribute__((target("sse2"), always_inline)) inline void PrefetchBlock(const uint32_t* cells,
                                                                         const LampBlocks::Run* run, int32_t shift)
{
#pragma GCC unroll 16
    for (size_t k = 0; k < LampBlocks::kPorts; ++k)
        Prefetch(cells, run[k].kind == LampBlocks::kDown ? run[k].lowest - shift - kAhead
                                                          : run[k].lowest + shift + kAhead);
}

// The four colours of a port in a block that is not all runs going up.
__attribute__((target("sse2"))) inline __m128i PortColors(const uint32_t* cells, const LampBlocks::Run& r,
                                                          int32_t shift, const int32_t* lamp, size_t ports)
{
    if (r.kind == LampBlocks::kUp)
        return Load4(cells, r.lowest + shift);
    if (r.kind == LampBlocks::kDown)
        return _mm_shuffle_epi32(Load4(cells, r.lowest - shift), 0x1B);
    return _mm_setr_epi32(int(LampBlocks::LampColor(cells, lamp[0])), int(LampBlocks::LampColor(cells, lamp[ports])),
                          int(LampBlocks::LampColor(cells, lamp[2 * ports])),
                          int(LampBlocks::LampColor(cells, lamp[3 * ports])));
}

// Half a block, eight ports from step s: rows of eight bytes.
template <bool Bgr>
__attribute__((target("sse2"), always_inline)) inline void HalfBlockSse2(const uint32_t* cells,
                                                                         const LampBlocks::Run* run, int32_t shift,
                                                                         bool up, const int32_t* lamp, size_t ports,
                                                                         uint8_t* out)
{
    // Up runs lie shift cells on, inside the frame: one base for them all.
    const uint32_t* moved = cells + (up ? shift : 0);
    __m128i v[8];
#pragma GCC unroll 8
    for (size_t k = 0; k < 8; ++k)
        v[k] = up ? Load4(moved, run[k].lowest) : PortColors(cells, run[k], shift, lamp + k, ports);
    Transpose8(v);
    // Constant register numbers keep the rows in registers.
#pragma GCC unroll 4
    for (size_t i = 0; i < LampBlocks::kSteps; ++i, out += 3 * ports) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), Bgr ? v[2 * i + 1] : v[2 * i]);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + ports), _mm_unpackhi_epi64(v[2 * i], v[2 * i]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 2 * ports), Bgr ? v[2 * i] : v[2 * i + 1]);
    }
}

// A block with ports k and k + 8 sharing a register: after the transpose a swap of
// the middle quarters gives whole rows of sixteen ports.
template <bool Bgr>
__attribute__((target("avx2"), always_inline)) inline void BlockAvx2(const uint32_t* cells,
                                                                     const LampBlocks::Run* run, int32_t shift,
                                                                     bool up, const int32_t* lamp, size_t ports,
                                                                     uint8_t* out)
{
    __m256i v[8];
    if (up) {
        const uint32_t* moved = cells + shift;  // inside the frame, as for the SSE2 half blocks
#pragma GCC unroll 8
        for (size_t k = 0; k < 8; ++k)
            v[k] = _mm256_inserti128_si256(_mm256_castsi128_si256(Load4(moved, run[k].lowest)),
                                           Load4(moved, run[k + 8].lowest), 1);
    } else {
        for (size_t k = 0; k < 8; ++k)
            v[k] = _mm256_inserti128_si256(
                _mm256_castsi128_si256(PortColors(cells, run[k], shift, lamp + k, ports)),
                PortColors(cells, run[k + 8], shift, lamp + k + 8, ports), 1);
    }
    Transpose8(v);
#pragma GCC unroll 4
    for (size_t i = 0; i < LampBlocks::kSteps; ++i, out += 3 * ports) {
        // red | green, and blue | spare, each sixteen ports.
        const __m256i redGreen = _mm256_permute4x64_epi64(v[2 * i], 0xD8);
        const __m128i red = _mm256_castsi256_si128(redGreen);
        const __m128i blue = _mm256_castsi256_si128(_mm256_permute4x64_epi64(v[2 * i + 1], 0xD8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Bgr ? blue : red);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + ports), _mm256_extracti128_si256(redGreen, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * ports), Bgr ? red : blue);
    }
}

// Step group by step group, so that every port's stream moves on evenly. The loop
// is written once a register width: it must carry its width's target to take the
// block inline.
template <bool Bgr>
__attribute__((target("sse2"))) void GatherBlocksSse2(const LampBlocks::View& plan, const uint32_t* cells,
                                                      const int32_t* lampOrder, uint8_t* out)
{
    const size_t ports = plan.ports;
    const LampBlocks::Block* block = plan.blocks;
    for (size_t s = 0; s < plan.blockSteps; s += LampBlocks::kSteps) {
        const bool prefetch = s % (kPrefetchEvery * LampBlocks::kSteps) == 0;
        for (size_t kb = 0; kb < plan.blockPorts; kb += LampBlocks::kPorts, ++block) {
            const LampBlocks::Run* run = plan.runs + block->runs;
            if (prefetch)
                PrefetchBlock(cells, run, block->shift);
            const int32_t* lamp = lampOrder + s * ports + kb;
            uint8_t* rows = out + s * 3 * ports + kb;
            HalfBlockSse2<Bgr>(cells, run, block->shift, block->allUp, lamp, ports, rows);
            HalfBlockSse2<Bgr>(cells, run + 8, block->shift, block->allUp, lamp + 8, ports, rows + 8);
        }
    }
}

template <bool Bgr>
__attribute__((target("avx2"))) void GatherBlocksAvx2(const LampBlocks::View& plan, const uint32_t* cells,
                                                      const int32_t* lampOrder, uint8_t* out)
{
    const size_t ports = plan.ports;
    const LampBlocks::Block* block = plan.blocks;
    for (size_t s = 0; s < plan.blockSteps; s += LampBlocks::kSteps) {
        const bool prefetch = s % (kPrefetchEvery * LampBlocks::kSteps) == 0;
        for (size_t kb = 0; kb < plan.blockPorts; kb += LampBlocks::kPorts, ++block) {
            const LampBlocks::Run* run = plan.runs + block->runs;
            if (prefetch)
                PrefetchBlock(cells, run, block->shift);
            BlockAvx2<Bgr>(cells, run, block->shift, block->allUp, lampOrder + s * ports + kb, ports,
                           out + s * 3 * ports + kb);
        }
    }
}

}  // namespace

void LampBlocks::GatherSse2(const uint32_t* cells, const int32_t* lampOrder, bool bgr, uint8_t* out) const
{
    if (bgr)
        GatherBlocksSse2<true>(MakeView(), cells, lampOrder, out);
    else
        GatherBlocksSse2<false>(MakeView(), cells, lampOrder, out);
}

void LampBlocks::GatherAvx2(const uint32_t* cells, const int32_t* lampOrder, bool bgr, uint8_t* out) const
{
    if (bgr)
        GatherBlocksAvx2<true>(MakeView(), cells, lampOrder, out);
    else
        GatherBlocksAvx2<false>(MakeView(), cells, lampOrder, out);
}

#else

bool LampBlocks::HaveSse2()
{
    return false;
}

bool LampBlocks::HaveAvx2()
{
    return false;
}

void LampBlocks::GatherSse2(const uint32_t*, const int32_t*, bool, uint8_t*) const {}
void LampBlocks::GatherAvx2(const uint32_t*, const int32_t*, bool, uint8_t*) const {}

#endif

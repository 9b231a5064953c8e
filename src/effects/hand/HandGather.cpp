/*
 * Turns recorded cell-to-cell colour moves into a compact plan and replays it on a frame. Take,
 * SetBackground and TakeFeed fill one slot per target cell, with negative numbers for the special
 * cases; Finish cuts the slots into spans, runs and special cells, and Apply replays these from
 * work.cur into work.out. Finish has to come after the last recording and before Apply, which
 * otherwise finds no runs and writes nothing.
 */
#include "effects/hand/HandGather.h"

#include <algorithm>

namespace {

// The codes are negative so that they can share m_from with real cell indexes, which start at 0.
constexpr int32_t kKeep = -1;
constexpr int32_t kBackground = -2;
constexpr int32_t kFirstFeed = -3;  // feed colour k is kFirstFeed - k

// out[i] = old[i] mixed with old[from[i]] for i in begin..end-1.
template <class Mix>
void GatherSpan(Mix mix, COLORREF* __restrict out, const COLORREF* old, const int32_t* from, int32_t begin, int32_t end)
{
    for (int32_t i = begin; i < end; ++i)
        out[i] = mix(old[i], old[from[i]]) & 0x00FFFFFF;
}

// out[i] = old[i] mixed with v for n cells; in blocks of eight for vector instructions.
template <class Mix>
void FillSpan(Mix mix, COLORREF* __restrict out, const COLORREF* old, COLORREF v, int32_t n)
{
    int32_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int32_t k = 0; k < 8; ++k)
            out[i + k] = mix(old[i + k], v) & 0x00FFFFFF;
    for (; i < n; ++i)
        out[i] = mix(old[i], v) & 0x00FFFFFF;
}

}  // namespace

CellGather::CellGather(int cellCount) : m_from(size_t(std::max(0, cellCount)), kKeep) {}

void CellGather::Take(int32_t to, int32_t from)
{
    m_from[size_t(to)] = from;
}

void CellGather::SetBackground(int32_t to)
{
    Take(to, kBackground);
}

// k must not be negative: k = 0 is stored as -3 and k = 2 as -5, but k = -1 would read as the
// background code.
void CellGather::TakeFeed(int32_t to, int k)
{
    Take(to, kFirstFeed - k);
}

void CellGather::Finish(int cols)
{
    m_spans.clear();
    m_specials.clear();
    const int32_t count = int32_t(m_from.size());
    // The cols test keeps a width of 0 from looping forever, as row would not advance.
    for (int32_t row = 0; cols > 0 && row < count; row += cols) {
        const int32_t rowEnd = std::min(count, row + cols);
        int32_t begin = row;
        while (begin < rowEnd && m_from[size_t(begin)] == kKeep)
            ++begin;
        if (begin == rowEnd)
            continue;
        int32_t end = rowEnd;
        // This needs no lower bound, because the cell at begin is known to hold a write.
        while (m_from[size_t(end - 1)] == kKeep)
            --end;
        m_spans.push_back({begin, end});
        // A cell with a code reads itself in the pass and is put right after it.
        for (int32_t i = begin; i < end; ++i) {
            // Untouched cells between two writes land here too, with kKeep. The code is saved
            // before the slot is overwritten with the cell's own index, so a second Finish could
            // not recover it.
            if (m_from[size_t(i)] < 0) {
                m_specials.push_back({i, m_from[size_t(i)]});
                m_from[size_t(i)] = i;
            }
        }
    }
    FindRuns();
}

void CellGather::FindRuns()
{
    // Stretches shorter than this go cell by cell with their neighbours.
    constexpr int32_t kShortest = 8;
    m_runs.clear();
    for (const Span& s : m_spans) {
        for (int32_t i = s.begin; i < s.end;) {
            const int32_t f = m_from[size_t(i)];
            int32_t end = i + 1;
            // Equal sources make a fill and an equal distance makes a shift: cells 10..19 with
            // sources 30..39 become one shift with from = 30, and with source 30 throughout one
            // fill.
            const bool fill = end < s.end && m_from[size_t(end)] == f;
            if (fill)
                while (end < s.end && m_from[size_t(end)] == f)
                    ++end;
            else
                while (end < s.end && m_from[size_t(end)] - end == f - i)
                    ++end;
            if (end - i >= kShortest)
                m_runs.push_back({i, end, f, fill ? RunKind::Fill : RunKind::Shift});
            else if (!m_runs.empty() && m_runs.back().kind == RunKind::Gather && m_runs.back().end == i)
                m_runs.back().end = end;
            else
                m_runs.push_back({i, end, 0, RunKind::Gather});
            i = end;
        }
    }
}

void CellGather::Apply(HandWork& work, const COLORREF* feed) const
{
    const COLORREF* in = work.cur.m_pixels.data();
    COLORREF* out = work.out.m_pixels.data();
    const int32_t* from = m_from.data();
    const COLORREF background = work.backgroundFill;
    WithColorMix(work.mixOp, [&](auto mix) {
        for (const Run& r : m_runs) {
            switch (r.kind) {
            case RunKind::Shift: MixCells(work.mixOp, out + r.begin, in + r.begin, in + r.from, r.end - r.begin); break;
            case RunKind::Fill: FillSpan(mix, out + r.begin, in + r.begin, in[r.from], r.end - r.begin); break;
            case RunKind::Gather: GatherSpan(mix, out, in, from, r.begin, r.end); break;
            }
        }
        // This runs after the runs because they have already mixed each special cell with itself;
        // a kept cell gets its unmixed colour back here. feed may be null only if no feed colour
        // was recorded.
        for (const Special& s : m_specials) {
            if (s.code == kKeep)
                out[s.cell] = in[s.cell];
            else if (s.code == kBackground)
                out[s.cell] = background;
            else
                out[s.cell] = mix(in[s.cell], feed[kFirstFeed - s.code]) & 0x00FFFFFF;
        }
    });
}

#include "effects/hand/HandGather.h"

#include <algorithm>

namespace {

constexpr int32_t kKeep = -1;
constexpr int32_t kBackground = -2;
constexpr int32_t kFirstFeed = -3;  // feed colour k is kFirstFeed - k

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

void CellGather::TakeFeed(int32_t to, int k)
{
    Take(to, kFirstFeed - k);
}

void CellGather::Finish(int cols)
{
    m_spans.clear();
    m_specials.clear();
    const int32_t count = int32_t(m_from.size());
    for (int32_t row = 0; cols > 0 && row < count; row += cols) {
        const int32_t rowEnd = std::min(count, row + cols);
        int32_t begin = row;
        while (begin < rowEnd && m_from[size_t(begin)] == kKeep)
            ++begin;
        if (begin == rowEnd)
            continue;
        int32_t end = rowEnd;
        while (m_from[size_t(end - 1)] == kKeep)
            --end;
        m_spans.push_back({begin, end});
        // A cell with a code reads itself in the pass and is put right after it.
        for (int32_t i = begin; i < end; ++i) {
            if (m_from[size_t(i)] < 0) {
                m_specials.push_back({i, m_from[size_t(i)]});
                m_from[size_t(i)] = i;
            }
        }
    }
}

void CellGather::Apply(HandWork& work, const COLORREF* feed) const
{
    const COLORREF* in = work.cur.m_pixels.data();
    COLORREF* __restrict out = work.out.m_pixels.data();
    const int32_t* from = m_from.data();
    const COLORREF background = work.backgroundFill;
    WithColorMix(work.mixOp, [&](auto mix) {
        for (const Span& s : m_spans)
            for (int32_t i = s.begin; i < s.end; ++i)
                out[i] = mix(in[i], in[from[i]]) & 0x00FFFFFF;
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

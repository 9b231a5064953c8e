#include "effects/hand/HandGather.h"

#include <algorithm>

namespace {

constexpr int32_t kKeep = -1;
constexpr int32_t kBackground = -2;
constexpr int32_t kFirstFeed = -3;  // feed colour k is kFirstFeed - k

}  // namespace

CellGather::CellGather(int cellCount) : m_from(size_t(std::max(0, cellCount)), kKeep), m_first(cellCount) {}

void CellGather::Take(int32_t to, int32_t from)
{
    m_from[size_t(to)] = from;
    m_first = std::min(m_first, to);
    m_last = std::max(m_last, to);
}

void CellGather::SetBackground(int32_t to)
{
    Take(to, kBackground);
}

void CellGather::TakeFeed(int32_t to, int k)
{
    Take(to, kFirstFeed - k);
}

void CellGather::Apply(HandWork& work, const COLORREF* feed) const
{
    const COLORREF* in = work.cur.m_pixels.data();
    COLORREF* out = work.out.m_pixels.data();
    const int32_t* from = m_from.data();
    const COLORREF background = work.backgroundFill;
    const int32_t first = m_first, last = m_last;
    WithColorMix(work.mixOp, [&](auto mix) {
        for (int32_t i = first; i <= last; ++i) {
            const int32_t f = from[i];
            if (f >= 0)
                out[i] = mix(in[i], in[f]) & 0x00FFFFFF;
            else if (f == kBackground)
                out[i] = background;
            else if (f <= kFirstFeed)
                out[i] = mix(in[i], feed[kFirstFeed - f]) & 0x00FFFFFF;
        }
    });
}

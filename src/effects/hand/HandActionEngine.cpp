#include "effects/hand/HandActionEngine.h"

#include "app/MemoryCheck.h"
#include "effects/PaletteCycle.h"
#include "effects/hand/HandIntensity.h"
#include "effects/hand/HandPaths.h"
#include "effects/hand/HandRings.h"
#include "effects/hand/HandShifts.h"
#include "effects/hand/HandZoom.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <variant>

namespace {

constexpr qint64 kLargePressBytes = 8 * 1024 * 1024;

// The tables of cells an action uses, by what they are built for.
enum TableKind {
    TableSpiralPath,
    TableReverseSpiralPath,
    TableBurstLines,
    TableEllipseRings,
    TableRectRings,
    TableSquareRings,
    TableWedgeSectors,
};

// The recorded writes of the moves that repeat press after press.
enum GatherKind {
    GatherEllipseRings,
    GatherScrew,
    GatherKindlingDiagonal,
    GatherPegtop,
};

struct TableKey
{
    int kind = -1;
    HandRect rect;
    int rows = 0;
    int cols = 0;
    int count = 0;
    // What else a recorded press depends on.
    int press = -1;
    int step = 0;
    int mode = 0;
    int paletteCount = 0;
    bool operator==(const TableKey&) const = default;
};

// Dim and brighten meet the same few colours again and again: a small memory of
// the colours already scaled in this press, and of the pairs of neighbours, which
// repeat as much and take half the look-ups.
class IntensityScaler
{
public:
    explicit IntensityScaler(float factor) : m_factor(factor)
    {
        m_slots.fill(kEmpty);
        m_pairs.fill({kEmptyPair, 0});
    }
    COLORREF operator()(COLORREF c)
    {
        const COLORREF rgb = c & 0x00FFFFFF;
        // A slot holds the colour in its low half and the scaled one in its high half.
        uint64_t& slot = m_slots[(rgb * 0x9E3779B1u) >> (32 - kSlotBits)];
        if (COLORREF(slot) != rgb) [[unlikely]]
            slot = rgb | uint64_t(ScaleIntensity(rgb, m_factor)) << 32;
        return COLORREF(slot >> 32);
    }
    // n cells of a row, two neighbours at a time.
    void Row(COLORREF* __restrict out, const COLORREF* in, int n)
    {
        int x = 0;
        for (; x + 2 <= n; x += 2) {
            uint64_t key;
            std::memcpy(&key, in + x, sizeof key);
            key &= 0x00FFFFFF00FFFFFFull;
            Pair& p = m_pairs[(key * 0x9E3779B97F4A7C15ull) >> (64 - kPairBits)];
            if (p.key != key) [[unlikely]] {
                const COLORREF two[2] = {(*this)(in[x]), (*this)(in[x + 1])};
                p.key = key;
                std::memcpy(&p.value, two, sizeof two);
            }
            std::memcpy(out + x, &p.value, sizeof p.value);
        }
        if (x < n)
            out[x] = (*this)(in[x]);
    }

private:
    struct Pair
    {
        uint64_t key;
        uint64_t value;
    };
    static constexpr int kSlotBits = 10;
    static constexpr int kPairBits = 11;
    static constexpr uint64_t kEmpty = 0xFF000000;  // no colour has a top byte here
    static constexpr uint64_t kEmptyPair = 0xFF000000FF000000ull;
    float m_factor;
    std::array<uint64_t, size_t(1) << kSlotBits> m_slots{};
    std::array<Pair, size_t(1) << kPairBits> m_pairs{};
};

}  // namespace

struct CHandActionEngine::Tables
{
    // The spiral sectors of Rotate A and D, kept until Reset.
    TableKey spiralKey;
    SectorTable spiral;
    // One other table at a time, for the last action that needed one.
    TableKey key;
    std::variant<std::monostate, CellList, std::vector<CellList>, BurstLines> other;
    // The recorded writes of the last press that had them.
    TableKey gatherKey;
    CellGather gather;
};

CHandActionEngine::CHandActionEngine(HandActionHost* host) : m_host(host), m_tables(std::make_unique<Tables>()) {}

CHandActionEngine::~CHandActionEngine() = default;

template <class Build>
const CellGather& CHandActionEngine::Gather(int kind, HandKey key, const HandWork& work, const HandRect& rect, int step, Build build)
{
    const TableKey tableKey{kind, rect, m_rows, m_cols, 0, int(key), step, work.mode, work.palette.Count()};
    if (!(m_tables->gatherKey == tableKey)) {
        m_tables->gather = CellGather();
        m_tables->gather = build();
        m_tables->gather.Finish(m_cols);
        m_tables->gatherKey = tableKey;
    }
    return m_tables->gather;
}

void CHandActionEngine::Reset()
{
    m_tables = std::make_unique<Tables>();
}

const SectorTable& CHandActionEngine::SpiralSectors() const
{
    return m_tables->spiral;
}

template <class T, class Build>
const T& CHandActionEngine::Table(int kind, const HandRect& rect, int count, Build build)
{
    const TableKey key{kind, rect, m_rows, m_cols, count};
    if (!(m_tables->key == key) || !std::holds_alternative<T>(m_tables->other)) {
        m_tables->other = std::monostate{};
        m_tables->other = build();
        m_tables->key = key;
        ++m_tablesBuilt;
    }
    return std::get<T>(m_tables->other);
}

bool CHandActionEngine::Run(HandKey key)
{
    if (!m_host)
        return false;
    // An action stores a frame relative to the current one: playback ends first.
    m_host->StopPlayback();
    const Frame* cur = m_host->CurrentFrame();
    if (!cur || cur->CellCount() == 0 || cur->CellCount() != cur->m_rows * cur->m_cols)
        return false;

    HandActionSettings s = m_host->Settings();
    if (s.actionType < HandActionMove || s.actionType > HandActionPegtop)
        return false;
    const bool backOrForward = key == HandKey::B || key == HandKey::F;
    if (backOrForward && (s.actionType == HandActionRotate || s.actionType == HandActionPegtop))
        return false;
    s.step = std::clamp(s.step, 0, kMaxHandStep);

    // The working rectangle, inside the frame whatever the host says.
    const QRect r = m_host->WorkingRect().intersected(QRect(0, 0, cur->m_cols, cur->m_rows));
    if (r.isEmpty())
        return false;
    const HandRect rect{r.left(), r.right(), r.top(), r.bottom()};

    // A press holds at most the new frame and one table of the frame's size; for
    // large grids that is checked against the memory left.
    const qint64 pressBytes = 2 * FrameBytes(cur->m_rows, cur->m_cols);
    if (pressBytes >= kLargePressBytes && !HaveMemoryFor(pressBytes)) {
        m_host->ReportOutOfMemory();
        return false;
    }
    m_rows = cur->m_rows;
    m_cols = cur->m_cols;

    // Zoom out starts from a blank frame of the background fill, every other action
    // from a copy of the current frame.
    const COLORREF background = m_host->BackgroundFill();
    std::unique_ptr<Frame> out;
    if (key == HandKey::B && s.actionType == HandActionSymmetry)
        out = std::make_unique<Frame>(cur->m_rows, cur->m_cols, uint8_t(background & 0xFF));
    else
        out = cur->Clone();

    HandPalette palette(m_host->PaletteColors(), m_host->PaletteCount(), m_host->PaletteIndex());
    const int startIndex = palette.Index();
    HandWork work{*cur, *out, s.mixOp, s.cycleMode, palette, background};
    Act(key, s, work, rect);

    if (palette.Index() != startIndex)
        m_host->SetPaletteIndex(palette.Index());
    m_host->StoreFrame(std::move(out));
    m_host->SelectPaletteColor();
    return true;
}

void CHandActionEngine::Act(HandKey key, const HandActionSettings& s, HandWork& work, const HandRect& rect)
{
    const int cols = m_cols;
    const bool back = key == HandKey::B;
    if (key == HandKey::B || key == HandKey::F) {
        switch (s.actionType) {
        case HandActionMove: {
            IntensityScaler scale(back ? kDimFactor : kBrightenFactor);
            const int w = rect.Width();
            for (int y = rect.y0; y <= rect.y1; ++y)
                scale.Row(work.out.m_pixels.data() + work.Cell(rect.x0, y), work.cur.m_pixels.data() + work.Cell(rect.x0, y), w);
            return;
        }
        case HandActionSymmetry:
            if (back)
                ZoomOut(work.cur, work.out, rect, s.step);
            else
                ZoomIn(work.cur, work.out, rect, s.step);
            return;
        default: {
            const auto& moves = Gather(GatherEllipseRings, key, work, rect, 0, [&] {
                const auto& rings = Table<std::vector<CellList>>(TableEllipseRings, rect, 0, [&] { return BuildEllipseRings(rect, cols); });
                return BuildEllipseRingMoves(work, rings, !back);
            });
            MoveAlongEllipseRings(work, moves);
            if (work.mode != PaletteCycleNone)
                work.palette.Advance();
            return;
        }
        }
    }

    switch (s.actionType) {
    case HandActionMove: RunMove(work, key, rect, s.step); break;
    case HandActionSymmetry: RunSymmetry(work, key, rect, s.step); break;
    case HandActionInterleave: RunInterleave(work, key, rect, s.step); break;
    case HandActionSidelong: RunSidelong(work, key, rect, s.step); break;
    case HandActionScrew: {
        const bool clockwise = key == HandKey::A || key == HandKey::D;
        const CellList& path = clockwise
            ? Table<CellList>(TableSpiralPath, rect, 0, [&] { return BuildSpiralPath(rect, cols); })
            : Table<CellList>(TableReverseSpiralPath, rect, 0, [&] { return BuildReverseSpiralPath(rect, cols); });
        RunScrew(work, key, path, s.step, Gather(GatherScrew, key, work, rect, s.step, [&] { return BuildScrewMoves(key, path, s.step, work.cur.CellCount()); }));
        break;
    }
    case HandActionKindling:
        if (key == HandKey::A || key == HandKey::D)
            RunKindlingBurst(work, key, rect, s.step);
        else
            RunKindlingDiagonal(work, Gather(GatherKindlingDiagonal, key, work, rect, 0, [&] {
                return BuildKindlingDiagonalMoves(work, key, Table<BurstLines>(TableBurstLines, rect, 0, [&] { return BuildBurstLines(rect, cols); }));
            }));
        break;
    case HandActionRotate: {
        const int count = std::max(3, s.cycleMode == PaletteCycleHuge ? work.palette.Count() : s.step);
        if (key == HandKey::A || key == HandKey::D) {
            const TableKey spiralKey{-2, rect, m_rows, m_cols, count};
            if (!(m_tables->spiralKey == spiralKey)) {
                m_tables->spiral.clear();
                m_tables->spiral = BuildSpiralSectors(rect, count, cols);
                m_tables->spiralKey = spiralKey;
                ++m_tablesBuilt;
            }
            RotateSectors(work, m_tables->spiral, key == HandKey::A ? 0 : 1, m_phase);
        } else {
            const auto& wedges = Table<SectorTable>(TableWedgeSectors, rect, count, [&] { return BuildWedgeSectors(rect, count, cols); });
            RotateSectors(work, wedges, key == HandKey::W ? 1 : 0, m_phase);
        }
        break;
    }
    case HandActionPegtop: {
        const bool forward = key == HandKey::A || key == HandKey::W;
        const bool rectRings = key == HandKey::A || key == HandKey::D;
        const int growth = rectRings ? 0 : m_host->GridCols() % 2 != 0 ? 2 : 1;
        const CellGather& turn = Gather(GatherPegtop, key, work, rect, s.step * 4 + growth, [&] {
            const auto& rings = rectRings ? Table<std::vector<CellList>>(TableRectRings, rect, 0, [&] { return BuildRectRings(rect, cols); })
                                          : Table<std::vector<CellList>>(TableSquareRings, rect, 0, [&] { return BuildSquareRings(rect, cols); });
            return BuildRingTurn(work, rings, s.step, forward, growth);
        });
        TurnRings(work, turn);
        break;
    }
    default: break;
    }
}

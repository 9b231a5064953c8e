#pragma once
// The six hand actions A, D, W, S, B, F without any widget: each press reads the
// current frame, builds one new frame by the action type and stores it through the
// host by the insert mode. The engine keeps what lasts between presses: the
// rotation phase and the tables of cells (paths, rings, sectors) of the last
// working rectangle, rebuilt when the rectangle, the grid or the count changes.
#include "effects/hand/HandActionHost.h"
#include "effects/hand/HandGather.h"
#include "effects/hand/HandSectors.h"
#include "effects/hand/HandWork.h"

#include <memory>

// The largest step an action takes (the repeat count has four digits).
constexpr int kMaxHandStep = 9999;

class CHandActionEngine
{
public:
    explicit CHandActionEngine(HandActionHost* host = nullptr);
    ~CHandActionEngine();
    CHandActionEngine(const CHandActionEngine&) = delete;
    CHandActionEngine& operator=(const CHandActionEngine&) = delete;

    void SetHost(HandActionHost* host) { m_host = host; }

    // One press of key; true when a frame was stored.
    bool Run(HandKey key);
    // Frees the tables (New and Open); the rotation phase lasts while the program runs.
    void Reset();

    int RotationPhase() const { return m_phase; }
    // How many tables of cells were built so far (the caches at work).
    int TablesBuilt() const { return m_tablesBuilt; }
    // The spiral sector table of Rotate A and D, empty until first needed.
    const SectorTable& SpiralSectors() const;

private:
    struct Tables;

    void Act(HandKey key, const HandActionSettings& s, HandWork& work, const HandRect& rect);
    template <class T, class Build>
    const T& Table(int kind, const HandRect& rect, int count, Build build);
    // The recorded writes of a press of key, built again when what they depend on changes.
    template <class Build>
    const CellGather& Gather(int kind, HandKey key, const HandWork& work, const HandRect& rect, int step, Build build);

    HandActionHost* m_host;
    int m_rows = 0;
    int m_cols = 0;
    int m_phase = 0;
    int m_tablesBuilt = 0;
    std::unique_ptr<Tables> m_tables;
};

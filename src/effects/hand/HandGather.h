#pragma once
// A press that only moves colours along fixed lists of cells, recorded once as one
// source per target cell, so that repeated presses are one pass in memory order
// instead of a walk along the lists.
#include "effects/hand/HandWork.h"

#include <vector>

class CellGather
{
public:
    explicit CellGather(int cellCount = 0);

    // Recorded in the order the walk writes; a later write to a cell replaces an
    // earlier one, as the walk's writes do (every write reads the frame as it was).
    // Cell to takes the colour of cell from, mixed.
    void Take(int32_t to, int32_t from);
    // Cell to takes the background fill, not mixed.
    void SetBackground(int32_t to);
    // Cell to takes feed colour k of the press, mixed.
    void TakeFeed(int32_t to, int k);
    // Ends the recording, for a frame of cols columns.
    void Finish(int cols);

    // The recorded writes of one press; feed[k] is feed colour k.
    void Apply(HandWork& work, const COLORREF* feed = nullptr) const;

    // Palette steps a press takes, kept with the table for the caller.
    int64_t paletteSteps = 0;

private:
    struct Span
    {
        int32_t begin, end;
    };
    struct Special
    {
        int32_t cell, code;
    };
    // Cells begin..end-1 that all take from the same distance (shift) or the same
    // cell (fill): a ring or path walk gives long stretches of either. Short
    // stretches together take their sources cell by cell (gather).
    enum class RunKind { Shift, Fill, Gather };
    struct Run
    {
        int32_t begin, end, from;
        RunKind kind;
    };
    void FindRuns();

    std::vector<int32_t> m_from;  // per cell: a source cell, or one of the codes
    // Where something was recorded, row by row: every cell there takes a source cell
    // (the spans cut into runs) without a branch; the few cells with a code are put
    // right after.
    std::vector<Span> m_spans;
    std::vector<Run> m_runs;
    std::vector<Special> m_specials;
};

/*
 * Hands out a copy of the block region when it fits the current grid, and falls back to all cells
 * otherwise.
 */
#include "document/BlockRegion.h"

#include "app/QuorvelApp.h"

std::optional<BlockRegion> UsableBlockRegion()
{
    const BlockRegion* r = theApp.m_pBlockRegion;
    if (r && r->IsUsable(theApp.m_rows, theApp.m_cols))
        return *r;
    return std::nullopt;
}

QRect BlockOrWholeGrid()
{
    if (auto r = UsableBlockRegion())
        return r->Cells();
    return QRect(0, 0, theApp.m_cols, theApp.m_rows);
}

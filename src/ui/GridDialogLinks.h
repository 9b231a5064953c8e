#pragma once
// What the grid options dialog reaches in the grid view, which installs itself:
// its drawing options. Until the view installs its link, the dialog works without it.
#include "app/ColorRef.h"

#include <functional>

// The grid view's drawing options that the grid options dialog passes in and back.
struct GridViewOptions
{
    COLORREF gridLineColor = 0x646464;
    bool roundCells = false;
};

// The grid view installs both: get reads its options, set stores them and repaints.
struct GridViewOptionsLink
{
    std::function<GridViewOptions()> get;
    std::function<void(const GridViewOptions&)> set;
};
void SetGridViewOptionsLink(GridViewOptionsLink link);
const GridViewOptionsLink& CurrentGridViewOptionsLink();


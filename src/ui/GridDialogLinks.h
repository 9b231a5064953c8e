#pragma once
// What the grid dialogs reach in windows that install themselves: the grid view's
// drawing options that the grid options dialog edits, and the controller panel's
// RGB-order list that follows the base colour count of a new grid. Until a window
// installs its link, the dialogs work without it.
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

// The controller panel installs this: it rebuilds its RGB-order list for
// theApp.m_baseColorNum. The new-grid dialog calls it on every OK.
using RgbOrderListRebuilder = std::function<void()>;
void SetRgbOrderListRebuilder(RgbOrderListRebuilder rebuild);
// Runs the installed rebuilder; nothing when none is installed.
void RebuildRgbOrderList();

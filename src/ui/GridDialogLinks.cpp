/*
 * Holds one link for the whole program; a later install replaces the earlier one.
 */
#include "ui/GridDialogLinks.h"

namespace {
GridViewOptionsLink g_gridViewOptions;
}  // namespace

void SetGridViewOptionsLink(GridViewOptionsLink link)
{
    g_gridViewOptions = std::move(link);
}

const GridViewOptionsLink& CurrentGridViewOptionsLink()
{
    return g_gridViewOptions;
}

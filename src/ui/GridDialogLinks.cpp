#include "ui/GridDialogLinks.h"

namespace {
GridViewOptionsLink g_gridViewOptions;
RgbOrderListRebuilder g_rgbOrderRebuilder;
}  // namespace

void SetGridViewOptionsLink(GridViewOptionsLink link)
{
    g_gridViewOptions = std::move(link);
}

const GridViewOptionsLink& CurrentGridViewOptionsLink()
{
    return g_gridViewOptions;
}

void SetRgbOrderListRebuilder(RgbOrderListRebuilder rebuild)
{
    g_rgbOrderRebuilder = std::move(rebuild);
}

void RebuildRgbOrderList()
{
    if (g_rgbOrderRebuilder)
        g_rgbOrderRebuilder();
}

/*
 * Keeps the null-row count in step with the RGB-order list and passes requests to the page, if one
 * exists.
 */
#include "controller/ControllerSettings.h"

#include "app/QuorvelApp.h"

ControllerSettings ControllerSettings::Defaults(int baseColors)
{
    ControllerSettings s;
    s.m_rgbOrder.BuildGroup(1, baseColors);
    return s;
}

void ControllerSettings::SetCycle(int cycle, int baseColors)
{
    // The rebuilt list holds no added null rows, so the count restarts with it.
    m_nullCount = 0;
    m_params.m_cycle = cycle;
    m_rgbOrder.BuildGroup(cycle, baseColors);
}

void ControllerSettings::AddNullRow()
{
    m_rgbOrder.InsertNullRow();
    ++m_nullCount;
}

ControllerSettings CurrentControllerSettings()
{
    if (theApp.m_pControllerPanelLink)
        return theApp.m_pControllerPanelLink->ReadSettings();
    return ControllerSettings::Defaults(theApp.m_baseColorNum);
}

void RebuildRgbOrderList()
{
    if (theApp.m_pControllerPanelLink)
        theApp.m_pControllerPanelLink->RebuildRgbOrderList();
}

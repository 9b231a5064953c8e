#pragma once
// Everything the " Data " page holds for data generation and USB output, and the
// link through which the model reaches the page. Without a page (tests, start-up)
// the readers get the defaults.
#include "controller/ControllerParams.h"
#include "controller/RgbOrderList.h"

struct ControllerSettings
{
    ControllerParams m_params;
    int m_nullCount = 0;                   // "null" rows added to the list
    int m_grayLevels = kDefaultGrayLevels; // the gray-level combo's number
    RgbOrderList m_rgbOrder;

    // The start values: default parameters, 256 gray levels and one group for
    // pixel 1 for the base colour count.
    static ControllerSettings Defaults(int baseColors);

    // The cycle edit changed: the null count goes back to 0 and the list is built
    // anew for the cycle (empty for a cycle below 1).
    void SetCycle(int cycle, int baseColors);
    // A "null" row at the top, counted.
    void AddNullRow();

    bool operator==(const ControllerSettings&) const = default;
};

// The " Data " page as the model sees it; theApp.m_pControllerPanelLink, null
// until the page exists.
class ControllerPanelLink
{
public:
    virtual ~ControllerPanelLink() = default;
    // The page's controls read into its members, then the members copied.
    virtual ControllerSettings ReadSettings() = 0;
    // Deletes every row of the RGB-order list and builds one group for pixel 1 for
    // the current base colour count; the cycle and the null count stay.
    virtual void RebuildRgbOrderList() = 0;
};

// The page's settings, or the defaults for theApp's base colour count without one.
ControllerSettings CurrentControllerSettings();
// Called after a new grid is set: the page rebuilds its RGB-order list.
void RebuildRgbOrderList();

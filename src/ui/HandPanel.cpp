/*
 * Publishes the panel and its block region through theApp for as long as the panel lives.
 */
#include "ui/HandPanel.h"

#include "app/QuorvelApp.h"

CHandPanel::CHandPanel(QWidget* parent) : QWidget(parent)
{
    theApp.m_pHandPanel = this;
    theApp.m_pHandPanelLink = this;
    theApp.m_pBlockRegion = &m_region;
}

CHandPanel::~CHandPanel()
{
    // Another panel may have registered itself since, so only the one still registered clears the
    // pointers.
    if (theApp.m_pHandPanel == this) {
        theApp.m_pHandPanel = nullptr;
        theApp.m_pHandPanelLink = nullptr;
        theApp.m_pBlockRegion = nullptr;
    }
}

void CHandPanel::Reset()
{
    m_region = BlockRegion{};
}

#pragma once
// The "Animate" page of the tool bar: insert and fill modes, the colour-mix
// operation, the hand actions and the block region.
#include "app/PanelLinks.h"
#include "document/BlockRegion.h"

#include <QWidget>

class CHandPanel : public QWidget, public HandPanelLink
{
    Q_OBJECT
public:
    explicit CHandPanel(QWidget* parent = nullptr);
    ~CHandPanel() override;

    // Forgets the action caches and the block region.
    void Reset() override;

    BlockRegion m_region;
};

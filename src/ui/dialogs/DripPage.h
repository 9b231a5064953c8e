#pragma once
// The water-drip page: the whole grid fills from the bottom up, a drop of the
// foreground falling down the middle and spreading along each row. DripGenerator
// computes the frames; every frame is inserted after the current frame.
#include "effects/pages/DripGenerator.h"
#include "ui/dialogs/AutoPage.h"
#include "ui/dialogs/PageControls.h"

class QComboBox;
class QLabel;
class QPushButton;

class CDripPage : public CAutoPage
{
    Q_OBJECT
public:
    explicit CDripPage(QWidget* parent);

    void OnInitDialog() override;
    // Same colours: m_sameColorText and no frames; otherwise the run is stored.
    void OnOK() override;

    // The run the controls describe, on the current grid.
    DripParams Params() const;

    QString m_sameColorText;

    ColorPairControls m_colors;         // 1010, 1011, 1096, 1031, 1094
    QLabel* m_patternLabel = nullptr;   // 1033
    // Both patterns make the same frames; the list is shown and kept, not consulted.
    QComboBox* m_patternCombo = nullptr;  // 1007
    QPushButton* m_okButton = nullptr;  // 1
};

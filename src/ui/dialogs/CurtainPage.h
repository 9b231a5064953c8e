#pragma once
// The curtain page: a foreground colour sweeps over a background colour across the
// block region (or the whole grid) from one side, a number of columns or rows
// further every frame. The frames are computed by CurtainGenerator.
#include "effects/pages/CurtainGenerator.h"
#include "ui/dialogs/AutoPage.h"
#include "ui/dialogs/PageControls.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CCurtainPage : public CAutoPage
{
    Q_OBJECT
public:
    explicit CCurtainPage(QWidget* parent);

    void OnInitDialog() override;
    // Same colours: m_sameColorText and no frames; otherwise the run is stored.
    void OnOK() override;

    // The run the controls describe, on the current grid and block region.
    CurtainParams Params() const;

    QString m_sameColorText;

    ColorPairControls m_colors;             // 1010, 1011, 1096, 1031, 1094
    QLabel* m_stepLabel = nullptr;          // 1032
    QLineEdit* m_stepEdit = nullptr;        // 1065
    QLabel* m_modeLabel = nullptr;          // 1033
    QComboBox* m_modeCombo = nullptr;       // 1007
    QPushButton* m_okButton = nullptr;      // 1
};

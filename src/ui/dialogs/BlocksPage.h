#pragma once
// The stacking-blocks page: bricks of a colour, or recoloured by a palette flow,
// enter the block region (or the whole grid) and pile up until it is full.
// BlocksGenerator computes the frames; they are stored by the insert mode.
#include "effects/pages/BlocksGenerator.h"
#include "ui/dialogs/AutoPage.h"
#include "ui/dialogs/PageControls.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CBlocksPage : public CAutoPage
{
    Q_OBJECT
public:
    explicit CBlocksPage(QWidget* parent);

    // Defaults, texts, and the target: the block region as it is now.
    void OnInitDialog() override;
    // Same colours: m_sameColorText and no frames; otherwise the run is stored, and a
    // palette flow leaves the palette's index one entry further per frame.
    void OnOK() override;

    // The run the controls describe, on the current grid and the page's target.
    BlocksParams Params() const;

    QString m_sameColorText;
    BlockRegion m_region;  // the target taken when the page was built
    COLORREF m_background = 0;  // of the last generation; the flow's key colour

    ColorPairControls m_colors;              // 1010, 1011, 1096 (colours, then flows), 1031, 1094
    QLabel* m_sizeLabel = nullptr;           // 1032
    QLineEdit* m_heightEdit = nullptr;       // 1065
    QLabel* m_byLabel = nullptr;             // "X"
    QLineEdit* m_widthEdit = nullptr;        // 1110
    QLabel* m_frequencyLabel = nullptr;      // 1034
    QLineEdit* m_frequencyEdit = nullptr;    // 1086
    QLabel* m_modeLabel = nullptr;           // 1033
    QComboBox* m_modeCombo = nullptr;        // 1007
    QPushButton* m_okButton = nullptr;       // 1
};

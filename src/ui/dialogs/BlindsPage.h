#pragma once
// The blinds page: the block region (or the whole grid) is cut into slats that open
// to the foreground and close to the background, repeated. BlindsGenerator
// computes the frames; every frame is inserted after the current frame.
#include "effects/pages/BlindsGenerator.h"
#include "ui/dialogs/AutoPage.h"
#include "ui/dialogs/PageControls.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CBlindsPage : public CAutoPage
{
    Q_OBJECT
public:
    explicit CBlindsPage(QWidget* parent);

    void OnInitDialog() override;
    // Same colours: m_sameColorText and no frames; otherwise the run is stored.
    void OnOK() override;

    // The run the controls describe, on the current grid and block region.
    BlindsParams Params() const;

    QString m_sameColorText;

    ColorPairControls m_colors;            // 1010, 1011, 1096, 1031, 1094
    QLabel* m_stepLabel = nullptr;         // 1032
    QLineEdit* m_stepEdit = nullptr;       // 1065
    QLabel* m_slatLabel = nullptr;         // 1034
    QLineEdit* m_slatEdit = nullptr;       // 1105
    QLabel* m_modeLabel = nullptr;         // 1033
    QComboBox* m_modeCombo = nullptr;      // 1007
    QLabel* m_repeatLabel = nullptr;       // 1087
    QLineEdit* m_repeatEdit = nullptr;     // 1082
    QPushButton* m_okButton = nullptr;     // 1
};

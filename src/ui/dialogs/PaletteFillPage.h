#pragma once
// The palette-fill page: sixteen ways of painting the palette's colours onto the
// grid. The sweeps recolour the current frame in place; the other modes insert
// their frames after the current frame. PaletteFillGenerator computes them.
#include "effects/pages/PaletteFillGenerator.h"
#include "ui/dialogs/AutoPage.h"

class QListWidget;
class QPushButton;

class CPaletteFillPage : public CAutoPage
{
    Q_OBJECT
public:
    explicit CPaletteFillPage(QWidget* parent);

    void OnInitDialog() override;
    // An empty palette: m_emptyPaletteText; no selection: nothing; otherwise the mode runs.
    void OnOK() override;

    // The run the selected mode describes, on the current grid, frame and palette.
    PaletteFillParams Params() const;

    QString m_emptyPaletteText;

    QListWidget* m_modeList = nullptr;  // 1104
    QPushButton* m_okButton = nullptr;  // 1
};

#pragma once
// The note-bar page: bars in the grid's columns (or rows) jump like the level bars
// of a music display, coloured from the palette table. NoteBarGenerator computes
// the frames; every frame is inserted after the current frame.
#include "effects/pages/NoteBarGenerator.h"
#include "ui/dialogs/AutoPage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CNotesPage : public CAutoPage
{
    Q_OBJECT
public:
    explicit CNotesPage(QWidget* parent);

    void OnInitDialog() override;
    // An empty palette: m_emptyPaletteText and no frames; otherwise the run is stored.
    void OnOK() override;

    // The run the controls describe, on the current grid and palette table.
    NoteBarParams Params() const;

    QString m_emptyPaletteText;

    QGroupBox* m_directionGroup = nullptr;     // 1011
    QRadioButton* m_horizontalRadio = nullptr;  // 1002
    QRadioButton* m_verticalRadio = nullptr;   // 1030
    QLabel* m_rangeLabel = nullptr;            // 1010
    QComboBox* m_rangeCombo = nullptr;         // 1071
    QLabel* m_countLabel = nullptr;            // 1031
    QLineEdit* m_countEdit = nullptr;          // 1100
    QPushButton* m_okButton = nullptr;         // 1
};

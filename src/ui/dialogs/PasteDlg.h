#pragma once
// The paste dialog: pastes the frame clipboard into the block region or whole
// frames, inserted after a start frame or over the frames from it on, mirrored,
// reversed, repeated, and when overwriting mixed into the old colours.
#include "app/ColorRef.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// How an overwriting paste mixes a clipboard colour into a cell (target, incoming).
using PasteColorMix = std::function<COLORREF(COLORREF, COLORREF)>;
// The hand panel installs its colour mix here; without one the paste replaces.
void SetPasteColorMix(PasteColorMix mix);

class CPasteDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPasteDlg(QWidget* parent = nullptr);

    // Title by the block region, texts of the language, insert, "原来方向", one
    // round from the current frame.
    void OnInitDialog();
    // A clipboard of another size than the target gets the mismatch message and the
    // dialog stays open; otherwise pastes and accepts.
    void OnOK();

    // The mismatch message: clipboard rows, columns, target rows, columns.
    QString m_errorText;

    QComboBox* m_modeCombo = nullptr;      // 1060
    QComboBox* m_mirrorCombo = nullptr;    // 1061
    QCheckBox* m_transparentCheck = nullptr; // 1062
    QCheckBox* m_reverseCheck = nullptr;   // 1063
    QLabel* m_startLabel = nullptr;        // 1010
    QLabel* m_repeatLabel = nullptr;       // 1011
    QLineEdit* m_startEdit = nullptr;      // 1057
    QLineEdit* m_repeatEdit = nullptr;     // 1065
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

bool RunPasteDlg();

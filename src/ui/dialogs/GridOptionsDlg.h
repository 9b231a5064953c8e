#pragma once
// The grid options dialog: cell size, cell shape, grid-line colour and background
// colour. The caller passes the grid view's shape and grid-line colour in and takes
// them back on OK; OK stores the cell size and the background in the editor state.
#include "app/ColorRef.h"

#include <QDialog>

class CColorButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CGridOptionsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGridOptionsDlg(QWidget* parent = nullptr);
    ~CGridOptionsDlg() override;

    // Colours and shape into the controls, texts of the interface language, the cell size.
    void OnInitDialog();
    // The colour buttons' notifications: their colour into the matching member.
    void OnGridLineColor();
    void OnBackgroundColor();
    // Checks the cell size (1..1000, else the parameter error and the dialog stays
    // open) and stores cell size, shape and background.
    void OnOK();

    CColorButton* m_gridLineButton = nullptr;    // 1072
    CColorButton* m_backgroundButton = nullptr;  // 1073
    int m_shape = 0;                             // 0 square, 1 round
    COLORREF m_gridLineColor = 0x646464;
    COLORREF m_backgroundColor = 0;

    QLabel* m_cellWidthLabel = nullptr;     // 1006
    QLabel* m_cellHeightLabel = nullptr;    // 1009
    QLabel* m_gridLineLabel = nullptr;      // 1011
    QLabel* m_backgroundLabel = nullptr;    // 1012
    QLineEdit* m_cellWidthEdit = nullptr;   // 1004
    QLineEdit* m_cellHeightEdit = nullptr;  // 1005
    QGroupBox* m_shapeGroup = nullptr;      // 1010
    QRadioButton* m_squareRadio = nullptr;  // 1002
    QRadioButton* m_roundRadio = nullptr;   // 1030
    QButtonGroup* m_shapeButtons = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

// The grid view's "Setup" command: runs the dialog with the grid line colour and
// the cell shape of the view and gives them back on OK. True when OK was pressed.
bool RunGridOptionsDialog(COLORREF& gridLineColor, BYTE& roundCells);

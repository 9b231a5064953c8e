#pragma once
// The new-grid dialog of New: rows, columns, cell size, program mode and base
// colour count. OK checks the values against the grid limits and stores them in
// the editor state through the document, which also renews the wiring when the
// grid size changes.
#include "app/Seams.h"

#include <QDialog>
#include <QString>

class CQuorvelDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CNewGridDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CNewGridDlg(CQuorvelDoc& doc, QWidget* parent = nullptr);

    // Texts of the interface language and the current grid settings.
    void OnInitDialog();
    // Checks and stores; with a value out of range shows m_errorText and stays open.
    void OnOK();

    // The parameter error message.
    QString m_errorText;

    QLabel* m_rowsLabel = nullptr;        // 1000
    QLabel* m_colsLabel = nullptr;        // 1001
    QLabel* m_cellWidthLabel = nullptr;   // 1006
    QLabel* m_cellHeightLabel = nullptr;  // 1009
    QLabel* m_scanModeLabel = nullptr;    // 1010
    QLabel* m_baseColorLabel = nullptr;   // 1011
    QLineEdit* m_rowsEdit = nullptr;        // 1002
    QLineEdit* m_colsEdit = nullptr;        // 1003
    QLineEdit* m_cellWidthEdit = nullptr;   // 1004
    QLineEdit* m_cellHeightEdit = nullptr;  // 1005
    QComboBox* m_scanModeCombo = nullptr;   // 1007: normal, gradient
    QComboBox* m_baseColorCombo = nullptr;  // 1008: one, two, three base colours
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

private:
    CQuorvelDoc& m_doc;
};

// The program's runner of the new-grid dialog.
NewGridDialogRunner ProgramNewGridDialog();

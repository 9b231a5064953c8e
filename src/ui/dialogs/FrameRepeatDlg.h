#pragma once
// The frame repeat dialog: after every frame of a range, a number of copies of it.
#include "ui/dialogs/FrameDialogCommon.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class CFrameRepeatDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CFrameRepeatDlg(QWidget* parent = nullptr);

    // Start and end at the current frame, one copy, texts of the language.
    void OnInitDialog();
    // Checks the range (the message keeps the dialog open), repeats, accepts.
    void OnOK();

    QString m_errorText;
    FrameRangeControls m_range;
    QLabel* m_copiesLabel = nullptr;   // 1031
    QLineEdit* m_copiesEdit = nullptr; // 1065
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

bool RunFrameRepeatDlg();

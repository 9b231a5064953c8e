#pragma once
// The frame-range dialog: asks for a start and an end frame and runs one of the
// eight frame-range operations on them.
#include "document/FrameRangeOp.h"
#include "ui/dialogs/FrameDialogCommon.h"

#include <QDialog>

class QPushButton;

class CFrameRangeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CFrameRangeDlg(QWidget* parent = nullptr);

    // Start and end at the current frame, the title of m_mode, texts of the language.
    void OnInitDialog();
    // Checks the range (the message keeps the dialog open), runs the operation, accepts.
    void OnOK();

    QString m_errorText;
    FrameRangeOp m_mode = FrameRangeOp::BlockCut;

    FrameRangeControls m_range;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

// Runs the dialog in op; true when it ended with OK.
bool RunFrameRangeDlg(FrameRangeOp op);

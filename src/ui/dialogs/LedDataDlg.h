#pragma once
// The data generation dialog: asks for a frame range and the play speed, then the
// path of the controller data files, and writes one file per controller port.
#include "app/ColorRef.h"
#include "controller/ControllerParams.h"
#include "controller/LedDataWriter.h"
#include "document/LinePoint.h"
#include "document/FrameList.h"

#include <QDialog>

class CQuorvelDoc;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CLedDataDlg : public QDialog
{
    Q_OBJECT
public:
    // Copies the " Data " page's parameters and null-row count.
    explicit CLedDataDlg(QWidget* parent = nullptr);
    ~CLedDataDlg() override;

    // Sets the message texts and the last frame, shows the members, and in any
    // language but simplified Chinese reads the texts from the language file.
    bool OnInitDialog();
    // Speed edit changed: kept in 1..40.
    void OnChangeSpeed();
    // Checks the range, asks for the path and writes the files; the dialog closes
    // once every file was written.
    void OnOK();
    void OnCancel() { reject(); }
    void ApplyLanguageTexts();

    // Writes every port file for the chosen path, reading the gray levels and the
    // RGB-order list from the " Data " page now. True when all were written.
    bool WritePortFiles(const QString& path);

    // Message texts.
    QString m_rangeMessage;
    QString m_successMessage;
    QString m_paramMessage;

    BYTE m_mode = WiringLed;
    Frame* m_pWiringOverlay = nullptr;
    LinePointList* m_pWiringList = nullptr;
    FrameList* m_pFrames = nullptr;
    int m_start = 1;
    int m_end = 0;
    int m_fps = 30;
    ControllerParams m_params;
    int m_nullCount = 0;
    int m_gray = kDefaultGrayLevels;

    QGroupBox* m_paramGroup = nullptr;   // "参数"
    QLabel* m_fromLabel = nullptr;       // "从"
    QLineEdit* m_startEdit = nullptr;
    QLabel* m_frameLabel1 = nullptr;     // "帧"
    QLabel* m_toLabel = nullptr;         // "到"
    QLineEdit* m_endEdit = nullptr;
    QLabel* m_frameLabel2 = nullptr;     // "帧"
    QLabel* m_speedLabel = nullptr;      // "速度"
    QLineEdit* m_fpsEdit = nullptr;
    QLabel* m_fpsLabel = nullptr;        // "帧/秒"
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

private:
    void ShowMembers();
    // The job of the dialog's range and speed and the " Data " page's settings now.
    LedDataJob MakeJob(const QString& path);
};

// The document's data-output command: runs the dialog modally for the document's
// wiring and frames. Returns QDialog::Accepted when the files were written.
int RunLedDataDialog(CQuorvelDoc& doc, WiringMode mode);

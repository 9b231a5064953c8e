#pragma once
// The serial send: opens the chosen serial port and streams a range of frames to the
// controller in checksummed packets. Two hidden buttons export the range as a raw
// frame file and run the program update over this dialog's port.
#include "controller/SerialSend.h"
#include "ui/dialogs/SerialTransferDialog.h"

class CQuorvelDoc;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CSerialSendDlg : public SerialTransferDialog
{
    Q_OBJECT
public:
    explicit CSerialSendDlg(QWidget* parent = nullptr);
    ~CSerialSendDlg() override;

    // Sets the last frame, shows the members, reads the texts and opens the port.
    bool OnInitDialog();
    // Checks the numbers and sends the range; every way out clears g_serialBusy.
    void OnSend();
    // Closes the dialog unless a transfer runs.
    void OnCancelButton();
    // Writes the range as a raw frame file.
    void OnExportRaw();
    // Sends a program file by the program update over this dialog's port.
    void OnProgramUpdate();
    void ApplyLanguageTexts();

    // The success text of the raw frame export.
    QString m_exportSuccess;

    FrameList* m_pFrames = nullptr;
    LinePointList* m_pWiringList = nullptr;
    int m_end = 1;
    int m_start = 1;
    int m_screenType = 0;
    int m_lampModel = 0;
    int m_lampCount = 0;

    QGroupBox* m_paramGroup = nullptr;
    QGroupBox* m_screenGroup = nullptr;
    QGroupBox* m_ledGroup = nullptr;
    QLabel* m_labels[6] = {};
    QLineEdit* m_startEdit = nullptr;
    QLineEdit* m_endEdit = nullptr;
    QLineEdit* m_lampCountEdit = nullptr;
    QRadioButton* m_rectangular = nullptr;
    QRadioButton* m_irregular = nullptr;
    QButtonGroup* m_screenButtons = nullptr;
    QComboBox* m_lampModelCombo = nullptr;
    QPushButton* m_sendButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_fileButton = nullptr;
    QPushButton* m_updateButton = nullptr;

protected:
    bool IsBusy() const override { return g_serialBusy; }

private:
    void ShowMembers();
    // The edits into the members; a text that is no number reads as 0.
    void ReadMembers();
    SerialSendRequest Request() const;
    SerialSendSource Source() const;
    void Tell(const QString& text);
};

// The document's serial-send command.
int RunSerialSendDialog(CQuorvelDoc& doc);

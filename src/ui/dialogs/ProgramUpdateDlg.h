#pragma once
// The controller program update: the user picks a program file and sends its first
// 4096 bytes over the chosen serial port.
#include "ui/dialogs/SerialTransferDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CProgramUpdateDlg : public SerialTransferDialog
{
    Q_OBJECT
public:
    explicit CProgramUpdateDlg(QWidget* parent = nullptr);
    ~CProgramUpdateDlg() override;

    // Reads the texts and opens the port.
    bool OnInitDialog();
    // Asks for the program file unless an update runs.
    void OnBrowse();
    // Sends the chosen file; every way out clears m_busy.
    void OnUpdate();
    // Closes the dialog unless an update runs.
    void OnExit();
    void ApplyLanguageTexts();

    QString m_path;
    bool m_busy = false;

    QLabel* m_fileLabel = nullptr;
    QLineEdit* m_pathEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    QPushButton* m_updateButton = nullptr;
    QPushButton* m_exitButton = nullptr;

protected:
    bool IsBusy() const override { return m_busy; }
};

// The document's program-update command.
int RunProgramUpdateDialog();

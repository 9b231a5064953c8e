#pragma once
// The serial port choice: the machine's serial ports in a sorted list with an edit
// field; the chosen name goes to theApp.m_serialPort.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;

class CSerialPortDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSerialPortDlg(QWidget* parent = nullptr);

    // Lists the ports and takes the first as the chosen port at once (also when the
    // dialog is then cancelled); without a port it says so.
    bool OnInitDialog();
    // Stores the typed or chosen name (at most 10 characters) and closes.
    void OnOK();
    void ApplyLanguageTexts();

    QString m_message;
    QString m_portName;

    QGroupBox* m_group = nullptr;
    QComboBox* m_portCombo = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

// The document's port-choice command.
int RunSerialPortDialog();

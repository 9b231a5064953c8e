#pragma once
// The base of the dialogs that talk to the controller over the serial line: the
// line they open, the waits of their transfers, and no closing while one runs.
#include "controller/SerialExchange.h"
#include "controller/SerialLine.h"

#include <QDialog>

class SerialTransferDialog : public QDialog
{
    Q_OBJECT
public:
    // Esc and the window's close box do nothing while a transfer runs.
    void reject() override;

    SerialLine m_line;
    SerialTiming m_timing;
    // The host of the transfers; null: the program's (sleep, events without user
    // input, the main window's progress). A test may give its own.
    SerialTransferHost* m_host = nullptr;

protected:
    explicit SerialTransferDialog(QWidget* parent);
    virtual bool IsBusy() const = 0;
    void closeEvent(QCloseEvent* event) override;
    SerialTransferHost& Host() { return m_host ? *m_host : m_programHost; }

private:
    ProgramTransferHost m_programHost;
};

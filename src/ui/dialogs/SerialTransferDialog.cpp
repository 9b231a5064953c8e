/*
 * Holds back reject and the window's close event for as long as the derived dialog's IsBusy
 * reports a running transfer.
 */
#include "ui/dialogs/SerialTransferDialog.h"

#include <QCloseEvent>

SerialTransferDialog::SerialTransferDialog(QWidget* parent) : QDialog(parent) {}

void SerialTransferDialog::reject()
{
    if (!IsBusy())
        QDialog::reject();
}

void SerialTransferDialog::closeEvent(QCloseEvent* event)
{
    if (IsBusy())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

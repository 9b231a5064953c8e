#pragma once
// The messages of the serial send and program update dialogs, looked up by
// language at each use, and the opening of the chosen port with its messages.
#include "controller/ProgramUpdate.h"
#include "controller/SerialSend.h"

#include <QString>

class QWidget;
class SerialLine;

// A text of the serial dialogs by language, builtin as the default.
QString SerialText(const QString& section, const QString& key, const QString& builtin);
// A text of section "Message" by language, builtin as the default.
QString SerialMessageText(const char* key, const QString& builtin);

// Opens the port of theApp.m_serialPort (or the first port for a Windows name).
// Without a port: "没有可用的串口!"; when it cannot be opened: "打开%s失败!" with the
// port name. True when the line is open.
bool OpenChosenSerialPort(SerialLine& line, QWidget* parent);

// The message of a send's end, shown by the dialog; empty for none.
QString SerialSendMessage(SerialSendStatus status);
// The message of an update's end. openFailed is the dialog's own text for a file
// that cannot be opened.
QString ProgramUpdateMessage(ProgramUpdateStatus status, const QString& openFailed);

#pragma once
// The serial line to a controller over QSerialPort: 57600 baud, 8 data bits, no
// parity, two stop bits, no flow control. A write drops the answers still waiting
// and waits at most its timeout; a read takes the answer only when at least one and
// no more than the bytes asked for are waiting.
#include "controller/OutputTransport.h"

#include <QSerialPort>
#include <QString>
#include <QStringList>

// The serial ports of the machine by their names ("ttyUSB0", "ttyS0"), sorted.
QStringList AvailableSerialPorts();

// The port a send or an update opens for the stored name: the name itself, except
// for a Windows name such as the default "COM1", which names no port here and gives
// the first of the ports (or none when there is none).
QString SerialPortToOpen(const QString& stored, const QStringList& available);

class SerialLine : public OutputTransport
{
public:
    SerialLine();
    ~SerialLine() override;
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Opens a port name ("ttyUSB0") or a device path, exclusively, with the line
    // settings, and empties both queues. False when it cannot be opened or set.
    bool Open(const QString& name);
    void Close();

    bool IsOpen() const override;
    bool Write(const QByteArray& bytes, int timeoutMs) override;
    QByteArray Read(qsizetype maxBytes, int timeoutMs) override;
    bool WaitForWritten(int timeoutMs) override;

private:
    // A line whose device went away (unplugged, hung up) is closed.
    void CloseOnLostDevice();

    QSerialPort m_port;
};

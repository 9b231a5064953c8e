#pragma once
// The line to the controller that the live output and the data download write to:
// the USB pipes or a serial port. Every call returns within its timeout, so a
// controller that stops answering never hangs the editor.
#include <QByteArray>

class OutputTransport
{
public:
    virtual ~OutputTransport() = default;

    // True while the line is open and usable.
    virtual bool IsOpen() const = 0;
    // Writes all of bytes within timeoutMs; false when not every byte went out.
    virtual bool Write(const QByteArray& bytes, int timeoutMs) = 0;
    // The bytes, at most maxBytes, that arrive within timeoutMs; empty when none came.
    virtual QByteArray Read(qsizetype maxBytes, int timeoutMs) = 0;
    // Waits at most timeoutMs until everything written has left; false on timeout.
    virtual bool WaitForWritten(int timeoutMs) = 0;
};

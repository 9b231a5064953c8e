#pragma once
// An output transport for tests: it records every write, answers reads from a queue
// of replies the test gives, and can be told to fail writes or waits.
#include "controller/OutputTransport.h"

#include <QList>

class RecordingTransport : public OutputTransport
{
public:
    bool IsOpen() const override { return open; }
    bool Write(const QByteArray& bytes, int timeoutMs) override;
    QByteArray Read(qsizetype maxBytes, int timeoutMs) override;
    bool WaitForWritten(int timeoutMs) override;

    // Every byte written, in order; writes holds each write as it came.
    QByteArray Written() const;

    bool open = true;
    bool failWrites = false;
    bool failWaits = false;
    QList<QByteArray> writes;
    // Read answers from the front; a reply longer than maxBytes is handed out in parts.
    QList<QByteArray> replies;
    // The timeouts the calls were given, in order.
    QList<int> timeouts;
};

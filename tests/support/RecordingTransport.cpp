/*
 * Each call notes its timeout before anything can fail, so refused calls are in that list too,
 * while a refused write leaves no bytes.
 */
#include "support/RecordingTransport.h"

bool RecordingTransport::Write(const QByteArray& bytes, int timeoutMs)
{
    timeouts << timeoutMs;
    if (!open || failWrites)
        return false;
    writes << bytes;
    return true;
}

QByteArray RecordingTransport::Read(qsizetype maxBytes, int timeoutMs)
{
    timeouts << timeoutMs;
    if (!open || replies.isEmpty() || maxBytes <= 0)
        return QByteArray();
    // A reply leaves the queue once used up: 5 bytes read with maxBytes 2 come as 2, 2 and 1.
    QByteArray& front = replies.front();
    const QByteArray part = front.left(maxBytes);
    front.remove(0, part.size());
    if (front.isEmpty())
        replies.pop_front();
    return part;
}

bool RecordingTransport::WaitForWritten(int timeoutMs)
{
    timeouts << timeoutMs;
    return open && !failWaits;
}

QByteArray RecordingTransport::Written() const
{
    QByteArray all;
    for (const QByteArray& w : writes)
        all += w;
    return all;
}

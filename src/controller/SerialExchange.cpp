/*
 * Sends one packet at a time and turns the controller's answer into accepted or not, resending up
 * to a limit. SendStart and SendData choose the count, pause and rule; SendUntilAccepted loops
 * over SendOnce with them. The program's host supplies the waiting, the event handling and the
 * progress reports, which are dropped while there is no main frame link.
 */
#include "controller/SerialExchange.h"

#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "controller/SerialPacket.h"

#include <QCoreApplication>
#include <QThread>

bool g_serialBusy = false;

void ProgramTransferHost::Pause(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

void ProgramTransferHost::PumpEvents()
{
    // Clicks and keys stay queued, so the user cannot start another action in the middle of a
    // transfer.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgramTransferHost::Progress(int step)
{
    if (theApp.m_pMainFrameLink)
        theApp.m_pMainFrameLink->OnProgress(step);
}

void ProgramTransferHost::ProgressEnd()
{
    if (theApp.m_pMainFrameLink)
        theApp.m_pMainFrameLink->OnProgressEnd();
}

SerialExchange::SerialExchange(OutputTransport& line, SerialTransferHost& host, SerialTiming timing)
    : m_line(line), m_host(host), m_timing(timing)
{
}

QByteArray SerialExchange::SendOnce(const QByteArray& packet, int pauseMs)
{
    // A failed write shows as a missing answer, as the controller would give none.
    m_line.Write(packet, m_timing.portWaitMs);
    // The controller gets this time to answer before the read, which then waits at most portWaitMs
    // more.
    m_host.Pause(pauseMs);
    return m_line.Read(1, m_timing.portWaitMs);
}

bool SerialExchange::SendUntilAccepted(const QByteArray& packet, int sends, int pauseMs, SerialAcceptRule rule)
{
    // If every wait runs its full length, the default timing gives 51 x (20 + 50 + 20) = 4590 ms
    // for a Data packet that is never accepted, and 101 x (20 + 30 + 20) = 7070 ms for a Start
    // packet.
    for (int i = 0; i < sends; ++i) {
        // A line that went away will not answer again.
        if (!m_line.IsOpen())
            return false;
        const QByteArray answer = SendOnce(packet, pauseMs);
        const bool accepted = rule == SerialAcceptRule::Accepted ? answer == QByteArray(1, kSerialAccepted)
                                                                 : answer != QByteArray(1, kSerialResend);
        // A line lost during the send gives no answer, whatever the rule.
        if (accepted && m_line.IsOpen())
            return true;
    }
    return false;
}

bool SerialExchange::SendStart(const QByteArray& packet)
{
    return SendUntilAccepted(packet, kStartSends, m_timing.startPauseMs, SerialAcceptRule::Accepted);
}

bool SerialExchange::SendData(const QByteArray& packet, SerialAcceptRule rule)
{
    return SendUntilAccepted(packet, kDataSends, m_timing.dataPauseMs, rule);
}

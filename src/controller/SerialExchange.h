#pragma once
// Sends packets to the controller and waits for its one-byte answers, resending as
// the protocol allows. The waits run on the user-interface thread; between data
// packets the host keeps the windows painting, without user input.
#include "controller/OutputTransport.h"

#include <QByteArray>

// What a transfer needs from the program around it.
class SerialTransferHost
{
public:
    virtual ~SerialTransferHost() = default;
    // Waits ms milliseconds (the controller's time to answer).
    virtual void Pause(int ms) = 0;
    // Handles the window events that are waiting, except user input.
    virtual void PumpEvents() {}
    // The transfer's progress on the 0..50 scale.
    virtual void Progress(int /*step*/) {}
    // The transfer is over, sent or not: its progress goes back to 0 and away.
    virtual void ProgressEnd() { Progress(0); }
};

// The program's host: sleeps, processes events without user input, and reports to
// the main window's progress bar.
class ProgramTransferHost : public SerialTransferHost
{
public:
    void Pause(int ms) override;
    void PumpEvents() override;
    void Progress(int step) override;
    void ProgressEnd() override;
};

struct SerialTiming
{
    int startPauseMs = 30;  // after each Start packet
    int dataPauseMs = 50;   // after each Data packet
    int portWaitMs = 20;    // each write and read of the port
};

// Which answers accept a packet.
enum class SerialAcceptRule {
    Accepted,    // only 'U'
    NotResend,   // anything but 0xFE, no answer too
};

class SerialExchange
{
public:
    SerialExchange(OutputTransport& line, SerialTransferHost& host, SerialTiming timing = SerialTiming());

    // Sends the Start packet until it is answered with 'U', 101 sends at most.
    bool SendStart(const QByteArray& packet);
    // Sends a Data packet until its answer accepts it, 51 sends at most.
    bool SendData(const QByteArray& packet, SerialAcceptRule rule = SerialAcceptRule::Accepted);

    static constexpr int kStartSends = 101;
    static constexpr int kDataSends = 51;

private:
    // Writes the packet, pauses, and reads the one answer byte; nothing when none came.
    QByteArray SendOnce(const QByteArray& packet, int pauseMs);
    bool SendUntilAccepted(const QByteArray& packet, int sends, int pauseMs, SerialAcceptRule rule);

    OutputTransport& m_line;
    SerialTransferHost& m_host;
    SerialTiming m_timing;
};

// Set while the serial send dialog runs a transfer.
extern bool g_serialBusy;

// The flag that blocks a second transfer, the dialog's Cancel and its other
// transfers while one runs. The scope sets it and clears it on every way out.
class SerialBusyScope
{
public:
    explicit SerialBusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~SerialBusyScope() { m_flag = false; }
    SerialBusyScope(const SerialBusyScope&) = delete;
    SerialBusyScope& operator=(const SerialBusyScope&) = delete;

private:
    bool& m_flag;
};

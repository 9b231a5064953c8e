#pragma once
// A controller on the far end of a real pseudo-terminal: the editor opens the
// terminal's slave side as its serial port, and a thread on the master side reads
// whole packets, records them byte for byte and answers each one as the script says.
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

struct ControllerAnswer
{
    QByteArray bytes = QByteArray(1, 'U');  // empty: no answer
    int delayMs = 0;                        // wait before answering
    bool hangUp = false;                    // close the line instead of answering
};

class SimulatedController
{
public:
    // index counts the packets received, from 0.
    using Script = std::function<ControllerAnswer(int index, const QByteArray& packet)>;

    SimulatedController();
    ~SimulatedController();
    SimulatedController(const SimulatedController&) = delete;
    SimulatedController& operator=(const SimulatedController&) = delete;

    bool IsValid() const { return m_master >= 0; }
    // The slave side's device path, as the editor opens it.
    QString PortPath() const { return m_slavePath; }
    // The master's terminal settings, which the slave's opener set.
    bool LineSettings(unsigned& speed, unsigned& cflag) const;

    // Starts answering; every packet gets 'U' unless a script is given.
    void Start(Script script = Script());
    // The packets received so far, in order.
    QList<QByteArray> Packets() const;
    // Bytes that did not start a packet.
    QByteArray Stray() const;

private:
    void Run();
    void Answer(const ControllerAnswer& answer);

    int m_master = -1;
    QString m_slavePath;
    Script m_script;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<QByteArray> m_packets;
    QByteArray m_stray;
};

// Answers every packet with 'U' but leaves the given packet index unanswered once.
SimulatedController::Script DropOnce(int index);
// Answers no packet from the given index on.
SimulatedController::Script SilentFrom(int index);
// Answers the packets from index on with the given bytes.
SimulatedController::Script AnswerFrom(int index, const QByteArray& bytes);
// Closes the line when the packet of the given index arrives.
SimulatedController::Script HangUpAt(int index);

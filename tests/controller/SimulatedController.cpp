/*
 * Plays the controller on the master side of a pseudo-terminal. The constructor opens the master
 * and keeps the slave's path; Start stores the script and runs Run on a thread, which collects
 * bytes, cuts them into packets, records each one and then acts on the script's answer. The
 * recorded packets and stray bytes are shared with the test's thread and guarded by m_mutex.
 * m_master below 0 means that there is no line, either because setup failed or because a script
 * hung up. The functions at the end build the scripts.
 */
#include "controller/SimulatedController.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

SimulatedController::SimulatedController()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return;
    // The slave cannot be opened until it has been granted and unlocked.
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || !ptsname(m_master)) {
        close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
}

SimulatedController::~SimulatedController()
{
    // The thread must have ended before the master is closed, since it still polls and reads it.
    // It sees m_stop after at most one 20 ms poll, plus the delay of an answer in progress.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_master >= 0)
        close(m_master);
}

bool SimulatedController::LineSettings(unsigned& speed, unsigned& cflag) const
{
    termios t{};
    if (m_master < 0 || tcgetattr(m_master, &t) != 0)
        return false;
    speed = unsigned(cfgetospeed(&t));
    cflag = unsigned(t.c_cflag);
    return true;
}

void SimulatedController::Start(Script script)
{
    // The script is set before the thread starts, so Run reads it without a lock. Start may be
    // called only once: assigning to a running std::thread terminates the program.
    m_script = script ? std::move(script) : [](int, const QByteArray&) { return ControllerAnswer(); };
    m_thread = std::thread([this] { Run(); });
}

QList<QByteArray> SimulatedController::Packets() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packets;
}

QByteArray SimulatedController::Stray() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stray;
}

void SimulatedController::Answer(const ControllerAnswer& answer)
{
    if (answer.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
    if (!answer.bytes.isEmpty() && m_master >= 0)
        (void)!write(m_master, answer.bytes.constData(), size_t(answer.bytes.size()));
}

void SimulatedController::Run()
{
    QByteArray pending;
    while (!m_stop && m_master >= 0) {
        pollfd p{m_master, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        char buffer[512];
        const ssize_t n = read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        pending.append(buffer, qsizetype(n));
        // Whole packets: 'P' 'P', LEN, then LEN more bytes.
        for (;;) {
            const qsizetype start = pending.indexOf("PP");
            if (start < 0 || pending.size() - start < 3)
                break;
            if (start > 0) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_stray += pending.left(start);
                // With the stray bytes gone the packet starts at 0, which the index of the length
                // byte below relies on.
                pending.remove(0, start);
            }
            // The length byte counts itself but not the two 'P's: 0x0B means 13 bytes. The cast
            // keeps values from 0x80 up from turning negative.
            const qsizetype length = qsizetype(uint8_t(pending[2])) + 2;
            if (pending.size() < length)
                break;
            const QByteArray packet = pending.left(length);
            pending.remove(0, length);
            int index = 0;
            {
                // Recorded before the script runs, so a packet that is ignored or answered by a
                // hang-up is in the list too.
                std::lock_guard<std::mutex> lock(m_mutex);
                index = int(m_packets.size());
                m_packets << packet;
            }
            const ControllerAnswer answer = m_script(index, packet);
            if (answer.hangUp) {
                close(m_master);
                // Keeps the destructor from closing the descriptor a second time.
                m_master = -1;
                return;
            }
            Answer(answer);
        }
    }
}

SimulatedController::Script DropOnce(int index)
{
    return [index](int i, const QByteArray&) {
        ControllerAnswer a;
        // A default answer holds 'U', so silence has to be asked for by clearing it. The repeat of
        // the packet has a higher index and is acknowledged.
        if (i == index)
            a.bytes.clear();
        return a;
    };
}

SimulatedController::Script SilentFrom(int index)
{
    return [index](int i, const QByteArray&) {
        ControllerAnswer a;
        if (i >= index)
            a.bytes.clear();
        return a;
    };
}

SimulatedController::Script AnswerFrom(int index, const QByteArray& bytes)
{
    // Both values are captured by copy, because the script outlives this call.
    return [index, bytes](int i, const QByteArray&) {
        ControllerAnswer a;
        if (i >= index)
            a.bytes = bytes;
        return a;
    };
}

SimulatedController::Script HangUpAt(int index)
{
    return [index](int i, const QByteArray&) {
        ControllerAnswer a;
        a.hangUp = i == index;
        return a;
    };
}

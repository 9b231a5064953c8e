#pragma once
// Shared pieces of the serial tests: bytes from hex text, a transfer host that
// records what the transfer reported, and the packets on the wire as text.
#include "controller/SerialExchange.h"

#include <QByteArray>
#include <QList>
#include <QThread>
#include <map>
#include <string>

// The port wait of tests whose controller always answers: long enough that a busy
// machine never makes an answer late, and no slower when it comes at once.
inline SerialTiming PatientTiming()
{
    SerialTiming t;
    t.portWaitMs = 1000;
    return t;
}

// "50 50 0B" -> the bytes; spaces are ignored.
inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

class RecordingTransferHost : public SerialTransferHost
{
public:
    void Pause(int ms) override
    {
        pauses << ms;
        QThread::msleep(static_cast<unsigned long>(ms));
    }
    void PumpEvents() override { ++pumps; }
    void Progress(int step) override { progress << step; }
    void ProgressEnd() override
    {
        ++ends;
        SerialTransferHost::ProgressEnd();
    }

    QList<int> pauses;
    QList<int> progress;
    int pumps = 0;
    int ends = 0;  // ProgressEnd calls
};

// The packets by the names of the expected packets they equal byte for byte ("?" for
// any other), runs written "name*count": "start d1*2 d2".
inline std::string PacketSequence(const QList<QByteArray>& packets, const std::map<std::string, QByteArray>& names)
{
    std::string out;
    std::string last;
    int run = 0;
    auto flush = [&] {
        if (run == 0)
            return;
        if (!out.empty())
            out += ' ';
        out += last;
        if (run > 1)
            out += '*' + std::to_string(run);
    };
    for (const QByteArray& p : packets) {
        std::string name = "?";
        for (const auto& [n, bytes] : names)
            if (bytes == p)
                name = n;
        if (name == last) {
            ++run;
            continue;
        }
        flush();
        last = name;
        run = 1;
    }
    flush();
    return out;
}

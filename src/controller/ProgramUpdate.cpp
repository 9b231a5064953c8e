/*
 * Loads the whole program image before using the line, so an unreadable or short file sends
 * nothing; then the Start packet must be accepted before the Data packets go out in order, and the
 * first failure ends the run.
 */
#include "controller/ProgramUpdate.h"

#include "controller/SerialPacket.h"

#include <QFile>

QByteArray ProgramUpdateStart()
{
    return SerialStartPacket(kProgramPackets, 0x0A, 0x0008, kProgramBytes);
}

QByteArray ProgramUpdatePacket(const QByteArray& program, int number)
{
    // Numbers are 1-based: packet 1 starts at offset 0.
    return SerialDataPacket(number, program.mid(qsizetype(number - 1) * kProgramUpdateChunk, kProgramUpdateChunk),
                            false);
}

ProgramUpdateStatus ReadProgramFile(const QString& path, QByteArray& program)
{
    program.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ProgramUpdateStatus::OpenFailed;
    while (program.size() < kProgramBytes) {
        const QByteArray part = file.read(kProgramBytes - program.size());
        if (part.isEmpty())
            break;
        program += part;
    }
    // An empty read ends the loop at end of file and on error alike; this tells them apart.
    if (file.error() != QFileDevice::NoError && program.size() < kProgramBytes)
        return ProgramUpdateStatus::OpenFailed;
    // Sent here only means that all the bytes were read.
    return program.size() < kProgramBytes ? ProgramUpdateStatus::TooShort : ProgramUpdateStatus::Sent;
}

ProgramUpdateStatus RunProgramUpdate(const QString& path, SerialExchange& exchange, SerialTransferHost& host)
{
    QByteArray program;
    const ProgramUpdateStatus read = ReadProgramFile(path, program);
    if (read != ProgramUpdateStatus::Sent)
        return read;
    if (!exchange.SendStart(ProgramUpdateStart()))
        return ProgramUpdateStatus::ConnectionFailure;
    for (int k = 1; k <= kProgramPackets; ++k) {
        if (!exchange.SendData(ProgramUpdatePacket(program, k))) {
            host.ProgressEnd();
            return ProgramUpdateStatus::SendFailure;
        }
        // Integer division: k = 1 reports 0, k = 32 reports 25, and the last packet 50.
        host.Progress(50 * k / kProgramPackets);
        host.PumpEvents();
    }
    host.ProgressEnd();
    return ProgramUpdateStatus::Sent;
}

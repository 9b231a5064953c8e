#pragma once
// Sending a new program to the controller: the first 4096 bytes of a program file
// in 64 Data packets of 64 bytes after a fixed Start packet.
#include "controller/SerialExchange.h"

#include <QByteArray>
#include <QString>

constexpr int kProgramBytes = 4096;
constexpr int kProgramPackets = kProgramBytes / 64;

enum class ProgramUpdateStatus {
    Sent,
    OpenFailed,         // the file cannot be opened or read
    TooShort,           // fewer than 4096 bytes
    ConnectionFailure,  // the Start packet was never accepted
    SendFailure,        // a Data packet was never accepted
};

// The Start packet of the update.
QByteArray ProgramUpdateStart();
// Data packet number (1 to 64) of the program's 4096 bytes.
QByteArray ProgramUpdatePacket(const QByteArray& program, int number);

// Reads the first 4096 bytes of the file into program; the rest is never read.
ProgramUpdateStatus ReadProgramFile(const QString& path, QByteArray& program);

// Reads the file and sends it; progress after every accepted packet, its end once sent
// or failed.
ProgramUpdateStatus RunProgramUpdate(const QString& path, SerialExchange& exchange, SerialTransferHost& host);

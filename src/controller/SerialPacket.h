#pragma once
// The packets of the controller's serial protocol, shared by the frame send and the
// program update: 'P' 'P', LEN (the packet's length - 2), the command, the payload
// and the 16-bit sum of the bytes from LEN up to the sum, low byte first.
#include <QByteArray>
#include <cstdint>

enum class SerialCommand : uint8_t { Start = 0xA1, Data = 0xA6 };

// The controller's one-byte answers.
constexpr char kSerialAccepted = 'U';
constexpr char kSerialResend = char(0xFE);

// Data bytes of one packet of the frame send and of the program update.
constexpr int kSerialSendChunk = 63;
constexpr int kProgramUpdateChunk = 64;

// A whole packet around the payload.
QByteArray BuildSerialPacket(SerialCommand command, const QByteArray& payload);

// The Start packet: the number of Data packets, a byte, and two 16-bit values (each
// kept to its low 16 bits).
QByteArray SerialStartPacket(int packets, uint8_t model, int count, int extra);

// A Data packet numbered from 1 with its data bytes; a padded packet carries one 0
// byte after the data.
QByteArray SerialDataPacket(int number, const QByteArray& data, bool padded);

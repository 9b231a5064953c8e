/*
 * Lays out the packets of the serial protocol as bytes. The Start and Data builders fill in the
 * payload only, and BuildSerialPacket puts the header, command and sum around it.
 */
#include "controller/SerialPacket.h"

namespace {

void AppendWord(QByteArray& bytes, int value)
{
    // Low byte first: 503 is 0x01F7 and goes out as F7 01. Higher bits are dropped.
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

}  // namespace

QByteArray BuildSerialPacket(SerialCommand command, const QByteArray& payload)
{
    QByteArray packet;
    packet.reserve(payload.size() + 6);
    packet.append("PP", 2);
    // The 4 stands for LEN itself, the command and the two sum bytes. A padded packet of 63 data
    // bytes has a payload of 2 + 63 + 1 = 66, so LEN is 70 and the packet 72 bytes. LEN is one
    // byte, so a payload above 251 would wrap.
    packet.append(char((payload.size() + 4) & 0xFF));
    packet.append(char(command));
    packet.append(payload);
    int sum = 0;
    // Index 2 is LEN, so the two 'P' bytes are not summed. The cast keeps bytes from 0x80 up from
    // counting as negative.
    for (qsizetype i = 2; i < packet.size(); ++i)
        sum += uint8_t(packet[i]);
    AppendWord(packet, sum);
    return packet;
}

QByteArray SerialStartPacket(int packets, uint8_t model, int count, int extra)
{
    QByteArray payload;
    AppendWord(payload, packets);
    payload.append(char(model));
    AppendWord(payload, count);
    AppendWord(payload, extra);
    return BuildSerialPacket(SerialCommand::Start, payload);
}

QByteArray SerialDataPacket(int number, const QByteArray& data, bool padded)
{
    QByteArray payload;
    AppendWord(payload, number);
    payload.append(data);
    if (padded)
        payload.append('\0');
    return BuildSerialPacket(SerialCommand::Data, payload);
}

/*
 * Builds the byte strings that go to the controller and works out how many bytes a frame takes
 * once cut into packets; nothing is sent or kept here.
 */
#include "controller/UsbMessages.h"

namespace {

// Bits above the 16th are dropped, so 65536 would be written as 0.
void Put16(QByteArray& bytes, int at, int64_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

}  // namespace

QByteArray UsbLengthMessage(int64_t bytes)
{
    QByteArray m(3, '\0');
    m[0] = char(UsbMsgLength);
    Put16(m, 1, bytes);
    return m;
}

QByteArray UsbCommandMessage(uint8_t code)
{
    QByteArray m(8, '\0');
    m[0] = char(UsbMsgCommand);
    m[4] = 3;
    m[6] = 1;
    m[7] = char(code);
    return m;
}

QByteArray UsbDataPacket(bool last, const uint8_t* data, int k)
{
    QByteArray m(4, '\0');
    m[0] = char(UsbMsgData);
    m[1] = last ? 1 : 0;
    Put16(m, 2, k);
    m.append(reinterpret_cast<const char*>(data), k);
    return m;
}

int64_t UsbFrameTransferBytes(int64_t dataBytes)
{
    // Rounds up to whole packets: 1000 bytes need 2, so the transfer takes 1008.
    const int64_t packets = (dataBytes + kUsbPacketDataBytes - 1) / kUsbPacketDataBytes;
    return dataBytes + 4 * packets;
}

QByteArray UsbParamBlock(const UsbParamValues& v)
{
    const bool eightSlots = v.params.m_controller == ModelNorvik2;
    // At least 1, because the data bytes are divided by it below.
    const int ports = eightSlots ? 8 : std::max(v.ports, 1);
    QByteArray m(16, '\0');
    m[0] = char(UsbMsgParams);
    Put16(m, 1, v.dataBytes);
    m[3] = char(ports);
    m[5] = char(v.params.m_clockCount1);
    m[6] = char(v.params.m_clockCount2);
    // One less, so that 256 levels fit a byte as 255.
    m[8] = char(v.grayLevels - 1);
    Put16(m, 9, v.frameCount);
    m[11] = char(v.params.m_scanEnhance);
    Put16(m, 13, v.dataBytes / ports);
    m[15] = char(v.params.m_format);
    return m;
}

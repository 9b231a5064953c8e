#pragma once
// The messages on the controller's USB pipes. The first byte is the message type;
// numbers are little-endian. The controller answers every Params message, data
// packet and command with one byte 0xFF, and a Length message with nothing.
#include "controller/ControllerParams.h"

#include <QByteArray>
#include <cstdint>

enum UsbMessageType : uint8_t { UsbMsgLength = 1, UsbMsgParams = 2, UsbMsgData = 3, UsbMsgCommand = 4 };
enum UsbCommandCode : uint8_t { UsbCommandPlay = 0x91, UsbCommandStop = 0x92 };

constexpr int kUsbPacketDataBytes = 504;
constexpr int kUsbAnswerBytes = 508;
constexpr uint8_t kUsbAcknowledge = 0xFF;
// The length fields hold 16 bits.
constexpr int64_t kUsbMaxLength = 65535;

// 1, then the bytes the following message or packets take (low 16 bits).
QByteArray UsbLengthMessage(int64_t bytes);
// 4, 0, 0, 0, 3, 0, 1, code.
QByteArray UsbCommandMessage(uint8_t code);
// 3, last, k (16 bits), then the k bytes.
QByteArray UsbDataPacket(bool last, const uint8_t* data, int k);
// The bytes the data packets of D frame bytes take: D and four per packet.
int64_t UsbFrameTransferBytes(int64_t dataBytes);

struct UsbParamValues
{
    int64_t dataBytes = 0;  // D
    int ports = 1;          // P
    int grayLevels = 256;
    int frameCount = 0;     // frames of the animation
    ControllerParams params;
};
// The 16-byte parameter block.
QByteArray UsbParamBlock(const UsbParamValues& v);

#pragma once
// Sending a range of frames to the controller over the serial line: the checks of
// the dialog's numbers, the data stream of the range, its packets and the transfer;
// and the export of the same range as a raw frame file.
#include "controller/SerialExchange.h"
#include "document/FrameList.h"
#include "document/LinePoint.h"

#include <QByteArray>
#include <QString>
#include <optional>

class ProgressSink;

// Rectangular: every cell of the grid, row by row. Irregular: the wired lamps in
// wiring-list order.
enum class SerialScreenType { Rectangular = 0, Irregular = 1 };

// More Data packets than this are refused.
constexpr int kSerialMaxPackets = 503;

struct SerialSendRequest
{
    int start = 1;  // first frame, 1-based
    int end = 1;    // last frame, 1-based, inclusive
    SerialScreenType screenType = SerialScreenType::Rectangular;
    int lampModel = 0;  // 0 T5, 1 high power, 2 eight segments, 3 sixteen segments
    int lampCount = 0;
};

struct SerialSendSource
{
    const FrameList* frames = nullptr;
    const LinePointList* wiring = nullptr;
    int rows = 0;
    int cols = 0;
};

enum class SerialSendStatus {
    Sent,
    StartNotPositive,      // the positive-number message, focus on the start edit
    EndNotPositive,        // ... on the end edit
    LampCountNotPositive,  // ... on the lamp count edit
    RangeError,            // start after end, also after the end was cut to the frames
    NoWiring,              // Irregular without a wired lamp on the grid
    TooMuchData,
    ConnectionFailure,     // the Start packet was never accepted
    SendFailure,           // a Data packet was never accepted
};

// The checks before anything is sent, in the dialog's order; the request's end is
// cut to the number of frames. Nothing when the request can be sent.
std::optional<SerialSendStatus> CheckSerialSend(SerialSendRequest& request, const SerialSendSource& source);
// The checks of the raw export: positive start and end, start not after end, and a
// start frame that exists; the end is cut to the number of frames.
std::optional<SerialSendStatus> CheckRawExport(SerialSendRequest& request, const SerialSendSource& source);

// Lamps per frame: Irregular 1 + the highest index of the wired lamps on the grid,
// Rectangular rows x columns.
qint64 SerialLampsPerFrame(SerialScreenType type, const SerialSendSource& source);

// The bytes of the checked range: per frame the lamps' red, green and blue. Irregular
// takes the lamps on the grid from the head of the wiring list, repeating the last
// when there are fewer than the lamps per frame and cutting the rest.
QByteArray SerialSendData(const SerialSendRequest& request, const SerialSendSource& source);

// The Start packet and every Data packet of the data, in order.
QByteArray SerialSendStart(const SerialSendRequest& request, qsizetype dataBytes);
QByteArray SerialSendPacket(const QByteArray& data, int number);
int SerialPacketCount(qsizetype dataBytes);

// Checks the request and sends it. Progress goes to the host after every accepted
// packet, and its end once the data packets were sent or one failed.
SerialSendStatus RunSerialSend(SerialSendRequest request, const SerialSendSource& source, SerialExchange& exchange,
                               SerialTransferHost& host);

// Writes the checked range to path atomically, rows x columns x 3 bytes per frame,
// red, green, blue, row by row, no header, with progress after every frame and its
// end. False when it could not be written (the old file stays).
bool WriteRawFrames(const QString& path, const SerialSendRequest& request, const SerialSendSource& source,
                    ProgressSink* progress);

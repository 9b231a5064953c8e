/*
 * Checks a range of frames, turns it into a stream of colour bytes and sends that in numbered
 * packets, or writes the same range to a file. The checks come first because the later steps rely
 * on them: they cut the end to the existing frames and make sure that frames and, for irregular
 * screens, a usable lamp exist. RunSerialSend does the whole path itself: check, build the data,
 * Start packet, Data packets. WriteRawFrames expects a request that CheckRawExport has already
 * passed and cut.
 */
#include "controller/SerialSend.h"

#include "app/PanelLinks.h"
#include "app/SaveFileCommit.h"
#include "controller/SerialPacket.h"

#include <QSaveFile>
#include <algorithm>

namespace {

// The lamp count and the list of lamps to send both use this test, so they agree on which wiring
// points are left out.
bool OnGrid(const LinePoint& p, const SerialSendSource& source)
{
    return p.m_col >= 0 && p.m_row >= 0 && p.m_col < source.cols && p.m_row < source.rows;
}

bool HasLampOnGrid(const SerialSendSource& source)
{
    if (!source.wiring)
        return false;
    for (const LinePoint* p : *source.wiring)
        if (OnGrid(*p, source))
            return true;
    return false;
}

int FrameCount(const SerialSendSource& source)
{
    return source.frames ? source.frames->GetCount() : 0;
}

void AppendCell(QByteArray& out, const Frame& frame, int col, int row)
{
    // A cell that the frame does not contain is sent as black, so each frame gives the same number
    // of bytes. COLORREF keeps red in its low byte: 0x0000FF goes out as FF 00 00.
    const COLORREF c = frame.Contains(col, row) ? frame.At(col, row) : 0;
    out.append(char(c & 0xFF));
    out.append(char((c >> 8) & 0xFF));
    out.append(char((c >> 16) & 0xFF));
}

// The frames of the checked range in play order.
template <typename Visit>
void ForEachFrame(const SerialSendRequest& request, const SerialSendSource& source, Visit visit)
{
    // Frames are numbered from 1 in the request, hence the 1 less. The range includes its end:
    // start 3 and end 5 make three visits with k = 0, 1 and 2. The frame list must not be null
    // here.
    FramePos pos = source.frames->FindIndex(request.start - 1);
    for (int k = 0; pos && k <= request.end - request.start; ++k, pos = FrameList::Next(pos))
        visit(*FrameList::At(pos), k);
}

std::optional<SerialSendStatus> CheckStartAndEnd(const SerialSendRequest& request)
{
    if (request.start < 1)
        return SerialSendStatus::StartNotPositive;
    if (request.end < 1)
        return SerialSendStatus::EndNotPositive;
    return std::nullopt;
}

// The end cut to the frames; a start past the last frame would send frames that do
// not exist.
std::optional<SerialSendStatus> CutEndToFrames(SerialSendRequest& request, const SerialSendSource& source)
{
    // Without frames the end becomes 0, and since start is at least 1 by now, the request is
    // refused. That keeps a null or empty frame list away from ForEachFrame.
    request.end = std::min(request.end, FrameCount(source));
    if (request.start > request.end)
        return SerialSendStatus::RangeError;
    return std::nullopt;
}

}  // namespace

std::optional<SerialSendStatus> CheckRawExport(SerialSendRequest& request, const SerialSendSource& source)
{
    if (const auto refused = CheckStartAndEnd(request))
        return refused;
    // A start after the end is still after it once the end is cut.
    return CutEndToFrames(request, source);
}

std::optional<SerialSendStatus> CheckSerialSend(SerialSendRequest& request, const SerialSendSource& source)
{
    if (const auto refused = CheckStartAndEnd(request))
        return refused;
    if (request.lampCount < 1)
        return SerialSendStatus::LampCountNotPositive;
    if (request.start > request.end)
        return SerialSendStatus::RangeError;
    // SerialSendData reads the wiring list without a null check and falls back on its last usable
    // lamp, so at least one must exist.
    if (request.screenType == SerialScreenType::Irregular && !HasLampOnGrid(source))
        return SerialSendStatus::NoWiring;
    // The end has to be cut before the size is worked out, or frames that do not exist would count
    // towards the limit.
    if (const auto range = CutEndToFrames(request, source))
        return range;
    // 503 packets of 63 bytes hold 31689 bytes. A 16 x 32 grid takes 1536 bytes per frame: 20
    // frames are 30720 bytes or 488 packets and pass, 21 frames need 512 packets and are refused.
    const qint64 bytes = SerialLampsPerFrame(request.screenType, source) * 3 * (request.end - request.start + 1);
    if (SerialPacketCount(bytes) > kSerialMaxPackets)
        return SerialSendStatus::TooMuchData;
    return std::nullopt;
}

qint64 SerialLampsPerFrame(SerialScreenType type, const SerialSendSource& source)
{
    if (type == SerialScreenType::Rectangular)
        return qint64(source.rows) * source.cols;
    int highest = 0;
    if (source.wiring)
        for (const LinePoint* p : *source.wiring)
            if (OnGrid(*p, source))
                highest = std::max(highest, p->m_index);
    return qint64(highest) + 1;
}

int SerialPacketCount(qsizetype dataBytes)
{
    // Rounds up: 63 bytes need one packet, 64 need two, none need zero.
    const qint64 packets = (qint64(dataBytes) + kSerialSendChunk - 1) / kSerialSendChunk;
    // Capped one above the limit, so the value fits an int and still reads as too much.
    return int(std::min<qint64>(packets, kSerialMaxPackets + 1));
}

// Needs a request that CheckSerialSend has passed; an irregular one uses the wiring list and its
// last lamp unchecked.
QByteArray SerialSendData(const SerialSendRequest& request, const SerialSendSource& source)
{
    const qint64 lamps = SerialLampsPerFrame(request.screenType, source);
    std::vector<const LinePoint*> wired;
    if (request.screenType == SerialScreenType::Irregular) {
        for (const LinePoint* p : *source.wiring)
            if (OnGrid(*p, source) && qint64(wired.size()) < lamps)
                wired.push_back(p);
    }
    QByteArray out;
    out.reserve(lamps * 3 * (request.end - request.start + 1));
    ForEachFrame(request, source, [&](const Frame& frame, int) {
        if (request.screenType == SerialScreenType::Rectangular) {
            for (int row = 0; row < source.rows; ++row)
                for (int col = 0; col < source.cols; ++col)
                    AppendCell(out, frame, col, row);
            return;
        }
        for (qint64 i = 0; i < lamps; ++i) {
            // With 3 usable lamps and a highest index of 4, each frame has 5 lamps and takes
            // entries 0, 1, 2, 2, 2. The index sets only how many lamps are sent; their order is
            // that of the list.
            const LinePoint* p = wired[size_t(std::min<qint64>(i, qint64(wired.size()) - 1))];
            AppendCell(out, frame, p->m_col, p->m_row);
        }
    });
    return out;
}

QByteArray SerialSendStart(const SerialSendRequest& request, qsizetype dataBytes)
{
    const int packets = SerialPacketCount(dataBytes);
    // Each packet but the last adds a padding byte, so the total sent is the data plus packets -
    // 1: 100 bytes in 2 packets give 101. Zero packets would make this wrong, but a checked range
    // has data.
    return SerialStartPacket(packets, uint8_t(request.lampModel), request.lampCount,
                             int((qint64(dataBytes) + packets - 1) & 0xFFFF));
}

QByteArray SerialSendPacket(const QByteArray& data, int number)
{
    // With 100 bytes, packet 2 starts at byte 63 and carries the remaining 37 without padding.
    const qsizetype first = qsizetype(number - 1) * kSerialSendChunk;
    const bool last = number == SerialPacketCount(data.size());
    // Every packet but the last carries 63 bytes and a 0 byte.
    return SerialDataPacket(number, data.mid(first, kSerialSendChunk), !last);
}

SerialSendStatus RunSerialSend(SerialSendRequest request, const SerialSendSource& source, SerialExchange& exchange,
                               SerialTransferHost& host)
{
    // The request is a copy, so cutting its end does not reach the caller.
    if (const auto refused = CheckSerialSend(request, source))
        return *refused;
    const QByteArray data = SerialSendData(request, source);
    const int packets = SerialPacketCount(data.size());
    if (!exchange.SendStart(SerialSendStart(request, data.size())))
        return SerialSendStatus::ConnectionFailure;

    // Irregular screens resend only on the controller's request.
    const SerialAcceptRule rule = request.screenType == SerialScreenType::Irregular ? SerialAcceptRule::NotResend
                                                                                    : SerialAcceptRule::Accepted;
    // Stops before the last packet, which is sent below under the stricter rule. Data that fits
    // one packet skips this loop.
    for (int j = 1; j < packets; ++j) {
        if (!exchange.SendData(SerialSendPacket(data, j), rule)) {
            host.ProgressEnd();
            return SerialSendStatus::SendFailure;
        }
        // With 4 packets the steps are 12, 25 and then 50: the bar is full once only the last
        // packet is left.
        host.Progress(j == packets - 1 ? 50 : 50 * j / packets);
        host.PumpEvents();
    }
    // The last packet needs a 'U' on irregular screens too, so a controller that stays silent
    // cannot end in Sent.
    const bool sent = exchange.SendData(SerialSendPacket(data, packets), SerialAcceptRule::Accepted);
    host.Progress(50);
    host.ProgressEnd();
    return sent ? SerialSendStatus::Sent : SerialSendStatus::SendFailure;
}

bool WriteRawFrames(const QString& path, const SerialSendRequest& request, const SerialSendSource& source,
                    ProgressSink* progress)
{
    if (!source.frames)
        return false;
    // QSaveFile writes to a temporary file, and the old file is replaced only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const int frames = request.end - request.start + 1;
    bool written = true;
    ForEachFrame(request, source, [&](const Frame& frame, int k) {
        // ForEachFrame cannot be stopped from inside, so after a failed write the remaining frames
        // are passed over.
        if (!written)
            return;
        QByteArray bytes;
        bytes.reserve(qsizetype(source.rows) * source.cols * 3);
        for (int row = 0; row < source.rows; ++row)
            for (int col = 0; col < source.cols; ++col)
                AppendCell(bytes, frame, col, row);
        written = file.write(bytes) == bytes.size();
        // Counts up to 50 with the last frame: of 4 frames, the first reports 12. A checked range
        // has at least one frame, so the division holds.
        if (progress)
            progress->OnProgress((k + 1) * 50 / frames);
    });
    // Progress ends on success and on a failed write alike, before the file is committed. The
    // early returns above report none.
    if (progress)
        progress->OnProgressEnd();
    if (!written) {
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file);
}

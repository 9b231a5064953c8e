/*
 * Writes an uncompressed AVI strictly front to back. Every size is worked out beforehand from the
 * promised frame count, so the device never has to seek back. The calls must run WriteHeaders,
 * then WriteFrame once per promised frame, then Finish, which adds the index. SaveAviFile drives
 * this sequence over the captures and drops the output when a step fails.
 */
#include "media/AviWriter.h"

#include "app/GridLimits.h"
#include "app/SaveFileCommit.h"
#include "media/PackedDib.h"

#include <QIODevice>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr quint32 kMainHeaderSize = 56;
constexpr quint32 kStreamHeaderSize = 56;
constexpr quint32 kIndexEntrySize = 16;
constexpr quint32 kHasIndex = 0x10;      // main header flag: an "idx1" follows
constexpr quint32 kKeyFrame = 0x10;      // index entry flag
constexpr quint32 kFirstSample = 1;      // the first frame is written as sample 1

// Sizes of the lists, from their contents.
constexpr quint32 kStrlSize = 4 + (8 + kStreamHeaderSize) + (8 + kDibHeaderSize);
// A list's size counts its four-letter name and its chunks with their 8-byte headers, but not its
// own 8-byte header. A field added in WriteHeaders must be added to these sizes too.
constexpr quint32 kHdrlSize = 4 + (8 + kMainHeaderSize) + (8 + kStrlSize);

}  // namespace

// The device is held by reference and must outlive the writer. Negative sides become 0, which Fits
// rejects.
CAviWriter::CAviWriter(QIODevice& out, int width, int height, int framesPerSecond, int frameCount)
    : m_out(out), m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_fps(std::max(framesPerSecond, 1)), m_frameCount(std::max(frameCount, 0)),
      m_frameBytes(DibStride(m_width, 24) * m_height)
{
}

bool CAviWriter::Fits() const
{
    const qint64 movi = 4 + qint64(m_frameCount) * (8 + m_frameBytes);
    const qint64 riff = 4 + (8 + kHdrlSize) + (8 + movi) + (8 + qint64(m_frameCount) * kIndexEntrySize);
    // The RIFF size leaves out its own 8 header bytes, so this limit keeps the whole file within
    // 0xFFFFFFFF bytes.
    return m_width > 0 && m_height > 0 && m_width <= kMaxGridSide && m_height <= kMaxGridSide && riff <= 0xFFFFFFF7LL;
}

bool CAviWriter::WriteFourcc(const char* fourcc)
{
    return m_out.write(fourcc, 4) == 4;
}

bool CAviWriter::WriteU32(quint32 v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    return m_out.write(b, 4) == 4;
}

bool CAviWriter::WriteU16(quint16 v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    return m_out.write(b, 2) == 2;
}

bool CAviWriter::WriteChunkHeader(const char* fourcc, quint32 size)
{
    return WriteFourcc(fourcc) && WriteU32(size);
}

bool CAviWriter::WriteHeaders()
{
    // Checked before the first byte goes out; it also keeps the 32-bit sums below from wrapping.
    if (!Fits())
        return false;
    const quint32 frameBytes = quint32(m_frameBytes);
    const quint32 count = quint32(m_frameCount);
    // Two 10 x 10 frames have 32-byte rows and 320 bytes each, so the list holds 4 + 2 x 328 = 660
    // bytes.
    const quint32 moviSize = 4 + count * (8 + frameBytes);
    const quint32 riffSize = 4 + (8 + kHdrlSize) + (8 + moviSize) + (8 + count * kIndexEntrySize);
    // Once a write fails, ok stays false and the remaining writes are skipped.
    bool ok = WriteChunkHeader("RIFF", riffSize) && WriteFourcc("AVI ");

    ok = ok && WriteChunkHeader("LIST", kHdrlSize) && WriteFourcc("hdrl");
    ok = ok && WriteChunkHeader("avih", kMainHeaderSize);
    // Truncated: 30 frames per second give 33333. The stream header's rate over scale keeps the
    // exact speed.
    ok = ok && WriteU32(quint32(1000000 / m_fps));  // microseconds per frame
    ok = ok && WriteU32(0) && WriteU32(0);          // max bytes per second, padding
    ok = ok && WriteU32(kHasIndex) && WriteU32(count) && WriteU32(0);  // flags, frames, initial frames
    ok = ok && WriteU32(1) && WriteU32(frameBytes);                    // streams, suggested buffer
    ok = ok && WriteU32(quint32(m_width)) && WriteU32(quint32(m_height));
    for (int i = 0; i < 4; ++i)
        ok = ok && WriteU32(0);

    ok = ok && WriteChunkHeader("LIST", kStrlSize) && WriteFourcc("strl");
    ok = ok && WriteChunkHeader("strh", kStreamHeaderSize);
    ok = ok && WriteFourcc("vids") && WriteU32(0);   // type, handler
    ok = ok && WriteU32(0);                          // flags
    ok = ok && WriteU16(0) && WriteU16(0);           // priority, language
    ok = ok && WriteU32(0);                          // initial frames
    ok = ok && WriteU32(1) && WriteU32(quint32(m_fps));  // scale, rate
    ok = ok && WriteU32(kFirstSample) && WriteU32(count);  // start, length
    ok = ok && WriteU32(frameBytes);                 // suggested buffer
    ok = ok && WriteU32(0) && WriteU32(0);           // quality, sample size
    ok = ok && WriteU16(0) && WriteU16(0) && WriteU16(quint16(m_width)) && WriteU16(quint16(m_height));

    // The stream format: the frames' bitmap header, no colour table at 24 bits.
    ok = ok && WriteChunkHeader("strf", kDibHeaderSize);
    // A positive height marks the rows as bottom-up, the order WriteFrame expects.
    ok = ok && WriteU32(kDibHeaderSize) && WriteU32(quint32(m_width)) && WriteU32(quint32(m_height));
    ok = ok && WriteU16(1) && WriteU16(24) && WriteU32(0) && WriteU32(frameBytes);
    for (int i = 0; i < 4; ++i)
        ok = ok && WriteU32(0);

    // Only the list's head is written here; its chunks follow through WriteFrame.
    ok = ok && WriteChunkHeader("LIST", moviSize) && WriteFourcc("movi");
    return ok;
}

bool CAviWriter::WriteFrame(const char* bits, qint64 size)
{
    // The headers already state the frame size and count, so a frame of another size or one too
    // many would contradict them.
    if (size != m_frameBytes || m_framesWritten >= m_frameCount)
        return false;
    if (!WriteChunkHeader("00db", quint32(m_frameBytes)) || m_out.write(bits, size) != size)
        return false;
    // Counted only after both writes succeed. A failed write may leave part of a chunk behind, so
    // the output must then be discarded.
    ++m_framesWritten;
    return true;
}

bool CAviWriter::Finish()
{
    if (m_framesWritten != m_frameCount)
        return false;
    bool ok = WriteChunkHeader("idx1", quint32(m_frameCount) * kIndexEntrySize);
    // Offsets count from the "movi" name, the first chunk being at 4.
    quint32 offset = 4;
    // Each offset points at a chunk's header, not its pixels: with 320-byte frames they run 4,
    // 332, 660.
    for (int i = 0; ok && i < m_frameCount; ++i) {
        ok = WriteFourcc("00db") && WriteU32(kKeyFrame) && WriteU32(offset) && WriteU32(quint32(m_frameBytes));
        offset += 8 + quint32(m_frameBytes);
    }
    return ok;
}

bool SaveAviFile(const QString& path, const CapturedFrameList& frames, int framesPerSecond)
{
    const CapturedFrame* first = CapturedFrameList::At(frames.GetHeadPosition());
    if (!first)
        return false;
    // One header describes all frames, so sizes are compared before the file is opened.
    for (const CapturedFrame* f : frames)
        if (f->m_width != first->m_width || f->m_height != first->m_height)
            return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    CAviWriter writer(file, first->m_width, first->m_height, framesPerSecond, frames.GetCount());
    bool ok = writer.WriteHeaders();
    for (CapturedFramePos pos = frames.GetHeadPosition(); ok && pos; pos = CapturedFrameList::Next(pos)) {
        // Frames are converted one at a time, so only one DIB is held in memory.
        const QByteArray dib = BitmapToPackedDib(CapturedFrameList::At(pos)->ToImage(), 24);
        // The bitmap header is skipped because the stream format already carries it; only the rows
        // go into the chunk.
        ok = !dib.isEmpty() && writer.WriteFrame(dib.constData() + kDibHeaderSize, dib.size() - kDibHeaderSize);
    }
    ok = ok && writer.Finish();
    if (!ok) {
        // QSaveFile writes to a temporary file, so cancelling leaves an existing file at the path
        // as it was.
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file);
}

/*
 * Reads animations in three formats and writes them in one, "KOV1". Reading goes through
 * AnimationReader: ReadHeader recognises the format, checks the grid and leaves the device at the
 * first frame, from where ReadFrames takes one pixel block after another into m_buffer and turns
 * it into cells. ReadFrames does nothing unless a header was read. Frames read before the data or
 * the memory ends are kept. Writing puts a fixed header before frames of equal size, and
 * SaveKov1File replaces the target only at the commit.
 */
#include "document/AnimationFile.h"

#include "app/GridLimits.h"
#include "app/MemoryCheck.h"
#include "app/PanelLinks.h"
#include "app/SaveFileCommit.h"
#include "document/Tarok2Scramble.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <new>

namespace {

// Memory is checked again after this many bytes of frames.
constexpr qint64 kMemoryCheckInterval = 64 * 1024 * 1024;
// Sequential devices are read in pieces of this size, so a promise of a large frame
// costs no more memory than the data that really comes.
constexpr qint64 kSequentialChunk = 1024 * 1024;
// While saving, the disk is given what was written after every this many bytes.
constexpr qint64 kWritebackInterval = 16 * 1024 * 1024;

struct Magic
{
    AnimationFormat format;
    const char* text;  // compared with its terminating zero
};
// In the order they are tried.
constexpr Magic kMagics[] = {
    {AnimationFormat::Tarok, "TAROK\x01"},
    {AnimationFormat::Kov1, "KOV1"},
    {AnimationFormat::Tarok2, "TAROK2"},
};

// The pointer needs no alignment, as qFromLittleEndian takes the number from any address; the same
// holds for the two below.
qint16 I16(const char* p)
{
    return qFromLittleEndian<qint16>(p);
}
qint32 I32(const char* p)
{
    return qFromLittleEndian<qint32>(p);
}
quint32 U32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

// A short read counts as a failure, like an error.
bool ReadExactly(QIODevice& in, char* data, qint64 n)
{
    return in.read(data, n) == n;
}

// Cells from "KOV1" bytes (red, green, blue per cell), four cells from three
// little-endian words at a time.
void CellsFromRgb(const unsigned char* src, COLORREF* dst, qint64 cells)
{
    qint64 i = 0;
    // Bytes 01 to 0C arrive as the words 04030201, 08070605 and 0C0B0A09 and give the cells
    // 030201, 060504, 090807 and 0C0B0A, with red in the low byte and the top byte 0.
    for (; i + 4 <= cells; i += 4, src += 12) {
        const quint32 w0 = qFromLittleEndian<quint32>(src);
        const quint32 w1 = qFromLittleEndian<quint32>(src + 4);
        const quint32 w2 = qFromLittleEndian<quint32>(src + 8);
        dst[i] = w0 & 0x00FFFFFF;
        dst[i + 1] = (w0 >> 24) | ((w1 & 0xFFFF) << 8);
        dst[i + 2] = (w1 >> 16) | ((w2 & 0xFF) << 16);
        dst[i + 3] = w2 >> 8;
    }
    // The last one to three cells go byte by byte, since reading whole words here could run past
    // the end of the source.
    for (; i < cells; ++i, src += 3)
        dst[i] = COLORREF(src[0]) | (COLORREF(src[1]) << 8) | (COLORREF(src[2]) << 16);
}

// The reverse: red, green and blue of each cell; the top byte is not written.
void RgbFromCells(const COLORREF* src, unsigned char* dst, qint64 cells)
{
    qint64 i = 0;
    for (; i + 4 <= cells; i += 4, dst += 12) {
        const quint32 c0 = src[i], c1 = src[i + 1], c2 = src[i + 2], c3 = src[i + 3];
        // Only the red of c1 survives the shift by 24, so the cells 030201 and 060504 start with
        // the word 04030201; the next word carries on with the green and blue of c1.
        qToLittleEndian<quint32>((c0 & 0x00FFFFFF) | (c1 << 24), dst);
        qToLittleEndian<quint32>(((c1 >> 8) & 0xFFFF) | (c2 << 16), dst + 4);
        qToLittleEndian<quint32>(((c2 >> 16) & 0xFF) | (c3 << 8), dst + 8);
    }
    for (; i < cells; ++i, dst += 3) {
        dst[0] = uint8_t(src[i]);
        dst[1] = uint8_t(src[i] >> 8);
        dst[2] = uint8_t(src[i] >> 16);
    }
}

void Report(ProgressSink* progress, int step)
{
    if (progress)
        progress->OnProgress(step);
}

}  // namespace

std::optional<AnimationFormat> MatchAnimationMagic(const QByteArray& field)
{
    for (const Magic& m : kMagics) {
        // The terminating zero is part of the comparison, so "KOV1" followed by another character
        // does not match. What comes after the zero is not looked at.
        const qsizetype len = qsizetype(std::strlen(m.text)) + 1;
        if (field.size() >= len && std::memcmp(field.constData(), m.text, size_t(len)) == 0)
            return m.format;
    }
    return std::nullopt;
}

AnimationReadStatus AnimationReader::ReadHeader()
{
    // Cleared first and set only at the very end, so after a failed header ReadFrames adds nothing
    // and m_header keeps its earlier value.
    m_headerRead = false;
    char magic[kAnimationMagicSize];
    if (!ReadExactly(m_in, magic, kAnimationMagicSize))
        return AnimationReadStatus::FormatError;
    const auto format = MatchAnimationMagic(QByteArray::fromRawData(magic, kAnimationMagicSize));
    if (!format)
        return AnimationReadStatus::FormatError;

    AnimationHeader h;
    h.format = *format;
    qint64 rows = 0;
    qint64 cols = 0;
    qint64 cellWidth = 0;
    qint64 cellHeight = 0;
    switch (h.format) {
    case AnimationFormat::Kov1: {
        char b[kKov1HeaderSize - kAnimationMagicSize];
        if (!ReadExactly(m_in, b, sizeof b))
            return AnimationReadStatus::FormatError;
        // Bytes 0..7 are the two words 11 and 0, not looked at.
        h.frameCount = I32(b + 8);
        rows = I16(b + 12);
        cols = I16(b + 14);
        cellWidth = I16(b + 16);
        cellHeight = I16(b + 18);
        h.grid.baseColorNum = uint8_t(b[20]);
        h.grid.scanMode = uint8_t(b[21]);
        break;
    }
    case AnimationFormat::Tarok: {
        char b[kTarokHeaderSize - kAnimationMagicSize];
        if (!ReadExactly(m_in, b, sizeof b))
            return AnimationReadStatus::FormatError;
        h.frameCount = I32(b);
        rows = I16(b + 4);
        cols = I16(b + 6);
        cellWidth = I16(b + 8);
        cellHeight = I16(b + 10);
        h.grid.baseColorNum = uint8_t(b[12]);
        h.grid.scanMode = uint8_t(b[13]);
        break;
    }
    case AnimationFormat::Tarok2: {
        char b[kTarok2HeaderSize - kAnimationMagicSize];
        if (!ReadExactly(m_in, b, sizeof b))
            return AnimationReadStatus::FormatError;
        // The five words are decoded in file order, because each call moves the key stream on by
        // one word. The last two header bytes are taken as they stand.
        Tarok2KeyStream keys;
        qint32 words[5];
        for (int i = 0; i < 5; ++i)
            words[i] = qint32(keys.Apply(U32(b + 4 * i)));
        h.frameCount = words[0];
        rows = words[1];
        cols = words[2];
        cellWidth = words[3];
        cellHeight = words[4];
        h.grid.baseColorNum = uint8_t(b[20]);
        h.grid.scanMode = uint8_t(b[21]);
        break;
    }
    }

    // A bad grid is refused, while the other values are only brought into range: frame sizes are
    // multiplied from rows and columns, and WholeFramesInFile divides by the result.
    if (!IsValidGridSize(int(rows), int(cols)))
        return AnimationReadStatus::FormatError;
    h.grid.rows = int(rows);
    h.grid.cols = int(cols);
    h.grid.cellWidth = int(std::clamp<qint64>(cellWidth, 1, kMaxCellSize));
    h.grid.cellHeight = int(std::clamp<qint64>(cellHeight, 1, kMaxCellSize));
    // Base colours and program mode come into their ranges, as the settings do.
    h.grid.baseColorNum = std::clamp<uint8_t>(h.grid.baseColorNum, 1, 3);
    h.grid.scanMode = std::min<uint8_t>(h.grid.scanMode, 1);
    // A negative count becomes an animation without frames, not an error.
    h.frameCount = std::max<qint64>(h.frameCount, 0);
    m_header = h;
    m_headerRead = true;
    return AnimationReadStatus::Ok;
}

// On success the first bytes of m_buffer hold the block. The buffer is kept between frames and
// does not shrink, so only m_bufferBytes tells how much of it is valid.
bool AnimationReader::ReadPixelBlock(qint64 bytes)
{
    m_bufferBytes = 0;
    if (!m_in.isSequential()) {
        // Never allocate for data the file does not hold.
        if (m_in.size() - m_in.pos() < bytes)
            return false;
        if (qint64(m_buffer.size()) < bytes)
            m_buffer.resize(size_t(bytes));
        if (!ReadExactly(m_in, m_buffer.data(), bytes))
            return false;
        m_bufferBytes = bytes;
        return true;
    }
    // Grow only once what is there is full of real data.
    while (m_bufferBytes < bytes) {
        // A block of 2.5 MiB grows the buffer to 1, 2 and then 2.5 MiB, each time after the
        // earlier part was filled. Later frames of the same size find it large enough.
        if (qint64(m_buffer.size()) <= m_bufferBytes)
            m_buffer.resize(size_t(std::min(bytes, m_bufferBytes + kSequentialChunk)));
        // Limited to this block, as reading further would take bytes of the next frame.
        const qint64 room = std::min(bytes, qint64(m_buffer.size())) - m_bufferBytes;
        const qint64 got = m_in.read(m_buffer.data() + m_bufferBytes, room);
        // A sequential device may give less than was asked, which only means another round;
        // nothing at all, or an error, ends the block as failed.
        if (got <= 0)
            return false;
        m_bufferBytes += got;
    }
    return true;
}

qint64 AnimationReader::FrameFileBytes() const
{
    // "KOV1" stores three bytes per cell, the other two formats a whole 32-bit word.
    const int bytesPerCell = m_header.format == AnimationFormat::Kov1 ? 3 : 4;
    return qint64(m_header.grid.rows) * m_header.grid.cols * bytesPerCell;
}

qint64 AnimationReader::WholeFramesInFile() const
{
    if (!m_headerRead)
        return 0;
    // The size of a sequential device is not known beforehand, so -1 tells ReadFrames to go by the
    // header's count.
    if (m_in.isSequential())
        return -1;
    // Counted from the current position, so this must be asked before the first frame is read.
    // With 10 frames promised and data for seven and a half, the answer is 7.
    const qint64 left = std::max<qint64>(m_in.size() - m_in.pos(), 0);
    return std::min(m_header.frameCount, left / FrameFileBytes());
}

// Appends to frames without emptying the list. Data that ends early just stops the loop and leaves
// m_outOfMemory false, so callers can tell a short file from a lack of memory.
void AnimationReader::ReadFrames(FrameList& frames, ProgressSink* progress)
{
    m_outOfMemory = false;
    m_framesRead = 0;
    if (!m_headerRead)
        return;
    const int rows = m_header.grid.rows;
    const int cols = m_header.grid.cols;
    const qint64 cells = qint64(rows) * cols;
    const qint64 frameFileBytes = FrameFileBytes();
    const qint64 frameMemory = FrameBytes(rows, cols);

    // The key stream of "TAROK2" goes on after the five header words.
    Tarok2KeyStream keys;
    for (int i = 0; i < 5; ++i)
        keys.Apply(0);

    // The whole promise is checked first, so reading stops where memory ends
    // instead of running the machine out of it; then each step of it again.
    const qint64 held = WholeFramesInFile();
    const qint64 wanted = held < 0 ? m_header.frameCount : held;
    const qint64 limit = ItemsThatFit(frameMemory, wanted);
    // Frames of 1 MiB are checked every 64 frames. A frame above 64 MiB would give 0, and the 1
    // keeps the remainder below from dividing by it.
    const qint64 step = std::max<qint64>(1, kMemoryCheckInterval / frameMemory);
    for (qint64 index = 0; index < limit; ++index) {
        // Frame 0 is left out because ItemsThatFit has just answered for it; later checks ask for
        // the coming step, or for what remains if that is less.
        if (index > 0 && index % step == 0 && !HaveMemoryFor(std::min(step, limit - index) * frameMemory)) {
            m_outOfMemory = true;
            break;
        }
        // Growing the buffer, making the frame and adding it to the list can each throw; the
        // frames added before stay.
        try {
            if (!ReadPixelBlock(frameFileBytes))
                break;
            auto frame = std::make_unique<Frame>(rows, cols, uint8_t(0));
            COLORREF* dst = frame->m_pixels.data();
            const auto* src = reinterpret_cast<const unsigned char*>(m_buffer.data());
            switch (m_header.format) {
            case AnimationFormat::Kov1:
                CellsFromRgb(src, dst, cells);
                break;
            case AnimationFormat::Tarok:
                for (qint64 i = 0; i < cells; ++i, src += 4)
                    dst[i] = qFromLittleEndian<quint32>(src);
                break;
            case AnimationFormat::Tarok2:
                // One key stream runs through all frames, so the cells must be decoded in file
                // order with none left out.
                for (qint64 i = 0; i < cells; ++i, src += 4)
                    dst[i] = keys.Apply(qFromLittleEndian<quint32>(src));
                break;
            }
            frames.AddTail(std::move(frame));
        } catch (const std::bad_alloc&) {
            m_outOfMemory = true;
            break;
        }
        ++m_framesRead;
        // The step runs from 0 to 49 and starts again, so frame 50 reports 0.
        Report(progress, int(index % 50));
    }
    // Memory had already cut the count before the loop. That is flagged only when the cut was
    // reached, since a stream that ended sooner did not stop for memory.
    if (limit < wanted && m_framesRead == limit)
        m_outOfMemory = true;
    // The reading buffer goes before anything else needs the memory.
    std::vector<char>().swap(m_buffer);
    if (progress)
        progress->OnProgressEnd();
}

// Ok speaks for the header alone: out.frames may hold fewer frames than header.frameCount. On any
// other status out is left as it was.
AnimationReadStatus ReadAnimation(QIODevice& in, AnimationContents& out, ProgressSink* progress)
{
    AnimationReader reader(in);
    const AnimationReadStatus status = reader.ReadHeader();
    if (status != AnimationReadStatus::Ok)
        return status;
    out.header = reader.Header();
    out.frames.DeleteAll();
    reader.ReadFrames(out.frames, progress);
    out.ranOutOfMemory = reader.RanOutOfMemory();
    return AnimationReadStatus::Ok;
}

AnimationReadStatus ReadAnimationFile(const QString& path, AnimationContents& out, ProgressSink* progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return AnimationReadStatus::CannotOpen;
    return ReadAnimation(file, out, progress);
}

// The offsets are those of ReadHeader plus the ten bytes of the magic field: the frame count at 18
// here is b + 8 there. Grid values must fit 16 bits, as the casts would cut larger ones.
bool WriteKov1Header(QIODevice& out, const AnimationGrid& grid, qint32 frameCount)
{
    char h[kKov1HeaderSize] = {};
    std::memcpy(h, "KOV1", 4);
    qToLittleEndian<qint32>(kKov1Word1, h + 10);
    qToLittleEndian<qint32>(kKov1Word2, h + 14);
    qToLittleEndian<qint32>(frameCount, h + 18);
    qToLittleEndian<qint16>(qint16(grid.rows), h + 22);
    qToLittleEndian<qint16>(qint16(grid.cols), h + 24);
    qToLittleEndian<qint16>(qint16(grid.cellWidth), h + 26);
    qToLittleEndian<qint16>(qint16(grid.cellHeight), h + 28);
    h[30] = char(grid.baseColorNum);
    h[31] = char(grid.scanMode);
    return out.write(h, kKov1HeaderSize) == kKov1HeaderSize;
}

// The caller passes the same buffer for each frame to save allocations. Afterwards its size is
// that of the frame in the file, which SaveKov1File adds up.
bool WriteKov1Frame(QIODevice& out, const AnimationGrid& grid, const Frame& frame, QByteArray& buffer)
{
    const qint64 rows = std::max(grid.rows, 0);
    const qint64 cols = std::max(grid.cols, 0);
    const qint64 bytes = rows * cols * 3;
    buffer.resize(bytes);
    auto* dst = reinterpret_cast<unsigned char*>(buffer.data());
    if (frame.m_rows == rows && frame.m_cols == cols) {
        RgbFromCells(frame.m_pixels.data(), dst, rows * cols);
    } else {
        // A frame of another size is first copied onto one of the grid's size, because readers
        // find the frames by their fixed length and one odd frame would shift all that follow.
        Frame fitted(int(rows), int(cols), uint8_t(0));
        fitted.CopyOverlapFrom(frame);
        RgbFromCells(fitted.m_pixels.data(), dst, rows * cols);
    }
    return out.write(buffer.constData(), bytes) == bytes;
}

// Stops at the first failed write and leaves what was already written on the device.
bool WriteKov1(QIODevice& out, const AnimationGrid& grid, const FrameList& frames)
{
    if (!WriteKov1Header(out, grid, frames.GetCount()))
        return false;
    QByteArray buffer;
    for (const Frame* f : frames)
        if (!WriteKov1Frame(out, grid, *f, buffer))
            return false;
    return true;
}

bool SaveKov1File(const QString& path, const AnimationGrid& grid, const FrameList& frames)
{
    // QSaveFile writes to a temporary file, so an existing file at path stays as it is until the
    // commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool ok = WriteKov1Header(file, grid, frames.GetCount());
    QByteArray buffer;
    qint64 unsynced = 0;
    qint64 syncedUpTo = 0;
    for (FramePos pos = frames.GetHeadPosition(); ok && pos; pos = FrameList::Next(pos)) {
        ok = WriteKov1Frame(file, grid, *FrameList::At(pos), buffer);
        unsynced += buffer.size();
        // Frames of 6 MiB get here after every third one, with 18 MiB waiting.
        if (ok && unsynced >= kWritebackInterval) {
            // Start writing what is there to the disk, so that committing the file
            // (which waits for the disk) has little left to wait for.
            ok = file.flush();
            const qint64 end = file.pos();
            // The call sees only what has left Qt's buffer, hence the flush before it. It covers
            // just the part added since the last time, and its result is not needed, as it is only
            // a head start for the commit.
            if (ok && file.handle() >= 0)
                ::sync_file_range(file.handle(), syncedUpTo, end - syncedUpTo, SYNC_FILE_RANGE_WRITE);
            syncedUpTo = end;
            unsynced = 0;
        }
    }
    if (!ok) {
        // Drops the temporary file, so a failed save leaves the earlier file in place.
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file);
}

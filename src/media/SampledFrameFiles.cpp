/*
 * Moves captured frames in and out of animation files. Reading takes two calls on one
 * SampledFrameReader: ReadHeader must succeed before ReadFrames will do anything, and the caller's
 * list changes only once the whole file has been converted. Writing sends the header and then each
 * capture through a cell frame to WriteKov1Frame. Red and blue are exchanged in both directions,
 * because cells and captures store them in opposite order.
 */
#include "media/SampledFrameFiles.h"

#include "app/MemoryCheck.h"
#include "app/SaveFileCommit.h"

#include <QIODevice>
#include <QSaveFile>
#include <algorithm>
#include <new>

SampledFileStatus SampledFrameReader::ReadHeader()
{
    // Cleared first, so that a failed call cannot leave ReadFrames enabled by an earlier success.
    m_headerGood = false;
    if (m_reader.ReadHeader() != AnimationReadStatus::Ok)
        return SampledFileStatus::FormatError;
    const AnimationHeader& h = m_reader.Header();
    const qint64 cellBytes = h.format == AnimationFormat::Kov1 ? 3 : 4;
    const qint64 frameBytes = qint64(h.grid.rows) * h.grid.cols * cellBytes;
    // Every promised frame must be there; a count that no file can hold fails here.
    if (!m_in.isSequential()) {
        const qint64 remaining = m_in.size() - m_in.pos();
        // Dividing the remaining bytes avoids the overflow that frameCount * frameBytes could
        // reach. With 10 x 10 cells of 3 bytes a frame takes 300, so 1000 remaining bytes hold 3
        // frames and a count of 4 is refused.
        if (h.frameCount > 0 && (remaining < 0 || h.frameCount > remaining / frameBytes))
            return SampledFileStatus::FormatError;
    }
    m_headerGood = true;
    return SampledFileStatus::Ok;
}

SampledFileStatus SampledFrameReader::ReadFrames(CapturedFrameList& frames)
{
    if (!m_headerGood)
        return SampledFileStatus::FormatError;
    const AnimationHeader& h = m_reader.Header();
    // Asked before reading starts, with the size the frames will have as captures.
    if (!HaveMemoryFor(h.frameCount * CaptureBytes(h.grid.cols, h.grid.rows)))
        return SampledFileStatus::OutOfMemory;
    FrameList read;
    m_reader.ReadFrames(read, nullptr);
    if (m_reader.RanOutOfMemory())
        return SampledFileStatus::OutOfMemory;
    // A stream that is sequential skipped the length check in ReadHeader, so missing frames show
    // up here.
    if (read.GetCount() != h.frameCount)
        return SampledFileStatus::FormatError;

    // Captures gather in a local list; an allocation failure part way drops them and leaves frames
    // untouched.
    CapturedFrameList captures;
    try {
        while (std::unique_ptr<Frame> f = read.RemoveHead()) {
            auto capture = std::make_unique<CapturedFrame>();
            capture->m_width = f->m_cols;
            capture->m_height = f->m_rows;
            // The cells' colours have red in the lowest byte; captures have blue there.
            capture->m_pixels = std::move(f->m_pixels);
            for (quint32& p : capture->m_pixels)
                p = SwapRedBlue(p);
            captures.AddTail(std::move(capture));
        }
    } catch (const std::bad_alloc&) {
        return SampledFileStatus::OutOfMemory;
    }
    frames.TakeAll(captures);
    return SampledFileStatus::Ok;
}

namespace {

bool WriteFrames(QIODevice& out, const AnimationGrid& grid, const CapturedFrameList& frames)
{
    if (!WriteKov1Header(out, grid, frames.GetCount()))
        return false;
    // The capture's colours as cells, in a frame of the capture's size that is
    // reused while the size stays; a capture of another size than the grid is
    // fitted by WriteKov1Frame.
    Frame cells(0, 0, uint8_t(0));
    QByteArray buffer;
    for (const CapturedFrame* c : frames) {
        // A new cell frame is made only when the capture's size changes, so a run of equal
        // captures shares one.
        if (cells.m_rows != c->m_height || cells.m_cols != c->m_width)
            cells = Frame(c->m_height, c->m_width, uint8_t(0));
        const size_t n = std::min(cells.m_pixels.size(), c->m_pixels.size());
        for (size_t i = 0; i < n; ++i)
            cells.m_pixels[i] = SwapRedBlue(c->m_pixels[i]);
        if (!WriteKov1Frame(out, grid, cells, buffer))
            return false;
    }
    return true;
}

}  // namespace

bool WriteSampledKov1(QIODevice& out, const AnimationGrid& grid, const CapturedFrameList& frames)
{
    return WriteFrames(out, grid, frames);
}

bool SaveSampledKov1File(const QString& path, const AnimationGrid& grid, const CapturedFrameList& frames)
{
    // Tested before the file is opened, so an empty list never replaces an existing file.
    if (frames.IsEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!WriteFrames(file, grid, frames)) {
        // Cancelling makes QSaveFile discard what was written so far instead of putting it in
        // place of the old file.
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file);
}

// Feeds any bytes to the sampling dialog's file reader. A file it accepts holds
// every frame it promised; written again as "KOV1" and read back it gives the same
// captures.
#include "app/MemoryCheck.h"
#include "media/SampledFrameFiles.h"

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // With a fixed limit, whether a file is accepted depends on its bytes alone and not on the
    // machine's free memory, so a failing input fails again elsewhere.
    SetMemoryBudgetForTests(qint64(256) * 1024 * 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    SampledFrameReader reader(in);
    if (reader.ReadHeader() != SampledFileStatus::Ok)
        return 0;
    CapturedFrameList first;
    first.AddTail(std::make_unique<CapturedFrame>(1, 1));  // frames already there stay
    if (reader.ReadFrames(first) != SampledFileStatus::Ok) {
        // A refused read must take back any frames it had already added, leaving just the 1x1
        // frame put in above.
        if (first.GetCount() != 1)
            std::abort();
        return 0;
    }
    // That frame must still be at the head, with the read ones after it; dropping it lets the
    // checks below cover only what came from the file.
    first.RemoveHead();
    if (first.GetCount() != reader.Header().frameCount)
        std::abort();
    for (const CapturedFrame* f : first)
        if (QSize(f->m_width, f->m_height) != reader.FrameSize() || f->m_pixels.size() != size_t(f->m_width) * f->m_height)
            std::abort();

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!WriteSampledKov1(out, reader.Header().grid, first))
        std::abort();
    QByteArray written = out.data();
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    SampledFrameReader second(again);
    CapturedFrameList reread;
    if (second.ReadHeader() != SampledFileStatus::Ok || second.ReadFrames(reread) != SampledFileStatus::Ok ||
        reread.GetCount() != first.GetCount())
        std::abort();
    // The loop tests only a; the equal counts checked above keep b valid for as long.
    for (CapturedFramePos a = first.GetHeadPosition(), b = reread.GetHeadPosition(); a;
         a = CapturedFrameList::Next(a), b = CapturedFrameList::Next(b)) {
        const auto& pa = CapturedFrameList::At(a)->m_pixels;
        const auto& pb = CapturedFrameList::At(b)->m_pixels;
        // Only the first side is masked, so the reread pixel must have a zero top byte: 0xFF123456
        // has to come back as 0x00123456.
        for (size_t i = 0; i < pa.size(); ++i)
            if ((pa[i] & 0x00FFFFFF) != pb[i])
                std::abort();
    }
    return 0;
}

// Feeds any bytes to the animation reader. A file it accepts is written again as
// "KOV1" and read back, which must give the same grid and the same colours.
#include "app/MemoryCheck.h"
#include "app/PanelLinks.h"
#include "document/AnimationFile.h"

#include <QBuffer>
#include <cstdlib>

namespace {

class CheckedProgress : public ProgressSink
{
public:
    void OnProgress(int step) override
    {
        if (step < 0 || step >= 50)
            std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A fixed memory budget: no reading of /proc for every input.
    SetMemoryBudgetForTests(qint64(256) * 1024 * 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    CheckedProgress progress;
    AnimationContents first;
    if (ReadAnimation(in, first, &progress) != AnimationReadStatus::Ok)
        return 0;
    if (first.frames.GetCount() > first.header.frameCount)
        std::abort();

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!WriteKov1(out, first.header.grid, first.frames))
        std::abort();
    QByteArray written = out.data();
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    AnimationContents second;
    if (ReadAnimation(again, second, nullptr) != AnimationReadStatus::Ok)
        std::abort();
    if (!(second.header.grid == first.header.grid) || second.frames.GetCount() != first.frames.GetCount())
        std::abort();
    for (FramePos a = first.frames.GetHeadPosition(), b = second.frames.GetHeadPosition(); a;
         a = FrameList::Next(a), b = FrameList::Next(b)) {
        const Frame* fa = FrameList::At(a);
        const Frame* fb = FrameList::At(b);
        if (fa->m_pixels.size() != fb->m_pixels.size())
            std::abort();
        for (size_t i = 0; i < fa->m_pixels.size(); ++i)
            if ((fa->m_pixels[i] & 0x00FFFFFF) != fb->m_pixels[i])
                std::abort();
    }
    return 0;
}

/*
 * Builds frames with predictable cells and computes, from the same formula, what those cells
 * should be after an operation. MakeFrames and the expected-value helpers share Original, so a
 * frame's number alone gives its contents: frame 1 holds 0x20 to 0x25.
 */
#include "FrameOpsFixture.h"

#include "document/FrameClipboard.h"

void FrameOpsFixture::SetUp()
{
    DocumentFixture::SetUp();
    theApp.m_backgroundFill = kBackground;
    // The app sees the fixture's own region, so changing that member changes the block for the
    // next operation.
    theApp.m_pBlockRegion = &region;
    main.playing = true;
}

void FrameOpsFixture::MakeFrames(int n, int current)
{
    // Emptying the document first lets a test call this repeatedly.
    doc->DeleteAllFrames();
    for (int k = 0; k < n; ++k) {
        auto f = std::make_unique<Frame>(2, 3, uint8_t(0));
        f->m_pixels = Original(k);
        doc->m_frames.AddTail(std::move(f));
    }
    theApp.m_curFramePos = doc->m_frames.FindIndex(current);
    theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
}

Cells Original(int k)
{
    Cells c(6);
    for (int i = 0; i < 6; ++i)
        c[size_t(i)] = COLORREF(0x10 * (k + 1) + i);
    return c;
}

Cells WithBlock(int k, COLORREF value)
{
    Cells c = Original(k);
    for (int i = 0; i < 6; ++i)
        if (InBlock(i))
            c[size_t(i)] = value;
    return c;
}

Cells Inverted(int k, bool blockOnly)
{
    Cells c = Original(k);
    // The mask clears the top byte: 0x10 becomes 0x00FFFFEF.
    for (int i = 0; i < 6; ++i)
        if (!blockOnly || InBlock(i))
            c[size_t(i)] = ~c[size_t(i)] & 0x00FFFFFF;
    return c;
}

Cells BlockOf(int k)
{
    const Cells c = Original(k);
    return {c[1], c[2], c[4], c[5]};
}

std::vector<Cells> FrameOpsFixture::Clipboard() const
{
    std::vector<Cells> out;
    for (const Frame* f : TheFrameClipboard().frames)
        out.push_back(f->m_pixels);
    return out;
}

#pragma once
// A document of 2 x 3 cells for the frame operations: frame k holds 0x10 * (k + 1) + i
// in cell i, the background value is 0x00112233, and the block (1, 0)-(2, 1) can be
// defined. Playback runs before each operation, so a test sees whether it stopped.
#include "DocumentTestSupport.h"
#include "document/BlockRegion.h"

#include <string>
#include <vector>

using Cells = std::vector<COLORREF>;

constexpr COLORREF kBackground = 0x00112233;
// The cells of frame k as the fixture makes it.
Cells Original(int k);
// Frame k with its block cells (1, 2, 4, 5) set to value.
Cells WithBlock(int k, COLORREF value);
// Frame k with its block cells, or every cell, inverted.
Cells Inverted(int k, bool blockOnly);
// The block cells of frame k: 2 x 2.
Cells BlockOf(int k);
inline bool InBlock(int i)
{
    return i % 3 != 0;
}

class FrameOpsFixture : public DocumentFixture
{
protected:
    void SetUp() override;

    // n frames as above; frame `current` current.
    void MakeFrames(int n, int current);
    void DefineBlock() { region = BlockRegion{true, 1, 0, 2, 1}; }
    int CurrentIndex() const { return doc->m_frames.IndexOf(theApp.m_curFramePos); }
    // The clipboard's frames.
    std::vector<Cells> Clipboard() const;

    BlockRegion region;
};

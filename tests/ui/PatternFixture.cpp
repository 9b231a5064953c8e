/*
 * Sets up a small document for the pattern tests and turns its frames into letters for easy
 * comparison. SetUp makes the document first, since MakeFrames fills it, and then points theApp at
 * members of the fixture; TearDown takes those pointers back.
 */
#include "PatternFixture.h"

void PatternFixture::SetUp()
{
    AppFixture::SetUp();
    theApp.m_rows = kRows;
    theApp.m_cols = kCols;
    MakeDocument();
    MakeFrames();
    theApp.m_pMainFrameLink = &mainFrame;
    theApp.m_pBlockRegion = &block;
}

void PatternFixture::MakeFrames()
{
    m_doc->DeleteAllFrames();
    for (int k = 0; k < 3; ++k) {
        auto f = std::make_unique<Frame>(kRows, kCols, uint8_t(0));
        // Makes each old frame recognisable: in Letters, frame 0 is all black, while 1 and 2 start
        // with '?'.
        f->At(0, 0) = COLORREF(k);
        m_doc->m_frames.AddTail(std::move(f));
    }
    // The old position and pointer went with the deleted frames, so both are set anew.
    theApp.m_curFramePos = m_doc->m_frames.GetHeadPosition();
    theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
}

void PatternFixture::TearDown()
{
    theApp.m_pMainFrameLink = nullptr;
    theApp.m_pBlockRegion = nullptr;
    AppFixture::TearDown();
}

std::vector<const Frame*> PatternFixture::FramesFrom(int first) const
{
    std::vector<const Frame*> out;
    int index = 0;
    for (FramePos p = m_doc->m_frames.GetHeadPosition(); p; p = FrameList::Next(p), ++index)
        if (index >= first)
            out.push_back(FrameList::At(p));
    return out;
}

std::vector<QStringList> PatternFixture::GeneratedRun() const
{
    std::vector<QStringList> out;
    const std::vector<const Frame*> frames = FramesFrom(1);
    // Stops before the last two, old frames 1 and 2. Adding to i instead of subtracting from the
    // unsigned size keeps a list shorter than two from wrapping round.
    for (size_t i = 0; i + 2 < frames.size(); ++i)
        out.push_back(Letters(*frames[i]));
    return out;
}

void PatternFixture::SetBlock(int x0, int y0, int x1, int y1)
{
    block.m_defined = true;
    block.x0 = x0;
    block.y0 = y0;
    block.x1 = x1;
    block.y1 = y1;
}

QStringList Letters(const Frame& frame)
{
    QStringList rows;
    for (int y = 0; y < frame.m_rows; ++y) {
        QString row;
        for (int x = 0; x < frame.m_cols; ++x) {
            switch (frame.At(x, y)) {
            case RGB(255, 0, 0): row += 'R'; break;
            case RGB(0, 255, 0): row += 'G'; break;
            case RGB(0, 0, 255): row += 'B'; break;
            case RGB(255, 255, 255): row += 'W'; break;
            case RGB(255, 255, 0): row += 'Y'; break;
            case 0: row += '.'; break;
            default: row += '?'; break;
            }
        }
        rows << row;
    }
    return rows;
}

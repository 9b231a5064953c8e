#pragma once
// The automatic pattern dialog's tests: a document of three frames on the fixture
// grid (cell (0, 0) of frame k holding k, frame 0 current), a main window stand-in
// that records playback stops and progress, and frames shown as rows of letters.
#include "document/BlockRegion.h"
#include "support/AppFixture.h"
#include "support/FixtureGrid.h"
#include "support/RecordingLinks.h"

#include <QStringList>

class PatternFixture : public AppFixture, public FixtureGrid
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the frames by three, cell (0, 0) of frame k holding k, frame 0 current.
    void MakeFrames();
    // The document's frames from index first on.
    std::vector<const Frame*> FramesFrom(int first) const;
    // The frames generated after frame 0 and before the two old frames, as letters.
    std::vector<QStringList> GeneratedRun() const;
    int FrameCount() const { return int(m_doc->m_frames.GetCount()); }
    // Defines the hand panel's block region (x0, y0)-(x1, y1).
    void SetBlock(int x0, int y0, int x1, int y1);

    RecordingMainFrame mainFrame;
    BlockRegion block;
};

// The frame as rows of letters: R red, G green, B blue, W white, Y yellow, '.'
// black, '?' any other colour.
QStringList Letters(const Frame& frame);

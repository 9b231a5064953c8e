#pragma once
// A document with recording stand-ins for the main window, the hand panel, the
// play strip and a view, and a picture of everything a failed operation must leave
// as it was.
#include "support/AnimationBytes.h"
#include "support/AppFixture.h"
#include "support/RecordingLinks.h"

#include <QString>
#include <vector>

// What a user sees of the document and the grid settings.
struct DocumentState
{
    std::vector<std::vector<COLORREF>> frames;
    std::vector<std::pair<int, int>> sizes;
    Frame* curFrame = nullptr;
    FramePos curPos = nullptr;
    int rows = 0, cols = 0, cellWidth = 0, cellHeight = 0, baseColors = 0, scanMode = 0;
    QString title, path;
    bool modified = false;
    const Frame* overlay = nullptr;
    int wiring = 0;

    bool operator==(const DocumentState&) const = default;
};

DocumentState StateOf(const CQuorvelDoc& doc);
void PrintTo(const DocumentState& s, std::ostream* os);

class DocumentFixture : public AppFixture
{
protected:
    void SetUp() override;

    // Adds frames of the current grid, cell i of frame f = base + f * 0x10000 + i,
    // and makes frame `current` current.
    void AddFrames(int count, int current = 0, COLORREF base = 0x000100);
    // Adds wiring records for the first n cells, row by row.
    void AddWiring(int n);
    // A runner of the new-grid dialog that stores settings and says OK, or Cancel.
    void AnswerNewGrid(const NewGridSettings& s);
    void CancelNewGrid();
    NewGridSettings CurrentSettings() const;
    // The pixels of the frames.
    std::vector<std::vector<COLORREF>> Pixels() const;

    CQuorvelDoc* doc = nullptr;
    RecordingMainFrame main;
    RecordingHandLink hand;
    RecordingPlayView view;
    int newGridRuns = 0;
};

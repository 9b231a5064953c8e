#pragma once
// A document with a blank wiring overlay on a small grid, a line tool engine in
// wiring mode on it, and a host that records what the engine asks of the windows
// and shows its messages and questions as the line panel does.
#include "controller/LineToolEngine.h"
#include "document/WiringColors.h"
#include "support/AppFixture.h"
#include "support/FixtureGrid.h"
#include "ui/panels/LineToolPrompts.h"

#include <QStringList>
#include <string>

class RecordingLineHost : public LineToolPrompts
{
public:
    void RepaintView() override { ++repaints; }
    void FocusView() override { ++focuses; }
    void StartPastePreview() override { ++previews; }
    void ToolButtonsChanged() override { ++buttonChanges; }
    void ShowStatus(const QString& text) override { status << text; }

    int repaints = 0;
    int focuses = 0;
    int previews = 0;
    int buttonChanges = 0;
    QStringList status;
};

class LineToolTest : public AppFixture, public FixtureGrid
{
protected:
    void SetUp() override;

    // The view's mouse: press, move and release, with the keys held at the release.
    void Drag(int c0, int r0, int c1, int r1, Qt::KeyboardModifiers keys = {});
    void Click(int c, int r, Qt::KeyboardModifiers keys = {}) { Drag(c, r, c, r, keys); }
    // The reset button, answering Yes to its question.
    void ResetWiring();
    // A lamp as a file or an earlier session left it, painted into the overlay.
    LinePoint& AddLamp(int port, int index, int col, int row);
    // The wiring in list order as "port:index@col,row" (0-based ports).
    std::string Lamps() const;
    // Overlay cells that are not 0.
    int PaintedCells() const;
    // The overlay agrees with the list: every in-grid lamp painted in its port
    // colour, every other cell 0.
    bool OverlayInStep() const;
    // Copies the program's English.ini into the program folder and switches to English.
    void UseEnglish();

    Frame& Overlay() const { return *m_doc->m_pWiringOverlay; }

    CQuorvelDoc* doc = nullptr;
    CLineToolEngine engine;
    RecordingLineHost host;
};

#pragma once
// A grid view over a small document for the view's tests: 6 rows x 8 columns of
// 20 x 20 cells, a main-window link that records the status panes, and frames
// whose every cell has a colour of its own.
#include "app/PanelLinks.h"
#include "document/QuorvelDoc.h"
#include "support/AppFixture.h"
#include "support/FixtureGrid.h"
#include "ui/view/QuorvelView.h"

#include "support/RecordingLinks.h"

#include <QImage>
#include <map>
#include <memory>

// The main window as the view sees it: playing or not, the status panes.
using FakeMainFrame = RecordingMainFrame;

class ViewFixture : public AppFixture, public FixtureGrid
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The colour of cell (col, row) in the frames AddFrame makes.
    static COLORREF CellColor(int col, int row) { return RGB(10 + col * 30, 5 + row * 40, 250 - col * 20); }
    // Appends a frame and makes it current.
    Frame* AddFrame();
    // A view of the document, its client area w x h (usable area 18 less), reset.
    CQuorvelView& MakeView(int w = 418, int h = 318);
    // Adds a wiring record.
    LinePoint* Wire(int port, int index, int col, int row);

    static QRgb Px(const QImage& image, QPoint p) { return image.pixel(p) | 0xFF000000; }
    static QRgb Px(const QImage& image, int x, int y) { return Px(image, QPoint(x, y)); }

    FakeMainFrame m_main;
    std::unique_ptr<CQuorvelView> m_view;
};

// How long one full repaint of the grid view takes for a 256 x 256 grid, square
// and round cells, at zoom 1 and zoom 4, and during playback of 1024 x 1024 and
// 2048 x 2048 grids with every cell wired, against the 25 ms that one frame has at
// 40 frames per second. The last line is "ratio: R" for the slowest case.
#include "app/ClassicRand.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"
#include "document/WiringModel.h"
#include "ui/view/QuorvelView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 40.0;
constexpr int kRepaints = 20;

struct Case
{
    const char* what;
    int cellSize;
    float zoom;
    bool round;
    bool playing = false;  // only wired cells: here every cell is wired
    int side = 256;        // rows and columns of the grid
};

// A side x side grid of one frame of random colours, every cell wired and the
// wiring overlay in step with the list.
void MakeGrid(CQuorvelDoc& doc, int side)
{
    doc.DeleteAllFrames();
    doc.m_wiringList.DeleteAll();
    theApp.m_rows = int16_t(side);
    theApp.m_cols = int16_t(side);
    auto frame = std::make_unique<Frame>(side, side, uint8_t(0));
    for (COLORREF& c : frame->m_pixels)
        c = RGB(ClassicRand() & 0xFF, ClassicRand() & 0xFF, ClassicRand() & 0xFF);
    theApp.m_pCurFrame = frame.get();
    theApp.m_curFramePos = doc.m_frames.AddTail(std::move(frame));
    for (int i = 0; i < side * side; ++i) {
        auto lamp = std::make_unique<LinePoint>();
        lamp->m_port = i / 1024;
        lamp->m_index = i % 1024;
        lamp->m_col = i % side;
        lamp->m_row = i / side;
        doc.m_wiringList.AddTail(std::move(lamp));
    }
    RebuildWiringOverlay(doc);
}

class Playing : public MainFrameLink
{
public:
    bool playing = false;
    void OnProgress(int) override {}
    void SetMenuResource(int) override {}
    void ShowDocumentBars() override {}
    void HideDocumentBars() override {}
    void ApplyLanguage() override {}
    void SetStatusPaneText(int, const QString&) override {}
    bool IsPlaying() const override { return playing; }
    void StopPlayback() override {}
};

// The median over five batches of repaints, so a busy machine disturbs it less.
double MsPerRepaint(CQuorvelView& view)
{
    QImage target;
    for (int i = 0; i < 3; ++i)
        view.PaintInto(target);
    std::vector<double> batches;
    for (int batch = 0; batch < 5; ++batch) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kRepaints; ++i)
            view.PaintInto(target);
        batches.push_back(double(timer.nsecsElapsed()) / 1e6 / kRepaints);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    CQuorvelDoc doc;
    theApp.m_pDoc = &doc;
    Playing link;
    theApp.m_pMainFrameLink = &link;

    // A 1024 x 1024 usable area: with 4-pixel cells at zoom 1 and 1-pixel cells at
    // zoom 4 every one of the 65536 cells of the 256 x 256 grid is visible; with the
    // default 20-pixel cells, and on the large grids, the view shows what fits.
    CQuorvelView view(&doc);
    view.resize(1024 + CQuorvelView::kScrollBarSize, 1024 + CQuorvelView::kScrollBarSize);
    const Case cases[] = {
        {"all cells, 4 px cells, zoom 1", 4, 1.0f, false},
        {"all cells, 4 px cells, zoom 1", 4, 1.0f, true},
        {"all cells, 1 px cells, zoom 4", 1, 4.0f, false},
        {"all cells, 1 px cells, zoom 4", 1, 4.0f, true},
        {"20 px cells, zoom 1, view-sized", 20, 1.0f, false},
        {"20 px cells, zoom 1, view-sized", 20, 1.0f, true},
        {"20 px cells, zoom 4, view-sized", 20, 4.0f, false},
        {"20 px cells, zoom 4, view-sized", 20, 4.0f, true},
        {"playing, all wired, 4 px, zoom 1", 4, 1.0f, false, true},
        {"playing, all wired, 4 px, zoom 1", 4, 1.0f, true, true},
        {"playing, all wired, 1 px, zoom 4", 1, 4.0f, false, true},
        {"playing, all wired, 1 px, zoom 4", 1, 4.0f, true, true},
        {"playing, 1024 grid, 1 px, zoom 1", 1, 1.0f, false, true, 1024},
        {"playing, 1024 grid, 1 px, zoom 1", 1, 1.0f, true, true, 1024},
        {"playing, 1024 grid, 4 px, zoom 1", 4, 1.0f, false, true, 1024},
        {"playing, 1024 grid, 4 px, zoom 1", 4, 1.0f, true, true, 1024},
        {"playing, 2048 grid, 1 px, zoom 1", 1, 1.0f, false, true, 2048},
        {"playing, 2048 grid, 1 px, zoom 1", 1, 1.0f, true, true, 2048},
        {"playing, 2048 grid, 4 px, zoom 1", 4, 1.0f, false, true, 2048},
        {"playing, 2048 grid, 4 px, zoom 1", 4, 1.0f, true, true, 2048},
    };
    double worst = 0;
    std::printf("grid lines on, one repaint of a 1024 x 1024 view; budget %.0f ms a frame\n", kFrameBudgetMs);
    int side = 0;
    for (const Case& c : cases) {
        if (c.side != side) {
            side = c.side;
            MakeGrid(doc, side);
        }
        theApp.m_cellWidth = theApp.m_cellHeight = int16_t(c.cellSize);
        view.ResetView();
        view.m_zoom = c.zoom;
        view.m_roundCells = c.round;
        link.playing = c.playing;
        const double ms = MsPerRepaint(view);
        const double ratio = ms / kFrameBudgetMs;
        worst = std::max(worst, ratio);
        std::printf("%4d x %-4d %-34s %-6s %7.3f ms  ratio %.3f\n", c.side, c.side, c.what, c.round ? "round" : "square",
                    ms, ratio);
    }
    std::printf("ratio: %.3f\n", worst);
    theApp.m_pMainFrameLink = nullptr;
    return 0;
}

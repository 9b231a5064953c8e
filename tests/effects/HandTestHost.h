#pragma once
// A hand-action host over a frame of the test's own: cell (x, y) of the seed holds
// its number 1 + y * columns + x, palette colour k is 0x100 + k, so a frame reads
// back as a table of names ("07", "p2", "bg").
#include "document/Frame.h"
#include "effects/hand/HandActionEngine.h"

#include <QString>
#include <memory>
#include <vector>

constexpr COLORREF kPaletteBase = 0x100;
constexpr COLORREF kTestBackground = 0x00ABCDEF;

class HandTestHost : public HandActionHost
{
public:
    // A seed frame of rows x cols numbered cells and a palette of paletteCount colours.
    HandTestHost(int rows, int cols, int paletteCount = 3);

    const Frame* CurrentFrame() const override { return hasFrame ? &current : nullptr; }
    int GridRows() const override { return current.m_rows; }
    int GridCols() const override { return current.m_cols; }
    QRect WorkingRect() const override { return rect; }
    HandActionSettings Settings() const override { return settings; }
    const COLORREF* PaletteColors() const override { return palette.data(); }
    int PaletteCount() const override { return int(palette.size()); }
    int PaletteIndex() const override { return index; }
    void SetPaletteIndex(int i) override { index = i; }
    COLORREF BackgroundFill() const override { return kTestBackground; }
    void StopPlayback() override;
    void StoreFrame(std::unique_ptr<Frame> frame) override;
    void SelectPaletteColor() override { ++selects; }

    // The last stored frame as names, rows separated by " / ".
    QString Stored() const;
    // The stored frame becomes the current one (for a second press).
    void Advance();
    // Region of cells, inclusive.
    void SetRegion(int x0, int y0, int x1, int y1) { rect = QRect(QPoint(x0, y0), QPoint(x1, y1)); }

    Frame current;
    bool hasFrame = true;
    QRect rect;
    HandActionSettings settings;
    std::vector<COLORREF> palette;
    int index = 0;
    bool playing = false;
    std::vector<std::unique_ptr<Frame>> stored;
    // What happened, in order: "stop", "store" (with playback still on: "store while playing").
    QStringList calls;
    int selects = 0;
};

// A cell's name: its seed number, "pK" for palette colour K, "bg" for the background.
QString CellName(COLORREF c);
// A frame as names, rows separated by " / ".
QString FrameNames(const Frame& f);

#pragma once
// The pen of the grid view without any widget: a press paints a cell of the frame
// being edited and starts a stroke, moves paint each further cell once, a release
// ends it. A cell takes the pen colour mixed into it by the host's operation, only
// inside the usable block region (or the grid) and the frame's own cells; the press
// repeats the colour along the row or column of the region by the fill mode. In
// palette cycle mode Single each painted cell steps the palette.
//
// The frame comes with every event and is never kept, so a frame removed between
// two events is never touched; null (nothing to edit, or playback) paints nothing.
#include "app/ColorRef.h"

#include <QPoint>

struct Frame;

// What the pen asks of the windows; every call has an empty default.
class PenToolHost
{
public:
    virtual ~PenToolHost() = default;
    // The cell's colour with the pen colour mixed in; Replace when there is no
    // operation to use.
    virtual COLORREF MixColor(COLORREF cell, COLORREF pen);
    // The palette stepped and theApp.m_penColor may have changed.
    virtual void PenColorChanged() {}
    // Cells of the frame changed.
    virtual void RepaintView() {}
};

class CPenTool
{
public:
    void SetHost(PenToolHost* host) { m_host = host; }

    // A press on cell: paints it with the fill mode; a stroke starts when there is
    // a frame.
    void Press(Frame* frame, const QPoint& cell);
    // A move during a stroke: a cell other than the last one is painted, without
    // the fill mode.
    void Move(Frame* frame, const QPoint& cell);
    void Release() { m_stroking = false; }

    bool IsStroking() const { return m_stroking; }
    // The cell of the last press or move that painted or tried to.
    QPoint LastCell() const { return m_lastCell; }

private:
    void Paint(Frame& frame, const QPoint& cell, bool applyFill);

    PenToolHost* m_host = nullptr;
    bool m_stroking = false;
    QPoint m_lastCell{-10, -10};
};

#pragma once
// What the drawing objects share with the canvas view: the editing state that
// their clicks, drags and confirmations read and write, and the few services they
// ask of it. The view implements the services; each has an empty default, so the
// objects can be driven without a window.
#include "canvas/CanvasTypes.h"

#include <QPoint>

class CUnit;

class CCanvasViewLink
{
public:
    virtual ~CCanvasViewLink() = default;

    int m_tool = ToolNone;
    int m_op = OpIdle;
    QPoint m_anchor;
    QPoint m_dragPoint;
    CUnit* m_pCurrent = nullptr;
    int m_clicks = 0;
    bool m_selectionToggled = false;
    bool m_handleGrabbed = false;
    int m_handle = -1;
    QPoint m_pressPoint;
    QPoint m_lastPoint;

    // Show or hide the text toolbar.
    virtual void ShowTextToolBar(bool /*show*/) {}
    // Let the text toolbar hand the font of its selection to the text being edited.
    virtual void ApplyTextToolBarFont(CUnit& /*text*/) {}
    // Record an undo step of the drawing.
    virtual void RecordUndoStep() {}
    // Show a context menu at a screen point; checkedCommand (0 for none) is shown
    // checked. The view carries out the chosen command itself.
    virtual void TrackContextMenu(int /*menuId*/, QPoint /*screen*/, int /*checkedCommand*/) {}
};

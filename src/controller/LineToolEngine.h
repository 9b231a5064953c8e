#pragma once
// The tools of the line panel without any widget: rectangle wiring, range copy,
// paste, delete, move and insert of lamps, undo, reset, and the wiring files. The
// grid view forwards its wiring-mode mouse events, the panel its buttons and port
// edit; both read the state back (tool, pick, drag, clipboard) to draw.
//
// The engine works on the document's wiring list and overlay, which it looks up at
// every use: it keeps no pointer to a record or to an overlay. Its clipboard holds
// copies of the copied records.
//
// The engine shows no window: what stopped a tool, the questions asked on the way
// and the choice of a wiring file go to its host.
#include "document/LinePoint.h"
#include "document/WiringModel.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <deque>
#include <vector>

class CQuorvelDoc;

enum class LineTool : BYTE {
    DefineRect = 0,
    RangeCopy = 1,
    Delete = 2,
    Paste = 3,
    MovePixel = 4,
    InsertPixel = 5,
};

// Paste flags: the keys held at the press.
enum PasteFlags : int { PasteMirrorColumns = 1, PasteMirrorRows = 2, PasteAltKey = 4 };

// One undo step. A rectangle entry {left, top, right, bottom} comes from rectangle
// wiring or a paste and lists the cells of the lamps that operation added; a snapshot
// entry {id, -1, -1, -1} comes from a delete whose copy of the wiring went to the
// snapshot file of that id.
struct LineUndoEntry
{
    int32_t v[4] = {0, 0, 0, 0};
    std::vector<CellPos> added;

    bool IsSnapshot() const { return v[2] == -1; }
    int SnapshotId() const { return v[0]; }
    CellRect Rect() const { return CellRect{v[0], v[1], v[2], v[3]}; }
};

// Why a tool did nothing: the host shows the message of each.
enum class LineToolProblem {
    PortNotSet,      // the port edit reads 0
    SeveralPorts,    // the clipboard spans several ports
    PasteOccupied,   // a lamp already sits in the paste target
    ClipboardEmpty,  // nothing was copied
    NeonCopy,        // copy in neon wiring
    NothingToUndo,
    NoLineData,      // save with an empty wiring
    SaveFailed,
    NoWiringList,    // open without a document
    OpenFailed,      // unreadable or malformed wiring file
    FileMismatch,    // the file is for another grid size or wiring mode
};

// What the engine asks of the windows: the grid view and the panel implement it.
// Every call has an empty default, so a test implements only what it watches.
class LineToolHost
{
public:
    virtual ~LineToolHost() = default;
    // A tool stopped; the host tells the user why.
    virtual void ReportProblem(LineToolProblem /*problem*/) {}
    // Questions in the middle of a tool; true goes on, the defaults decline.
    virtual bool ConfirmDelete(const CellRect& /*cells*/) { return false; }
    virtual bool ConfirmReplaceWiring() { return false; }
    virtual bool ConfirmReset() { return false; }
    // The wiring file to write or read; empty when cancelled.
    virtual QString LineFileToSave() { return QString(); }
    virtual QString LineFileToOpen() { return QString(); }
    virtual void RepaintView() {}
    virtual void FocusView() {}
    // Switch the view's paste preview on and clear its rubber-band anchor.
    virtual void StartPastePreview() {}
    // The panel shows every tool button unchecked except CheckedToolCommand().
    virtual void ToolButtonsChanged() {}
    // Text of status pane 0.
    virtual void ShowStatus(const QString& /*text*/) {}
    // The engine itself changed PortValue() or Mode() (wiring mode entered, a
    // palette click, a spin step): the panel shows them again.
    virtual void PortOrModeChanged() {}
};

class CLineToolEngine
{
public:
    CLineToolEngine();

    void SetHost(LineToolHost* host) { m_host = host; }

    // --- the grid view ---
    // Entering wiring mode: the document whose list and overlay the tools edit, the
    // wiring mode (always Led), and the port edit back to 1.
    void SetWiringMode(CQuorvelDoc* doc, BYTE mode);
    void LeaveWiringMode();
    bool InWiringMode() const { return m_inWiringMode; }

    // Mouse events of the view in wiring mode, on cells (quotients of the view's
    // point-to-cell rule; they may lie off the grid). The view repaints after each.
    void OnLeftButtonDown(int col, int row, Qt::KeyboardModifiers keys);
    void OnMouseMove(int col, int row);
    // The release cell ends the drag.
    void OnLeftButtonUp(int col, int row, Qt::KeyboardModifiers keys);
    // A right click: every tool but DefineRect is cancelled. True when it was (the
    // view then shows no menu).
    bool OnRightButtonDown();

    // The same as the view's calls in the form the tools take them.
    // Release of a drag: m_dragRect was set; modifier 0 none, 1 Ctrl, 2 Shift,
    // 3 Alt; direction 0 to 3 (DragDirection).
    void ApplyTool(int modifier, int direction);
    // Press with the Paste tool: the cell and the keys (PasteFlags).
    void PasteAt(int col, int row, int flags);
    void SetDragRect(const CellRect& rect) { m_dragRect = rect; }

    // --- the panel ---
    // Tool bar commands 32903 to 32910 and 32914; false for any other command (the
    // background commands 32911 and 32913 belong to the view).
    bool OnToolCommand(int commandId);
    void OnDelete();   // button "删除"
    void OnCopy();     // hidden button "复制"
    void OnPaste();    // hidden button "粘贴"
    void OnUndo();
    // Asks first when the wiring is not empty (the reset cannot be undone).
    void OnReset();
    void OnSave();
    void OnOpen();
    void ResetToolButtons();

    // The port edit: 1-based, 0 when it reads no number.
    void SetPortValue(int port) { m_port = port; }
    int PortValue() const { return m_port; }
    // The spin: a negative delta raises the port by 1, any other lowers it unless it
    // is below 2. Returns the new value.
    int StepPort(int delta);
    // Leaving the port edit: in wiring mode a port of 0 brings the port message and
    // false (the panel puts the focus back).
    bool CheckPortOnLeave();
    // A click at pt on the port palette drawn in palette: in Led wiring the port of
    // the cell; the view gets the focus.
    void OnPaletteClick(const QRect& palette, const QPoint& pt);

    // The document replaced or emptied its wiring (new grid, delete row or column,
    // the wiring checker): the clipboard, pick and undo list go.
    void OnWiringReplaced();

    // Wiring model operations on the document's list.
    bool IsCellFree(int row, int col) const;
    void ClearWiringList();

    // --- state read by the view and the panel ---
    LineTool Tool() const { return m_tool; }
    void SetTool(LineTool tool) { m_tool = tool; }
    BYTE Mode() const { return m_mode; }
    int Order() const { return m_order; }
    // The picked lamp's cell, (-1, -1) when none.
    int PickCol() const { return m_pickCol; }
    int PickRow() const { return m_pickRow; }
    const CellRect& DragRect() const { return m_dragRect; }
    // The copied lamps in copy order, and their bounding box.
    const std::vector<LinePoint>& Clipboard() const { return m_clipboard; }
    const CellRect& ClipboardRect() const { return m_clipRect; }
    // The cells a paste at (col, row) with these flags would fill, in clipboard order
    // (for the view's preview).
    std::vector<CellPos> PasteTargets(int col, int row, int flags) const;
    // A drag running from DragStart() to DragCell().
    bool IsDragging() const { return m_dragging; }
    CellPos DragStart() const { return m_dragStart; }
    CellPos DragCell() const { return m_dragCell; }
    // Status pane 2 during a drag: "X:%d,Y:%d,W:%d,H:%d".
    QString DragStatusText() const;
    // The undo entries, newest first.
    const std::deque<LineUndoEntry>& UndoEntries() const { return m_undoList; }
    // The tool command shown checked (32903, 32905, 32906 ...), 0 for none.
    int CheckedToolCommand() const { return m_checkedCommand; }
    // The snapshot file of an undo id.
    static QString SnapshotPath(int id);

private:
    LinePointList* List() const;
    Frame* Overlay() const;
    int Rows() const;
    int Cols() const;
    bool PortUsable();
    void Report(LineToolProblem problem);

    void WireRectangle();
    void PasteClipboardAt(int col, int row, int flags);
    void CopyRange();
    void DeleteInRect();
    void MovePixel(int direction);
    void InsertPixel();
    void UndoRectangle(const LineUndoEntry& entry);
    void UndoSnapshot(const LineUndoEntry& entry);
    // Records went away: the clipboard and the pick go with them.
    void ForgetRecords();
    // Deletes every record and clears the overlay.
    void RemoveAllRecords();
    // Reset without a question: no wiring, no undo steps, the whole grid as rectangle.
    void ResetWiring();
    void PushUndo(LineUndoEntry entry);
    void Repaint();
    void Focus();

    QPointer<CQuorvelDoc> m_pDoc;
    LineToolHost* m_host = nullptr;
    bool m_inWiringMode = false;

    BYTE m_mode = WiringLed;
    int m_order = 0;
    int m_pickCol = -1;
    int m_pickRow = -1;
    LineTool m_tool = LineTool::DefineRect;
    CellRect m_dragRect;
    std::vector<LinePoint> m_clipboard;
    CellRect m_clipRect;
    std::deque<LineUndoEntry> m_undoList;
    int m_port = 1;
    int m_checkedCommand = 0;

    bool m_dragging = false;
    CellPos m_dragStart = kNoCell;
    CellPos m_dragCell = kNoCell;
};

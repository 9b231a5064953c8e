#pragma once
// The canvas view's logic, without a window: the tools, the press, move, release
// and double-click steps, selection, moving and resizing by handles, deleting,
// the context menus, the toggles and the canvas size; the drawing of all objects
// and the axes; the drawing turned into a frame; and the undo snapshots.
//
// Tracking draws into a screen buffer (the whole canvas, one pixel per logical
// unit, device = logical - origin) in NOT-XOR, so that a shape drawn twice is gone;
// the window only shows that buffer. The window is reached through a small host.
#include "canvas/CanvasDC.h"
#include "canvas/CanvasModel.h"
#include "canvas/CanvasUndoRing.h"
#include "canvas/CanvasViewLink.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

class CQuorvelDoc;
class CUnit;

// The drawing attributes the property sheet gives new objects, and its eyedropper.
struct CanvasSheetValues
{
    int penStyle = PS_SOLID;
    int penWidth = 1;
    int hatch = HS_BDIAGONAL;
    int brushStyle = BS_HOLLOW;
    int bkMode = OPAQUE;
    COLORREF penColor = 0;
    COLORREF brushColor = 0xFFFFFF;
    COLORREF bkColor = 0xFFFFFF;
    // 4 while the eyedropper is armed.
    int pickMode = 0;
    COLORREF curColor = 0;
};

// The pop-up menu of the canvas in select mode.
constexpr int kCanvasSelectMenu = 364;
constexpr int kPickModeArmed = 4;

// Draws a picture scaled to width x height into a buffer of width x height colours,
// the picture's rows in reverse order (the media layer's ScaleBitmapToPixelBuffer).
using PixelBufferScaler = std::function<void(const QImage& bitmap, int width, int height, COLORREF* buffer)>;

// A canvas size and origin as the size dialog gives them.
struct CanvasArea
{
    QSize size;
    QPoint origin;
};

// What the engine asks of its window. Every member has a harmless default.
class CanvasEngineHost
{
public:
    virtual ~CanvasEngineHost() = default;
    virtual bool TextToolBarVisible() const { return false; }
    virtual void ShowTextToolBar(bool /*show*/) {}
    virtual void ApplyTextToolBarFont(CUnit& /*text*/) {}
    // Shows a pop-up menu at a screen point; the chosen command, or 0.
    virtual int PopupMenu(int /*menuId*/, QPoint /*screen*/, int /*checkedCommand*/) { return 0; }
    virtual void CaptureMouse(bool /*capture*/) {}
    virtual void ReportCoordinates(QPoint /*logical*/, QPoint /*device*/) {}
    virtual void SetUndoButtons(bool /*undoEnabled*/, bool /*redoEnabled*/) {}
    // The eyedropper's colour for the colour page.
    virtual void SetCurrentColor(COLORREF /*color*/) {}
    // The sheet shows values taken from a grabbed object (copy style).
    virtual void SheetValuesChanged() {}
    // The canvas size dialog; nothing when it was cancelled.
    virtual std::optional<CanvasArea> AskCanvasArea(const CanvasArea& /*current*/) { return std::nullopt; }
    // The screen buffer changed (repaint) or was made anew at another size.
    virtual void ScreenChanged() {}
    virtual void ScreenResized(QSize /*size*/) {}
};

class CCanvasEngine : public CCanvasViewLink
{
public:
    // The drawing is the document's; host may be null.
    CCanvasEngine(CQuorvelDoc& doc, CanvasEngineHost* host);
    ~CCanvasEngine() override;

    // The view's first showing: the screen buffer of the canvas size, the origin of
    // the drawing, no tool, and the undo ring filled with the drawing.
    void InitialUpdate();

    // Mouse steps at a point of the screen buffer (device units).
    void Press(QPoint device);
    void MouseMove(QPoint device);
    void Release(QPoint device);
    void DoubleClick(QPoint device);
    // The context menu at a screen point.
    void ContextMenu(QPoint screen);
    // Delete released: the selected objects go.
    void DeleteKey() { DeleteSelected(); }

    // Tool commands.
    void ChooseTool(int tool);
    void OnToolSelect();
    void OnToolNone();
    void Confirm();
    void DeselectAll();
    void DeleteSelected();
    void ToggleCopyStyle() { m_copyStyle = !m_copyStyle; }
    void ToggleMouseCapture() { m_captureMouse = !m_captureMouse; }
    void ToggleAxes();
    void OnCanvasSize();

    // Drawing.
    void DrawAllObjects(CCanvasDC& dc);
    void DrawAxes(CCanvasDC& dc);
    // The screen buffer drawn anew: white, the objects, the axes; then the undo
    // and redo buttons by the ring's state.
    void Redraw();
    // The whole canvas rendered on white, as printing and the frame conversion use it.
    QImage RenderCanvas();
    // The drawing scaled to the grid by scale and stored as a frame by the insert
    // mode; false (with a message, nothing stored) when the buffers cannot be had.
    bool ConvertDrawingToFrame(const PixelBufferScaler& scale);

    // Undo.
    void RecordUndoStep() override;
    void OnUndo();
    void OnRedo();
    bool UndoEnabled() const;
    bool RedoEnabled() const;

    // Services for the drawing objects.
    void ShowTextToolBar(bool show) override;
    void ApplyTextToolBarFont(CUnit& text) override;
    void TrackContextMenu(int menuId, QPoint screen, int checkedCommand) override;

    CCanvasModel& Model() { return m_model; }
    const QImage& Screen() const { return m_screen; }
    CCanvasDC& ScreenDC() { return *m_dc; }
    CanvasUndoRing& UndoRing() { return m_ring; }
    QSize CanvasSize() const { return m_model.m_canvasSize; }
    QPoint LogicalPoint(QPoint device) const { return device + m_origin; }
    // The placeholder object that stands for "no object".
    CUnit* Placeholder() { return m_placeholder.get(); }

    QPoint m_origin{-400, -400};
    bool m_showAxes = true;
    bool m_copyStyle = false;
    int m_undoCount = 0;
    int m_undoPos = 0;
    bool m_undone = false;
    bool m_captureMouse = true;
    CanvasSheetValues m_sheet;

private:
    // The common start of every mouse step: the logical point, the raster mode and
    // the coordinates shown.
    QPoint Prepare(QPoint device);
    void PressCompletion(QPoint p);
    void PressDrop(QPoint p);
    void PressHitTest(QPoint p);
    void PressCreate(QPoint p);
    void PressAttributes();
    void PickColor(QPoint p);
    // The screen buffer of the canvas size; false when the size cannot be held.
    bool MakeScreen();
    // Ends any drag or creation: no current object or handle, the mouse let go.
    void DropCurrent();
    // DropCurrent when the current object is gone; true when it was.
    bool ForgetCurrent();
    bool IsLive(const CUnit* object);
    // Replaces the drawing by a snapshot; false (said, nothing changed) when it
    // cannot be read.
    bool LoadSnapshot(int index);
    void ReportRingFailure();
    void Capture(bool on);

    CQuorvelDoc& m_doc;
    CCanvasModel& m_model;
    CanvasEngineHost* m_host;
    CanvasEngineHost m_noHost;
    std::unique_ptr<CUnit> m_placeholder;
    QImage m_screen;
    std::unique_ptr<CCanvasDC> m_dc;
    CanvasUndoRing m_ring;
    bool m_ringReady = false;
};

// Canvas sizes the screen buffer and the conversion can hold: both sides positive,
// the picture within 256 MiB.
bool IsUsableCanvasSize(QSize size);

#pragma once
// The grid editor view: the current frame as a grid of cells with optional grid
// lines, the block selection's tracker, only the wired cells while playing, the
// wiring display in wiring mode, and a welcome picture while there is no frame.
// It keeps its own zoom, origin and scroll bars. Every paint goes into an
// off-screen image of the usable client area, which is then copied to the window.
#include "app/ColorRef.h"
#include "app/CommandMap.h"
#include "controller/LineViewLink.h"
#include "controller/LineToolEngine.h"
#include "document/DocView.h"
#include "document/FrameList.h"
#include "document/PlaybackController.h"
#include "effects/PenTool.h"
#include "render/GridGeometry.h"
#include "ui/view/OverlayLayer.h"
#include "ui/view/RectTracker.h"
#include "ui/view/TrackerDrag.h"
#include "ui/view/ViewCursors.h"
#include "render/WiringToolState.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class CDib;
class CQuorvelDoc;
class QPrinter;
class QScrollBar;

// kNoCell as a point of the view's wiring drag.
constexpr QPoint kNoCellPoint{kNoCell.col, kNoCell.row};

// The view's built-in texts.
namespace ViewText {
QString RowColFormat();       // status pane 1: row and column, 1-based
QString RgbFormat();          // status pane 2: red, green, blue of the cell
QString TotalFormat();        // status pane 3: frame count
QString WiringHint();         // status pane 0 on entering wiring mode
QString PortPixelFormat();    // status pane 3 in wiring mode: port and pixel, 1-based
QString WiringHintEnglish();
QString PortPixelFormatEnglish();
}  // namespace ViewText

class CQuorvelView : public QWidget, public CDocView, public LineViewLink
{
    Q_OBJECT
public:
    // The width of the scroll bar strips along the right and bottom edges.
    static constexpr int kScrollBarSize = 18;

    // A view of doc (theApp's document when null); it becomes theApp's grid view.
    explicit CQuorvelView(CQuorvelDoc* doc = nullptr, QWidget* parent = nullptr);
    ~CQuorvelView() override;

    CQuorvelDoc* GetDocument() const;

    void OnDocumentUpdate() override;
    // Status pane 3: the frame total of the document.
    void ShowTotalFrames() override;
    // Origin at the client centre, zoom 1, scroll bars to match.
    void ResetView() override;

    void ShowTotalFrames(int n);
    // Status formats from the language file again; the line panel's texts too
    // while in wiring mode.
    void ReloadTexts();

    // Paints the view onto dc from (0, 0).
    void OnDraw(QPainter& dc);
    // Paints the usable area (the page in fit mode) into target, which is made
    // that size when it is not.
    void PaintInto(QImage& target);
    QImage RenderImage();

    // The geometry of the grid at the current zoom and origin.
    GridGeometry Geometry() const;
    // The client area less the scroll bar strips.
    QRect UsableRect() const;
    // Scroll ranges 0 .. zoomed grid size and positions tied to the origin.
    void UpdateScrollBars();

    // The line panel's tool state shown in wiring mode. By default it is read from
    // the line tool engine before each paint; a state set here (not owned) is shown
    // instead, null goes back to the engine's.
    void SetWiringTool(WiringToolState* tool) { m_pWiringTool = tool; }
    WiringToolState* GetWiringTool();
    // The engine of the line panel that wiring mode hands its mouse events to: the
    // main window's, or one set here (not owned; null goes back to the main window's).
    void SetLineToolEngine(CLineToolEngine* engine) { m_pEngine = engine; }
    CLineToolEngine* LineEngine() const;

    // --- editing ---
    // The tab control's page: 2 (" Line ") enters wiring mode, any other leaves it.
    void SetWiringMode(int tab);
    // Asks for a picture and lays it under the wiring as a draggable overlay item; a
    // picture that cannot be read keeps the previous one.
    void LoadWiringBackground() override;

    // Mouse and keyboard, in client coordinates.
    void OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers keys);
    void OnMouseMove(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys);
    void OnLButtonUp(const QPoint& point, Qt::KeyboardModifiers keys);
    void OnRButtonDown(const QPoint& point);
    // The cursor the view shows at point with these keys held.
    ViewCursor CursorAt(const QPoint& point, Qt::KeyboardModifiers keys) const;
    void OnSetCursor(const QPoint& point, Qt::KeyboardModifiers keys);
    // True when key (with keys held) is one of the view's own keys; it was handled.
    bool OnKeyDown(int key, Qt::KeyboardModifiers keys);
    // True while OnKeyDown runs: a key that arrives meanwhile is not handled.
    bool InKeyDown() const { return m_inKeyDown; }
    // Zoom by factor around the mouse at mouse (or keeping the origin with ctrl).
    void ZoomBy(float factor, bool ctrl, const QPoint& mouse);
    // Pan by one step of the arrow key (Qt::Key_Left ... Qt::Key_Down).
    void Pan(int arrowKey, Qt::KeyboardModifiers keys);

    // Scroll bar messages; thumbPos is used by Thumb only.
    enum ScrollCode { LineUp, LineDown, PageUp, PageDown, Thumb };
    void OnHScroll(ScrollCode code, int thumbPos = 0);
    void OnVScroll(ScrollCode code, int thumbPos = 0);

    // The playback whose ticks the view shows (not owned; the main window's). Each
    // frame it puts on show is painted, numbered in the play strip and sent out.
    void SetPlaybackController(CPlaybackController* playback);
    CPlaybackController* PlaybackController() const { return m_pPlayback; }
    // The play timer (timer 1) is the playback's; a call with its id is one tick.
    static constexpr int kPlayTimerId = 1;
    void OnTimer(int id);

    // The view's commands.
    void OnShowGrid();
    void OnSystemParameters();
    void OnOriginalSize();
    void OnScrollDisplay();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditDelete();

    // LineViewLink: what the " Line " page asks of the view.
    void StartPastePreview() override;
    void SetMoveBackground(bool on) override { m_moveBackground = on ? 1 : 0; }

    // The block selection is being drawn or resized.
    bool IsTrackingBlock() const { return m_trackerDrag.Active(); }

    // Printing what the view shows, scaled to the page.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    bool PrintTo(QPrinter* printer);
    QPrinter* Printer();

    // The view's place on the command route: first.
    CommandMap m_commands;

    // The pen that the left button paints with outside wiring mode.
    const CPenTool& PenTool() const { return m_pen; }

    // --- fields, in the order of the design ---
    BYTE m_showGrid = 1;
    COLORREF m_gridLineColor = 0x646464;  // grid lines and the outline of wiring dots
    BYTE m_roundCells = 0;
    QString m_rowColFormat;
    QString m_rgbFormat;
    QString m_totalFormat;
    QString m_wiringHint;
    QString m_portPixelFormat;
    BYTE m_fitMode = 0;                 // grid centred in a page, nothing scrolled
    QPoint m_origin;                    // grid centre in client coordinates
    float m_zoom = 1.0f;
    QSize m_pageSize{500, 500};         // the page of fit mode
    QScrollBar* m_vScroll = nullptr;    // id 101
    QScrollBar* m_hScroll = nullptr;    // id 102
    BYTE m_pastePreviewKeys = 0;        // Ctrl 1, Shift 2 at the last paste preview
    BYTE m_pastePreviewDirty = 1;
    // Wiring drag: the current cell, or with the Paste tool the client point of the
    // paste preview; x is kNoCellPoint's when neither is active.
    QPoint m_dragCell = kNoCellPoint;
    QPoint m_dragStartCell = kNoCellPoint;
    BYTE m_inWiringMode = 0;
    RectTracker m_tracker;
    COverlayLayer m_overlay;            // holds the wiring background picture
    std::unique_ptr<CDib> m_pBackgroundDib;
    BYTE m_moveBackground = 0;          // mouse and zoom keys act on the background

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void RegisterCommands();
    // Sends a command through the main window's routing chain, as a key or menu
    // would; without a main window the view runs its own handler.
    void SendCommandToMainWindow(int id);
    // The frame the pen paints: the current one, none during playback.
    Frame* FrameToEdit() const;
    void StartBlockTracking(const QPoint& point);
    void FinishBlockTracking(const QPoint& point);
    void ShowCellStatus(const QPoint& cell);
    void ShowBlockMenu(const QPoint& point);
    // The wiring mouse: the engine's drag mirrored into m_dragStartCell / m_dragCell.
    void MirrorEngineDrag();
    // Moves the wiring background item by delta.
    void MoveBackgroundBy(const QPoint& delta);
    void ApplyScroll(Qt::Orientation orientation, ScrollCode code, int thumbPos);
    // A tick put the frame of number index on show.
    void OnFrameShown(int index);
    // The live output of one play tick (the hand panel's USB output).
    void SendLiveOutput();
    // The frame painted: the frame on show while playing, else the current one.
    const Frame* FrameOnShow() const;
    WiringToolState* ActiveWiringTool();
    void PaintWiringLayer(QImage& image, const GridGeometry& g);
    void PaintBlockTracker(QImage& image, const GridGeometry& g);
    void PaintWiringFeedback(QImage& image, const GridGeometry& g);
    void PaintWelcome(QImage& image);
    // The welcome picture of the current language stretched to size; null when
    // the file is missing or unreadable.
    QImage WelcomePicture(const QSize& size);

    QPointer<CQuorvelDoc> m_pDocument;
    bool m_inKeyDown = false;
    WiringToolState* m_pWiringTool = nullptr;
    CLineToolEngine* m_pEngine = nullptr;
    // The engine's tool state as the wiring painter reads it.
    struct EngineToolState : WiringToolState
    {
        void ApplyLanguageTexts() override;
    } m_engineTool;
    TrackerDrag m_trackerDrag;
    // The press that started a tracker drag: the pen paints there when it ends.
    QPoint m_trackPress;
    CPenTool m_pen;
    // The pen's colour mix is the hand panel's; a step of the palette shows in the
    // palette bar; painted cells show at once.
    struct PenHost : PenToolHost
    {
        explicit PenHost(CQuorvelView* v) : view(v) {}
        COLORREF MixColor(COLORREF cell, COLORREF pen) override;
        void PenColorChanged() override;
        void RepaintView() override;
        CQuorvelView* view;
    } m_penHost{this};
    QPointer<CPlaybackController> m_pPlayback;
    QImage m_buffer;
    std::unique_ptr<QPrinter> m_printer;

    struct WelcomeCache
    {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        QImage picture;
        QImage scaled;
    } m_welcome;
};

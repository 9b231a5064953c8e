#pragma once
// The grid editor view: the current frame as a grid of cells with optional grid
// lines, the block selection's tracker, only the wired cells while playing, the
// wiring display in wiring mode, and a welcome picture while there is no frame.
// It keeps its own zoom, origin and scroll bars. Every paint goes into an
// off-screen image of the usable client area, which is then copied to the window.
#include "app/ColorRef.h"
#include "app/CommandMap.h"
#include "document/DocView.h"
#include "document/FrameList.h"
#include "ui/GridGeometry.h"
#include "ui/OverlayLayer.h"
#include "ui/RectTracker.h"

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
struct WiringToolState;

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

class CQuorvelView : public QWidget, public CDocView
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

    // The line panel's tool state shown in wiring mode (not owned; may be null).
    void SetWiringTool(WiringToolState* tool) { m_pWiringTool = tool; }
    WiringToolState* GetWiringTool() const { return m_pWiringTool; }

    // Printing what the view shows, scaled to the page.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    bool PrintTo(QPrinter* printer);
    QPrinter* Printer();

    // The view's place on the command route: first.
    CommandMap m_commands;

    // --- fields, in the order of the design ---
    int16_t m_lastCellCol = -10;        // cell last painted by a drag
    int16_t m_lastCellRow = -10;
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
    // paste preview; x is -100 when neither is active.
    QPoint m_dragCell{-100, -100};
    QPoint m_dragStartCell{-100, -100};
    BYTE m_inWiringMode = 0;
    FramePos m_playPos = nullptr;       // next frame of the play timer
    int m_playCounter = 0;
    RectTracker m_tracker;
    COverlayLayer m_overlay;            // holds the wiring background picture
    std::unique_ptr<CDib> m_pBackgroundDib;
    BYTE m_moveBackground = 0;          // mouse and zoom keys act on the background

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RegisterCommands();
    void PaintWiringLayer(QImage& image, const GridGeometry& g);
    void PaintBlockTracker(QImage& image, const GridGeometry& g);
    void PaintWiringFeedback(QImage& image, const GridGeometry& g);
    void PaintWelcome(QImage& image);
    // The welcome picture of the current language stretched to size; null when
    // the file is missing or unreadable.
    QImage WelcomePicture(const QSize& size);

    QPointer<CQuorvelDoc> m_pDocument;
    WiringToolState* m_pWiringTool = nullptr;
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

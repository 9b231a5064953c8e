#pragma once
// The canvas view: a scrollable window over the canvas engine. It forwards the
// mouse, keys and context menus to the engine, shows the engine's screen buffer
// (only in paintEvent), and gives the engine its pop-up menus, the canvas size
// dialog, the status bar coordinates, mouse capture and printing.
#include "canvas/CanvasEngine.h"

#include <QAbstractScrollArea>
#include <memory>

class CQuorvelDoc;
class CDLineProperty;
class CTextFontBar;
class QPrinter;

class CPennaroView : public QAbstractScrollArea, public CanvasEngineHost
{
    Q_OBJECT
public:
    explicit CPennaroView(CQuorvelDoc& doc, QWidget* parent = nullptr);
    ~CPennaroView() override;

    CCanvasEngine& Engine() { return m_engine; }

    // The first showing: engine ready, scrolled to (900, 600) as far as it goes.
    void OnInitialUpdate();
    // A toolbox command (tools, toggles, size, redraw, undo, redo, drawing to a
    // frame); false for a command the view does not take.
    bool OnCommand(int command);
    bool ConvertDrawingToFrame();

    // Printing: the whole canvas scaled by the printer's to the screen's resolution.
    void OnFilePrint();
    void OnFilePrintPreview();
    bool PrintTo(QPrinter* printer);

    // The scroll position in canvas pixels.
    QPoint ScrollPosition() const;
    void ScrollTo(QPoint position);
    // A window point as a point of the engine's screen buffer.
    QPoint CanvasPoint(QPoint viewportPoint) const;

    bool UndoButtonEnabled() const { return m_undoEnabled; }
    bool RedoButtonEnabled() const { return m_redoEnabled; }
    bool MouseCaptured() const { return m_captured; }

    // CanvasEngineHost
    bool TextToolBarVisible() const override { return m_textToolBarVisible; }
    void ShowTextToolBar(bool show) override;
    void ApplyTextToolBarFont(CUnit& text) override;
    int PopupMenu(int menuId, QPoint screen, int checkedCommand) override;
    void CaptureMouse(bool capture) override;
    void ReportCoordinates(QPoint logical, QPoint device) override;
    void SetUndoButtons(bool undoEnabled, bool redoEnabled) override;
    void SetCurrentColor(COLORREF color) override;
    void SheetValuesChanged() override;
    std::optional<CanvasArea> AskCanvasArea(const CanvasArea& current) override;
    void ScreenChanged() override;
    void ScreenResized(QSize size) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // The scroll ranges and page steps for a screen buffer of that size.
    void UpdateScrollRanges(QSize canvas);
    void UpdateCursor();
    QPrinter* Printer();
    // The main window's property sheet, or null.
    CDLineProperty* PropertySheet() const;
    CTextFontBar* TextFontBar() const;

    CCanvasEngine m_engine;
    std::unique_ptr<QPrinter> m_printer;
    bool m_textToolBarVisible = false;
    bool m_undoEnabled = false;
    bool m_redoEnabled = false;
    bool m_captured = false;
};

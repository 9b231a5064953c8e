/*
 * Joins the canvas engine to a scrollable window. Mouse events become canvas points by adding the
 * scroll position, go to m_engine, and the cursor is then set from the engine's current operation.
 * The engine calls back through CanvasEngineHost for menus, mouse capture, status texts, dialogs
 * and repaints, and paintEvent only copies its finished screen buffer. The view registers itself
 * with the application and lends its engine to the text font bar, and the destructor takes both
 * back. The property sheet and font bar are looked up at each use and may be null.
 */
#include "ui/view/PennaroView.h"

#include "app/CommandIds.h"
#include "app/PanelLinks.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "canvas/StrokeObjects.h"
#include "media/BitmapScaling.h"
#include "ui/dialogs/AreaDlg.h"
#include "ui/view/TextEditWindow.h"
#include "ui/dialogs/DLineDlg2.h"
#include "ui/dialogs/DLineProperty.h"
#include "ui/view/DlgHandImg.h"
#include "ui/view/PrintDialogs.h"
#include "ui/widgets/MainWindowHost.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/TextFontBar.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

namespace {

// The toolbox's tool commands and the tools they choose.
int ToolOfCommand(int command)
{
    // The -1 sends OnCommand on to its own switch, so a tool's value must not be negative.
    switch (command) {
    case CmdCanvasToolLine: return ToolLine;
    case CmdCanvasToolCurve: return ToolCurve;
    case CmdCanvasToolRectangle: return ToolRectangle;
    case CmdCanvasToolRoundRectangle: return ToolRoundRectangle;
    case CmdCanvasToolEllipse: return ToolEllipse;
    case CmdCanvasToolCircle: return ToolCircle;
    case CmdCanvasToolPolygon: return ToolPolygon;
    case CmdCanvasToolRotEllipse: return ToolLiEllipse;
    case CmdCanvasToolCircularArc: return ToolRoundArc;
    case CmdCanvasToolEllipticArc: return ToolEllipseArc;
    case CmdCanvasToolBezier: return ToolPolyBezier;
    case CmdCanvasToolText: return ToolText;
    default: return -1;
    }
}

// The text is read as UTF-8 by PopupMenu, so the literals must be stored in that encoding.
struct MenuItem
{
    int command;
    const char* text;
};

// The items of the canvas's pop-up menus.
std::vector<MenuItem> MenuItems(int menuId)
{
    switch (menuId) {
    case kEllipseMenu: return {{CmdCanvasRotate, "旋转"}};
    case kPolyBezierMenu: return {{CmdCanvasConfirm, "确定"}};
    case kCanvasSelectMenu: return {{CmdCanvasDelete, "删除"}};
    default: return {};
    }
}

}  // namespace

// The engine is built with this as its host before the constructor body runs, so callbacks can
// arrive early. The members declared after m_engine get their initial values only after it is
// built, so nothing a callback stores in them during that time would last.
CPennaroView::CPennaroView(CQuorvelDoc& doc, QWidget* parent) : QAbstractScrollArea(parent), m_engine(doc, this)
{
    // Without tracking, Qt sends move events only while a button is held; the engine is to get all
    // of them.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    theApp.m_pCanvasView = this;
    InstallTextEditWindows(this);
    if (CTextFontBar* bar = TextFontBar())
        bar->SetCanvas(&m_engine);
    UpdateScrollRanges(m_engine.Screen().size());
}

CPennaroView::~CPennaroView()
{
    // The bar is cleared only if it still points to this engine, so a canvas set by another view
    // stays. The application's view pointer is treated the same way.
    if (CTextFontBar* bar = TextFontBar(); bar && bar->Canvas() == &m_engine)
        bar->SetCanvas(nullptr);
    if (theApp.m_pCanvasView == this) {
        theApp.m_pCanvasView = nullptr;
        InstallTextEditWindows(nullptr);
    }
}

void CPennaroView::OnInitialUpdate()
{
    // The order matters: a scroll bar limits its value to its range, so the ranges must be current
    // before scrolling. With a 1200 x 800 buffer and an 800 x 600 viewport, (900, 600) ends at
    // (400, 200).
    m_engine.InitialUpdate();
    UpdateScrollRanges(m_engine.Screen().size());
    ScrollTo(QPoint(900, 600));
}

bool CPennaroView::OnCommand(int command)
{
    const int tool = ToolOfCommand(command);
    if (tool >= 0) {
        m_engine.ChooseTool(tool);
        UpdateCursor();
        return true;
    }
    switch (command) {
    case CmdCanvasToolSelect: m_engine.OnToolSelect(); break;
    case CmdCanvasToolNone: m_engine.OnToolNone(); break;
    case CmdCanvasCopyStyle: m_engine.ToggleCopyStyle(); break;
    case CmdCanvasMouseCapture: m_engine.ToggleMouseCapture(); break;
    case CmdCanvasSize: m_engine.OnCanvasSize(); break;
    case CmdCanvasRedraw: m_engine.Redraw(); break;
    case CmdCanvasAxes: m_engine.ToggleAxes(); break;
    case CmdCanvasUndo: m_engine.OnUndo(); break;
    case CmdCanvasRedo: m_engine.OnRedo(); break;
    case CmdCanvasToFrame: ConvertDrawingToFrame(); break;
    case CmdCanvasDelete: m_engine.DeleteSelected(); break;
    case CmdCanvasConfirm: m_engine.Confirm(); break;
    default: return false;
    }
    // A command may change the engine's operation, so the cursor is set after it has run. The
    // return value says that the command was taken, not that it changed something.
    UpdateCursor();
    return true;
}

bool CPennaroView::ConvertDrawingToFrame() { return m_engine.ConvertDrawingToFrame(ScaleBitmapToPixelBuffer); }

// --- Scrolling and painting ---

QPoint CPennaroView::ScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CPennaroView::ScrollTo(QPoint position)
{
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
    viewport()->update();
}

// With the scroll bars at (400, 200), the window point (10, 5) is canvas point (410, 205).
QPoint CPennaroView::CanvasPoint(QPoint viewportPoint) const { return viewportPoint + ScrollPosition(); }

void CPennaroView::UpdateScrollRanges(QSize canvas)
{
    const QSize page = viewport()->size();
    // The largest value puts the canvas's far edge at the window's edge: 1200 - 800 = 400. A
    // canvas smaller than the window gives 0 and does not scroll.
    horizontalScrollBar()->setRange(0, std::max(0, canvas.width() - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, canvas.height() - page.height()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
}

void CPennaroView::ScreenChanged() { viewport()->update(); }

void CPennaroView::ScreenResized(QSize size)
{
    // Called while the engine is being made too, so only the size given is used.
    UpdateScrollRanges(size);
    viewport()->update();
}

void CPennaroView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the viewport size as well as the canvas, so each resize needs them
    // computed again.
    UpdateScrollRanges(m_engine.Screen().size());
}

void CPennaroView::paintEvent(QPaintEvent*)
{
    // The canvas painted last.
    theApp.m_viewKind = ViewKindCanvas;
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    // Drawing at the negated scroll position brings that canvas point to the window's corner;
    // where the buffer does not reach, the dark fill remains.
    p.drawImage(-ScrollPosition(), m_engine.Screen());
}

// --- Mouse and keys ---

void CPennaroView::UpdateCursor()
{
    switch (m_engine.m_op) {
    case OpDraw:
    case OpResize:
    case OpPickColor: viewport()->setCursor(Qt::CrossCursor); break;
    case OpMove:
    case OpSelect: viewport()->setCursor(Qt::PointingHandCursor); break;
    // Other operations leave the cursor as it was.
    default: break;
    }
}

void CPennaroView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // New and grabbed objects take the property sheet's values.
    if (CDLineProperty* sheet = PropertySheet())
        m_engine.m_sheet = sheet->Values();
    m_engine.Press(CanvasPoint(event->position().toPoint()));
    UpdateCursor();
}

void CPennaroView::mouseMoveEvent(QMouseEvent* event)
{
    m_engine.MouseMove(CanvasPoint(event->position().toPoint()));
}

void CPennaroView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    m_engine.Release(CanvasPoint(event->position().toPoint()));
    // The release may change the pick mode, so it is copied back and the colour page holds the
    // state the engine ended with.
    if (CDLineProperty* sheet = PropertySheet())
        sheet->m_pColorPage->m_pickMode = m_engine.m_sheet.pickMode;
    UpdateCursor();
}

void CPennaroView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press before the double click has run already; the double click only
    // closes a polygon.
    if (event->button() == Qt::LeftButton)
        m_engine.DoubleClick(CanvasPoint(event->position().toPoint()));
}

void CPennaroView::contextMenuEvent(QContextMenuEvent* event)
{
    // The position is passed in screen coordinates, not as a canvas point like the other mouse
    // events.
    m_engine.ContextMenu(event->globalPos());
    UpdateCursor();
}

void CPennaroView::keyPressEvent(QKeyEvent* event)
{
    const QSize client = viewport()->size();
    const QPoint pos = ScrollPosition();
    switch (event->key()) {
    case Qt::Key_Home: ScrollTo(QPoint(0, 0)); break;
    // Arrow keys move by half a window, 400 pixels in one 800 wide; the scroll bars stop the move
    // at the canvas's edges.
    case Qt::Key_Left: ScrollTo(pos - QPoint(client.width() / 2, 0)); break;
    case Qt::Key_Right: ScrollTo(pos + QPoint(client.width() / 2, 0)); break;
    case Qt::Key_Up:
        if (client.height() < m_engine.CanvasSize().height())
            ScrollTo(pos - QPoint(0, client.height() / 2));
        break;
    case Qt::Key_Down:
        if (client.height() < m_engine.CanvasSize().height())
            ScrollTo(pos + QPoint(0, client.height() / 2));
        break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
}

void CPennaroView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key also sends release events while repeating; only the real release deletes, so one
    // keystroke deletes once.
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        m_engine.DeleteKey();
        UpdateCursor();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

// --- Services for the engine ---

int CPennaroView::PopupMenu(int menuId, QPoint screen, int checkedCommand)
{
    QMenu menu(this);
    for (const MenuItem& item : MenuItems(menuId)) {
        QAction* action = menu.addAction(QString::fromUtf8(item.text));
        action->setData(item.command);
        if (item.command == checkedCommand) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    QAction* chosen = RunPopupMenu(menu, screen);
    // 0 means the menu was closed without a choice, so no menu command may have the number 0.
    return chosen ? chosen->data().toInt() : 0;
}

void CPennaroView::CaptureMouse(bool capture)
{
    if (capture == m_captured)
        return;
    // The wish is recorded even for a hidden window, where no grab follows. MouseCaptured
    // therefore tells what the engine asked for, not whether the window holds the mouse.
    m_captured = capture;
    // Only a shown window can hold the mouse.
    if (!viewport()->isVisible())
        return;
    if (capture)
        viewport()->grabMouse();
    else
        viewport()->releaseMouse();
}

void CPennaroView::ReportCoordinates(QPoint logical, QPoint device)
{
    MainFrameLink* main = theApp.m_pMainFrameLink;
    if (!main)
        return;
    // The device point counts from the buffer's corner; subtracting the scroll position makes it a
    // window point, the reverse of CanvasPoint.
    const QPoint window = device - ScrollPosition();
    // The status bar shows y with its sign reversed, so a logical y of -30 reads 30. Widening
    // first keeps the negation from overflowing for the smallest int.
    main->SetStatusPaneText(1, QStringLiteral("coordinate:%1,%2").arg(logical.x()).arg(-qint64(logical.y())));
    main->SetStatusPaneText(2, QStringLiteral("screen coordinate:%1,%2").arg(window.x()).arg(window.y()));
}

void CPennaroView::ShowTextToolBar(bool show)
{
    // The flag is kept even without a main window, as TextToolBarVisible answers the engine from
    // it.
    m_textToolBarVisible = show;
    if (MainWindowHost* host = TheMainWindow())
        host->ShowTextToolBar(show);
}

void CPennaroView::ApplyTextToolBarFont(CUnit& /*text*/)
{
    // The toolbar's face goes to the current object, which is the text opening.
    if (CTextFontBar* bar = TextFontBar())
        bar->OnFontNameSelected();
}

CTextFontBar* CPennaroView::TextFontBar() const
{
    MainWindowHost* host = TheMainWindow();
    return host ? host->TextFontBar() : nullptr;
}

CDLineProperty* CPennaroView::PropertySheet() const
{
    MainWindowHost* host = TheMainWindow();
    return host ? host->PropertySheet() : nullptr;
}

void CPennaroView::SetCurrentColor(COLORREF color)
{
    if (CDLineProperty* sheet = PropertySheet())
        sheet->m_pColorPage->SetCurrentColor(color);
}

void CPennaroView::SheetValuesChanged()
{
    // This is the way back from the engine to the sheet. Without it the next mouse press, which
    // copies the sheet's values into the engine, would undo the engine's change.
    if (CDLineProperty* sheet = PropertySheet())
        sheet->SetValues(m_engine.m_sheet);
}

void CPennaroView::SetUndoButtons(bool undoEnabled, bool redoEnabled)
{
    // The states are kept here as well, so they can be asked for when there is no toolbox.
    m_undoEnabled = undoEnabled;
    m_redoEnabled = redoEnabled;
    if (theApp.m_pDlgHandImg)
        theApp.m_pDlgHandImg->SetUndoButtons(undoEnabled, redoEnabled);
}

std::optional<CanvasArea> CPennaroView::AskCanvasArea(const CanvasArea& current)
{
    CAreaDlg dialog(this);
    dialog.m_width = current.size.width();
    dialog.m_height = current.size.height();
    dialog.m_x = current.origin.x();
    dialog.m_y = current.origin.y();
    dialog.m_originEditable = true;
    dialog.OnInitDialog();
    // A cancelled dialog gives no value, which the caller can tell from an accepted but unchanged
    // area.
    if (RunModal(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return CanvasArea{QSize(dialog.m_width, dialog.m_height), QPoint(dialog.m_x, dialog.m_y)};
}

// --- Printing ---

QPrinter* CPennaroView::Printer()
{
    // Made at first use and then kept, so settings chosen in one print dialog are still there for
    // the next print or preview.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void CPennaroView::OnFilePrint()
{
    theApp.m_pCanvasView = this;
    RunPrintDialog(Printer(), this, [this](QPrinter* printer) { return PrintTo(printer); });
}

void CPennaroView::OnFilePrintPreview()
{
    theApp.m_pCanvasView = this;
    RunPrintPreview(Printer(), this, [this](QPrinter* printer) { return PrintTo(printer); });
}

bool CPennaroView::PrintTo(QPrinter* printer)
{
    const QImage picture = m_engine.RenderCanvas();
    QPainter p;
    // begin comes last in the test, so no print job is started for a missing printer or an empty
    // picture.
    if (!printer || picture.isNull() || !p.begin(printer)) {
        ShowPrintFailed(this);
        return false;
    }
    // One canvas unit is as many printer pixels as the printer has per screen
    // pixel, at least one.
    const int screenDpi = std::max(1, logicalDpiX());
    // The division is whole: 1200 dpi on a 96 dpi screen gives 12, so a canvas 1000 wide prints
    // 12000 pixels wide. A 72 dpi printer would give 0 and is raised to 1.
    const int ratio = std::max(1, printer->resolution() / screenDpi);
    // Without smoothing each canvas pixel becomes a sharp square of ratio x ratio printer pixels.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, picture.width() * ratio, picture.height() * ratio), picture);
    return p.end();
}

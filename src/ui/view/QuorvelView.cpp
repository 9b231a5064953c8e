/*
 * Builds the grid editor widget, registers it with the application and its document, and turns the
 * current frame into an image. A paint runs from paintEvent through OnDraw to PaintInto, which
 * picks the wiring layer, the cells or the welcome picture and puts the block tracker and the
 * wiring feedback on top; RenderImage takes the same path into an image of its own. The painters
 * share one GridGeometry per paint, made from the zoom, origin, fit mode and page size. The wiring
 * state comes from a state or engine set on the view, else from the main window's line panel.
 * After a change of zoom or origin the scroll bars need UpdateScrollBars, as in ResetView.
 */
#include "ui/view/QuorvelView.h"

#include "app/CommandIds.h"

#include "app/LanguageText.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "document/QuorvelDoc.h"
#include "media/Dib.h"
#include "ui/panels/LinePanel.h"
#include "render/CellPainter.h"
#include "ui/panels/HostedPanel.h"
#include "ui/widgets/MainWindowHost.h"
#include "render/WiringPainter.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <array>

namespace ViewText {
QString RowColFormat() { return QStringLiteral("行:%d,列:%d"); }
QString RgbFormat() { return QStringLiteral("红:%3d,绿:%3d,蓝:%3d"); }
QString TotalFormat() { return QStringLiteral("总帧数:%d"); }
QString WiringHint() { return QStringLiteral("Ctrl,Shift,Alt键控制模式,鼠标决定方向"); }
QString PortPixelFormat() { return QStringLiteral("第%d口,第%d像素"); }
QString WiringHintEnglish() { return QStringLiteral("Control mode with Ctrl, Shift and Alt. Mouse decides directions."); }
QString PortPixelFormatEnglish() { return QStringLiteral("%dth Port,%dth Pixel"); }
}  // namespace ViewText

namespace {

const QString kStatusSection = QStringLiteral("Status");

// The two welcome captions: blank lines, so the picture shows as it is.
const QString kCaptionChinese1 = QString(26, QLatin1Char(' '));
const QString kCaptionOther1 = QString(28, QLatin1Char(' '));
const QString kCaption2 = QString(17, QLatin1Char(' '));

// Each caption is written three times, one pixel further right and down each time.
void DrawCaption(QPainter& p, const QString& text, int y, const std::array<QRgb, 3>& colors, int areaWidth)
{
    // A caption of spaces draws nothing, so it leaves before anything is measured.
    if (text.trimmed().isEmpty())
        return;
    // Measured with the painter's current font, so the caller sets the font first. A text 200
    // pixels wide in an area of 800 starts at x 300.
    const int x = (areaWidth - p.fontMetrics().horizontalAdvance(text)) / 2;
    for (int k = 0; k < 3; ++k) {
        p.setPen(QColor::fromRgb(colors[k]));
        // drawText expects the baseline; adding the ascent makes y the top of the text. The third
        // colour ends up on top, 2 pixels off the first.
        p.drawText(x + k, y + k + p.fontMetrics().ascent(), text);
    }
}

}  // namespace

// A null doc falls back to theApp's document, which can be null as well, so the document is tested
// before the view joins it.
CQuorvelView::CQuorvelView(CQuorvelDoc* doc, QWidget* parent)
    : QWidget(parent), m_pBackgroundDib(std::make_unique<CDib>()), m_pDocument(doc ? doc : theApp.m_pDoc)
{
    // The view fills its own pixels, so Qt need not erase the background before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // Moves arrive with no button held too.
    setMouseTracking(true);

    // The status formats follow the language file whenever the language is not
    // simplified Chinese; the wiring texts are chosen here once.
    m_rowColFormat = LookupText(TextRule::EnglishUnlessChinese, kStatusSection, QStringLiteral("StatusItem1"),
                                ViewText::RowColFormat());
    m_rgbFormat = LookupText(TextRule::EnglishUnlessChinese, kStatusSection, QStringLiteral("StatusItem2"),
                             ViewText::RgbFormat());
    m_totalFormat = LookupText(TextRule::EnglishUnlessChinese, kStatusSection, QStringLiteral("StatusItem3"),
                               ViewText::TotalFormat());
    const bool english = theApp.m_language != LangSimplifiedChinese;
    m_wiringHint = english ? ViewText::WiringHintEnglish() : ViewText::WiringHint();
    m_portPixelFormat = english ? ViewText::PortPixelFormatEnglish() : ViewText::PortPixelFormat();

    // The own scroll bars, 20 pixels thick until the first resize places them.
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    m_hScroll->setObjectName(QStringLiteral("102"));
    m_hScroll->setGeometry(0, 0, 100, 20);
    m_hScroll->setRange(1, 100);
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_vScroll->setObjectName(QStringLiteral("101"));
    m_vScroll->setGeometry(0, 0, 20, 100);
    m_vScroll->setRange(1, 100);
    // Steps of one pixel, pages of 350 across and 250 down; the bars move the grid.
    m_hScroll->setSingleStep(1);
    m_hScroll->setPageStep(350);
    m_vScroll->setSingleStep(1);
    m_vScroll->setPageStep(250);
    for (QScrollBar* bar : {m_hScroll, m_vScroll}) {
        // A click on a bar leaves the keyboard focus with the view.
        bar->setFocusPolicy(Qt::NoFocus);
        const Qt::Orientation orientation = bar->orientation();
        // Qt emits actionTriggered after it has moved the slider position but before it changes
        // the value, so sliderPosition is the place asked for while value is still the old one.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, orientation](int action) {
            ScrollCode code;
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub: code = LineUp; break;
            case QAbstractSlider::SliderSingleStepAdd: code = LineDown; break;
            case QAbstractSlider::SliderPageStepSub: code = PageUp; break;
            case QAbstractSlider::SliderPageStepAdd: code = PageDown; break;
            case QAbstractSlider::SliderMove: code = Thumb; break;
            default: return;
            }
            ApplyScroll(orientation, code, bar->sliderPosition());
            // The bar then takes the position the view gave it.
            bar->setSliderPosition(bar->value());
        });
    }

    m_pen.SetHost(&m_penHost);
    // The overlay receives a bare pointer; m_pBackgroundDib keeps the ownership.
    m_overlay.Attach(this, m_pBackgroundDib.get());
    RegisterCommands();
    if (m_pDocument)
        m_pDocument->AddView(this);
    theApp.m_pGridView = this;
    // The keys of the editor reach the view whenever a panel gives the focus back.
    SetMainFocusWidget(this);
}

CQuorvelView::~CQuorvelView()
{
    // The shared pointers are cleared only while they still name this view, because a view created
    // later may have taken them over.
    if (RegisteredMainFocusWidget() == this)
        SetMainFocusWidget(nullptr);
    // The QPointer reads null when the document was deleted first, and then there is nothing to
    // leave.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    if (theApp.m_pGridView == this)
        theApp.m_pGridView = nullptr;
}

// Null when no engine was set and there is no main window with a line panel, so callers have to
// test the result.
CLineToolEngine* CQuorvelView::LineEngine() const
{
    if (m_pEngine)
        return m_pEngine;
    if (MainWindowHost* frame = TheMainWindow(); frame && frame->LinePanel())
        return &frame->LinePanel()->Engine();
    return nullptr;
}

// The state copied from the engine holds no texts, so the request from ReloadTexts goes on to the
// line panel.
void CQuorvelView::EngineToolState::ApplyLanguageTexts()
{
    if (MainWindowHost* frame = TheMainWindow(); frame && frame->LinePanel())
        frame->LinePanel()->ReloadTexts();
}

WiringToolState* CQuorvelView::GetWiringTool()
{
    return ActiveWiringTool();
}

// A state set from outside is returned as it is; otherwise m_engineTool is filled again from the
// engine on each call. The result therefore changes with the next call, and it is null without an
// engine.
WiringToolState* CQuorvelView::ActiveWiringTool()
{
    if (m_pWiringTool)
        return m_pWiringTool;
    const CLineToolEngine* engine = LineEngine();
    if (!engine)
        return nullptr;
    // The engine's clipboard holds copies of the copied records; the painter reads
    // them through pointers that stay valid until the engine changes them.
    m_engineTool.m_tool = BYTE(engine->Tool());
    m_engineTool.m_pickCol = engine->PickCol();
    m_engineTool.m_pickRow = engine->PickRow();
    const CellRect& box = engine->ClipboardRect();
    m_engineTool.m_dragLeft = box.left;
    m_engineTool.m_dragTop = box.top;
    m_engineTool.m_dragRight = box.right;
    m_engineTool.m_dragBottom = box.bottom;
    // Emptied first, so that no pointers to records of an earlier clipboard remain.
    m_engineTool.m_clipboard.clear();
    for (const LinePoint& p : engine->Clipboard())
        m_engineTool.m_clipboard.push_back(&p);
    return &m_engineTool;
}

CQuorvelDoc* CQuorvelView::GetDocument() const
{
    return m_pDocument;
}

void CQuorvelView::OnDocumentUpdate()
{
    update();
}

void CQuorvelView::ShowTotalFrames()
{
    // A view without a document reports 0 frames.
    ShowTotalFrames(m_pDocument ? m_pDocument->m_frames.GetCount() : 0);
}

// Nothing is shown without a main frame link. The built-in format is passed beside the loaded one,
// so both should take exactly one integer.
void CQuorvelView::ShowTotalFrames(int n)
{
    if (theApp.m_pMainFrameLink)
        theApp.m_pMainFrameLink->SetStatusPaneText(3, SafeFormat(m_totalFormat, ViewText::TotalFormat(), {n}));
}

void CQuorvelView::ReloadTexts()
{
    if (m_inWiringMode)
        if (WiringToolState* tool = ActiveWiringTool())
            tool->ApplyLanguageTexts();
    // By language; in traditional Chinese the built-in texts, converted.
    m_rowColFormat = LookupText(TextRule::ByLanguageConverted, kStatusSection, QStringLiteral("StatusItem1"),
                                ViewText::RowColFormat());
    m_rgbFormat = LookupText(TextRule::ByLanguageConverted, kStatusSection, QStringLiteral("StatusItem2"),
                             ViewText::RgbFormat());
    m_totalFormat = LookupText(TextRule::ByLanguageConverted, kStatusSection, QStringLiteral("StatusItem3"),
                               ViewText::TotalFormat());
    // Pane 3 still shows a text made with the former format, so it is written again at once.
    ShowTotalFrames();
}

// The result is a snapshot of the four layout fields. Code that changes the zoom, origin, fit mode
// or page size has to fetch a new one.
GridGeometry CQuorvelView::Geometry() const
{
    GridGeometry g = GridGeometry::Current(m_zoom, m_origin);
    g.fitMode = m_fitMode;
    g.pageSize = m_pageSize;
    return g;
}

// A client of 500 by 300 leaves 482 by 282. One narrower than the strip gives width 0, not a
// negative one.
QRect CQuorvelView::UsableRect() const
{
    return QRect(0, 0, std::max(0, width() - kScrollBarSize), std::max(0, height() - kScrollBarSize));
}

void CQuorvelView::ResetView()
{
    m_origin = QPoint(width() / 2, height() / 2);
    m_zoom = 1.0f;
    // Comes after the new zoom and origin, since ranges and positions are calculated from them.
    UpdateScrollBars();
    if (m_fitMode) {
        const GridGeometry g = Geometry();
        // The grid is measured at zoom 1 here. The page exceeds it by at least 40 pixels and is no
        // smaller than the widget: a grid 600 wide gives a page of 800 in a widget 800 wide, and
        // of 640 in one 500 wide.
        m_pageSize = QSize(std::max(g.GridWidth() + 40, width()), std::max(g.GridHeight() + 40, height()));
    }
    update();
}

void CQuorvelView::UpdateScrollBars()
{
    const GridGeometry g = Geometry();
    // Signals stay blocked until the method returns, so the new values do not look like scrolling
    // to a listener.
    const QSignalBlocker hBlock(m_hScroll);
    const QSignalBlocker vBlock(m_vScroll);
    // Ranges go before values because setValue clamps to the range in force. With an old maximum
    // of 400 and a new one of 900, position 700 would end at 400 in the other order.
    m_hScroll->setRange(0, g.GridWidth());
    m_vScroll->setRange(0, g.GridHeight());
    m_hScroll->setValue(g.HScrollPos());
    m_vScroll->setValue(g.VScrollPos());
}

void CQuorvelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The vertical bar takes the corner and the horizontal one stops short of it. A widget of 500
    // by 300 places them at (0, 282) with 482 by 18 and at (482, 0) with 18 by 300.
    m_hScroll->setGeometry(0, height() - kScrollBarSize, std::max(0, width() - kScrollBarSize), kScrollBarSize);
    m_vScroll->setGeometry(width() - kScrollBarSize, 0, kScrollBarSize, height());
}

void CQuorvelView::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    OnDraw(dc);
}

void CQuorvelView::OnDraw(QPainter& dc)
{
    // m_buffer is kept between paints, so a new image is allocated only when the size changes.
    PaintInto(m_buffer);
    dc.drawImage(0, 0, m_buffer);
}

// Leaves m_buffer alone. The result is a null image when the area to paint is empty.
QImage CQuorvelView::RenderImage()
{
    QImage image;
    PaintInto(image);
    return image;
}

void CQuorvelView::PaintInto(QImage& target)
{
    // Also set when RenderImage is called, so rendering off screen changes the application's view
    // kind too.
    theApp.m_viewKind = ViewKindGrid;
    const QSize size = m_fitMode ? m_pageSize : UsableRect().size();
    if (target.size() != size || target.format() != QImage::Format_RGB32)
        target = QImage(size, QImage::Format_RGB32);
    // A reused target still holds the previous paint, which the opaque black removes.
    target.fill(0xFF000000);
    // An empty size, as in a widget no wider than its scroll strip, gives a null image that cannot
    // be painted on.
    if (target.isNull())
        return;

    CQuorvelDoc* doc = m_pDocument;
    const GridGeometry g = Geometry();
    if (doc && !doc->m_frames.IsEmpty()) {
        // Wiring mode without an overlay frame falls through to the ordinary cells.
        if (m_inWiringMode && doc->m_pWiringOverlay) {
            PaintWiringLayer(target, g);
        } else if (const Frame* frame = FrameOnShow()) {
            const bool playing = theApp.m_pMainFrameLink && theApp.m_pMainFrameLink->IsPlaying();
            // The wiring overlay may be null here, as only the wiring branch has tested it.
            if (playing)
                PaintWiredCells(target, g, *frame, doc->m_pWiringOverlay.get(), m_roundCells);
            else
                PaintCells(target, g, *frame, m_roundCells);
            // Drawn after the cells, which would otherwise cover the lines.
            if (m_showGrid)
                PaintGridLines(target, g, ToQRgb(m_gridLineColor));
        }
        PaintBlockTracker(target, g);
    } else {
        PaintWelcome(target);
    }
    // Stands outside the frame test and comes last, so the feedback lies over whichever content
    // was painted.
    if (m_inWiringMode)
        PaintWiringFeedback(target, g);
}

void CQuorvelView::PaintWiringLayer(QImage& image, const GridGeometry& g)
{
    // PaintInto has checked both the document and its wiring overlay before the call; they are not
    // tested again here.
    CQuorvelDoc* doc = m_pDocument;
    {
        // The braces close this painter before the image goes to the next functions, because Qt
        // allows one active painter on an image at a time.
        QPainter p(&image);
        m_overlay.Draw(p, image.rect());
    }
    const Frame* overlay = doc->m_pWiringOverlay.get();
    PaintWiringLines(image, g, doc->m_wiringList, overlay, doc->m_wiringMode, ActiveWiringTool());
    // The dots follow the lines so that they lie on top of them.
    PaintWiringDots(image, g, overlay, ToQRgb(m_gridLineColor));
}

void CQuorvelView::PaintBlockTracker(QImage& image, const GridGeometry& g)
{
    if (const std::optional<BlockRegion> region = UsableBlockRegion()) {
        // The tracker is brought up to date while painting, so it holds what was last drawn.
        // Without a usable region it keeps its former rectangle.
        m_tracker.m_rect = g.TrackerRect(region->x0, region->y0, region->x1, region->y1);
        m_tracker.m_handleSize = g.TrackerHandleSize();
        QPainter p(&image);
        m_tracker.Draw(p);
    }
    // The rectangle being drawn or resized, as an inverted outline.
    if (m_trackerDrag.Active())
        InvertOutline(image, m_trackerDrag.Current());
}

void CQuorvelView::PaintWiringFeedback(QImage& image, const GridGeometry& g)
{
    // Only x carries the mark for no drag; y is not looked at.
    if (m_dragCell.x() == kNoCellPoint.x())
        return;
    WiringToolState* state = ActiveWiringTool();
    // Without a tool state the drag is treated as defining a rectangle.
    const BYTE tool = state ? state->m_tool : BYTE(LineToolDefineRect);
    if (tool == LineToolPaste) {
        if (state)
            PaintPastePreview(image, g, m_dragCell, m_pastePreviewKeys, *state);
    } else {
        PaintRubberBand(image, g, m_dragStartCell, m_dragCell);
    }
}

// Caches two steps: the decoded file, renewed when its path, time or size changes, and the
// stretched copy, renewed when the target size changes.
QImage CQuorvelView::WelcomePicture(const QSize& size)
{
    const QString name = theApp.m_language == LangSimplifiedChinese ? QStringLiteral("Back_Chinese.bmp")
                                                                    : QStringLiteral("Back_English.bmp");
    const QString path = theApp.AppFilePath(name);
    const QFileInfo info(path);
    if (!info.exists()) {
        m_welcome = WelcomeCache();
        return QImage();
    }
    if (path != m_welcome.path || info.lastModified() != m_welcome.modified || info.size() != m_welcome.size) {
        // The stretched copy has to go as well, or the former picture would be returned for an
        // unchanged size. The file's marks are stored before loading, so an unreadable file is not
        // tried again at each paint until it changes.
        m_welcome = WelcomeCache();
        m_welcome.path = path;
        m_welcome.modified = info.lastModified();
        m_welcome.size = info.size();
        CDib dib;
        if (dib.LoadFile(path) && dib.GetBitmap())
            m_welcome.picture = *dib.GetBitmap();
    }
    if (m_welcome.picture.isNull() || size.isEmpty())
        return QImage();
    if (m_welcome.scaled.size() != size)
        m_welcome.scaled = m_welcome.picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    return m_welcome.scaled;
}

void CQuorvelView::PaintWelcome(QImage& image)
{
    const QImage picture = WelcomePicture(image.size());
    if (picture.isNull())
        return;  // the area stays black
    QPainter p(&image);
    p.drawImage(0, 0, picture);

    const bool chinese = theApp.m_language == LangSimplifiedChinese;
    const QString first = chinese ? kCaptionChinese1 : kCaptionOther1;
    if (first.trimmed().isEmpty() && kCaption2.trimmed().isEmpty())
        return;
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A primary screen exactly 1024 pixels wide gets letters of 50 pixels; other widths, or no
    // screen, get 40.
    font.setPixelSize(screen && screen->size().width() == 1024 ? 50 : 40);
    p.setFont(font);
    const int textHeight = p.fontMetrics().height();
    // With a widget 400 high and a text height of 46, the captions start at y 100 and 192.
    const int top = height() / 4;
    DrawCaption(p, first, top, {ToQRgb(0x505050), ToQRgb(0x0A0A0A), ToQRgb(0xC48C3B)}, image.width());
    DrawCaption(p, kCaption2, top + 2 * textHeight, {ToQRgb(0x696969), ToQRgb(0x0A0A0A), ToQRgb(0xC48C3B)},
                image.width());
}

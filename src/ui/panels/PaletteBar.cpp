/*
 * Keeps the pen colour, the palette position and the cycle mode in theApp and shows them in one
 * row of controls. A picked compose colour or a left click on the strip ends in SetPenColor, which
 * stores the colour and then refreshes the swatch and the strip; pen painting enters from outside
 * through PenPaletteStep. The strip is no widget of its own: paintEvent draws it inside
 * m_stripRect and the mouse handlers test presses against that same rectangle. UpdateStripRect
 * copies the rectangle from an empty placeholder in the layout, so it has to run whenever the
 * placeholder may have moved.
 */
#include "ui/panels/PaletteBar.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "effects/PaletteCycle.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/dialogs/ColorPanelDlg.h"
#include "ui/widgets/MainWindowHost.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRegion>
#include <algorithm>

namespace {

constexpr COLORREF kBarBackground = 0xD8E9EC;
// A COLORREF holds red in its low byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr COLORREF kComposeColors[8] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF,
                                        0x00FFFF, 0xFFFF00, 0xFF00FF, 0x000000};
constexpr COLORREF kBaseColors[3] = {0x0000FF, 0x00FF00, 0xFF0000};

struct CycleRadio
{
    int id;
    const char* text;
};
// The ids become the button ids of m_cycleButtons. OnInitDialog looks up 1030 and
// OnCycleModeClicked switches on all five, so an id changed here must change there too.
constexpr CycleRadio kCycleRadios[] = {
    {1002, "None"}, {1030, "Single"}, {1031, "Small"}, {1032, "Large"}, {1033, "Huge"},
};

// The palette entries that can be shown and picked.
int PaletteEntries()
{
    // A negative count becomes 0 and one above kMaxPaletteColors is cut to it, which bounds the
    // loops and indexes that use the result.
    return std::clamp(int(theApp.m_paletteCount), 0, kMaxPaletteColors);
}

}  // namespace

void SelectCurrentPaletteColor()
{
    if (MainWindowHost* frame = TheMainWindow(); frame && frame->PaletteBar()) {
        frame->PaletteBar()->SelectPaletteColor();
        return;
    }
    TakePaletteColor();
}

void PenPaletteStep()
{
    if (!PenStepsPalette(theApp.m_paletteCycleMode))
        return;
    // The index has to advance first, because the selection takes the colour of whatever entry
    // m_paletteIndex names by then.
    StepPaletteIndex();
    SelectCurrentPaletteColor();
}

CPaletteBar::CPaletteBar(QWidget* parent) : CHostedPanel(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(6);

    m_penSwatch = new CColorSwatch(0x0000FF, this);
    m_penSwatch->setFixedSize(22, 22);
    row->addWidget(m_penSwatch);

    m_baseLabel = new QLabel(QString::fromUtf8("基本色"), this);
    row->addWidget(m_baseLabel);
    auto* base = new QHBoxLayout;
    base->setSpacing(2);
    for (size_t i = 0; i < m_baseSwatches.size(); ++i) {
        m_baseSwatches[i] = new CColorSwatch(kBaseColors[i], this);
        base->addWidget(m_baseSwatches[i]);
    }
    row->addLayout(base);

    m_composeLabel = new QLabel(QString::fromUtf8("合成色"), this);
    row->addWidget(m_composeLabel);
    auto* compose = new QGridLayout;
    compose->setSpacing(2);
    for (size_t i = 0; i < m_composeSwatches.size(); ++i) {
        m_composeSwatches[i] = new CColorSwatch(kComposeColors[i], this);
        // Two rows of four: swatch 5 lands in row 1, column 1.
        compose->addWidget(m_composeSwatches[i], int(i / 4), int(i % 4));
        connect(m_composeSwatches[i], &CColorSwatch::Picked, this, [this](COLORREF c) { SetPenColor(c); });
    }
    row->addLayout(compose);

    m_cycleGroup = new QGroupBox(QString::fromUtf8("调色板循环模式"), this);
    auto* radios = new QHBoxLayout(m_cycleGroup);
    radios->setContentsMargins(6, 0, 6, 0);
    radios->setSpacing(8);
    m_cycleButtons = new QButtonGroup(this);
    for (const CycleRadio& r : kCycleRadios) {
        auto* radio = new QRadioButton(QString::fromLatin1(r.text), m_cycleGroup);
        m_cycleButtons->addButton(radio, r.id);
        radios->addWidget(radio);
    }
    connect(m_cycleButtons, &QButtonGroup::idClicked, this, &CPaletteBar::OnCycleModeClicked);
    row->addWidget(m_cycleGroup);

    // Only reserves room for the strip in the layout. It lets mouse presses through, so that they
    // arrive in the bar's own mousePressEvent, and its moves and resizes are watched by
    // eventFilter.
    m_stripPlace = new QWidget(this);
    m_stripPlace->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_stripPlace->setFixedSize(300, 26);
    m_stripPlace->installEventFilter(this);
    row->addWidget(m_stripPlace);
    row->addStretch(1);

    // Needs the button group, the labels and the placeholder, so it comes after all of them are
    // built.
    OnInitDialog();
    SteerFocusOnHover();
}

void CPaletteBar::OnInitDialog()
{
    m_penSwatch->SetColor(0x0000FF);
    UpdateStripRect();
    m_cycleButtons->button(1030)->setChecked(true);
    // Set by hand because idClicked reports clicks only; checking the radio button from code does
    // not run OnCycleModeClicked.
    theApp.m_paletteCycleMode = PaletteCycleSingle;
    // The constructor already put in the simplified Chinese texts, so only the other languages
    // need a lookup.
    if (theApp.m_language != LangSimplifiedChinese)
        ReloadTexts();
}

void CPaletteBar::ReloadTexts()
{
    // In traditional Chinese the built-in texts, converted.
    m_baseLabel->setText(LookupText(TextRule::ByLanguageConverted, "Label", "LabelBaseColor", QString::fromUtf8("基本色")));
    m_composeLabel->setText(
        LookupText(TextRule::ByLanguageConverted, "Label", "LabelComposeColor", QString::fromUtf8("合成色")));
    m_cycleGroup->setTitle(
        LookupText(TextRule::ByLanguageConverted, "CheckBox", "PaletteCheckBox", QString::fromUtf8("调色板颜色循环")));
    // Texts of another length move the strip's place: lay out now, so the strip is
    // drawn and clicked where its place is.
    if (layout())
        layout()->activate();
    UpdateStripRect();
}

// Called from several events that often change nothing, so an unchanged rectangle returns without
// a repaint. A changed one repaints the whole bar, since the strip's old place needs its
// background back.
void CPaletteBar::UpdateStripRect()
{
    const QRect strip(m_stripPlace->mapTo(this, QPoint(0, 0)), m_stripPlace->size());
    if (strip == m_stripRect)
        return;
    m_stripRect = strip;
    update();
}

bool CPaletteBar::eventFilter(QObject* watched, QEvent* event)
{
    // Whatever moves the strip's place (a layout after new texts, fonts or sizes)
    // moves the strip with it.
    if (watched == m_stripPlace && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        UpdateStripRect();
    // The event is only observed here and still goes on to the base class.
    return CHostedPanel::eventFilter(watched, event);
}

void CPaletteBar::resizeEvent(QResizeEvent* event)
{
    CHostedPanel::resizeEvent(event);
    UpdateStripRect();
}

void CPaletteBar::showEvent(QShowEvent* event)
{
    CHostedPanel::showEvent(event);
    UpdateStripRect();
}

// Reads the colour from theApp, so callers store it first. The strip is repainted as well because
// the mark on the selected entry may have to move.
void CPaletteBar::ShowPenColor()
{
    m_penSwatch->SetColor(theApp.m_penColor);
    update(m_stripRect);
}

void CPaletteBar::SetPenColor(COLORREF color)
{
    theApp.m_penColor = color;
    ShowPenColor();
}

void CPaletteBar::SelectPaletteColor()
{
    TakePaletteColor();
    ShowPenColor();
}

void CPaletteBar::OnCycleModeClicked(int buttonId)
{
    switch (buttonId) {
    case 1002:
        // The None button has two meanings: with the pen on it selects PaletteCyclePenOnly,
        // otherwise PaletteCycleNone.
        theApp.m_paletteCycleMode = theApp.m_penOn ? PaletteCyclePenOnly : PaletteCycleNone;
        break;
    case 1030: theApp.m_paletteCycleMode = PaletteCycleSingle; break;
    case 1031: theApp.m_paletteCycleMode = PaletteCycleSmall; break;
    case 1032: theApp.m_paletteCycleMode = PaletteCycleLarge; break;
    case 1033: theApp.m_paletteCycleMode = PaletteCycleHuge; break;
    default: break;
    }
}

void CPaletteBar::OnLeftButtonDown(const QPoint& point)
{
    // An empty palette must stop here: it would give no cell width, and the clamp below would get
    // an upper bound of -1.
    const int count = PaletteEntries();
    if (!m_stripRect.contains(point) || count <= 0)
        return;
    const double cw = double(m_stripRect.width()) / count;
    // With 7 entries on a strip 300 pixels wide a cell is about 42.86 wide, so a press 100 pixels
    // from the left gives 2.33 and picks entry 2. The clamp holds the result inside the palette
    // whatever the rounding does.
    const int index = std::clamp(int((point.x() - m_stripRect.left()) / cw), 0, count - 1);
    theApp.m_paletteIndex = int16_t(index);
    SetPenColor(theApp.m_paletteColors[size_t(index)]);
}

// The dialog runs to its end before entry 0 is read, so the pen gets the colour as edited. The
// selection returns to entry 0 even if the dialog changed nothing; with an empty palette the pen
// keeps its colour.
void CPaletteBar::OnRightButtonDown(const QPoint& point)
{
    if (!m_stripRect.contains(point))
        return;
    RunColorPanel();
    theApp.m_paletteIndex = 0;
    if (PaletteEntries() > 0)
        theApp.m_penColor = theApp.m_paletteColors[0];
    ShowPenColor();
}

void CPaletteBar::RunColorPanel()
{
    // The colour panel edits theApp's palette; the strip shows the result.
    if (RunColorPanelDialog())
        update();
}

void CPaletteBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLeftButtonDown(point);
    else if (event->button() == Qt::RightButton)
        OnRightButtonDown(point);
    CHostedPanel::mousePressEvent(event);
}

void CPaletteBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background everywhere but on the strip (and its frame, one pixel out).
    const QRect frame = m_stripRect.adjusted(-1, -1, 0, 0);
    p.setClipRegion(QRegion(rect()).subtracted(QRegion(frame)));
    p.fillRect(rect(), ToQColor(kBarBackground));
    p.setClipping(false);

    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height. For a strip
    // covering x 10 to 309 the lines fall on 9 and 310, just outside the cells on both sides.
    p.drawRect(m_stripRect.adjusted(-1, -1, 0, 0));

    const int count = PaletteEntries();
    if (count <= 0)
        return;
    const double cw = double(m_stripRect.width()) / count;
    const int left = m_stripRect.left();
    // Each cell ends where the next begins, so rounding leaves no gaps: with 7 entries over 300
    // pixels the edges are 0, 42, 85, 128 and so on, and widths differ by a pixel at most.
    for (int i = 0; i < count; ++i) {
        const int x0 = left + int(i * cw);
        const int x1 = left + int((i + 1) * cw);
        p.fillRect(QRect(x0, m_stripRect.top(), x1 - x0, m_stripRect.height()),
                   ToQColor(theApp.m_paletteColors[size_t(i)]));
    }
    // The selected entry carries a white "1".
    const int index = theApp.m_paletteIndex;
    // An index outside the current palette, for instance after the palette shrank, simply gets no
    // mark.
    if (index >= 0 && index < count) {
        const int h = QFontInfo(font()).pixelSize();
        // Starts the digit one pixel left of the cell's middle: with 10 entries over 300 pixels,
        // entry 2 gives 60 + 14 = 74 from the strip's left.
        const int x = left + int(index * cw + (cw - 2) / 2);
        const int y = m_stripRect.top() + (m_stripRect.height() - h) / 2;
        p.setPen(Qt::white);
        // drawText takes the baseline at this point, so the ascent is added to the top of the
        // text.
        p.drawText(QPoint(x, y + QFontMetrics(font()).ascent()), QStringLiteral("1"));
    }
}

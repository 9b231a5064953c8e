/*
 * Keeps a current colour, its three components and the pen, brush and background colours in step
 * with swatches, sliders and edits. Presets and the palette button go through SetCurrentColor,
 * dragged sliders through OnSlider; both copy the result into the checked targets, refresh the
 * display and emit valuesChanged. The eyedropper button only sets a mode that listeners can read
 * from the page.
 */
#include "ui/dialogs/DLineDlg2.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "canvas/CanvasEngine.h"
#include "ui/widgets/ColorSwatch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

QString PageText(const char* key, const char* builtin)
{
    return LookupText(TextRule::ByLanguageConverted, "LineColorPage", QString::fromLatin1(key),
                      QString::fromUtf8(builtin));
}

}  // namespace

// COLORREF keeps red in the lowest byte, so 0xFF0000 is blue and 0x0000FF is red. The position in
// the array decides the place on the page.
const std::array<COLORREF, 16>& CDLineDlg2::Presets()
{
    static const std::array<COLORREF, 16> presets = {
        0x000000, 0xFF0000, 0x0000FF, 0x00FF00, 0x505050, 0x008000, 0xB4B4B4, 0x00FFFF,
        0xFFFFFF, 0x000080, 0x800000, 0xFFFF00, 0xAAAA00, 0x008080, 0xFF00FF, 0x800080};
    return presets;
}

CDLineDlg2::CDLineDlg2(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    auto* presets = new QGridLayout;
    for (size_t i = 0; i < m_presets.size(); ++i) {
        m_presets[i] = new CColorSwatch(Presets()[i], this);
        m_presets[i]->setMinimumSize(22, 22);
        // Two columns, filled row by row: preset 5 sits in row 2, column 1, and the sixteen make
        // eight rows.
        presets->addWidget(m_presets[i], int(i / 2), int(i % 2));
        connect(m_presets[i], &CColorSwatch::Picked, this, [this, i] { SetCurrentColor(Presets()[i]); });
    }
    grid->addLayout(presets, 0, 0, 6, 1);

    m_groupTitles[0] = new QLabel(this);
    grid->addWidget(m_groupTitles[0], 0, 1, 1, 3);
    for (int c = 0; c < 3; ++c) {
        m_sliders[size_t(c)] = new QSlider(Qt::Horizontal, this);
        m_sliders[size_t(c)]->setRange(0, 255);
        m_sliders[size_t(c)]->setTickInterval(26);
        m_sliders[size_t(c)]->setTickPosition(QSlider::TicksBelow);
        m_componentEdits[size_t(c)] = new QLineEdit(this);
        m_componentEdits[size_t(c)]->setReadOnly(true);
        m_componentEdits[size_t(c)]->setMaximumWidth(40);
        grid->addWidget(new QLabel(QString::fromLatin1(c == Red ? "R" : c == Green ? "G" : "B"), this), c + 1, 1);
        grid->addWidget(m_sliders[size_t(c)], c + 1, 2);
        grid->addWidget(m_componentEdits[size_t(c)], c + 1, 3);
        // sliderMoved comes from dragging, not from setValue, so ShowColors can move the sliders
        // without coming back into OnSlider.
        connect(m_sliders[size_t(c)], &QSlider::sliderMoved, this, [this, c](int value) { OnSlider(c, value); });
    }
    m_pickButton = new QPushButton(this);
    m_paletteButton = new QPushButton(this);
    grid->addWidget(m_pickButton, 4, 1, 1, 2);
    grid->addWidget(m_paletteButton, 5, 1, 1, 2);
    connect(m_pickButton, &QPushButton::clicked, this, &CDLineDlg2::OnPickUp);
    connect(m_paletteButton, &QPushButton::clicked, this, &CDLineDlg2::OnColorPalette);

    // The order matters: swatch 0 is the current colour and target t uses swatch t + 1, which
    // ShowColors relies on too.
    const std::array<COLORREF, 4> shown = {m_curColor, m_penColor, m_brushColor, m_bkColor};
    m_swatches[0] = new CColorSwatch(shown[0], this);
    m_swatches[0]->setMinimumSize(40, 40);
    grid->addWidget(m_swatches[0], 6, 0, 3, 1);
    for (int t = 0; t < 3; ++t) {
        m_targets[size_t(t)] = new QCheckBox(this);
        m_swatches[size_t(t) + 1] = new CColorSwatch(shown[size_t(t) + 1], this);
        m_swatches[size_t(t) + 1]->setMinimumSize(30, 18);
        grid->addWidget(m_targets[size_t(t)], 6 + t, 1, 1, 2);
        grid->addWidget(m_swatches[size_t(t) + 1], 6 + t, 3);
        connect(m_targets[size_t(t)], &QCheckBox::clicked, this, [this, t] { OnTarget(t); });
    }
    // Both calls write to widgets created above, so they have to stay last.
    ApplyLanguage();
    ShowColors(true);
}

void CDLineDlg2::ApplyLanguage()
{
    m_groupTitles[0]->setText(QStringLiteral("RGB"));
    m_pickButton->setText(PageText("PickUp", "取色"));
    m_paletteButton->setText(PageText("ColorPalette", "调色板"));
    m_targets[TargetPen]->setText(PageText("Pen", "画笔"));
    m_targets[TargetBrush]->setText(PageText("Brush", "画刷"));
    m_targets[TargetBackground]->setText(PageText("Background", "背景"));
}

// Returns a reference so that callers can assign through it. Any number other than the pen or
// brush target means the background.
COLORREF& CDLineDlg2::TargetColor(int target)
{
    return target == TargetPen ? m_penColor : target == TargetBrush ? m_brushColor : m_bkColor;
}

void CDLineDlg2::ShowColors(bool moveSliders)
{
    m_swatches[0]->SetColor(m_curColor);
    m_swatches[1]->SetColor(m_penColor);
    m_swatches[2]->SetColor(m_brushColor);
    m_swatches[3]->SetColor(m_bkColor);
    const std::array<int, 3> values = {m_red, m_green, m_blue};
    for (size_t c = 0; c < 3; ++c) {
        // During a drag the slider already stands where the mouse holds it, so only the edits and
        // swatches follow.
        if (moveSliders)
            m_sliders[c]->setValue(values[c]);
        m_componentEdits[c]->setText(QString::number(values[c]));
    }
}

// Splits the colour into components as well, so the next slider drag starts from it: 0x0064FF
// gives red 255, green 100, blue 0. Unchecked targets keep their colours.
void CDLineDlg2::SetCurrentColor(COLORREF color)
{
    m_curColor = color;
    for (int t = 0; t < 3; ++t)
        if (m_targets[size_t(t)]->isChecked())
            TargetColor(t) = color;
    m_red = GetRValue(color);
    m_green = GetGValue(color);
    m_blue = GetBValue(color);
    ShowColors(true);
    emit valuesChanged();
}

// Replaces one component and rebuilds the colour from all three: from black, red moved to 128
// gives 0x000080.
void CDLineDlg2::OnSlider(int component, int value)
{
    (component == Red ? m_red : component == Green ? m_green : m_blue) = value;
    m_curColor = RGB(m_red, m_green, m_blue);
    for (int t = 0; t < 3; ++t)
        if (m_targets[size_t(t)]->isChecked())
            TargetColor(t) = m_curColor;
    ShowColors(false);
    emit valuesChanged();
}

// The mode stays armed as far as this page is concerned; CDLineProperty::Values passes it on and
// SetValues can overwrite it.
void CDLineDlg2::OnPickUp()
{
    m_pickMode = kPickModeArmed;
    emit valuesChanged();
}

void CDLineDlg2::OnColorPalette()
{
    const std::optional<QColor> chosen = CurrentPrompter().Color(this, QColor(), QString());
    // A cancelled dialog leaves every colour untouched and sends no signal.
    if (!chosen || !chosen->isValid())
        return;
    SetCurrentColor(FromQColor(*chosen));
}

void CDLineDlg2::OnTarget(int target)
{
    TargetColor(target) = m_curColor;
    // The current colour and its components have not changed, so the sliders need not move.
    ShowColors(false);
    emit valuesChanged();
}

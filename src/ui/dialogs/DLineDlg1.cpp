/*
 * Keeps the pen, brush, hatch and background mode choices as plain members and mirrors them in
 * radios, a width edit with a spin box, and two preview images. A click or a typed width goes to a
 * slot that writes the member, redraws the affected preview and emits valuesChanged. Code that
 * sets the members from outside must call UpdateControls afterwards to show them. The colours
 * belong to the colour page and are read anew at each drawing, so a colour change shows only after
 * the previews are drawn again.
 */
#include "ui/dialogs/DLineDlg1.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "canvas/CanvasDC.h"
#include "ui/dialogs/DLineDlg2.h"
#include "ui/widgets/EditNumbers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 10000;
// The spin box covers only 1 to 1000; larger widths, up to kMaxWidth, are typed into the edit.
constexpr int kSpinMaxWidth = 1000;
// Caps the drawn line, not the stored width: a width of 25 is previewed as 10, which still fits
// the 40 pixel high picture.
constexpr int kPreviewMaxWidth = 10;
constexpr QSize kPreviewSize(120, 40);

QString PageText(const char* key, const char* builtin)
{
    return LookupText(TextRule::ByLanguageConverted, "LineStylePage", QString::fromLatin1(key),
                      QString::fromUtf8(builtin));
}

struct Choice
{
    int value;
    const char* text;
};

// Each value doubles as the radio's id in its button group, so values within a table must differ,
// and none may be -1, which Qt takes as a request to assign an id itself.
constexpr Choice kPenStyles[] = {{PS_SOLID, "SOLID"},     {PS_DASH, "DASH"},         {PS_DOT, "DOT"},
                                 {PS_DASHDOT, "DASHDOT"}, {PS_DASHDOTDOT, "DASHDOTDOT"}, {PS_NULL, "NULL"},
                                 {PS_INSIDEFRAME, "INSIDEFRAME"}};
constexpr Choice kBrushStyles[] = {{BS_HOLLOW, "HOLLOW"}, {BS_SOLID, "SOLID"}, {BS_HATCHED, "HATCHED"}};
// In the radios' order: index 0 to 5.
constexpr Choice kHatches[] = {{HS_BDIAGONAL, "BDIAGONAL"}, {HS_DIAGCROSS, "DIAGCROSS"},
                               {HS_FDIAGONAL, "FDIAGONAL"}, {HS_CROSS, "CROSS"},
                               {HS_HORIZONTAL, "HORIZONTAL"}, {HS_VERTICAL, "VERTICAL"}};

// Fills the grid row by row: with 3 columns, choice 4 would land in row 1, column 1. The box gets
// no title here; ApplyLanguage supplies it.
QGroupBox* RadioGroup(QWidget* parent, QButtonGroup* group, const Choice* choices, size_t count, int columns)
{
    auto* box = new QGroupBox(parent);
    auto* layout = new QGridLayout(box);
    for (size_t i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(choices[i].text), box);
        group->addButton(radio, choices[i].value);
        layout->addWidget(radio, int(i) / columns, int(i) % columns);
    }
    return box;
}

}  // namespace

// An index outside the table is pulled to its nearest end: -1 gives HS_BDIAGONAL and 7 gives
// HS_VERTICAL.
int CDLineDlg1::HatchStyleOfIndex(int index)
{
    return kHatches[std::clamp(index, 0, 5)].value;
}

// The colour page is only pointed to, not owned, and must outlive every drawing of the previews.
// The previews are first drawn from this constructor, so that page must be fully built by then.
CDLineDlg1::CDLineDlg1(const CDLineDlg2* colors, QWidget* parent) : QWidget(parent), m_colors(colors)
{
    auto* layout = new QGridLayout(this);
    m_penGroup = new QButtonGroup(this);
    m_brushGroup = new QButtonGroup(this);
    m_hatchGroup = new QButtonGroup(this);
    QGroupBox* pen = RadioGroup(this, m_penGroup, kPenStyles, std::size(kPenStyles), 1);
    QGroupBox* brush = RadioGroup(this, m_brushGroup, kBrushStyles, std::size(kBrushStyles), 3);
    // The hatch radios are numbered by their index; the style comes from the table.
    auto* hatchBox = new QWidget(this);
    auto* hatchLayout = new QGridLayout(hatchBox);
    for (int i = 0; i < 6; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(kHatches[i].text), hatchBox);
        // The id is the table index, not the hatch style, so OnHatch has to translate it through
        // HatchStyleOfIndex.
        m_hatchGroup->addButton(radio, i);
        hatchLayout->addWidget(radio, i / 2, i % 2);
    }
    // The three brush radios take up row 0 of the box, so the hatch radios go below them across
    // all three columns.
    static_cast<QGridLayout*>(brush->layout())->addWidget(hatchBox, 1, 0, 1, 3);

    auto* wide = new QGroupBox(this);
    auto* wideLayout = new QVBoxLayout(wide);
    m_widthEdit = new QLineEdit(QString::number(m_penWidth), wide);
    m_widthSpin = new QSpinBox(wide);
    m_widthSpin->setRange(kMinWidth, kSpinMaxWidth);
    m_widthSpin->setValue(m_penWidth);
    m_bkModeCombo = new QComboBox(wide);
    // Two empty items make the rows exist; ApplyLanguage only changes the text of existing items.
    // Item 0 stands for OPAQUE, item 1 for TRANSPARENT.
    m_bkModeCombo->addItems({QString(), QString()});
    wideLayout->addWidget(m_widthEdit);
    wideLayout->addWidget(m_widthSpin);
    wideLayout->addWidget(m_bkModeCombo);

    m_penPreview = new QLabel(this);
    m_brushPreview = new QLabel(this);
    m_penPreview->setFixedSize(kPreviewSize);
    m_brushPreview->setFixedSize(kPreviewSize);
    layout->addWidget(pen, 0, 0, 2, 1);
    layout->addWidget(wide, 0, 1);
    layout->addWidget(m_penPreview, 1, 1);
    layout->addWidget(brush, 2, 0, 1, 2);
    layout->addWidget(m_brushPreview, 3, 0, 1, 2, Qt::AlignHCenter);
    // ApplyLanguage finds the three boxes by these names and uses the result without a null check,
    // so the names must be set before it runs and stay the same in both places.
    pen->setObjectName(QStringLiteral("PenGroup"));
    wide->setObjectName(QStringLiteral("WideGroup"));
    brush->setObjectName(QStringLiteral("BrushGroup"));

    // idClicked and the combo's activated come only from the user, so UpdateControls can set the
    // controls without calling these slots.
    connect(m_penGroup, &QButtonGroup::idClicked, this, &CDLineDlg1::OnPenStyle);
    connect(m_brushGroup, &QButtonGroup::idClicked, this, &CDLineDlg1::OnBrushStyle);
    connect(m_hatchGroup, &QButtonGroup::idClicked, this, &CDLineDlg1::OnHatch);
    connect(m_bkModeCombo, &QComboBox::activated, this, &CDLineDlg1::OnBkMode);
    // Must be connected before the OnWidthText connection to the same signal below: Qt calls slots
    // in the order of connection, and OnWidthText reads the edit, which has to hold the new spin
    // value already.
    connect(m_widthSpin, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_widthEdit->text() != QString::number(value))
            m_widthEdit->setText(QString::number(value));
    });
    // textEdited reports typing but not setText, so showing a width from code does not start
    // another round.
    connect(m_widthEdit, &QLineEdit::textEdited, this, &CDLineDlg1::OnWidthText);
    // Leaving the edit or pressing Enter runs the strict check with its messages, while typing
    // goes through the silent OnWidthText.
    connect(m_widthEdit, &QLineEdit::editingFinished, this, [this] {
        if (ReadWidth())
            emit valuesChanged();
    });
    connect(m_widthSpin, &QSpinBox::valueChanged, this, &CDLineDlg1::OnWidthText);
    ApplyLanguage();
    UpdateControls();
}

void CDLineDlg1::ApplyLanguage()
{
    findChild<QGroupBox*>(QStringLiteral("PenGroup"))->setTitle(PageText("Pen", "画笔"));
    findChild<QGroupBox*>(QStringLiteral("WideGroup"))->setTitle(PageText("Wide", "线宽"));
    findChild<QGroupBox*>(QStringLiteral("BrushGroup"))->setTitle(PageText("Brush", "画刷"));
    m_bkModeCombo->setItemText(0, PageText("Opacity", "不透明"));
    m_bkModeCombo->setItemText(1, PageText("Clarity", "透明"));
}

// Works in one direction, from the members to the controls, and emits no valuesChanged. A pen or
// brush style without a radio leaves the checked radio as it was.
void CDLineDlg1::UpdateControls()
{
    if (QAbstractButton* b = m_penGroup->button(m_penStyle))
        b->setChecked(true);
    if (QAbstractButton* b = m_brushGroup->button(m_brushStyle))
        b->setChecked(true);
    for (int i = 0; i < 6; ++i)
        if (kHatches[i].value == m_hatchStyle)
            m_hatchGroup->button(i)->setChecked(true);
    m_widthEdit->setText(QString::number(m_penWidth));
    // Any mode other than OPAQUE is shown as the transparent item.
    m_bkModeCombo->setCurrentIndex(m_bkMode == OPAQUE ? 0 : 1);
    DrawPenPreview();
    DrawBrushPreview(m_brushStyle == BS_HATCHED);
}

bool CDLineDlg1::ReadWidth()
{
    bool ok = false;
    // Parsed as 64 bits so that a number too large for int, such as 3000000000, gets the range
    // message and not the one for text that is no number.
    const qlonglong width = m_widthEdit->text().trimmed().toLongLong(&ok);
    if (!ok) {
        MessageBox(PageText("WidthNotNumber", "请输入一个整数。"), QString(), PromptButtons::Ok,
                   PromptIcon::Warning, this);
    } else if (width < kMinWidth || width > kMaxWidth) {
        MessageBox(LookupFormat(TextRule::ByLanguageConverted, "LineStylePage", QStringLiteral("WidthRange"),
                                QString::fromUtf8("请输入一个 %d 到 %d 之间的整数。"), {static_cast<long long>(kMinWidth), static_cast<long long>(kMaxWidth)}),
                   QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        ok = false;
    }
    if (!ok) {
        // The width stays as it was; the edit shows it again.
        m_widthEdit->setText(QString::number(m_penWidth));
        return false;
    }
    // The range check has limited the value to 10000, so the narrowing to int loses nothing.
    m_penWidth = int(width);
    return true;
}

// Takes over a width while it is being typed and stays silent about anything unusable. Typing 25
// stores 2 and then 25, with a signal for each; an emptied edit or a 0 keeps the last good width.
void CDLineDlg1::OnWidthText()
{
    const std::optional<int> width = IntFrom(m_widthEdit);
    if (width && *width >= kMinWidth && *width <= kMaxWidth) {
        m_penWidth = *width;
        emit valuesChanged();
    }
    DrawPenPreview();
}

// The id delivered by the group is the pen style itself. The member is written before the signal,
// so a listener that reads the page sees the new style.
void CDLineDlg1::OnPenStyle(int style)
{
    m_penStyle = style;
    DrawPenPreview();
    emit valuesChanged();
}

void CDLineDlg1::OnBrushStyle(int style)
{
    m_brushStyle = style;
    DrawBrushPreview(style == BS_HATCHED);
    emit valuesChanged();
}

void CDLineDlg1::OnHatch(int index)
{
    // The index and the style it stands for are stored together; drawing uses only the style.
    m_hatchIndex = index;
    m_hatchStyle = HatchStyleOfIndex(index);
    DrawBrushPreview(true);
    emit valuesChanged();
}

void CDLineDlg1::OnBkMode(int item)
{
    m_bkMode = item == 0 ? OPAQUE : TRANSPARENT;
    DrawPenPreview();
    DrawBrushPreview(true);
    emit valuesChanged();
}

// Builds the picture from scratch on every call and keeps the image for PenPreview beside the
// label's pixmap.
void CDLineDlg1::DrawPenPreview()
{
    m_penImage = QImage(kPreviewSize, QImage::Format_RGB32);
    CCanvasDC dc(m_penImage);
    const CRect box{0, 0, kPreviewSize.width(), kPreviewSize.height()};
    // A newly made QImage has undefined pixels, so the whole box must be painted before the line.
    dc.FillSolidRect(box, 0xFFFFFF);
    // Without a colour page the pen is black and the background white.
    dc.SelectPen({m_penStyle, std::min(m_penWidth, kPreviewMaxWidth), m_colors ? m_colors->m_penColor : 0});
    dc.SetBkMode(m_bkMode);
    dc.SetBkColor(m_colors ? m_colors->m_bkColor : 0xFFFFFF);
    // For the 120 by 40 picture the line runs at y 20 from x 5 to x 115.
    const int y = kPreviewSize.height() / 2;
    dc.MoveTo(QPoint(5, y));
    dc.LineTo(QPoint(kPreviewSize.width() - 5, y));
    m_penPreview->setPixmap(QPixmap::fromImage(m_penImage));
}

// Also switches the hatch radios on or off, so callers state with the flag whether a hatch can be
// chosen; the flag has no effect on the picture.
void CDLineDlg1::DrawBrushPreview(bool hatchEnabled)
{
    for (QAbstractButton* radio : m_hatchGroup->buttons())
        radio->setEnabled(hatchEnabled);
    m_brushImage = QImage(kPreviewSize, QImage::Format_RGB32);
    CCanvasDC dc(m_brushImage);
    const CRect box{0, 0, kPreviewSize.width(), kPreviewSize.height()};
    dc.FillSolidRect(box, 0xFFFFFF);
    // The hatch style is passed for every brush style; without a colour page the brush colour is
    // white.
    dc.SelectBrush({m_brushStyle, m_colors ? m_colors->m_brushColor : 0xFFFFFF, m_hatchStyle});
    dc.SetBkMode(m_bkMode);
    dc.SetBkColor(m_colors ? m_colors->m_bkColor : 0xFFFFFF);
    dc.Rectangle(box);
    m_brushPreview->setPixmap(QPixmap::fromImage(m_brushImage));
}

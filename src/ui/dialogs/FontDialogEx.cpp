/*
 * Lets the user put together a font, a text colour and an optional character cell, with a live
 * sample. The constructor builds and connects the controls, and OnInitDialog fills them from the
 * initial font and the cell members, so the caller has to set those members before calling it.
 * From then on the controls themselves hold the font choice: SelectedFont reads them each time,
 * both for the sample and for the caller. The colour lives in m_color, and the cell members are
 * written back in accept.
 */
#include "ui/dialogs/FontDialogEx.h"

#include "app/ColorRef.h"
#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Style list positions.
enum { kRegular, kItalic, kBold, kBoldItalic };

// The added controls show English in every language but simplified Chinese.
QString AddedText(const char* zh, const char* en)
{
    return theApp.m_language == LangSimplifiedChinese ? QString::fromUtf8(zh) : QString::fromLatin1(en);
}

}  // namespace

// The mask keeps the 24 colour bits and clears the top byte: 0xFF102030 is stored as 0x00102030.
CFontDialogEx::CFontDialogEx(const QFont& initial, COLORREF color, QWidget* parent)
    : QDialog(parent), m_initial(initial), m_color(color & 0x00FFFFFF)
{
    setWindowTitle(BilingualText("字体", "Font"));
    m_familyCombo = new QFontComboBox(this);
    m_styleCombo = new QComboBox(this);
    // The order must match the kRegular to kBoldItalic positions, because OnInitDialog and
    // SelectedFont use the list index as the style.
    m_styleCombo->addItems({BilingualText("常规", "Regular"), BilingualText("倾斜", "Italic"),
                            BilingualText("粗体", "Bold"), BilingualText("粗偏斜体", "Bold Italic")});
    m_sizeCombo = new QComboBox(this);
    // Editable, so sizes missing from the standard list, such as 10.5, can be shown and typed.
    m_sizeCombo->setEditable(true);
    for (int size : QFontDatabase::standardSizes())
        m_sizeCombo->addItem(QString::number(size));
    m_underlineBox = new QCheckBox(BilingualText("下划线", "Underline"), this);
    m_strikeOutBox = new QCheckBox(BilingualText("删除线", "Strikeout"), this);
    m_colorButton = new QPushButton(BilingualText("颜色...", "Color..."), this);
    m_sample = new QLabel(QStringLiteral("AaBbYyZz 中文"), this);
    m_sample->setMinimumSize(200, 60);
    m_sample->setAlignment(Qt::AlignCenter);
    // A plain label does not paint its own background; without this the black set in ShowSample
    // would not show.
    m_sample->setAutoFillBackground(true);
    m_customBox = new QCheckBox(AddedText("自定义", "Custom"), this);
    m_widthEdit = new QLineEdit(this);
    m_heightEdit = new QLineEdit(this);
    for (QLineEdit* edit : {m_widthEdit, m_heightEdit})
        edit->setFixedWidth(60);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(BilingualText("确定", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(BilingualText("取消", "Cancel"));

    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(BilingualText("字体：", "Font:"), this), 0, 0);
    choices->addWidget(m_familyCombo, 1, 0);
    choices->addWidget(new QLabel(BilingualText("字形：", "Font style:"), this), 0, 1);
    choices->addWidget(m_styleCombo, 1, 1);
    choices->addWidget(new QLabel(BilingualText("大小：", "Size:"), this), 0, 2);
    choices->addWidget(m_sizeCombo, 1, 2);
    auto* effects = new QHBoxLayout;
    effects->addWidget(m_underlineBox);
    effects->addWidget(m_strikeOutBox);
    effects->addWidget(m_colorButton);
    effects->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(choices);
    left->addLayout(effects);
    left->addWidget(m_sample, 1);
    // The cell controls stand at the right edge, below the top of the choices.
    auto* cells = new QVBoxLayout;
    cells->addSpacing(40);
    cells->addWidget(m_customBox);
    cells->addWidget(new QLabel(AddedText("宽度", "Width"), this));
    cells->addWidget(m_widthEdit);
    cells->addWidget(new QLabel(AddedText("高度", "Height"), this));
    cells->addWidget(m_heightEdit);
    cells->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(cells);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CFontDialogEx::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFontDialogEx::reject);
    connect(m_colorButton, &QPushButton::clicked, this, &CFontDialogEx::OnChooseColor);
    // ShowSample takes no arguments, so signals with different parameters can share it; Qt drops
    // the extra ones.
    connect(m_familyCombo, &QFontComboBox::currentFontChanged, this, &CFontDialogEx::ShowSample);
    connect(m_styleCombo, &QComboBox::currentIndexChanged, this, &CFontDialogEx::ShowSample);
    connect(m_sizeCombo, &QComboBox::currentTextChanged, this, &CFontDialogEx::ShowSample);
    connect(m_underlineBox, &QCheckBox::toggled, this, &CFontDialogEx::ShowSample);
    connect(m_strikeOutBox, &QCheckBox::toggled, this, &CFontDialogEx::ShowSample);
}

void CFontDialogEx::OnInitDialog()
{
    // A face the database does not know shows as Qt's match for it.
    m_familyCombo->setCurrentFont(QFont(m_initial.family()));
    // Weights are reduced to two: DemiBold counts as regular, and anything from Bold upwards as
    // bold. A heavier face such as Black therefore comes back from SelectedFont as Bold.
    const bool bold = m_initial.weight() >= QFont::Bold;
    m_styleCombo->setCurrentIndex(bold ? (m_initial.italic() ? kBoldItalic : kBold)
                                       : (m_initial.italic() ? kItalic : kRegular));
    // pointSizeF() is -1 for a font whose size was set in pixels; the dialog then starts at 9
    // points.
    const qreal points = m_initial.pointSizeF() > 0 ? m_initial.pointSizeF() : 9;
    m_sizeCombo->setCurrentText(QString::number(points));
    m_underlineBox->setChecked(m_initial.underline());
    m_strikeOutBox->setChecked(m_initial.strikeOut());
    m_customBox->setChecked(m_custom);
    m_widthEdit->setText(QString::number(m_cellWidth));
    m_heightEdit->setText(QString::number(m_cellHeight));
    // Controls whose value did not change above sent no signal, so the sample is brought up to
    // date once explicitly.
    ShowSample();
}

// Builds a new font from the family name and the controls. Other attributes of the initial font,
// such as letter spacing or stretch, are not carried over.
QFont CFontDialogEx::SelectedFont() const
{
    QFont font(m_familyCombo->currentFont().family());
    bool ok = false;
    const qreal points = m_sizeCombo->currentText().toDouble(&ok);
    // Text that is not a number, 0 and negative sizes give 9 points, and large ones stop at 1000:
    // "abc" gives 9, "10.5" stays 10.5 and "5000" gives 1000.
    font.setPointSizeF(ok && points > 0 ? std::min(points, 1000.0) : 9);
    const int style = m_styleCombo->currentIndex();
    font.setWeight(style == kBold || style == kBoldItalic ? QFont::Bold : QFont::Normal);
    font.setItalic(style == kItalic || style == kBoldItalic);
    font.setUnderline(m_underlineBox->isChecked());
    font.setStrikeOut(m_strikeOutBox->isChecked());
    return font;
}

void CFontDialogEx::ShowSample()
{
    m_sample->setFont(SelectedFont());
    // palette() hands out a value to copy, so the changes take effect only through setPalette
    // below.
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, ToQColor(m_color));
    m_sample->setPalette(palette);
}

void CFontDialogEx::OnChooseColor()
{
    // An empty result means that no colour was chosen; m_color and the sample then stay as they
    // are.
    if (const std::optional<QColor> chosen = CurrentPrompter().Color(this, ToQColor(m_color), QString())) {
        m_color = FromQColor(*chosen);
        ShowSample();
    }
}

void CFontDialogEx::accept()
{
    // The members are written before QDialog::accept, which closes the dialog and emits accepted,
    // so whoever reacts to that already sees the final values. With the box unticked the old cell
    // sizes remain, whatever the fields say.
    m_custom = m_customBox->isChecked();
    if (m_custom) {
        // A non-numeric entry reads as 0; the caller keeps the sizes at 1 or more.
        m_cellWidth = m_widthEdit->text().trimmed().toInt();
        m_cellHeight = m_heightEdit->text().trimmed().toInt();
    }
    QDialog::accept();
}

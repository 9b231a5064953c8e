/*
 * Turns formatted text typed or loaded into an editor into a run of grid frames. OnInitDialog sets
 * the starting values, the slider sets the wrap width in pixels, and OnFont and OnLoadText change
 * the editor's document. OnOK lays out a copy of that document at the slider's width, combines it
 * with Params into a TextGenerator and hands this to GenerateRun. The custom cell size lives in
 * the page's members, apart from the character format, and theApp's palette position is carried
 * from one run to the next.
 */
#include "ui/dialogs/TextPage.h"

#include "app/ColorRef.h"
#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "effects/PaletteFlowFill.h"
#include "effects/stunt/StuntTexts.h"
#include "effects/text/RichTextFile.h"
#include "effects/text/TextGenerator.h"
#include "effects/text/TextLayout.h"
#include "ui/dialogs/FontDialogEx.h"
#include "ui/dialogs/GridDialogCommon.h"
#include "ui/dialogs/PageControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace {

// The flow list's last item, after the palette flows: no flow.
const QString kNoFlowItem = QStringLiteral("不使用");
// The flows fill the combo from index 0, so an index below this one is the flow's own number and
// this one is the "no flow" item.
constexpr int kNoFlow = kPaletteFlowCount;

// The positions carry meaning: the two scrolls must stay at 0 and 1, with the stunts from 2 on,
// because OnAppearanceChanged tests the index and Params passes it on as the appearance.
QStringList AppearanceItems()
{
    QStringList items = {GridDialogText(QStringLiteral("Stunts"), QStringLiteral("Stunt0"), QStringLiteral("上滚")),
                         GridDialogText(QStringLiteral("Stunts"), QStringLiteral("Stunt1"), QStringLiteral("左滚"))};
    return items + StuntListTexts();
}

// The flows, then "不使用" ("NoUse" in English).
QStringList FlowItems()
{
    return PaletteFlowTexts() << (theApp.m_language == LangEnglish ? QStringLiteral("NoUse") : BuiltinText(kNoFlowItem));
}

}  // namespace

CTextPage::CTextPage(QWidget* parent) : CAutoPage(parent)
{
    m_inputLabel = new QLabel(QStringLiteral("请输入文字："), this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_textEdit = new QTextEdit(this);
    m_textEdit->setAcceptRichText(true);
    // The wrap width is a pixel count that OnSliderMoved sets from the slider. The zero document
    // margin below leaves that whole width to the text.
    m_textEdit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_textEdit->document()->setDocumentMargin(0);
    // This default font is also what OnFont falls back on for text that has no family or size of
    // its own.
    QFont boxFont(QString::fromLatin1(kTextBoxFamily));
    boxFont.setPointSize(kTextBoxPoints);
    m_textEdit->document()->setDefaultFont(boxFont);
    QPalette palette = m_textEdit->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::red);
    m_textEdit->setPalette(palette);
    m_rangeLabel = new QLabel(QStringLiteral("出现方式："), this);
    m_appearanceCombo = new QComboBox(this);
    m_appearanceCombo->addItems(AppearanceItems());
    m_appearanceCombo->setMaxVisibleItems(20);
    m_stepLabel = new QLabel(QStringLiteral("步长或帧数："), this);
    m_stepEdit = MakeNumberEdit(this);
    m_colorPadLabel = new QLabel(QStringLiteral("色盘颜色:"), this);
    m_flowCombo = new QComboBox(this);
    m_flowCombo->addItems(PaletteFlowItems());
    m_flowCombo->addItem(kNoFlowItem);
    m_fontButton = new QPushButton(QStringLiteral("字体"), this);
    m_loadButton = new QPushButton(QStringLiteral("装入"), this);
    m_okButton = MakeOkButton();

    auto* form = new QGridLayout;
    AddLabelledRows(form, {{m_rangeLabel, m_appearanceCombo}, {m_stepLabel, m_stepEdit}, {m_colorPadLabel, m_flowCombo}});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_fontButton);
    buttons->addWidget(m_loadButton);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_inputLabel);
    layout->addWidget(m_slider);
    layout->addWidget(m_textEdit, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_slider, &QSlider::valueChanged, this, &CTextPage::OnSliderMoved);
    connect(m_appearanceCombo, &QComboBox::currentIndexChanged, this, &CTextPage::OnAppearanceChanged);
    connect(m_fontButton, &QPushButton::clicked, this, &CTextPage::OnFont);
    connect(m_loadButton, &QPushButton::clicked, this, &CTextPage::OnLoadText);
}

void CTextPage::OnInitDialog()
{
    m_textEdit->clear();
    m_textEdit->setTextColor(Qt::red);
    m_stepEdit->setText(QStringLiteral("2"));
    // The slider reaches at least the grid's width, its position.
    m_slider->setRange(2, std::max({2, m_slider->width(), int(theApp.m_cols)}));
    m_slider->setValue(theApp.m_cols);
    // Called directly because setValue emits valueChanged only when the value changes; a slider
    // already at this position would otherwise leave the wrap width unset.
    OnSliderMoved(m_slider->value());
    m_appearanceCombo->setCurrentIndex(kTextScrollUp);
    m_flowCombo->setCurrentIndex(kNoFlow);
    // Called directly for the same reason: the combo may already stand on this index, and the flow
    // combo must be enabled to match it.
    OnAppearanceChanged(kTextScrollUp);
    m_lineTooLongText = BilingualText("一行文字太多，最后的字可能显示不完整。\n是否继续？",
                                      "The lattermost words may display incompletely because of too many words "
                                      "in a line.Yes/No?");
    // Simplified Chinese keeps the page's own texts.
    if (theApp.m_language == LangSimplifiedChinese)
        return;
    const QString labels = QStringLiteral("AutoLabel");
    const QString groups = QStringLiteral("AutoGroupBox");
    m_inputLabel->setText(GridDialogText(labels, QStringLiteral("LabelInputText"), QStringLiteral("请输入文字")));
    m_stepLabel->setText(GridDialogText(labels, QStringLiteral("LabelFontSpace"), QStringLiteral("字体间距")));
    m_colorPadLabel->setText(GridDialogText(labels, QStringLiteral("ColorPadColor"), QStringLiteral("色盘颜色")));
    m_rangeLabel->setText(GridDialogText(groups, QStringLiteral("GroupBoxRangeMode"), QStringLiteral("排列方式")));
    m_fontButton->setText(GridDialogText(groups, QStringLiteral("GroupBoxFont"), QStringLiteral("字体")));
    m_okButton->setText(ConfirmText());
    m_loadButton->setText(BilingualText("装入", "Load"));
    Refill(m_flowCombo, FlowItems());
    Refill(m_appearanceCombo, AppearanceItems());
}

void CTextPage::OnSliderMoved(int value)
{
    const QString tip = QString::number(value);
    m_slider->setToolTip(tip);
    // The tip pops up at the cursor only while the handle is being dragged, not when the value is
    // set by code or by keys.
    if (m_slider->isSliderDown())
        QToolTip::showText(QCursor::pos(), tip, m_slider);
    m_textEdit->setLineWrapColumnOrWidth(value);
}

void CTextPage::OnAppearanceChanged(int index)
{
    // A palette flow applies only to the two scrolls. The selected flow stays in the disabled
    // combo, so Params has to test isEnabled as well as the index.
    m_flowCombo->setEnabled(index >= 0 && index < 2);
}

void CTextPage::OnFont()
{
    const QTextCharFormat format = m_textEdit->currentCharFormat();
    QFont initial = format.font();
    const QStringList families = format.fontFamilies().toStringList();
    // A format holds only what was set explicitly, so a missing family, and below it a missing
    // size, is taken from the document's default font.
    initial.setFamily(families.isEmpty() ? m_textEdit->document()->defaultFont().family() : families.first());
    if (format.fontPointSize() <= 0)
        initial.setPointSizeF(m_textEdit->document()->defaultFont().pointSizeF());
    // NoBrush means the text has no colour of its own; reading the brush anyway would give black
    // and not the page's default colour.
    const COLORREF color = format.foreground().style() == Qt::NoBrush
        ? kTextDefaultColor
        : FromQColor(format.foreground().color());
    CFontDialogEx dialog(initial, color, this);
    // The custom cell settings go in before the dialog's OnInitDialog and are read back only after
    // it is accepted, so a cancel leaves the page unchanged.
    dialog.m_custom = m_custom;
    dialog.m_cellWidth = m_customWidth;
    dialog.m_cellHeight = m_customHeight;
    dialog.OnInitDialog();
    if (RunModal(&dialog) != QDialog::Accepted)
        return;
    const QFont chosen = dialog.SelectedFont();
    qreal size = chosen.pointSizeF();
    m_custom = dialog.m_custom;
    // Without the custom option the old width and height are kept, and they are offered again when
    // the font dialog next opens.
    if (m_custom) {
        m_customWidth = dialog.m_cellWidth;
        m_customHeight = dialog.m_cellHeight;
        // The custom height becomes the text's size, as the box shows it.
        size = std::abs(m_customHeight);
    }
    QTextCharFormat applied;
    applied.setFontFamilies({chosen.family()});
    // A size below 1 is left out of the format, so the merge keeps the size the text already has.
    // This covers a custom height of 0 and a font given in pixels, whose point size is -1.
    if (size >= 1)
        applied.setFontPointSize(size);
    applied.setForeground(ToQColor(dialog.Color()));
    applied.setFontItalic(chosen.italic());
    // Only two weights are applied: Bold stays bold, and any other weight, such as DemiBold,
    // becomes Normal.
    applied.setFontWeight(chosen.weight() == QFont::Bold ? QFont::Bold : QFont::Normal);
    applied.setFontUnderline(chosen.underline());
    // Merging changes only the properties set above. It acts on the selection or, without one, on
    // the text typed next.
    m_textEdit->mergeCurrentCharFormat(applied);
}

void CTextPage::OnLoadText()
{
    const QString path = CurrentPrompter().OpenFileName(this, QString(), QString(),
                                                        BilingualText("网页文字(*.htm *.html);;所有文件(*)",
                                                                      "HTML text (*.htm *.html);;All files (*)"));
    if (path.isEmpty())
        return;
    QString html;
    // Only a successful read touches the editor, where setHtml replaces the whole text; each
    // failure shows its own message and leaves the text as it was.
    switch (ReadRichTextFile(path, html)) {
    case RichTextRead::Ok:
        m_textEdit->setHtml(html);
        return;
    case RichTextRead::Unreadable:
        MessageBox(BilingualText("文件无法读取。", "The file cannot be read."), QString(), PromptButtons::Ok,
                   PromptIcon::Warning, this);
        return;
    case RichTextRead::TooLarge:
        MessageBox(BilingualText("文件太大。", "The file is too large."), QString(), PromptButtons::Ok,
                   PromptIcon::Warning, this);
        return;
    case RichTextRead::NotRichText:
        MessageBox(BilingualText("文件不是网页格式的文字。", "The file holds no HTML text."), QString(),
                   PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
}

// Gathers the controls into the generator's parameters. A combo without a selection counts as
// appearance 0, and the flow fields keep their defaults unless a real flow is chosen in an enabled
// combo.
TextRunParams CTextPage::Params() const
{
    TextRunParams p;
    SetRunTarget(p);
    p.appearance = std::max(m_appearanceCombo->currentIndex(), 0);
    p.step = ReadCountEdit(m_stepEdit);
    p.customCells = m_custom;
    p.customWidth = m_customWidth;
    p.customHeight = m_customHeight;
    const int flow = m_flowCombo->currentIndex();
    if (m_flowCombo->isEnabled() && flow >= 0 && flow < kNoFlow) {
        p.paletteFlow = flow;
        // The view points into theApp's colour array, so that array has to stay in place for as
        // long as the parameters are used.
        p.palette = PaletteView{theApp.m_paletteColors.data(), theApp.m_paletteCount, theApp.m_paletteIndex};
    }
    return p;
}

void CTextPage::OnOK()
{
    // Working on a copy leaves the editor's document untouched. It is declared before the
    // generator built from it and is therefore destroyed after it.
    const std::unique_ptr<QTextDocument> doc = LayoutCopy(*m_textEdit->document(), m_slider->value());
    const TextGenerator generator(*doc, Params());
    // The question appears only when a line is too long, and every answer but Yes ends the run
    // before anything is stored.
    if (generator.LineTooLong()
        && MessageBox(m_lineTooLongText, QString(), PromptButtons::YesNo, PromptIcon::Question, this) != PromptAnswer::Yes)
        return;
    if (generator.OutOfMemory()) {
        MessageBox(GenerateOutOfMemoryText(0), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
    if (generator.StepCount() <= 0)
        return;
    const qint64 stored = GenerateRun(generator, this);
    // Each recoloured frame moved the palette on by one entry.
    const TextRunParams& p = generator.Params();
    // Stunt runs leave the position alone. Otherwise it advances by the stored count and wraps:
    // with 5 colours, position 3 and 4 stored frames, (3 + 4) % 5 gives 2. The count test prevents
    // a division by zero, the clamp brings a stale position into range, and the sum is formed in
    // 64 bits before it is narrowed.
    if (p.paletteFlow >= 0 && p.palette.count > 0 && generator.RunKind() != TextGenerator::Kind::Stunts)
        theApp.m_paletteIndex = int16_t((qint64(std::clamp(int(theApp.m_paletteIndex), 0, p.palette.count - 1)) + stored)
                                        % p.palette.count);
}

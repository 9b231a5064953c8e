/*
 * Lets the user pick one of the palette fills and runs it with the application's current palette,
 * grid and frame. The list row is the mode number, which ties the text table, the translation keys
 * and PaletteFillMode together. OnOK first turns away an empty palette or a missing selection,
 * then takes a snapshot of the settings through Params. Sweeps are applied straight to the current
 * frame, while other modes go to GenerateRun.
 */
#include "ui/dialogs/PaletteFillPage.h"

#include "app/LanguageText.h"
#include "app/PanelLinks.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by mode number: Params casts the selected row to PaletteFillMode, and OnInitDialog uses
// the same index in the translation key. A new mode therefore needs its text at the matching
// position, and an entry left out would leave a null pointer at the end.
const char* const kModeTexts[kPaletteFillModeCount] = {
    "调色板覆盖填充(生成多帧)",
    "调色板透明填充(生成多帧)",
    "调色板透明填充(从左到右)",
    "调色板透明填充(从右到左)",
    "调色板透明填充(从上到下)",
    "调色板透明填充(从下到上)",
    "调色板圆形填充从内向外",
    "调色板圆形填充从外向内",
    "调色板顺时针圆形旋转方式1(外切圆,帧继承)",
    "调色板逆时针圆形旋转方式1(外切圆,帧继承)",
    "调色板顺时针圆形旋转方式2(外切圆,帧不继承)",
    "调色板逆时针圆形旋转方式2(外切圆,帧不继承)",
    "调色板顺时针圆形旋转方式3(内切圆,帧继承)",
    "调色板逆时针圆形旋转方式3(内切圆,帧继承)",
    "调色板顺时针圆形旋转方式4(内切圆,帧不继承)",
    "调色板逆时针圆形旋转方式4(内切圆,帧不继承)",
};

// This page's texts: Chinese.ini or English.ini by the language, converted defaults
// in traditional Chinese.
QString PageText(const QString& section, const QString& key, const QString& builtin)
{
    return LookupText(TextRule::ByLanguageConverted, section, key, builtin);
}

}  // namespace

CPaletteFillPage::CPaletteFillPage(QWidget* parent) : CAutoPage(parent)
{
    m_modeList = new QListWidget(this);
    m_modeList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The items have to exist before OnInitDialog, which only replaces their texts through
    // item(i).
    for (const char* text : kModeTexts)
        m_modeList->addItem(QString::fromUtf8(text));
    m_okButton = MakeOkButton();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_modeList, 1);
    layout->addLayout(buttons);
}

void CPaletteFillPage::OnInitDialog()
{
    m_emptyPaletteText = PageText(QStringLiteral("Message"), QStringLiteral("PaletteIsEmpty"), QStringLiteral("调色板中颜色为空"));
    for (int i = 0; i < kPaletteFillModeCount; ++i)
        m_modeList->item(i)->setText(PageText(QStringLiteral("AutoComboBox"),
                                              QStringLiteral("ComboBoxPaletteFillItem%1").arg(i),
                                              QString::fromUtf8(kModeTexts[i])));
    m_okButton->setText(PageText(QStringLiteral("AutoButton"), QStringLiteral("ButtonConfirm"), QStringLiteral("确定")));
    m_modeList->setCurrentRow(0);
}

PaletteFillParams CPaletteFillPage::Params() const
{
    PaletteFillParams p;
    SetRunTarget(p);
    // No selection gives row -1, which becomes mode 0 here. OnOK rules that case out beforehand,
    // but a direct caller of Params gets the first mode.
    p.mode = PaletteFillMode(std::clamp(m_modeList->currentRow(), 0, kPaletteFillModeCount - 1));
    // Keeps the copied range inside the colour table: a negative count yields an empty palette,
    // and one above kMaxPaletteColors is cut to that limit.
    const int count = std::clamp(int(theApp.m_paletteCount), 0, kMaxPaletteColors);
    p.palette.assign(theApp.m_paletteColors.begin(), theApp.m_paletteColors.begin() + count);
    p.startIndex = theApp.m_paletteIndex;
    p.background = theApp.m_backgroundFill;
    p.mixOp = theApp.m_pHandPanelLink ? theApp.m_pHandPanelLink->MixSelection() : 0;
    // Without a current frame, the run starts from a frame of p.rows by p.cols filled with the low
    // byte of the background setting. SetRunTarget has to come before this, since the size is read
    // from p.
    if (theApp.m_pCurFrame)
        p.current = *theApp.m_pCurFrame;
    else
        p.current = Frame(p.rows, p.cols, uint8_t(theApp.m_backgroundFill));
    return p;
}

void CPaletteFillPage::OnOK()
{
    if (theApp.m_paletteCount <= 0) {
        MessageBox(m_emptyPaletteText, QString(), PromptButtons::Ok, PromptIcon::None, this);
        return;
    }
    // Both tests are needed, because a list can keep a current row after its item has been
    // deselected. Without them Params would quietly choose a mode.
    if (m_modeList->currentRow() < 0 || m_modeList->selectedItems().isEmpty())
        return;
    const PaletteFillParams params = Params();
    const int mode = int(params.mode);
    // The range test works only while the four sweep modes have consecutive values with these two
    // at the ends.
    if (mode >= int(PaletteFillMode::SweepLeftToRight) && mode <= int(PaletteFillMode::SweepBottomToTop)) {
        // In place: the current frame changes, no frame is made, the document stays unmarked.
        if (!theApp.m_pCurFrame)
            return;
        SweepPaletteInPlace(*theApp.m_pCurFrame, params);
        if (theApp.m_pDoc)
            theApp.m_pDoc->UpdateAllViews();
        return;
    }
    GenerateRun(PaletteFillGenerator(params), this);
}

/*
 * Collects the settings of a stacking-blocks run and hands them to the generator. The foreground
 * list holds two kinds of entry, basic colours first and palette flows after them, and Params
 * separates them by index. OnInitDialog also fixes the target region, which later runs of the same
 * page reuse. After a flow run, OnOK writes the advanced palette position back to the application,
 * so the next run continues from there.
 */
#include "ui/dialogs/BlocksPage.h"

#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "effects/PaletteFlowFill.h"
#include "ui/dialogs/GridDialogCommon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Number of plain colours at the head of the foreground list; an index from here on means a flow.
// It must agree with the colour entries that the list really starts with.
constexpr int kBasicColors = 8;

}  // namespace

CBlocksPage::CBlocksPage(QWidget* parent) : CAutoPage(parent)
{
    m_colors.Build(this);
    m_colors.foreground->addItems(PaletteFlowItems());
    m_sizeLabel = new QLabel(QStringLiteral("积木大小："), this);
    m_heightEdit = MakeNumberEdit(this);
    m_byLabel = new QLabel(QStringLiteral("X"), this);
    m_widthEdit = MakeNumberEdit(this);
    m_frequencyLabel = new QLabel(QStringLiteral("频率："), this);
    m_frequencyEdit = MakeNumberEdit(this);
    m_modeLabel = new QLabel(QStringLiteral("方式:"), this);
    m_modeCombo = new QComboBox(this);
    m_modeCombo->addItems(DirectionItems());
    m_okButton = MakeOkButton();

    auto* size = new QWidget(this);
    auto* sizeRow = new QHBoxLayout(size);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->addWidget(m_heightEdit);
    sizeRow->addWidget(m_byLabel);
    sizeRow->addWidget(m_widthEdit);
    LayOutPage(this, m_colors.group,
               {{m_sizeLabel, size}, {m_frequencyLabel, m_frequencyEdit}, {m_modeLabel, m_modeCombo}}, m_okButton);
}

void CBlocksPage::OnInitDialog()
{
    m_colors.SetDefaults();
    m_heightEdit->setText(QStringLiteral("2"));
    m_widthEdit->setText(QStringLiteral("2"));
    m_frequencyEdit->setText(QStringLiteral("4"));
    m_modeCombo->setCurrentIndex(0);
    m_sameColorText = SameColorText();
    // Taken once per page: a block changed later is not seen until the page is built again. With
    // no usable block a default region is kept.
    m_region = UsableBlockRegion().value_or(BlockRegion{});
    // Simplified Chinese keeps the page's own texts.
    if (theApp.m_language == LangSimplifiedChinese)
        return;
    // The index is read before the texts change and set again after the flow names are appended,
    // so the selected entry stays the same.
    const int foreground = m_colors.foreground->currentIndex();
    m_colors.Translate();
    m_colors.foreground->addItems(PaletteFlowTexts());
    m_colors.foreground->setCurrentIndex(foreground);
    const QString labels = QStringLiteral("AutoLabel");
    m_sizeLabel->setText(GridDialogText(labels, QStringLiteral("LabelPerGrid"), QStringLiteral("每次几个")));
    m_frequencyLabel->setText(GridDialogText(labels, QStringLiteral("Frequency"), QStringLiteral("频率")));
    m_modeLabel->setText(GridDialogText(labels, QStringLiteral("LabelMode"), QStringLiteral("方式")));
    Refill(m_modeCombo, DirectionTexts());
    m_okButton->setText(ConfirmText());
}

BlocksParams CBlocksPage::Params() const
{
    BlocksParams p;
    p.rows = theApp.m_rows;
    p.cols = theApp.m_cols;
    p.region = m_region;
    const int fg = m_colors.foreground->currentIndex();
    const int bg = std::max(m_colors.background->currentIndex(), 0);
    p.background = BasicColorFromIndex(bg);
    // Index 8 is flow 0 and index 10 is flow 2. With background 7 the drawing colour wraps round
    // to basic colour 0.
    if (fg >= kBasicColors) {
        // A colour other than the background, so the flow recolours every brick cell.
        p.drawColor = BasicColorFromIndex((bg + 1) % kBasicColors);
        p.flow = fg - kBasicColors;
        // The count bounds the copy below, so it is held between 0 and the palette's capacity.
        const int count = std::clamp(int(theApp.m_paletteCount), 0, kMaxPaletteColors);
        p.palette.assign(theApp.m_paletteColors.begin(), theApp.m_paletteColors.begin() + count);
        // A start position outside the copied entries falls back to the first one: with 16
        // colours, position 16 becomes 0.
        p.paletteIndex = theApp.m_paletteIndex >= 0 && theApp.m_paletteIndex < count ? theApp.m_paletteIndex : 0;
    } else {
        p.drawColor = BasicColorFromIndex(std::max(fg, 0));
    }
    p.brickHeight = ReadCountEdit(m_heightEdit);
    p.brickWidth = ReadCountEdit(m_widthEdit);
    p.frequency = ReadCountEdit(m_frequencyEdit);
    p.direction = BlocksDirection(std::max(m_modeCombo->currentIndex(), 0));
    return p;
}

void CBlocksPage::OnOK()
{
    if (RefuseSameColors(m_colors, m_sameColorText, this))
        return;
    // Kept for the whole method, because the new palette position is counted from the start this
    // run used.
    const BlocksParams params = Params();
    m_background = params.background;
    const qint64 stored = GenerateRun(BlocksGenerator(params), this);
    // Every stored frame took the next palette entry.
    if (params.flow >= 0 && !params.palette.empty())
        theApp.m_paletteIndex = int16_t((params.paletteIndex + stored) % qint64(params.palette.size()));
}

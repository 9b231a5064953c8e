/*
 * Turns two basic colours, a step size and a direction chosen in the controls into a run of
 * CurtainGenerator. The constructor builds the controls with Chinese texts, OnInitDialog puts in
 * the start values and, for another language, replaces the texts. OnOK passes what Params reads
 * from the controls to GenerateRun unless the colours are refused.
 */
#include "ui/dialogs/CurtainPage.h"

#include "app/QuorvelApp.h"
#include "ui/dialogs/GridDialogCommon.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

CCurtainPage::CCurtainPage(QWidget* parent) : CAutoPage(parent)
{
    m_colors.Build(this);
    m_stepLabel = new QLabel(QStringLiteral("每次几个"), this);
    m_stepEdit = MakeNumberEdit(this);
    m_modeLabel = new QLabel(QStringLiteral("拉幕方式"), this);
    m_modeCombo = new QComboBox(this);
    m_modeCombo->addItems(DirectionItems());
    m_okButton = MakeOkButton();

    LayOutPage(this, m_colors.group, {{m_stepLabel, m_stepEdit}, {m_modeLabel, m_modeCombo}}, m_okButton);
}

void CCurtainPage::OnInitDialog()
{
    m_colors.SetDefaults();
    m_stepEdit->setText(QStringLiteral("1"));
    m_modeCombo->setCurrentIndex(0);
    // Fetched before the early return below, because OnOK hands this text to the colour check in
    // every language.
    m_sameColorText = SameColorText();
    // Simplified Chinese keeps the page's own texts.
    if (theApp.m_language == LangSimplifiedChinese)
        return;
    m_colors.Translate();
    const QString labels = QStringLiteral("AutoLabel");
    m_stepLabel->setText(GridDialogText(labels, QStringLiteral("LabelPerGrid"), QStringLiteral("每次几个")));
    m_modeLabel->setText(GridDialogText(labels, QStringLiteral("LabelMode"), QStringLiteral("方式")));
    Refill(m_modeCombo, DirectionTexts());
    m_okButton->setText(ConfirmText());
}

CurtainParams CCurtainPage::Params() const
{
    CurtainParams p;
    SetRunTarget(p);
    p.foreground = BasicColorFromIndex(m_colors.foreground->currentIndex());
    p.background = BasicColorFromIndex(m_colors.background->currentIndex());
    p.cellsPerStep = ReadCountEdit(m_stepEdit);
    // An empty selection has index -1 in Qt; max turns it into 0, the first direction.
    p.direction = CurtainDirection(std::max(m_modeCombo->currentIndex(), 0));
    return p;
}

void CCurtainPage::OnOK()
{
    // Checked before Params is read, so a refused pair ends here with nothing generated.
    if (RefuseSameColors(m_colors, m_sameColorText, this))
        return;
    GenerateRun(CurtainGenerator(Params()), this);
}

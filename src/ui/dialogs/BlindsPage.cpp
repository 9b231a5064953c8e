/*
 * Builds the blinds page and turns its controls into one generator run. The constructor creates
 * the controls with Simplified Chinese texts, and OnInitDialog sets the defaults and replaces the
 * texts for the other languages. On OK the colours are checked first, then Params gathers the
 * values and GenerateRun receives the generator made from them.
 */
#include "ui/dialogs/BlindsPage.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "ui/dialogs/GridDialogCommon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CBlindsPage::CBlindsPage(QWidget* parent) : CAutoPage(parent)
{
    setWindowTitle(QStringLiteral("百叶窗"));
    m_colors.Build(this);
    m_stepLabel = new QLabel(QStringLiteral("每次几个："), this);
    m_stepEdit = MakeNumberEdit(this);
    m_slatLabel = new QLabel(QStringLiteral("块数："), this);
    m_slatEdit = MakeNumberEdit(this);
    m_modeLabel = new QLabel(QStringLiteral("方式："), this);
    m_modeCombo = new QComboBox(this);
    // The position in this list is the direction value that Params casts, so its order must match
    // BlindsDirection, and the translated list must keep the same order.
    m_modeCombo->addItems(DirectionItems());
    m_repeatLabel = new QLabel(QStringLiteral("重复次数："), this);
    m_repeatEdit = MakeNumberEdit(this);
    m_okButton = MakeOkButton();

    LayOutPage(this, m_colors.group,
               {{m_stepLabel, m_stepEdit}, {m_slatLabel, m_slatEdit}, {m_modeLabel, m_modeCombo},
                {m_repeatLabel, m_repeatEdit}},
               m_okButton);
}

void CBlindsPage::OnInitDialog()
{
    m_colors.SetDefaults();
    m_stepEdit->setText(QStringLiteral("1"));
    m_slatEdit->setText(QStringLiteral("2"));
    m_modeCombo->setCurrentIndex(0);
    m_repeatEdit->setText(QStringLiteral("1"));
    // Set before the early return below, because OnOK needs the message in Simplified Chinese too.
    m_sameColorText = SameColorText();
    // Simplified Chinese keeps the page's own texts.
    if (theApp.m_language == LangSimplifiedChinese)
        return;
    setWindowTitle(PageTitleText(2, QStringLiteral("百叶窗")));
    m_colors.Translate();
    const QString labels = QStringLiteral("AutoLabel");
    m_stepLabel->setText(GridDialogText(labels, QStringLiteral("LabelPerGrid"), QStringLiteral("每次几个")));
    m_modeLabel->setText(GridDialogText(labels, QStringLiteral("LabelMode"), QStringLiteral("方式")));
    m_slatLabel->setText(GridDialogText(labels, QStringLiteral("LabelBlockNumber"), QStringLiteral("块数")));
    m_repeatLabel->setText(GridDialogText(labels, QStringLiteral("LabelRepeatTime"), QStringLiteral("重复次数")));
    Refill(m_modeCombo, DirectionTexts());
    m_okButton->setText(ConfirmText());
}

BlindsParams CBlindsPage::Params() const
{
    BlindsParams p;
    // The target is taken each time Params runs, not when the page opens, so a later OK follows
    // the grid and block region of that moment.
    SetRunTarget(p);
    p.foreground = BasicColorFromIndex(m_colors.foreground->currentIndex());
    p.background = BasicColorFromIndex(m_colors.background->currentIndex());
    p.cellsPerStep = ReadCountEdit(m_stepEdit);
    p.slats = ReadCountEdit(m_slatEdit);
    p.repetitions = ReadCountEdit(m_repeatEdit);
    // An empty selection has index -1, which becomes 0, the first direction.
    p.direction = BlindsDirection(std::max(m_modeCombo->currentIndex(), 0));
    return p;
}

void CBlindsPage::OnOK()
{
    // Leaving here keeps the page and its values as they are, so the user can pick another colour
    // and press OK again.
    if (RefuseSameColors(m_colors, m_sameColorText, this))
        return;
    GenerateRun(BlindsGenerator(Params()), this);
}

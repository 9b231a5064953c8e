#include "ui/dialogs/CurtainPage.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "ui/dialogs/GridDialogCommon.h"
#include "ui/dialogs/PageControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QStringList kModeItems = {
    QStringLiteral("从左到右"), QStringLiteral("从右到左"), QStringLiteral("从上到下"), QStringLiteral("从下到上"),
};

}  // namespace

CCurtainPage::CCurtainPage(QWidget* parent) : CAutoPage(parent)
{
    m_colorGroup = new QGroupBox(QStringLiteral("颜色"), this);
    m_foregroundLabel = new QLabel(QStringLiteral("前景色："), m_colorGroup);
    m_foregroundCombo = new QComboBox(m_colorGroup);
    m_foregroundCombo->addItems(BasicColorItems());
    m_backgroundLabel = new QLabel(QStringLiteral("背景色："), m_colorGroup);
    m_backgroundCombo = new QComboBox(m_colorGroup);
    m_backgroundCombo->addItems(BasicColorItems());
    m_stepLabel = new QLabel(QStringLiteral("每次几个"), this);
    m_stepEdit = MakeNumberEdit(this);
    m_modeLabel = new QLabel(QStringLiteral("拉幕方式"), this);
    m_modeCombo = new QComboBox(this);
    m_modeCombo->addItems(kModeItems);
    m_okButton = MakeOkButton();

    auto* colors = new QGridLayout(m_colorGroup);
    AddLabelledRows(colors, {{m_foregroundLabel, m_foregroundCombo}, {m_backgroundLabel, m_backgroundCombo}});
    auto* form = new QGridLayout;
    AddLabelledRows(form, {{m_stepLabel, m_stepEdit}, {m_modeLabel, m_modeCombo}});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_colorGroup);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void CCurtainPage::OnInitDialog()
{
    m_foregroundCombo->setCurrentIndex(0);
    m_backgroundCombo->setCurrentIndex(7);
    m_stepEdit->setText(QStringLiteral("1"));
    m_modeCombo->setCurrentIndex(0);
    m_sameColorText = QStringLiteral("前景色和背景色相同");
    // Simplified Chinese keeps the page's own texts.
    if (theApp.m_language == LangSimplifiedChinese)
        return;
    m_sameColorText = GridDialogText(QStringLiteral("Message"), QStringLiteral("ForColorSameAsGrdColor"), m_sameColorText);
    m_colorGroup->setTitle(GridDialogText(QStringLiteral("AutoGroupBox"), QStringLiteral("GroupBoxColor"), QStringLiteral("颜色")));
    const QString labels = QStringLiteral("AutoLabel");
    m_foregroundLabel->setText(GridDialogText(labels, QStringLiteral("LabelForColor"), QStringLiteral("前景色")));
    m_backgroundLabel->setText(GridDialogText(labels, QStringLiteral("LabelGrdColor"), QStringLiteral("背景色")));
    m_stepLabel->setText(GridDialogText(labels, QStringLiteral("LabelPerGrid"), QStringLiteral("每次几个")));
    m_modeLabel->setText(GridDialogText(labels, QStringLiteral("LabelMode"), QStringLiteral("方式")));
    const QStringList colors = ListTexts(QStringLiteral("GroupBoxColorItem"), BasicColorItems());
    Refill(m_foregroundCombo, colors);
    Refill(m_backgroundCombo, colors);
    Refill(m_modeCombo, ListTexts(QStringLiteral("ComboBoxModeItem"), kModeItems));
    m_okButton->setText(GridDialogText(QStringLiteral("AutoButton"), QStringLiteral("ButtonConfirm"), QStringLiteral("确定")));
}

CurtainParams CCurtainPage::Params() const
{
    CurtainParams p;
    SetRunTarget(p);
    p.foreground = BasicColorFromIndex(m_foregroundCombo->currentIndex());
    p.background = BasicColorFromIndex(m_backgroundCombo->currentIndex());
    p.cellsPerStep = ReadCountEdit(m_stepEdit);
    p.direction = CurtainDirection(std::max(m_modeCombo->currentIndex(), 0));
    return p;
}

void CCurtainPage::OnOK()
{
    if (m_foregroundCombo->currentIndex() == m_backgroundCombo->currentIndex()) {
        MessageBox(m_sameColorText, QString(), PromptButtons::Ok, PromptIcon::None, this);
        return;
    }
    GenerateRun(CurtainGenerator(Params()), this);
}

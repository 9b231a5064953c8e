/*
 * Collects a foreground and a background colour and has DripGenerator fill the grid with them. The
 * constructor builds the controls with Chinese texts, OnInitDialog sets the defaults and
 * translates if needed, and OnOK runs the generator once the colours have passed the check.
 */
#include "ui/dialogs/DripPage.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "ui/dialogs/GridDialogCommon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Fills the combo at construction and is handed to ListTexts again when the list is translated.
const QStringList kPatternItems = {QStringLiteral("普通滴水花样"), QStringLiteral("倒V形滴水花样")};

}  // namespace

CDripPage::CDripPage(QWidget* parent) : CAutoPage(parent)
{
    setWindowTitle(QStringLiteral("滴水"));
    m_colors.Build(this);
    m_patternLabel = new QLabel(QStringLiteral("方式:"), this);
    m_patternCombo = new QComboBox(this);
    m_patternCombo->addItems(kPatternItems);
    m_okButton = MakeOkButton();

    LayOutPage(this, m_colors.group, {{m_patternLabel, m_patternCombo}}, m_okButton);
}

void CDripPage::OnInitDialog()
{
    m_colors.SetDefaults();
    m_patternCombo->setCurrentIndex(0);
    // Needed by OnOK in every language, hence set before the early return.
    m_sameColorText = SameColorText();
    // Simplified Chinese keeps the page's own texts.
    if (theApp.m_language == LangSimplifiedChinese)
        return;
    setWindowTitle(PageTitleText(4, QStringLiteral("滴水")));
    m_colors.Translate();
    m_patternLabel->setText(GridDialogText(QStringLiteral("AutoLabel"), QStringLiteral("LabelMode"), QStringLiteral("方式")));
    Refill(m_patternCombo, ListTexts(QStringLiteral("ComboBoxWaterDripItem"), kPatternItems));
    m_okButton->setText(ConfirmText());
}

DripParams CDripPage::Params() const
{
    DripParams p;
    // Grid size is read at the moment of the call, so a run follows the grid as it is when OK is
    // pressed.
    p.rows = theApp.m_rows;
    p.cols = theApp.m_cols;
    p.foreground = BasicColorFromIndex(m_colors.foreground->currentIndex());
    p.background = BasicColorFromIndex(m_colors.background->currentIndex());
    return p;
}

void CDripPage::OnOK()
{
    if (RefuseSameColors(m_colors, m_sameColorText, this))
        return;
    GenerateRun(DripGenerator(Params()), this);
}

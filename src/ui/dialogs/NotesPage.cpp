/*
 * Collects the settings for a note-bar effect and starts the generation of its frames.
 * OnInitDialog resets the controls and translates them, Params turns them into a NoteBarParams
 * together with the grid size and palette of the editor state, and OnOK hands these to a
 * NoteBarGenerator. An empty palette stops the run before anything is generated.
 */
#include "ui/dialogs/NotesPage.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "ui/dialogs/GridDialogCommon.h"
#include "ui/dialogs/PageControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The order must match the values of NoteBarRange, because Params casts the index straight to it.
const QStringList kRangeItems = {QStringLiteral("所有列(行)"), QStringLiteral("奇数列(行)"), QStringLiteral("偶数列(行)")};

}  // namespace

CNotesPage::CNotesPage(QWidget* parent) : CAutoPage(parent)
{
    m_directionGroup = new QGroupBox(QStringLiteral("方向"), this);
    // Both radios share the group box as parent, which makes them exclude each other.
    m_horizontalRadio = new QRadioButton(QStringLiteral("水平"), m_directionGroup);
    m_verticalRadio = new QRadioButton(QStringLiteral("垂直"), m_directionGroup);
    auto* radios = new QHBoxLayout(m_directionGroup);
    radios->addWidget(m_horizontalRadio);
    radios->addWidget(m_verticalRadio);
    radios->addStretch(1);
    m_rangeLabel = new QLabel(QStringLiteral("范围："), this);
    m_rangeCombo = new QComboBox(this);
    m_rangeCombo->addItems(kRangeItems);
    m_countLabel = new QLabel(QStringLiteral("自动生成帧数："), this);
    m_countEdit = MakeNumberEdit(this);
    m_okButton = MakeOkButton();

    LayOutPage(this, m_directionGroup, {{m_rangeLabel, m_rangeCombo}, {m_countLabel, m_countEdit}},
               m_okButton);
}

void CNotesPage::OnInitDialog()
{
    // Each call puts the page back to vertical, all columns or rows, and an empty frame count.
    m_verticalRadio->setChecked(true);
    m_rangeCombo->setCurrentIndex(0);
    m_countEdit->clear();
    // Set before the language check so that simplified Chinese has its message too; the other
    // languages use it as the default of their lookup.
    m_emptyPaletteText = QStringLiteral("调色板中颜色为空");
    // Simplified Chinese keeps the page's own texts.
    if (theApp.m_language == LangSimplifiedChinese)
        return;
    m_emptyPaletteText = GridDialogText(QStringLiteral("Message"), QStringLiteral("PaletteIsEmpty"), m_emptyPaletteText);
    const QString labels = QStringLiteral("AutoLabel");
    m_directionGroup->setTitle(GridDialogText(labels, QStringLiteral("Direction"), QStringLiteral("方向")));
    m_rangeLabel->setText(GridDialogText(labels, QStringLiteral("Range"), QStringLiteral("范围")));
    m_countLabel->setText(GridDialogText(labels, QStringLiteral("LabelAutoGenerateFrames"), QStringLiteral("自动生成帧数")));
    Refill(m_rangeCombo, ListTexts(QStringLiteral("ComboBoxNoteItem"), kRangeItems));
    const QString radios = QStringLiteral("AutoRadioGroup");
    m_horizontalRadio->setText(GridDialogText(radios, QStringLiteral("RadioGroupDirectionItem1"), QStringLiteral("水平")));
    m_verticalRadio->setText(GridDialogText(radios, QStringLiteral("RadioGroupDirectionItem0"), QStringLiteral("垂直")));
    m_okButton->setText(ConfirmText());
}

NoteBarParams CNotesPage::Params() const
{
    NoteBarParams p;
    p.rows = theApp.m_rows;
    p.cols = theApp.m_cols;
    // Derived from the horizontal radio alone, so vertical also applies if neither is checked.
    p.vertical = !m_horizontalRadio->isChecked();
    // A combo without a selection reports -1, which the clamp turns into 0, the first range.
    p.range = NoteBarRange(std::clamp(m_rangeCombo->currentIndex(), 0, 2));
    p.frameCount = ReadCountEdit(m_countEdit);
    // The whole table: slots past the palette's colours show what the table holds.
    p.palette.assign(theApp.m_paletteColors.begin(), theApp.m_paletteColors.end());
    return p;
}

void CNotesPage::OnOK()
{
    // The palette count has to be tested here, because Params copies the whole colour table
    // without regard to how many colours are in use.
    if (theApp.m_paletteCount <= 0) {
        MessageBox(m_emptyPaletteText, QString(), PromptButtons::Ok, PromptIcon::None, this);
        return;
    }
    // The parameters are read from the controls at this moment, so each press of OK uses the
    // current entries.
    GenerateRun(NoteBarGenerator(Params()), this);
}

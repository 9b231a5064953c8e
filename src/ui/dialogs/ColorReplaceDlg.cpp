/*
 * Collects an old colour, a new colour, an optional exchange of channels and a frame range, and
 * applies them to the open document through ReplaceColors. A colour comes from one of eight class
 * labels or from the colour dialog, and is kept as a pair of colour and class number, with a
 * separate mark for an exact colour. Clicks on the labels are found in the dialog's own
 * mousePressEvent by comparing rectangles, which are therefore read again whenever the layout may
 * have moved. OnInitDialog must run before the dialog is shown because it fills the class colours,
 * and nothing reaches the document before OnOK.
 */
#include "ui/dialogs/ColorReplaceDlg.h"

#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/ColorReplace.h"
#include "document/QuorvelDoc.h"
#include "ui/dialogs/GridDialogCommon.h"
#include "ui/widgets/MainWindowHost.h"
#include "ui/widgets/TextCellLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Per class: label text, background of its text, text colour (none: the default).
struct ClassLook
{
    // The blanks around the character belong to the text, so the background colour reaches beyond
    // the character itself.
    const char* text;
    COLORREF background;
    // Left empty, the label keeps its default text colour.
    std::optional<COLORREF> textColor;
};

// The position in the table is the class number, so the order must match ClassColor(i). These
// values only colour the labels; the colour handed on for a class comes from ClassColor. COLORREF
// holds red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
const ClassLook kClassLooks[8] = {
    {"  红  ", 0x0000FF, 0xFFFF00}, {"  黄  ", 0x00FFFF, 0xFF0000}, {"  绿  ", 0x00FF00, std::nullopt},
    {"  青  ", 0xFFFF00, 0xFF0000}, {"  蓝  ", 0xFF0000, 0xFFFF00}, {"  紫  ", 0xFF00FF, 0xFF0000},
    {"  白  ", 0xFFFFFF, std::nullopt}, {"  黑  ", 0x000000, 0xFFFFFF},
};

// The five orders of three channels other than R G B itself. The index goes to ReplaceColors as
// the permutation, "B G R" being 4, so entries can't be reordered here alone.
const char* const kPermutations[] = {"R B G", "G R B", "G B R", "B R G", "B G R"};

CTextCellLabel* MakeClassLabel(int i, QWidget* parent)
{
    auto* label = new CTextCellLabel(QString::fromUtf8(kClassLooks[i].text), parent);
    label->SetTextBackground(ToQColor(kClassLooks[i].background));
    if (kClassLooks[i].textColor)
        label->SetTextColor(ToQColor(*kClassLooks[i].textColor));
    return label;
}

}  // namespace

// Builds the widgets with placeholder captions, which OnInitDialog replaces with those of the
// interface language.
CColorReplaceDlg::CColorReplaceDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("颜色替换"));
    // A swatch has no words to show; the seven blanks give its text background an area to fill.
    const QString swatchBlanks(7, QLatin1Char(' '));

    m_oldLabel = new QLabel(QStringLiteral("原来颜色"), this);
    m_oldSwatch = new CTextCellLabel(swatchBlanks, this);
    m_oldOtherButton = new QPushButton(QStringLiteral("其它..."), this);
    m_newLabel = new QLabel(QStringLiteral("新的颜色"), this);
    m_newSwatch = new CTextCellLabel(swatchBlanks, this);
    m_newOtherButton = new QPushButton(QStringLiteral("其它..."), this);
    for (int i = 0; i < 8; ++i) {
        m_oldClassLabels[size_t(i)] = MakeClassLabel(i, this);
        m_newClassLabels[size_t(i)] = MakeClassLabel(i, this);
    }
    m_permuteCheck = new QCheckBox(QStringLiteral("RGB分量替换"), this);
    m_permutationCombo = new QComboBox(this);
    for (const char* item : kPermutations)
        m_permutationCombo->addItem(QString::fromLatin1(item));
    // Must come before the layout code, which places the labels and edits held by m_range.
    m_range.Create(this, false);
    m_hintLabel = new CTextCellLabel(QStringLiteral("    提示：RGB分量替换是指组成颜色的RGB三个分量的替换方式"), this);
    m_hintLabel->SetTextColor(ToQColor(0x6400FF));
    m_okButton = new QPushButton(QStringLiteral("确定"), this);
    m_okButton->setDefault(true);
    // In a dialog a focused push button becomes the default one. Switching that off here keeps
    // Enter on the OK button after either of these was used.
    for (QPushButton* b : {m_oldOtherButton, m_newOtherButton})
        b->setAutoDefault(false);
    connect(m_oldOtherButton, &QPushButton::clicked, this, &CColorReplaceDlg::OnOldOther);
    connect(m_newOtherButton, &QPushButton::clicked, this, &CColorReplaceDlg::OnNewOther);
    connect(m_okButton, &QPushButton::clicked, this, &CColorReplaceDlg::OnOK);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(8);
    // Lays out the heading line and the class row for one colour; both colours use it, so the two
    // blocks stay alike. It captures by reference and is called only inside the constructor.
    const auto addChoice = [&](QLabel* label, CTextCellLabel* swatch, QPushButton* other,
                               const std::array<CTextCellLabel*, 8>& classes) {
        auto* head = new QHBoxLayout;
        head->addWidget(label);
        head->addWidget(swatch);
        head->addStretch(1);
        head->addWidget(other);
        layout->addLayout(head);
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        for (CTextCellLabel* c : classes)
            row->addWidget(c);
        row->addStretch(1);
        layout->addLayout(row);
    };
    addChoice(m_oldLabel, m_oldSwatch, m_oldOtherButton, m_oldClassLabels);
    addChoice(m_newLabel, m_newSwatch, m_newOtherButton, m_newClassLabels);
    auto* permute = new QHBoxLayout;
    permute->addWidget(m_permuteCheck);
    permute->addWidget(m_permutationCombo);
    permute->addStretch(1);
    layout->addLayout(permute);
    auto* range = new QHBoxLayout;
    range->addWidget(m_range.startLabel);
    range->addWidget(m_range.startEdit);
    range->addSpacing(12);
    range->addWidget(m_range.endLabel);
    range->addWidget(m_range.endEdit);
    range->addStretch(1);
    range->addWidget(m_okButton);
    layout->addLayout(range);
    layout->addWidget(m_hintLabel);
    // The dialog follows its size hint and can't be resized by the user. Longer texts from
    // OnInitDialog change that hint and with it the places of the labels.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CColorReplaceDlg::OnInitDialog()
{
    m_errorText = FrameRangeErrorText();
    m_sameColorText = theApp.m_language == LangTraditionalChinese
                          ? FrameDialogText("Message", "SameColor", QStringLiteral("替换颜色相同"))
                          : FrameDialogText("Message", "SameColor", QStringLiteral("替换颜色相同!"));
    setWindowTitle(FrameDialogText("CCFTitle", "Title", QStringLiteral("颜色替换")));
    m_range.startLabel->setText(FrameDialogText("CCFLabel", "Label3", QStringLiteral("开始帧"), QStringLiteral("开始帧：")));
    m_range.endLabel->setText(FrameDialogText("CCFLabel", "Label4", QStringLiteral("结束帧"), QStringLiteral("结束帧：")));
    m_oldLabel->setText(FrameDialogText("CCFLabel", "Label1", QStringLiteral("原来颜色")));
    m_newLabel->setText(FrameDialogText("CCFLabel", "Label2", QStringLiteral("新的颜色")));
    const QString other = FrameDialogText("CCFPanel", "Panel", QStringLiteral("其他..."), QStringLiteral("其它..."));
    m_oldOtherButton->setText(other);
    m_newOtherButton->setText(other);
    m_permuteCheck->setText(FrameDialogText("CCFCheckBox", "CheckBox1", QStringLiteral("RGB分量替换")));
    m_okButton->setText(FrameDialogText("AutoButton", "ButtonConfirm", QStringLiteral("确定")));
    // Old and new rows start with the same eight colours; index i here belongs to label i and
    // rectangle i in ChooseClassAt.
    for (int i = 0; i < 8; ++i) {
        m_oldClassColors[size_t(i)] = ClassColor(i);
        m_newClassColors[size_t(i)] = ClassColor(i);
    }
    // A first reading only: the texts have just changed, and the layout may still move the labels
    // before the dialog appears.
    TakeLabelRects();
    m_range.ShowCurrentFrame();
    m_permutationCombo->setCurrentIndex(0);
    ShowSwatches();
}

// geometry() is relative to the parent, here the dialog, so the rectangles can be compared
// directly with the position of a mouse event of the dialog.
void CColorReplaceDlg::TakeLabelRects()
{
    for (size_t i = 0; i < 8; ++i) {
        m_oldClassRects[i] = m_oldClassLabels[i]->geometry();
        m_newClassRects[i] = m_newClassLabels[i]->geometry();
    }
    m_oldSwatchRect = m_oldSwatch->geometry();
    m_newSwatchRect = m_newSwatch->geometry();
}

void CColorReplaceDlg::ShowSwatches()
{
    m_oldSwatch->SetTextBackground(ToQColor(m_oldColor));
    m_newSwatch->SetTextBackground(ToQColor(m_newColor));
}

// Reads the rectangles again now that the dialog is being shown and its layout has been applied.
void CColorReplaceDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    TakeLabelRects();
}

// Looks for the label under the point and stores colour and class together, since OnOK hands over
// both and they must describe the same choice. A click on the third label of the upper row, i = 2,
// sets m_oldClass to 2 and leaves the new colour alone. A point between the labels changes nothing
// and gives false.
bool CColorReplaceDlg::ChooseClassAt(const QPoint& point)
{
    for (size_t i = 0; i < 8; ++i) {
        if (m_oldClassRects[i].contains(point)) {
            m_oldColor = m_oldClassColors[i];
            m_oldClass = int(i);
            ShowSwatches();
            return true;
        }
        if (m_newClassRects[i].contains(point)) {
            m_newColor = m_newClassColors[i];
            m_newClass = int(i);
            ShowSwatches();
            return true;
        }
    }
    return false;
}

void CColorReplaceDlg::mousePressEvent(QMouseEvent* event)
{
    // The layout may have placed the labels anew since the dialog was set up.
    TakeLabelRects();
    // A press that chose a class ends here; other buttons and presses beside the labels go on to
    // QDialog. This works only if the labels let a press through to the dialog.
    if (event->button() == Qt::LeftButton && ChooseClassAt(event->position().toPoint()))
        return;
    QDialog::mousePressEvent(event);
}

// The class becomes OldExactColor along with the colour; otherwise the number of a class clicked
// earlier would still be sent with it. Cancelling keeps the previous choice.
void CColorReplaceDlg::OnOldOther()
{
    if (const auto c = CurrentPrompter().Color(this, Qt::black, QString())) {
        m_oldColor = FromQColor(*c);
        m_oldClass = OldExactColor;
        ShowSwatches();
    }
}

// Works like OnOldOther, but the new colour has its own mark, NewExactColor.
void CColorReplaceDlg::OnNewOther()
{
    if (const auto c = CurrentPrompter().Color(this, Qt::black, QString())) {
        m_newColor = FromQColor(*c);
        m_newClass = NewExactColor;
        ShowSwatches();
    }
}

// A failed range check or the lack of an open document ends here with the dialog still open and
// the document unchanged.
void CColorReplaceDlg::OnOK()
{
    if (!m_range.Check(this, m_errorText) || !theApp.m_pDoc)
        return;
    ColorReplaceOptions options;
    options.permute = m_permuteCheck->isChecked();
    // The index is passed on even when the box isn't ticked; options.permute tells whether an
    // exchange is wanted. An index of -1 is sent as 0.
    options.permutation = qMax(m_permutationCombo->currentIndex(), 0);
    options.oldClass = m_oldClass;
    options.newClass = m_newClass;
    options.oldColor = m_oldColor;
    options.newColor = m_newColor;
    const FrameOpResult r = ReplaceColors(*theApp.m_pDoc, m_range.Start(), m_range.End(), options);
    // SameColor keeps the dialog open so that another colour can be chosen; any other status
    // closes it as accepted.
    if (r.status == FrameOpStatus::SameColor) {
        ShowFrameDialogError(this, m_sameColorText);
        return;
    }
    accept();
}

// OnInitDialog has to run before the modal loop, because Qt doesn't call it. The result is true
// only when OnOK reached accept().
bool RunColorReplaceDlg()
{
    CColorReplaceDlg dialog(MainWindowWidget());
    dialog.OnInitDialog();
    return RunModal(&dialog) == QDialog::Accepted;
}

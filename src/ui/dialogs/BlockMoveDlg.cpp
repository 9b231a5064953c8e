/*
 * Edits a caller's block region through numbers. The region holds inclusive, zero-based corners,
 * while the edits show a one-based place and a size. RunBlockMoveDlg builds the dialog, fills it
 * with OnInitDialog and runs it; OnReDefine or OnMove then changes the region through the
 * reference and accepts. Leaving the dialog without either button changes nothing.
 */
#include "ui/dialogs/BlockMoveDlg.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/BlockMove.h"
#include "ui/dialogs/GridDialogCommon.h"
#include "ui/widgets/MainWindowHost.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QLineEdit* MakeOffsetEdit(QWidget* parent)
{
    QLineEdit* edit = MakeNumberEdit(parent);
    // Offsets may be negative, so this validator takes the place of any that MakeNumberEdit set.
    // The pattern also lets an empty text or a lone minus sign stand. The edit is the validator's
    // parent because setValidator does not take ownership.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edit));
    return edit;
}

// English texts are built in; traditional Chinese converts the dialog's own.
QString BlockMoveText(const char* english, const QString& chinese)
{
    if (theApp.m_language == LangEnglish)
        return QString::fromLatin1(english);
    return BuiltinText(chinese);
}

}  // namespace

CBlockMoveDlg::CBlockMoveDlg(BlockRegion& region, QWidget* parent) : QDialog(parent), m_region(region)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("区域移动"));
    m_xEdit = MakeNumberEdit(this);
    m_yEdit = MakeNumberEdit(this);
    m_widthEdit = MakeNumberEdit(this);
    m_heightEdit = MakeNumberEdit(this);
    m_offXEdit = MakeOffsetEdit(this);
    m_offYEdit = MakeOffsetEdit(this);
    m_widthLabel = new QLabel(QStringLiteral("宽度:"), this);
    m_heightLabel = new QLabel(QStringLiteral("高度:"), this);
    m_redefineButton = new QPushButton(QStringLiteral("重新定义"), this);
    m_moveButton = new QPushButton(QStringLiteral("移动"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an edit would
    // then press one of them and change the region.
    m_redefineButton->setAutoDefault(false);
    m_moveButton->setAutoDefault(false);
    connect(m_redefineButton, &QPushButton::clicked, this, &CBlockMoveDlg::OnReDefine);
    connect(m_moveButton, &QPushButton::clicked, this, &CBlockMoveDlg::OnMove);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Places a label and its edit in two neighbouring columns, so the pairs in a row start at
    // columns 0 and 2 and leave column 4 to the buttons.
    const auto add = [&](QLabel* label, QLineEdit* edit, int row, int col) {
        grid->addWidget(label, row, col, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(edit, row, col + 1);
        label->setBuddy(edit);
    };
    add(new QLabel(QStringLiteral("X:"), this), m_xEdit, 0, 0);
    add(new QLabel(QStringLiteral("Y:"), this), m_yEdit, 0, 2);
    add(m_widthLabel, m_widthEdit, 1, 0);
    add(m_heightLabel, m_heightEdit, 1, 2);
    grid->addWidget(m_redefineButton, 0, 4, 2, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 2, 0, 1, 5);
    add(new QLabel(QStringLiteral("OffX:"), this), m_offXEdit, 3, 0);
    add(new QLabel(QStringLiteral("OffY:"), this), m_offYEdit, 3, 2);
    grid->addWidget(m_moveButton, 3, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addLayout(grid);
    // The dialog stays at its layout's size and follows it when OnInitDialog puts in texts of
    // another length.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CBlockMoveDlg::OnInitDialog()
{
    // Both corners belong to the block, hence the 1 added: x0 = 4 and x1 = 9 give a width of 6,
    // and the X edit shows 5.
    const int width = m_region.x1 - m_region.x0 + 1;
    m_xEdit->setText(QString::number(m_region.x0 + 1));
    m_yEdit->setText(QString::number(m_region.y0 + 1));
    m_widthEdit->setText(QString::number(width));
    m_heightEdit->setText(QString::number(m_region.y1 - m_region.y0 + 1));
    // One width is the distance to the cells right beside the block. For columns 4 to 9 the offset
    // of 6 points at columns 10 to 15.
    m_offXEdit->setText(QString::number(width));
    m_offYEdit->setText(QStringLiteral("0"));
    setWindowTitle(BlockMoveText("Block operation", QStringLiteral("区域移动")));
    // Only the Simplified Chinese label carries the colon; the text to be converted is given
    // without it.
    m_widthLabel->setText(BlockMoveText("Width", theApp.m_language == LangSimplifiedChinese ? QStringLiteral("宽度:") : QStringLiteral("宽度")));
    m_heightLabel->setText(BlockMoveText("Height", theApp.m_language == LangSimplifiedChinese ? QStringLiteral("高度:") : QStringLiteral("高度")));
    m_moveButton->setText(BlockMoveText("Move", QStringLiteral("移动")));
    m_redefineButton->setText(BlockMoveText("ReDefine", QStringLiteral("重新定义")));
}

void CBlockMoveDlg::OnReDefine()
{
    // Place and size are passed as typed, with X and Y still counted from 1. The grid size goes
    // along as the limit for the new block.
    RedefineBlock(m_region, ReadNumberEdit(m_xEdit), ReadNumberEdit(m_yEdit), ReadNumberEdit(m_widthEdit),
                  ReadNumberEdit(m_heightEdit), theApp.m_rows, theApp.m_cols);
    accept();
}

void CBlockMoveDlg::OnMove()
{
    // Uses the offsets alone: numbers typed into the place and size edits have no effect on a
    // move.
    MoveBlock(m_region, ReadNumberEdit(m_offXEdit), ReadNumberEdit(m_offYEdit), theApp.m_rows, theApp.m_cols);
    accept();
}

bool RunBlockMoveDlg(BlockRegion& region)
{
    CBlockMoveDlg dialog(region, MainWindowWidget());
    dialog.OnInitDialog();
    // Both buttons end in accept, so true does not tell a redefinition from a move.
    return RunModal(&dialog) == QDialog::Accepted;
}

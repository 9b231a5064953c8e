/*
 * Shows a list of raster drawing modes beside the description of the selected one, with a
 * background mode and a check box below the description. One table supplies both the list entries
 * and the descriptions, and the mode's name is the key that joins them. A selection change looks
 * up the text of the current item and shows it. The constructor connects the signals before it
 * makes the first selection, so that selection already fills the description.
 */
#include "ui/dialogs/ModePage.h"

#include "app/LanguageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct DrawMode
{
    const char* name;
    const char* description;
};

// The order here is the order in the tree. The title item comes first there, so entry 0, R2_BLACK,
// sits at tree index 1. Names must be unique, as Description returns the first match.
constexpr DrawMode kModes[] = {
    {"R2_BLACK", "Pixel is always black."},
    {"R2_WHITE", "Pixel is always white."},
    {"R2_NOP", "Pixel remains unchanged."},
    {"R2_NOT", "Pixel is the inverse of the screen color."},
    {"R2_COPYPEN", "Pixel is the pen color."},
    {"R2_NOTCOPYPEN", "Pixel is the inverse of the pen color."},
    {"R2_MERGEPENNOT", "Pixel is a combination of the pen color and the inverse of the screen color (final pixel = "
                       "(NOT screen pixel) OR pen)."},
    {"R2_MASKPENNOT", "Pixel is a combination of the colors common to both the pen and the inverse of the screen "
                      "(final pixel = (NOT screen pixel) AND pen)."},
    {"R2_MERGENOTPEN", "Pixel is a combination of the screen color and the inverse of the pen color (final pixel = "
                       "(NOT pen) OR screen pixel)."},
    {"R2_MASKNOTPEN", "Pixel is a combination of the colors common to both the screen and the inverse of the pen "
                      "(final pixel = (NOT pen) AND screen pixel)."},
    {"R2_MERGEPEN", "Pixel is a combination of the pen color and the screen color (final pixel = pen OR screen "
                    "pixel)."},
    {"R2_NOTMERGEPEN", "Pixel is the inverse of the R2_MERGEPEN color (final pixel = NOT(pen OR screen pixel))."},
    {"R2_MASKPEN", "Pixel is a combination of the colors common to both the pen and the screen (final pixel = pen "
                   "AND screen pixel)."},
    {"R2_NOTMASKPEN", "Pixel is the inverse of the R2_MASKPEN color (final pixel = NOT(pen AND screen pixel))."},
    {"R2_XORPEN", "Pixel is a combination of the colors that are in the pen or in the screen, but not in both (final "
                  "pixel = pen XOR screen pixel)."},
    {"R2_NOTXORPEN", "Pixel is the inverse of the R2_XORPEN color (final pixel = NOT(pen XOR screen pixel)). "},
};

// Keys are plain ASCII, but the built-in texts are Chinese literals and must be decoded as UTF-8.
QString PageText(const char* key, const char* builtin)
{
    return LookupText(TextRule::ByLanguageConverted, "ModePage", QString::fromLatin1(key), QString::fromUtf8(builtin));
}

// Wraps a widget in a titled box. The content may be created without a parent: the box becomes its
// parent here and deletes it along with itself.
QGroupBox* Group(QWidget* parent, const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

}  // namespace

QString CMode::Description(const QString& modeName)
{
    // The comparison is exact and case-sensitive, so "r2_black" finds nothing.
    for (const DrawMode& mode : kModes)
        if (modeName == QLatin1String(mode.name))
            return QString::fromLatin1(mode.description);
    return QString();
}

CMode::CMode(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(PageText("Title", "模式设定"));
    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    // The title is an ordinary top-level item, a sibling of the modes and not their parent. It can
    // be selected, and its description is then empty.
    m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("DrawingMode")}));
    for (const DrawMode& mode : kModes)
        m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(mode.name)}));
    m_descriptionEdit = new QPlainTextEdit;
    m_descriptionEdit->setReadOnly(true);
    m_bkModeCombo = new QComboBox;
    // The order matters: OnBkMode takes index 0 as opaque and any other index as transparent.
    m_bkModeCombo->addItems({PageText("Opaque", "不透明"), PageText("Transparent", "透明")});
    m_drawModeCheck = new QCheckBox(PageText("DrawModeOn", "打开绘图模式"), this);
    m_drawModeCheck->setEnabled(false);

    auto* layout = new QGridLayout(this);
    // The tree fills the left column across all three rows; the other controls are stacked on the
    // right.
    layout->addWidget(Group(this, PageText("ModeGroup", "绘图模式"), m_tree), 0, 0, 3, 1);
    layout->addWidget(Group(this, PageText("DescriptionGroup", "描述"), m_descriptionEdit), 0, 1);
    layout->addWidget(Group(this, PageText("BkModeGroup", "背景模式"), m_bkModeCombo), 1, 1);
    layout->addWidget(m_drawModeCheck, 2, 1);

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CMode::OnTreeSelection);
    connect(m_bkModeCombo, &QComboBox::activated, this, &CMode::OnBkMode);
    connect(m_drawModeCheck, &QCheckBox::clicked, this, &CMode::OnDrawModeCheck);
    // Index 1 skips the title and selects R2_BLACK. This must follow the connect calls, otherwise
    // the description would stay empty until the user selects something.
    m_tree->setCurrentItem(m_tree->topLevelItem(1));
    m_bkModeCombo->setCurrentIndex(0);
    // activated is emitted for a user's choice and not for setCurrentIndex, so the member is set
    // by hand to match the combo.
    m_bkMode = OPAQUE;
}

void CMode::OnTreeSelection()
{
    // There may be no current item, in which case the description is cleared.
    const QTreeWidgetItem* item = m_tree->currentItem();
    m_description = item ? Description(item->text(0)) : QString();
    m_descriptionEdit->setPlainText(m_description);
}

void CMode::OnBkMode(int item)
{
    m_bkMode = item == 0 ? OPAQUE : TRANSPARENT;
}

// The member holds the state and the box is made to follow it. setChecked does not emit clicked,
// so the slot is not entered again.
void CMode::OnDrawModeCheck()
{
    m_drawModeOn = !m_drawModeOn;
    m_drawModeCheck->setChecked(m_drawModeOn);
}

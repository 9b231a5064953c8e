/*
 * Supplies the generator pages with built-in Chinese item lists, their translated texts and small
 * layout helpers. The order of each list is the contract: translation keys are built from an
 * item's position and selections are kept as indices, so reordering a list changes what a key or a
 * stored index means. A colour group goes through Build first, because its other methods
 * dereference the widgets made there. SetDefaults and Translate can then follow in either order,
 * since refilling a list puts its index back.
 */
#include "ui/dialogs/PageControls.h"

#include "ui/dialogs/GridDialogCommon.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QStringList& BasicColorItems()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. SetDefaults relies on "红" being item 0 and "黑" item 7.
    static const QStringList items = {
        QStringLiteral("红"), QStringLiteral("黄"), QStringLiteral("绿"), QStringLiteral("青"),
        QStringLiteral("蓝"), QStringLiteral("紫"), QStringLiteral("白"), QStringLiteral("黑"),
    };
    return items;
}

const QStringList& DirectionItems()
{
    static const QStringList items = {
        QStringLiteral("从左到右"), QStringLiteral("从右到左"), QStringLiteral("从上到下"), QStringLiteral("从下到上"),
    };
    return items;
}

QStringList DirectionTexts()
{
    // The four items are looked up under ComboBoxModeItem0 to ComboBoxModeItem3.
    return ListTexts(QStringLiteral("ComboBoxModeItem"), DirectionItems());
}

const QStringList& PaletteFlowItems()
{
    static const QStringList items = {
        QStringLiteral("向上"), QStringLiteral("向下"), QStringLiteral("向左"), QStringLiteral("向右"),
        QStringLiteral("向左上"), QStringLiteral("向右上"), QStringLiteral("向左下"), QStringLiteral("向右下"),
        QStringLiteral("波上"), QStringLiteral("波下"),
    };
    return items;
}

QStringList PaletteFlowTexts()
{
    // English takes these literals instead of a lookup. They need the same ten positions as
    // PaletteFlowItems, because a flow is identified by its index: "WaveUp" at 8 has to match "波上"
    // at 8.
    if (theApp.m_language == LangEnglish)
        return {QStringLiteral("Up\t"),         QStringLiteral("Down\t"),        QStringLiteral("Left\t"),
                QStringLiteral("right"),        QStringLiteral("LeftTop\t"),     QStringLiteral("RightTop\t"),
                QStringLiteral("LeftBottom\t"), QStringLiteral("RightBottom\t"), QStringLiteral("WaveUp"),
                QStringLiteral("WaveDown")};
    QStringList texts;
    for (const QString& item : PaletteFlowItems())
        texts << BuiltinText(item);
    return texts;
}

void Refill(QComboBox* combo, const QStringList& items)
{
    // Read before clear(), which resets the index to -1. Restoring it last also undoes the
    // automatic selection of the first item that addItems makes in an empty list, so a list with
    // nothing selected stays that way. An index beyond the new items leaves nothing selected.
    const int selected = combo->currentIndex();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(selected);
}

QStringList ListTexts(const QString& keyPrefix, const QStringList& builtin)
{
    QStringList texts;
    // With prefix "GroupBoxColorItem" and the eight colours, "红" is looked up as
    // GroupBoxColorItem0 and "黑" as GroupBoxColorItem7. The built-in text goes along as the
    // default.
    for (int i = 0; i < builtin.size(); ++i)
        texts << GridDialogText(QStringLiteral("AutoComboBox"), keyPrefix + QString::number(i), builtin[i]);
    return texts;
}

void AddLabelledRows(QGridLayout* grid, std::initializer_list<std::pair<QLabel*, QWidget*>> rows)
{
    int row = 0;
    // A pair's position in the list is its grid row, so the order of the arguments is the order on
    // screen.
    for (const auto& [label, control] : rows) {
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(control, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
}

void ColorPairControls::Build(QWidget* page)
{
    // The page owns the group and the group owns the labels and lists, so Qt deletes them together
    // and this struct needs no destructor. The members are plain pointers into that tree and must
    // not be used after the page is gone.
    group = new QGroupBox(QStringLiteral("颜色"), page);
    foregroundLabel = new QLabel(QStringLiteral("前景色："), group);
    foreground = new QComboBox(group);
    foreground->addItems(BasicColorItems());
    backgroundLabel = new QLabel(QStringLiteral("背景色："), group);
    background = new QComboBox(group);
    background->addItems(BasicColorItems());
    // Constructing the grid with the group as parent also installs it as the group's layout.
    AddLabelledRows(new QGridLayout(group), {{foregroundLabel, foreground}, {backgroundLabel, background}});
}

void ColorPairControls::SetDefaults()
{
    foreground->setCurrentIndex(0);
    background->setCurrentIndex(7);
}

void ColorPairControls::Translate()
{
    group->setTitle(GridDialogText(QStringLiteral("AutoGroupBox"), QStringLiteral("GroupBoxColor"), QStringLiteral("颜色")));
    const QString labels = QStringLiteral("AutoLabel");
    foregroundLabel->setText(GridDialogText(labels, QStringLiteral("LabelForColor"), QStringLiteral("前景色")));
    backgroundLabel->setText(GridDialogText(labels, QStringLiteral("LabelGrdColor"), QStringLiteral("背景色")));
    // Both lists get the same texts in the same order, so equal indices still mean equal colours,
    // as SameColors assumes.
    const QStringList colors = ListTexts(QStringLiteral("GroupBoxColorItem"), BasicColorItems());
    Refill(foreground, colors);
    Refill(background, colors);
}

bool ColorPairControls::SameColors() const
{
    // Compares positions, not texts, so the answer doesn't depend on the language. Two lists
    // without a selection, both at -1, count as equal.
    return foreground->currentIndex() == background->currentIndex();
}

QString SameColorText()
{
    const QString builtin = QStringLiteral("前景色和背景色相同");
    return theApp.m_language == LangSimplifiedChinese
               ? builtin
               : GridDialogText(QStringLiteral("Message"), QStringLiteral("ForColorSameAsGrdColor"), builtin);
}

QString PageTitleText(int sheet, const QString& builtin)
{
    // Sheet 3 is looked up as "TabSheet3". Simplified Chinese returns the caller's text without a
    // lookup.
    return theApp.m_language == LangSimplifiedChinese
               ? builtin
               : GridDialogText(QStringLiteral("AutoPageControl"), QStringLiteral("TabSheet%1").arg(sheet), builtin);
}

QString ConfirmText()
{
    return GridDialogText(QStringLiteral("AutoButton"), QStringLiteral("ButtonConfirm"), QStringLiteral("确定"));
}

void LayOutPage(QWidget* page, QWidget* top, std::initializer_list<std::pair<QLabel*, QWidget*>> form,
                QPushButton* ok)
{
    auto* rows = new QGridLayout;
    AddLabelledRows(rows, form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    // Installs itself on the page, which must not have a layout yet. The two inner layouts are
    // created without a parent and get their owner from addLayout.
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(top);
    layout->addLayout(rows);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

bool RefuseSameColors(const ColorPairControls& colors, const QString& text, QWidget* parent)
{
    // True tells the caller to stop, false that it may go on generating.
    if (!colors.SameColors())
        return false;
    MessageBox(text, QString(), PromptButtons::Ok, PromptIcon::None, parent);
    return true;
}

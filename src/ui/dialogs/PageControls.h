#pragma once
// What the generator pages share: the eight colour names, list texts from the
// language file that keep the selection, and the label-beside-control layout.
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

// "红" .. "黑", in the order of BasicColorFromIndex.
const QStringList& BasicColorItems();
// Replaces a list's items and keeps its selection.
void Refill(QComboBox* combo, const QStringList& items);
// The items' texts from section "AutoComboBox", keys keyPrefix0, keyPrefix1, ...
QStringList ListTexts(const QString& keyPrefix, const QStringList& builtin);
// The four sweep directions "从左到右" .. "从下到上" of the curtain, blinds and
// blocks pages, and their texts from "AutoComboBox"/"ComboBoxModeItem<n>".
const QStringList& DirectionItems();
QStringList DirectionTexts();
// The ten palette flows "向上" .. "波下", in the order of the flow numbers.
const QStringList& PaletteFlowItems();
// The flows as the current language shows them: the English names as the lists have
// always shown them (tabs included) in English, else the built-in names converted.
QStringList PaletteFlowTexts();
// Label and control side by side, one pair a row, the controls taking the width.
void AddLabelledRows(QGridLayout* grid, std::initializer_list<std::pair<QLabel*, QWidget*>> rows);

class QGroupBox;

// The "颜色" group of the colour pages: foreground (red) over background (black).
struct ColorPairControls
{
    QGroupBox* group = nullptr;         // 1010
    QLabel* foregroundLabel = nullptr;  // 1011
    QComboBox* foreground = nullptr;    // 1096
    QLabel* backgroundLabel = nullptr;  // 1031
    QComboBox* background = nullptr;    // 1094

    void Build(QWidget* page);
    // Red over black.
    void SetDefaults();
    // The group's texts from the language file, selections kept.
    void Translate();
    bool SameColors() const;
};

// "前景色和背景色相同", from "Message"/"ForColorSameAsGrdColor" outside simplified Chinese.
QString SameColorText();
// The page window's own text "AutoPageControl"/"TabSheet<n>" outside simplified Chinese.
QString PageTitleText(int sheet, const QString& builtin);
// "确定" from "AutoButton"/"ButtonConfirm".
QString ConfirmText();

class QPushButton;

// The page's layout: the top box, the label rows of form, room, then OK at the right.
void LayOutPage(QWidget* page, QWidget* top, std::initializer_list<std::pair<QLabel*, QWidget*>> form,
                QPushButton* ok);
// Equal colours: shows text and answers true (nothing is generated).
bool RefuseSameColors(const ColorPairControls& colors, const QString& text, QWidget* parent);

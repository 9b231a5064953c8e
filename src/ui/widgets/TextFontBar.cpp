/*
 * Offers font switches and lists, and passes each choice to the canvas's current object. The
 * switches are kept as "off" flags, and FontRecord joins them with the chosen face and size into
 * one record. The slots build that record afresh and drop it when there is no face, no canvas or
 * no current object.
 */
#include "ui/widgets/TextFontBar.h"

#include "app/LanguageText.h"
#include "canvas/CanvasViewLink.h"
#include "canvas/TextFontRecord.h"
#include "canvas/Unit.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>

namespace {

QString BarText(const char* key, const char* builtin)
{
    return LookupText(TextRule::ByLanguageConverted, "TextToolBar", QString::fromLatin1(key),
                      QString::fromUtf8(builtin));
}

// Applies the given QFont setter to a copy of the bar's font, so that each letter shows its own
// style and the bar's font stays as it is.
QAction* SwitchAction(QToolBar* bar, const char* label, void (QFont::*style)(bool))
{
    QAction* action = bar->addAction(QString::fromLatin1(label));
    action->setCheckable(true);
    QFont font = bar->font();
    (font.*style)(true);
    action->setFont(font);
    return action;
}

}  // namespace

CTextFontBar::CTextFontBar(QWidget* parent) : QToolBar(parent)
{
    m_boldAction = SwitchAction(this, "B", &QFont::setBold);
    m_italicAction = SwitchAction(this, "I", &QFont::setItalic);
    m_underlineAction = SwitchAction(this, "U", &QFont::setUnderline);
    // triggered is not emitted by setChecked, so the slots can set the check mark without calling
    // themselves again.
    connect(m_boldAction, &QAction::triggered, this, &CTextFontBar::ToggleBold);
    connect(m_italicAction, &QAction::triggered, this, &CTextFontBar::ToggleItalic);
    connect(m_underlineAction, &QAction::triggered, this, &CTextFontBar::ToggleUnderline);
    addSeparator();

    const QFontMetrics metrics(font());
    m_fontNameCombo = new QComboBox(this);
    m_fontNameCombo->setObjectName(QStringLiteral("FontNameList"));
    m_fontNameCombo->setMinimumWidth(32 * metrics.averageCharWidth());
    m_fontNameCombo->setMaxVisibleItems(16);
    addWidget(m_fontNameCombo);
    addSeparator();
    m_fontSizeCombo = new QComboBox(this);
    m_fontSizeCombo->setObjectName(QStringLiteral("FontSizeList"));
    m_fontSizeCombo->setMinimumWidth(12 * metrics.averageCharWidth());
    m_fontSizeCombo->setMaxVisibleItems(14);
    // The number is also stored as item data, which FontRecord reads back instead of parsing the
    // label.
    for (int size : kTextToolBarSizes)
        m_fontSizeCombo->addItem(QString::number(size), size);
    addWidget(m_fontSizeCombo);

    // The faces must be listed before Arial is looked up. If it is not installed, findText gives
    // -1, no face is chosen, and FontRecord stays empty until the user picks one.
    FillFaces();
    m_fontSizeCombo->setCurrentIndex(kTextToolBarDefaultSizeIndex);
    m_fontNameCombo->setCurrentIndex(m_fontNameCombo->findText(QStringLiteral("Arial")));
    connect(m_fontNameCombo, &QComboBox::activated, this, &CTextFontBar::OnFontNameSelected);
    connect(m_fontSizeCombo, &QComboBox::activated, this, &CTextFontBar::OnFontSizeSelected);
    ApplyLanguage();
}

void CTextFontBar::ApplyLanguage()
{
    m_boldAction->setToolTip(BarText("Bold", "粗体"));
    m_italicAction->setToolTip(BarText("Italic", "斜体"));
    m_underlineAction->setToolTip(BarText("Underline", "下划线"));
    m_fontNameCombo->setToolTip(BarText("FontName", "字体"));
    m_fontSizeCombo->setToolTip(BarText("FontSize", "字号"));
}

void CTextFontBar::FillFaces()
{
    // Only scalable (outline) faces, in the order the system lists them.
    for (const QString& family : QFontDatabase::families()) {
        // isScalable alone would also let through bitmap faces that can be scaled, hence the
        // second test.
        if (!QFontDatabase::isScalable(family) || QFontDatabase::isBitmapScalable(family))
            continue;
        // Counts accepted faces only, so the map's keys match the list's indexes: with the second
        // of three families skipped, the third gets position 1. Sorting or removing entries later
        // would break this match.
        const int position = m_fontNameCombo->count();
        m_fontNameCombo->insertItem(position, family);
        m_fontMap[position] = EnumeratedFace(family);
    }
}

std::optional<LogFont> CTextFontBar::FontRecord() const
{
    const auto face = m_fontMap.find(m_fontNameCombo->currentIndex());
    if (face == m_fontMap.end())
        return std::nullopt;
    const int size = m_fontSizeCombo->currentData().toInt();
    // The flags say "off", so they are inverted here: m_boldOff false asks for bold.
    return TextToolBarFont(face->second, size, {!m_boldOff, !m_italicOff, !m_underlineOff});
}

void CTextFontBar::OnFontNameSelected()
{
    const std::optional<LogFont> record = FontRecord();
    // A new face is passed on only while m_clicks is 1, and through SetInitialFont, whereas size
    // and switches use SetFont.
    if (record && m_canvas && m_canvas->m_pCurrent && m_canvas->m_clicks == 1)
        m_canvas->m_pCurrent->SetInitialFont(*record);
}

void CTextFontBar::OnFontSizeSelected()
{
    const std::optional<LogFont> record = FontRecord();
    // Unlike the other choices, the size does not depend on m_clicks.
    if (record && m_canvas && m_canvas->m_pCurrent)
        m_canvas->m_pCurrent->SetFont(*record);
}

void CTextFontBar::ApplyToggled(std::optional<LogFont> record)
{
    if (record && m_canvas && m_canvas->m_pCurrent && m_canvas->m_clicks == 1)
        m_canvas->m_pCurrent->SetFont(*record);
}

void CTextFontBar::ToggleBold()
{
    // The flag is flipped before FontRecord reads it, so the record carries the new state. The
    // check mark is then set from the flag, which keeps both in step even when this is called
    // directly and not by a click.
    m_boldOff = !m_boldOff;
    m_boldAction->setChecked(!m_boldOff);
    ApplyToggled(FontRecord());
}

void CTextFontBar::ToggleItalic()
{
    m_italicOff = !m_italicOff;
    m_italicAction->setChecked(!m_italicOff);
    ApplyToggled(FontRecord());
}

void CTextFontBar::ToggleUnderline()
{
    m_underlineOff = !m_underlineOff;
    m_underlineAction->setChecked(!m_underlineOff);
    ApplyToggled(FontRecord());
}

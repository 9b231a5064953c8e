/*
 * Joins the style page and the colour page in one tool window and presents them to the canvas as a
 * single CanvasSheetValues. The pages own the values; Values and SetValues copy them out and in,
 * and nothing is cached here. Signals from both pages are merged into one valuesChanged, with the
 * previews redrawn first when a colour changed. Closing and rolling up affect only what is
 * visible, not the values.
 */
#include "ui/dialogs/DLineProperty.h"

#include "app/LanguageText.h"
#include "ui/dialogs/DLineDlg1.h"
#include "ui/dialogs/DLineDlg2.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

// ToggleRolledUp reads this to choose the direction and then flips it; being global, it is shared
// by all sheets and not kept per window.
bool g_propertySheetExpanded = true;

namespace {

constexpr int kRollUpFactor = 13;

}  // namespace

CDLineProperty::CDLineProperty(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("PropertySheet"));
    auto* layout = new QVBoxLayout(this);
    // The pages do not hold the sheet open: it rolls up to a strip.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_tabs = new QTabWidget(this);
    // The colour page must come first, although its tab is second: the style page takes its
    // pointer and already reads its colours while being constructed.
    m_pColorPage = new CDLineDlg2(m_tabs);
    m_pStylePage = new CDLineDlg1(m_pColorPage, m_tabs);
    m_tabs->addTab(m_pStylePage, QString());
    m_tabs->addTab(m_pColorPage, QString());
    layout->addWidget(m_tabs);
    connect(m_pStylePage, &CDLineDlg1::valuesChanged, this, &CDLineProperty::valuesChanged);
    // The style page's previews show the colour page's colours.
    connect(m_pColorPage, &CDLineDlg2::valuesChanged, this, [this] {
        m_pStylePage->DrawPenPreview();
        // The flag repeats the present brush style, so a colour change does not alter which hatch
        // radios are enabled.
        m_pStylePage->DrawBrushPreview(m_pStylePage->m_brushStyle == BS_HATCHED);
        emit valuesChanged();
    });
    ApplyLanguage();
}

void CDLineProperty::ApplyLanguage()
{
    setWindowTitle(LookupText(TextRule::ByLanguageConverted, "PropertySheet", QStringLiteral("Title"),
                              QString::fromUtf8("图元属性页")));
    m_tabs->setTabText(0, LookupText(TextRule::ByLanguageConverted, "PropertySheet", QStringLiteral("Style"),
                                     QString::fromUtf8("样式")));
    m_tabs->setTabText(1, LookupText(TextRule::ByLanguageConverted, "PropertySheet", QStringLiteral("Color"),
                                     QString::fromUtf8("颜色")));
    m_pStylePage->ApplyLanguage();
    m_pColorPage->ApplyLanguage();
}

CanvasSheetValues CDLineProperty::Values() const
{
    CanvasSheetValues v;
    v.penStyle = m_pStylePage->m_penStyle;
    v.penWidth = m_pStylePage->m_penWidth;
    v.hatch = m_pStylePage->m_hatchStyle;
    v.brushStyle = m_pStylePage->m_brushStyle;
    v.bkMode = m_pStylePage->m_bkMode;
    v.penColor = m_pColorPage->m_penColor;
    v.brushColor = m_pColorPage->m_brushColor;
    v.bkColor = m_pColorPage->m_bkColor;
    v.pickMode = m_pColorPage->m_pickMode;
    v.curColor = m_pColorPage->m_curColor;
    return v;
}

// Writes into the pages without emitting valuesChanged, so a caller that needs to react to the new
// values must do so itself.
void CDLineProperty::SetValues(const CanvasSheetValues& v)
{
    m_pStylePage->m_penStyle = v.penStyle;
    m_pStylePage->m_penWidth = v.penWidth;
    m_pStylePage->m_hatchStyle = v.hatch;
    m_pStylePage->m_brushStyle = v.brushStyle;
    m_pStylePage->m_bkMode = v.bkMode;
    m_pColorPage->m_penColor = v.penColor;
    m_pColorPage->m_brushColor = v.brushColor;
    m_pColorPage->m_bkColor = v.bkColor;
    m_pColorPage->m_pickMode = v.pickMode;
    // Has to follow the colour assignments above, since it draws the previews with the colour
    // page's members.
    m_pStylePage->UpdateControls();
    m_pColorPage->ShowColors(true);
}

// Whole-number division makes the way back inexact: a height of 400 rolls up to 400 / 13 + 1 = 31
// and returns as 30 * 13 = 390. A round trip can lose up to 12 pixels.
void CDLineProperty::ToggleRolledUp()
{
    const int height = this->height();
    const int newHeight = g_propertySheetExpanded ? height / kRollUpFactor + 1 : (height - 1) * kRollUpFactor;
    if (g_propertySheetExpanded)
        m_tabs->hide();
    else
        m_tabs->show();
    resize(width(), newHeight);
    g_propertySheetExpanded = !g_propertySheetExpanded;
}

// Ignoring the event stops Qt's own closing, so the sheet is hidden by hand and sheetClosed tells
// listeners.
void CDLineProperty::closeEvent(QCloseEvent* event)
{
    // Closing keeps the pages and their values: the sheet is only hidden.
    event->ignore();
    hide();
    emit sheetClosed();
}

void CDLineProperty::mouseDoubleClickEvent(QMouseEvent* event)
{
    QDialog::mouseDoubleClickEvent(event);
    ToggleRolledUp();
}

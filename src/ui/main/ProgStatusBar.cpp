/*
 * Keeps one label per pane in m_panes and lays a progress bar over pane 0. SetProgress switches
 * that pane between the idle text and the bar; resizeEvent places the bar anew, since no layout
 * does it. The hidden state of the bar is the one record of whether a report runs: SetProgress,
 * ReloadTexts and IsProgressVisible all read it.
 */
#include "ui/main/ProgStatusBar.h"

#include "app/LanguageText.h"

#include <QLabel>
#include <QProgressBar>

QString IdleStatusText()
{
    return LookupText(TextRule::EnglishUnlessChinese, QStringLiteral("Status"), QStringLiteral("Ready"),
                      QStringLiteral("就绪"));
}

CProgStatusBar::CProgStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    m_panes[0] = new QLabel(this);
    m_panes[0]->setMinimumWidth(40);
    addWidget(m_panes[0], 1);
    // The 0 is filler so that the index matches the pane; pane 0 stretches instead.
    const int widths[] = {0, 120, 180, 250};
    for (int i = 1; i < kPaneCount; ++i) {
        m_panes[i] = new QLabel(this);
        m_panes[i]->setFixedWidth(widths[i]);
        m_panes[i]->setFrameShape(QFrame::Panel);
        m_panes[i]->setFrameShadow(QFrame::Sunken);
        addPermanentWidget(m_panes[i]);
    }
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 50);
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_panes[0]->setText(IdleStatusText());
}

void CProgStatusBar::SetProgress(int value)
{
    // Whether the bar is meant to show, also while the window is not on the screen
    // yet (a file opened from the command line reports before the window shows).
    const bool show = value != 0;
    // True only when the state changes: a wanted bar still hidden, or an unwanted one still shown.
    // From 10 to 20 only the value moves.
    if (show == m_progress->isHidden()) {
        m_panes[0]->clear();
        m_progress->setVisible(show);
        PlaceProgress();
    }
    // A value below the range shows as an empty bar.
    m_progress->setValue(std::clamp(value, 0, 50));
    if (value == 0)
        m_panes[0]->setText(IdleStatusText());
}

void CProgStatusBar::ReloadTexts()
{
    if (m_progress->isHidden())
        m_panes[0]->setText(IdleStatusText());
}

void CProgStatusBar::SetPaneText(int pane, const QString& text)
{
    // A pane number outside 0 to 3 is ignored, and PaneText answers it with an empty string.
    if (pane >= 0 && pane < kPaneCount)
        m_panes[pane]->setText(text);
}

QString CProgStatusBar::PaneText(int pane) const
{
    return pane >= 0 && pane < kPaneCount ? m_panes[pane]->text() : QString();
}

bool CProgStatusBar::IsProgressVisible() const
{
    return !m_progress->isHidden();
}

int CProgStatusBar::ProgressValue() const
{
    return m_progress->value();
}

void CProgStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    PlaceProgress();
}

void CProgStatusBar::PlaceProgress()
{
    m_progress->setGeometry(m_panes[0]->geometry());
    m_progress->raise();
}

#pragma once
// The status bar: the message pane 0 with a progress control (0..50) over it while
// a long operation reports, and three text panes of 120, 180 and 250 pixels.
#include <QStatusBar>

class QLabel;
class QProgressBar;

class CProgStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int kPaneCount = 4;

    explicit CProgStatusBar(QWidget* parent = nullptr);

    // Shows the progress control for a non-zero value, hides it for 0 and puts the
    // idle text back.
    void SetProgress(int value);
    void SetPaneText(int pane, const QString& text);
    // The idle text in the current language, unless a report shows.
    void ReloadTexts();
    QString PaneText(int pane) const;
    bool IsProgressVisible() const;
    int ProgressValue() const;

    QProgressBar* m_progress = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceProgress();
    QLabel* m_panes[kPaneCount] = {};
};

// The idle text of pane 0.
QString IdleStatusText();

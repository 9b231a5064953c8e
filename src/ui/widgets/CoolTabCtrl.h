#pragma once
// A flat, owner-drawn tab control: pages are existing child widgets, the tabs sit
// along the top or bottom edge with three-dimensional edges, titles that do not fit
// end in "...", one page shows at a time, and a newly chosen page can slide in from
// the left. The owner learns which tab is active (the grid view's wiring mode).
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QFontMetrics;

class CCoolTabCtrl : public QWidget
{
    Q_OBJECT
public:
    enum StyleBits {
        TabsTop = 1,
        TabsBottom = 2,   // checked first when both are set
        EqualWidth = 4,
        SlidePages = 8,
    };

    struct PageRecord
    {
        QPointer<QWidget> m_pWnd;
        bool m_owned = false;   // deleted with the control
        QString m_title;
        QIcon m_hIcon;          // 16 x 16, or none
        QRect m_tabRect;        // right and bottom are exclusive: x() + width() is the right edge
    };

    static constexpr int kSlideTimerMs = 15;

    explicit CCoolTabCtrl(QWidget* parent = nullptr);
    ~CCoolTabCtrl() override;

    // Style bits in the low four bits (0 counts as tabs on top), the place in the
    // parent and the control's identifier.
    bool Create(int style, const QRect& rect, QWidget* parent, int id);

    // Appends a page the control does not own; it is placed in the page area and
    // hidden unless it is the active one.
    PageRecord* AddPage(QWidget* page, const QString& title, const QIcon& icon = QIcon());
    // Lays the tabs out, shows the active page (the first when none) and repaints.
    void UpdatePages();
    void SetActivePage(int index);
    int GetActivePage() const { return m_activePage; }
    int GetPageCount() const { return int(m_pages.size()); }
    const PageRecord* GetPage(int index) const;

    // The area inside the page frame, right and bottom exclusive.
    QRect GetPageRect() const;
    // Where the page windows go: the page rectangle inside its frame.
    QRect PageArea() const;

    // Told the new tab index (0, 1 or 2) while a view exists.
    void SetActivePageListener(std::function<void(int)> listener) { m_onActivePage = std::move(listener); }

    // One tick of the slide (timer 100, 15 ms).
    void OnTimer();
    bool IsSliding() const { return m_slideTimer.isActive(); }

    // A tab's width: its title in the tab font, + 27 with an icon, + 9 without.
    int TabWidth(const PageRecord& page) const;
    // The title as the tab shows it within width pixels.
    static QString FitTitle(const QString& title, int width, const QFontMetrics& fm);

    // Members in the order of the design.
    int m_activePage = -1;
    bool m_eraseBackground = true;
    QFont m_font;
    int m_style = TabsBottom;
    int m_frameStyle = 1;
    std::vector<std::unique_ptr<PageRecord>> m_pages;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    bool TabsAtBottom() const { return m_style & TabsBottom; }
    bool TabsOnTop() const { return !TabsAtBottom() && (m_style & TabsTop); }

    std::function<void(int)> m_onActivePage;
    QTimer m_slideTimer;
    int m_slideCounter = 10;   // 10 while no page slides
    int m_slideStep = 0;
};

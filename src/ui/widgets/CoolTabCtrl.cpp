/*
 * Draws a row of tabs and a page frame, and shows one page widget at a time inside that frame.
 * Layout works out the tab rectangles and page geometry; painting and hit testing only read the
 * stored rectangles, so after adding pages UpdatePages must run before the tabs appear properly. A
 * click goes through SetActivePage, which either shows the new page at once or starts the timer
 * that slides it in from the left. During a slide m_slideCounter holds the progress and
 * m_eraseBackground tells paintEvent to leave out the background fill.
 */
#include "ui/widgets/CoolTabCtrl.h"

#include "app/QuorvelApp.h"
#include "ui/widgets/Frame3d.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <initializer_list>

namespace {

// Rectangles here are given by their edges, right and bottom exclusive, as the
// drawing rules count them.
QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
// QRect::right() and bottom() name the last pixel inside, one less than the exclusive edges used
// here.
int RightOf(const QRect& r) { return r.x() + r.width(); }
int BottomOf(const QRect& r) { return r.y() + r.height(); }

// A pen line from a towards b, b itself not drawn; straight or at 45 degrees.
void LineTo(QPainter& p, QPoint a, QPoint b)
{
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0)
        return;
    if (dx == 0 || dy == 0) {
        // The end pixel is left out: from x 2 to x 6 the last pixel filled is 5.
        const QPoint last(a.x() + (dx ? dx - (dx > 0 ? 1 : -1) : 0), a.y() + (dy ? dy - (dy > 0 ? 1 : -1) : 0));
        p.fillRect(QRect(a, last).normalized(), p.pen().color());
        return;
    }
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    // From (0,0) to (2,-2) this fills (0,0) and (1,-1), again without the end.
    for (int i = 0; i < steps; ++i)
        p.fillRect(QRect(a.x() + (i * std::abs(dx) / steps) * sx, a.y() + (i * std::abs(dy) / steps) * sy, 1, 1),
                   p.pen().color());
}

void Polyline(QPainter& p, const QColor& color, std::initializer_list<QPoint> points)
{
    p.setPen(color);
    const QPoint* prev = nullptr;
    // Each segment leaves out its end and the next one starts there, so only the very last point
    // stays undrawn. Callers pass a final point one step beyond the last pixel they want.
    for (const QPoint& pt : points) {
        if (prev)
            LineTo(p, *prev, pt);
        prev = &pt;
    }
}

// Cuts what two bytes of the double-byte code page hold off the end: one Chinese
// character, or up to two narrow ones, never half a character.
void CutTwoBytes(QString& s)
{
    auto cutOne = [&s]() -> bool {  // true when the character cut was narrow
        if (s.isEmpty())
            return false;
        const QChar last = s.back();
        // A surrogate pair is removed whole, since half of one is not a valid character.
        s.chop(s.size() >= 2 && last.isLowSurrogate() && s[s.size() - 2].isHighSurrogate() ? 2 : 1);
        return last.unicode() < 0x80;
    };
    // A second character goes only when both are narrow: "ab" loses both, while "中a" loses just
    // the "a".
    if (cutOne() && !s.isEmpty() && s.back().unicode() < 0x80)
        s.chop(1);
}

constexpr int kTabStripHeight = 23;
constexpr int kIconSize = 16;
constexpr int kTextAscent = 10;

}  // namespace

CCoolTabCtrl::CCoolTabCtrl(QWidget* parent) : QWidget(parent)
{
    // The tab font: 12 pixels, normal weight, the Chinese interface face.
    m_font.setFamilies({QStringLiteral("SimSun"), QString::fromUtf8("宋体"), QStringLiteral("Noto Sans CJK SC"),
                        QStringLiteral("WenQuanYi Micro Hei")});
    m_font.setPixelSize(12);
    m_font.setWeight(QFont::Normal);
    setFont(m_font);
    m_slideTimer.setInterval(kSlideTimerMs);
    connect(&m_slideTimer, &QTimer::timeout, this, &CCoolTabCtrl::OnTimer);
}

CCoolTabCtrl::~CCoolTabCtrl()
{
    m_slideTimer.stop();
    // Qt deletes a widget's remaining children with it, so pages owned elsewhere have to be
    // unparented before this destructor ends.
    for (auto& page : m_pages) {
        if (!page->m_pWnd)
            continue;
        if (page->m_owned) {
            delete page->m_pWnd.data();
        } else if (page->m_pWnd->parentWidget() == this) {
            // A page of another owner outlives the control.
            page->m_pWnd->hide();
            page->m_pWnd->setParent(nullptr);
        }
    }
    m_pages.clear();
}

bool CCoolTabCtrl::Create(int style, const QRect& rect, QWidget* parent, int id)
{
    // Only the low four bits are kept as style; if none of them is set, the tabs go on top.
    m_style = style & 0xF;
    if (m_style == 0)
        m_style = TabsTop;
    if (parent != parentWidget())
        setParent(parent);
    setGeometry(rect);
    setProperty("controlId", id);
    show();
    return true;
}

CCoolTabCtrl::PageRecord* CCoolTabCtrl::AddPage(QWidget* page, const QString& title, const QIcon& icon)
{
    auto record = std::make_unique<PageRecord>();
    record->m_pWnd = page;
    record->m_title = title;
    record->m_hIcon = icon;
    // The vector holds pointers to the records, so the address returned stays valid when later
    // pages make the vector grow.
    PageRecord* added = record.get();
    m_pages.push_back(std::move(record));
    if (page) {
        if (page->parentWidget() != this)
            page->setParent(this);
        page->setGeometry(PageArea());
        // A new page shows only if its index is already the active one; before any page is active
        // it stays hidden until UpdatePages. The tab rectangle is not set here either.
        page->setVisible(int(m_pages.size()) - 1 == m_activePage);
    }
    return added;
}

const CCoolTabCtrl::PageRecord* CCoolTabCtrl::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[index].get() : nullptr;
}

void CCoolTabCtrl::UpdatePages()
{
    Layout();
    // Chooses page 0 when none is active. Otherwise the index equals the active one and
    // SetActivePage returns without doing anything.
    SetActivePage(m_activePage < 0 ? 0 : m_activePage);
    update();
}

QRect CCoolTabCtrl::GetPageRect() const
{
    // For a 300 x 200 control with tabs on top the edges are 2, 23, 298, 198. Without tabs on
    // either side the frame takes the whole control.
    int left = 0, top = 0, right = width(), bottom = height();
    if (TabsAtBottom()) {
        left += 2, right -= 2, top += 2, bottom -= kTabStripHeight;
    } else if (TabsOnTop()) {
        left += 2, right -= 2, top += kTabStripHeight, bottom -= 2;
    }
    return Edges(left, top, right, bottom);
}

QRect CCoolTabCtrl::PageArea() const
{
    // Keeps the page clear of the frame: style 2 leaves 3 pixels on each side, so the 300 x 200
    // example gives the edges 5, 26, 295, 195.
    const int d = m_frameStyle + 1;
    return GetPageRect().adjusted(d, d, -d, -d);
}

int CCoolTabCtrl::TabWidth(const PageRecord& page) const
{
    // 27 is the plain padding of 9 plus the 18 pixels by which paintEvent moves the title for an
    // icon.
    return QFontMetrics(m_font).horizontalAdvance(page.m_title) + (page.m_hIcon.isNull() ? 9 : 27);
}

void CCoolTabCtrl::Layout()
{
    if (m_pages.empty())
        return;
    const QRect area = PageArea();
    const int w = width(), h = height();
    QRect strip;
    if (TabsAtBottom())
        strip = Edges(6, h - kTabStripHeight, w - 6, h - 1);
    else if (TabsOnTop())
        strip = Edges(2, 0, w - 6, kTabStripHeight);
    else
        strip = Edges(0, 0, 0, 0);
    const int stripWidth = strip.width();
    const int count = GetPageCount();
    const bool equal = m_style & EqualWidth;

    int x = strip.x();
    int sum = 0;
    for (auto& page : m_pages) {
        // Division drops the remainder: a strip of 292 with three tabs gives 97 each and leaves
        // one pixel at the end.
        const int tw = equal ? stripWidth / count : TabWidth(*page);
        // The rectangle ends one pixel before the next tab starts; paintEvent draws the black
        // right edge in that gap.
        page->m_tabRect = Edges(x, strip.y(), x + tw - 1, BottomOf(strip));
        x += tw;
        sum += tw;
        if (page->m_pWnd)
            page->m_pWnd->setGeometry(area);
    }

    if (sum > stripWidth && !equal) {
        // Too wide: a tab narrower than its neighbour before it shares the strip evenly.
        x = strip.x();
        // The first tab is compared with the last tab's own width, later ones with the width just
        // given to the tab before. A tab wider than that gets the even share: with a strip of 180
        // and widths 100, 60 and 80, all three end up 60 wide.
        int before = TabWidth(*m_pages.back());
        for (auto& page : m_pages) {
            int d = TabWidth(*page);
            if (before < d)
                d = stripWidth / count;
            page->m_tabRect = Edges(x, strip.y(), x + d, BottomOf(strip));
            x += d + 1;
            before = d;
        }
    }
}

void CCoolTabCtrl::SetActivePage(int index)
{
    if (index == m_activePage)
        return;
    // An index without a page changes nothing, so the shown page never vanishes.
    if (index < 0 || index >= GetPageCount())
        return;
    // The callback runs before the switch, so m_activePage still holds the old index during it. It
    // is called only for the first three pages and only while a view kind is set.
    if (theApp.m_viewKind != ViewKindNone && index <= 2 && m_onActivePage)
        m_onActivePage(index);
    if (const PageRecord* old = GetPage(m_activePage); old && old->m_pWnd)
        old->m_pWnd->hide();
    m_activePage = index;
    // Here the new page is not shown yet; the first timer tick places it off to the left and shows
    // it.
    if (m_style & SlidePages) {
        // A slide under way starts over with the new page.
        m_slideCounter = 10;
        m_slideTimer.start();
    } else if (m_pages[index]->m_pWnd) {
        m_pages[index]->m_pWnd->setGeometry(PageArea());
        m_pages[index]->m_pWnd->show();
    }
}

void CCoolTabCtrl::OnTimer()
{
    const PageRecord* page = GetPage(m_activePage);
    const QRect area = PageArea();
    const int L = area.x(), T = area.y(), R = RightOf(area), H = area.height();
    const int W = R - L;
    // The active record may have no widget; the slide then ends and its state is reset, so
    // background filling resumes.
    if (!page || !page->m_pWnd) {
        m_slideTimer.stop();
        m_slideCounter = 10;
        m_eraseBackground = true;
        return;
    }
    QWidget* wnd = page->m_pWnd;
    if (m_slideCounter >= 10) {
        wnd->show();
        // The first tick leaves the page's right edge at x 10, so just a narrow piece is visible.
        wnd->setGeometry(Edges(L - R + 11, T, 10, T + H));
        m_slideStep = W / 10;
        m_eraseBackground = false;
        m_slideCounter = 9;
    } else if (m_slideCounter >= 1) {
        const int k = m_slideCounter;
        // With W 290 the step is 29, and the left edge goes from -260 for counter 9, through -231,
        // to -28 for counter 1. The tick after that sets the exact area, which also absorbs the
        // rounding of the step.
        wnd->setGeometry(Edges(1 - k * m_slideStep, T, W - k * m_slideStep, T + H));
        m_slideCounter = k - 1;
    } else {
        wnd->setGeometry(area);
        m_slideTimer.stop();
        m_slideCounter = 10;
        m_eraseBackground = true;
    }
}

QString CCoolTabCtrl::FitTitle(const QString& title, int width, const QFontMetrics& fm)
{
    QString text = title;
    bool cut = false;
    // At most ten cuts are made, so a very long title can still be too wide; the clip rectangle in
    // paintEvent then cuts it off.
    for (int i = 0; i < 10 && !text.isEmpty() && fm.horizontalAdvance(text) > width; ++i) {
        CutTwoBytes(text);
        cut = true;
    }
    // One more cut makes room for the dots: if "abcdefgh" fits once it is cut to "abcdef", the
    // result is "abcd...".
    if (cut) {
        CutTwoBytes(text);
        text += QStringLiteral("...");
    }
    return text;
}

void CCoolTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(m_font);
    const QColor face = palette().color(QPalette::Button);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor white(255, 255, 255), black(0, 0, 0);
    if (m_eraseBackground)
        p.fillRect(rect(), face);

    const QRect pageRect = GetPageRect();
    Draw3dRect(p, pageRect, white, black);
    if (m_frameStyle == 2)
        Draw3dRect(p, pageRect.adjusted(1, 1, -1, -1), face, shadow);

    if (!TabsAtBottom() && !TabsOnTop())
        return;
    const QFontMetrics fm(m_font);
    for (int i = 0; i < GetPageCount(); ++i) {
        const PageRecord& page = *m_pages[i];
        const bool selected = i == m_activePage;
        const int L = page.m_tabRect.x(), T = page.m_tabRect.y();
        const int R = RightOf(page.m_tabRect), B = BottomOf(page.m_tabRect);
        int top = 0;  // where the icon and the title hang from
        if (TabsAtBottom()) {
            int t, b;
            // The selected tab's fill starts two rows above the strip, over the bottom rows of the
            // page frame, so tab and page look joined.
            if (selected) {
                p.fillRect(Edges(L, T - 2, R, B), face);
                t = T - 1, b = B;
            } else {
                t = T, b = B - 1;
            }
            p.fillRect(Edges(L, T, R, B), face);
            Polyline(p, white, {{L, t}, {L, b - 1}});
            Polyline(p, shadow, {{L + 1, b - 2}, {L + 1, b - 1}, {R - 1, b - 1}});
            Polyline(p, shadow, {{R - 2, b - 2}, {R - 1, b - 2}, {R - 1, t - 1}});
            Polyline(p, black, {{L + 2, b}, {R - 2, b}, {R, b - 2}});
            Polyline(p, black, {{R, t}, {R, b - 1}});
            top = t - 1;
        } else {
            // Unselected tabs start two pixels lower. The selected one is filled one row past the
            // strip, over the top row of the page frame, to open it towards the page.
            const int t = selected ? T : T + 2;
            const int b = B;
            p.fillRect(selected ? Edges(L, T, R, B + 1) : Edges(L, t, R, B), face);
            Polyline(p, white, {{L, b}, {L, t + 2}, {L + 2, t}, {R, t}});
            Polyline(p, shadow, {{R - 1, t}, {R - 1, b}});
            Polyline(p, black, {{R, t + 1}, {R, b}});
            top = t;
        }

        int textLeft = L + 5;
        const int textRight = R - 2;
        // The icon is dropped when it would leave no room for the title.
        if (textRight - textLeft > 18 && !page.m_hIcon.isNull()) {
            page.m_hIcon.paint(&p, QRect(L + 5, top + 3, kIconSize, kIconSize));
            textLeft += 18;
        }
        if (page.m_title.isEmpty())
            continue;
        const QString text = FitTitle(page.m_title, textRight - textLeft, fm);
        p.save();
        // In a very narrow tab textLeft can pass textRight; the maximum keeps the clip width from
        // going negative. The save and restore around it stop this clip from affecting the next
        // tab.
        p.setClipRect(Edges(textLeft, T - 2, std::max(textLeft, textRight), B + 1));
        p.setPen(palette().color(QPalette::ButtonText));
        // The line's box starts 5 pixels down; its baseline sits where a 12-pixel
        // face has it, whatever the ascent of the face that stands in.
        p.drawText(QPoint(textLeft, top + 5 + std::min(fm.ascent(), kTextAscent)), text);
        p.restore();
    }
}

void CCoolTabCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pt = event->position().toPoint();
        for (int i = 0; i < GetPageCount(); ++i) {
            // The one-pixel gap between tabs belongs to neither, so a click there changes nothing.
            if (m_pages[i]->m_tabRect.contains(pt)) {
                SetActivePage(i);
                update();
                break;
            }
        }
    }
    QWidget::mousePressEvent(event);
}

void CCoolTabCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Filling is switched back on even during a slide, because a new size can expose areas that
    // hold no valid background.
    m_eraseBackground = true;
    Layout();
    update();
}

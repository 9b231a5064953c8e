/*
 * Drives a tab control through layout, clicks, the sliding switch, title shortening and painting.
 * Make builds a control with three pages in a host that is not shown, and the tests then compare
 * rectangles, hidden flags and the indexes the listener puts in m_told. Whether a switch reaches
 * the listener also depends on theApp.m_viewKind, so tests that expect it set that first. The
 * tests call OnTimer themselves to move a slide on by one tick. FitTitle is static and needs only
 * font metrics.
 */
#include "support/AppFixture.h"
#include "support/CaseNames.h"
#include "ui/widgets/CoolTabCtrl.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QApplication>
#include <QPointer>

namespace {

class CoolTabCtrlTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_host = std::make_unique<QWidget>();
        m_host->resize(400, 300);
    }
    void TearDown() override
    {
        // The control goes before its host: a parent widget deletes its children, and m_tabs would
        // then hold a dead pointer.
        m_tabs.reset();
        m_host.reset();
        AppFixture::TearDown();
    }

    // The control as the main window makes it: three pages, laid out.
    CCoolTabCtrl& Make(int style, int width = 170, int height = 200)
    {
        m_tabs = std::make_unique<CCoolTabCtrl>();
        m_tabs->Create(style, QRect(0, 0, width, height), m_host.get(), 125);
        const char* titles[] = {"Animate", " Data ", " Line "};
        for (const char* t : titles) {
            auto* page = new QWidget(m_tabs.get());
            m_pagesMade.push_back(page);
            m_tabs->AddPage(page, QString::fromLatin1(t));
        }
        m_tabs->UpdatePages();
        // Added only after UpdatePages, so m_told holds what the test itself causes and not the
        // first page's activation.
        m_tabs->SetActivePageListener([this](int index) { m_told.push_back(index); });
        return *m_tabs;
    }

    QWidget* Page(int i) const { return m_tabs->GetPage(i)->m_pWnd; }
    // Reads isHidden and not isVisible, because isVisible is false for a child of a host that was
    // never shown.
    std::vector<bool> Visible() const
    {
        std::vector<bool> v;
        for (int i = 0; i < m_tabs->GetPageCount(); ++i)
            v.push_back(!Page(i)->isHidden());
        return v;
    }

    void Click(QPoint pt)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pt), m_tabs->mapToGlobal(QPointF(pt)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_tabs.get(), &press);
    }
    void ClickTab(int i) { Click(m_tabs->GetPage(i)->m_tabRect.center()); }

    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<CCoolTabCtrl> m_tabs;
    std::vector<QPointer<QWidget>> m_pagesMade;
    std::vector<int> m_told;
};

TEST_F(CoolTabCtrlTest, TheFirstPageShowsAndTabsSitAtTheBottom)
{
    CCoolTabCtrl& tabs = Make(CCoolTabCtrl::TabsBottom);
    EXPECT_EQ(tabs.GetActivePage(), 0);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
    // In the 170 by 200 control the frame leaves 2 pixels at the left, top and right and ends at y
    // 177, where the tabs begin. The page lies 2 pixels inside the frame: 166 - 4 = 162 and 175 -
    // 4 = 171.
    EXPECT_EQ(tabs.GetPageRect(), QRect(2, 2, 166, 175));
    EXPECT_EQ(Page(0)->geometry(), QRect(4, 4, 162, 171));
    const QRect first = tabs.GetPage(0)->m_tabRect;
    EXPECT_EQ(first.x(), 6);
    EXPECT_EQ(first.y(), 177);
    EXPECT_EQ(first.y() + first.height(), 199);
    EXPECT_EQ(first.width(), tabs.TabWidth(*tabs.GetPage(0)) - 1);
    // Each tab follows the one before it.
    EXPECT_EQ(tabs.GetPage(1)->m_tabRect.x(), 6 + tabs.TabWidth(*tabs.GetPage(0)));
}

TEST_F(CoolTabCtrlTest, PageRectByTabPlace)
{
    EXPECT_EQ(Make(CCoolTabCtrl::TabsTop).GetPageRect(), QRect(2, 23, 166, 175));
    // Style 0 turns into TabsTop, and with both places set the bottom wins. EqualWidth alone names
    // no place, so no strip is taken off and the page rectangle is the whole control.
    EXPECT_EQ(Make(0).m_style, CCoolTabCtrl::TabsTop);
    EXPECT_EQ(Make(CCoolTabCtrl::TabsTop | CCoolTabCtrl::TabsBottom).GetPageRect(), QRect(2, 2, 166, 175));
    EXPECT_EQ(Make(CCoolTabCtrl::EqualWidth).GetPageRect(), QRect(0, 0, 170, 200));
}

TEST_F(CoolTabCtrlTest, ClickingATabShowsItsPageAndTellsTheView)
{
    theApp.m_viewKind = ViewKindGrid;
    Make(CCoolTabCtrl::TabsBottom);
    ClickTab(2);
    EXPECT_EQ(m_tabs->GetActivePage(), 2);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true}));
    ClickTab(2);  // the active tab again: nothing, and the view is not told
    ClickTab(0);
    ClickTab(1);
    EXPECT_EQ(m_told, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false}));
    // A click beside the tabs changes nothing.
    Click(QPoint(100, 50));
    EXPECT_EQ(m_tabs->GetActivePage(), 1);
}

TEST_F(CoolTabCtrlTest, TheViewIsToldOnlyWhileOneExistsAndForTheFirstThreeTabs)
{
    Make(CCoolTabCtrl::TabsBottom);
    // This test has not set a view kind yet, so the page changes but the listener stays silent.
    // Below, with a view, index 3 is silent too, because only the first three tabs are passed on.
    m_tabs->SetActivePage(2);
    EXPECT_TRUE(m_told.empty());
    theApp.m_viewKind = ViewKindGrid;
    m_tabs->AddPage(new QWidget(m_tabs.get()), "Fourth");
    m_tabs->SetActivePage(3);
    EXPECT_TRUE(m_told.empty());
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(CoolTabCtrlTest, AnIndexWithoutAPageChangesNothing)
{
    theApp.m_viewKind = ViewKindGrid;
    Make(CCoolTabCtrl::TabsBottom);
    m_tabs->SetActivePage(1);
    m_told.clear();
    for (int bad : {-1, 3, 17}) {
        m_tabs->SetActivePage(bad);
        EXPECT_EQ(m_tabs->GetActivePage(), 1);
        EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false}));
    }
    EXPECT_TRUE(m_told.empty());
}

TEST_F(CoolTabCtrlTest, SlideStyleSlidesTheNewPageInOverElevenTicks)
{
    Make(CCoolTabCtrl::TabsBottom | CCoolTabCtrl::SlidePages);
    // The first page slides in as well; let it finish.
    while (m_tabs->IsSliding())
        m_tabs->OnTimer();
    m_tabs->SetActivePage(1);
    EXPECT_TRUE(m_tabs->IsSliding());
    EXPECT_TRUE(Page(1)->isHidden());
    EXPECT_TRUE(Page(0)->isHidden());

    const QRect area = m_tabs->PageArea();
    std::vector<int> lefts;
    int ticks = 0;
    while (m_tabs->IsSliding() && ticks < 20) {
        m_tabs->OnTimer();
        ++ticks;
        EXPECT_FALSE(Page(1)->isHidden());
        EXPECT_EQ(Page(1)->geometry().y(), area.y());
        EXPECT_EQ(Page(1)->geometry().height(), area.height());
        lefts.push_back(Page(1)->geometry().x());
        if (m_tabs->IsSliding()) {
            EXPECT_FALSE(m_tabs->m_eraseBackground);
        }
    }
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(Page(1)->geometry(), area);
    EXPECT_TRUE(m_tabs->m_eraseBackground);
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()));
    // For an area at x 4 and 162 wide, the first tick puts the page at 4 - 166 + 11 = -151 and the
    // second at 1 - 9 * 16 = -143; the division drops the remainder. The sorted check shows that
    // the page does not move back on the way.
    EXPECT_EQ(lefts.front(), area.x() - (area.x() + area.width()) + 11);
    EXPECT_EQ(lefts[1], 1 - 9 * (area.width() / 10));
}

TEST_F(CoolTabCtrlTest, ChoosingAnotherTabMidSlideSlidesTheNewPageFromTheStart)
{
    Make(CCoolTabCtrl::TabsBottom | CCoolTabCtrl::SlidePages);
    while (m_tabs->IsSliding())
        m_tabs->OnTimer();
    m_tabs->SetActivePage(1);
    for (int i = 0; i < 4; ++i)
        m_tabs->OnTimer();
    // Page 1 is only 4 ticks in. The tick count must start again, since carrying on would end
    // after 7 more.
    m_tabs->SetActivePage(2);
    int ticks = 0;
    while (m_tabs->IsSliding() && ticks < 20) {
        m_tabs->OnTimer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Page(2)->geometry(), m_tabs->PageArea());
}

TEST_F(CoolTabCtrlTest, WithoutTheSlideStylePagesSwitchAtOnce)
{
    Make(CCoolTabCtrl::TabsBottom);
    m_tabs->SetActivePage(1);
    EXPECT_FALSE(m_tabs->IsSliding());
    EXPECT_EQ(Page(1)->geometry(), m_tabs->PageArea());
}

TEST_F(CoolTabCtrlTest, EqualWidthTabsShareTheStrip)
{
    CCoolTabCtrl& tabs = Make(CCoolTabCtrl::TabsBottom | CCoolTabCtrl::EqualWidth, 200);
    // 188 / 3 gives 62, so the tabs start at 6, 68 and 130 and are 61 wide.
    const int share = (200 - 12) / 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs.GetPage(i)->m_tabRect.width(), share - 1);
        EXPECT_EQ(tabs.GetPage(i)->m_tabRect.x(), 6 + i * share);
    }
}

TEST_F(CoolTabCtrlTest, TabsTooWideForTheStripShareItInTheSecondPass)
{
    CCoolTabCtrl& tabs = Make(CCoolTabCtrl::TabsBottom, 60);
    // The strip is 48 wide; each tab is at least as wide as the one before it, so
    // every one gets a third.
    for (int i = 0; i < 3; ++i) {
        // 60 - 12 leaves 48, and a third is 16. Here the rectangle keeps the full 16 and the next
        // tab starts 17 further on, at 6, 23 and 40, unlike equal-width tabs, which take the gap
        // out of their share.
        EXPECT_EQ(tabs.GetPage(i)->m_tabRect.x(), 6 + i * 17);
        EXPECT_EQ(tabs.GetPage(i)->m_tabRect.width(), 16);
    }
}

struct FitCase
{
    const char* title;
    const char* room;  // the width is this text's width
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase; a failure then shows the strings rather than raw bytes.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << "'" << c.title << "' in '" << c.room << "'";
}

class FitTitleTest : public ::testing::TestWithParam<FitCase> {};

// A cut drops two narrow characters. When cutting stops, one more cut makes way for the dots:
// "Animate" in the room of "Animat" goes to "Anima", which fits, then to "Ani...". The
// 30-character title stops after ten cuts with 10 left, and the extra one leaves 8. A title that
// fits, the empty one included, comes back without dots.
TEST_P(FitTitleTest, TitlesThatDoNotFitEndInDots)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const FitCase& c = GetParam();
    const int width = fm.horizontalAdvance(QString::fromUtf8(c.room));
    EXPECT_EQ(CCoolTabCtrl::FitTitle(QString::fromUtf8(c.title), width, fm), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Titles, FitTitleTest,
    ::testing::Values(FitCase{"Animate", "Animate", "Animate"}, FitCase{"Animate", "Animat", "Ani..."},
                      FitCase{"Animate", "Ani", "A..."},
                      // At most ten cuts, then one more and the dots: never past the start.
                      FitCase{" Line ", "", "..."}, FitCase{"", "", ""},
                      FitCase{"abcdefghijklmnopqrstuvwxyz0123", "ab", "abcdefgh..."}),
    // The title and the room, e.g. "Animate_in_Ani".
    [](const ::testing::TestParamInfo<FitCase>& p) {
        const FitCase& c = p.param;
        return CaseName(std::string(*c.title ? c.title : "empty") + " in " + (*c.room ? c.room : "no room"));
    });

TEST(FitTitle, ChineseCharactersAreCutWhole)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    // The last 板 goes first, a cut of its own because it is wide, which leaves 颜色板a面 for the next
    // one.
    const QString title = QString::fromUtf8("颜色板a面板");
    const QString fitted = CCoolTabCtrl::FitTitle(title, fm.horizontalAdvance(QString::fromUtf8("颜色板")), fm);
    EXPECT_TRUE(fitted.endsWith("..."));
    const QString kept = fitted.chopped(3);
    EXPECT_TRUE(title.startsWith(kept));
    // "a面" is one cut (narrow character and the wide one before it are not split),
    // then the extra cut takes "板".
    EXPECT_EQ(kept, QString::fromUtf8("颜色"));
}

TEST_F(CoolTabCtrlTest, TheSelectedTabJoinsItsPage)
{
    CCoolTabCtrl& tabs = Make(CCoolTabCtrl::TabsBottom, 240);
    tabs.SetActivePage(1);
    QImage image(tabs.size(), QImage::Format_RGB32);
    // Magenta is neither black nor white, so a pixel left unpainted cannot pass for a frame edge.
    image.fill(Qt::magenta);
    tabs.render(&image);
    const QRgb face = tabs.palette().color(QPalette::Button).rgb();
    const int frameBottom = tabs.GetPageRect().y() + tabs.GetPageRect().height() - 1;
    const QRect selected = tabs.GetPage(1)->m_tabRect;
    const QRect other = tabs.GetPage(0)->m_tabRect;
    // Row 176 is the frame's bottom line, just above the tabs at 177. Over the selected tab it has
    // the face colour, so tab and page run together; over the other tab it stays black.
    EXPECT_EQ(image.pixel(selected.x() + 4, frameBottom), face);
    EXPECT_EQ(image.pixel(other.x() + 4, frameBottom), qRgb(0, 0, 0));
    // The page frame: white at the top left, black at the bottom right.
    EXPECT_EQ(image.pixel(tabs.GetPageRect().x(), 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(tabs.GetPageRect().x() + tabs.GetPageRect().width() - 1, 10), qRgb(0, 0, 0));
    // The unselected tab's bottom edge is black one pixel above the strip's end.
    EXPECT_EQ(image.pixel(other.x() + 4, other.y() + other.height() - 1), qRgb(0, 0, 0));
}

TEST_F(CoolTabCtrlTest, PagesOfAnotherOwnerOutliveTheControl)
{
    Make(CCoolTabCtrl::TabsBottom);
    auto* owned = new QWidget(m_tabs.get());
    // The flag hands this page to the control, which deletes it on destruction. The three from
    // Make lack it and are released without a parent, so the test must delete them.
    m_tabs->AddPage(owned, "Owned")->m_owned = true;
    QPointer<QWidget> watchOwned(owned);
    m_tabs.reset();
    EXPECT_TRUE(watchOwned.isNull());
    for (auto& page : m_pagesMade) {
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page->parentWidget(), nullptr);
        delete page.data();
    }
}

}  // namespace

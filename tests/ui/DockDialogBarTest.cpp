/*
 * Exercises a dockable bar that hosts a panel and has its own caption strip with a close box, a
 * docking button and a gripper. The fixture docks it at the top of a shown main window; tests then
 * send mouse events to the caption and read back the docking state and the rectangles. Those
 * rectangles are in caption coordinates and can change when the bar docks or floats, so they are
 * read again for each click. Pending events are processed after such a step so that the new layout
 * is in place.
 */
#include "support/AppFixture.h"
#include "ui/widgets/DockDialogBar.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>

namespace {

class DockDialogBarTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_frame = std::make_unique<QMainWindow>();
        m_frame->setCentralWidget(new QWidget);
        m_frame->resize(900, 600);
        m_panel = new QWidget;
        m_panel->resize(600, 28);
        m_bar = new CDockDialogBar(m_frame.get());
        ASSERT_TRUE(m_bar->Create(m_frame.get(), m_panel, QString::fromUtf8("面板1")));
        m_frame->addDockWidget(Qt::TopDockWidgetArea, m_bar);
        // The rectangles are settled by layout, which needs a shown window and a round of events.
        m_frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_frame.reset();
        AppFixture::TearDown();
    }

    // Positions are in the caption's coordinates. A double click arrives alone, without the press
    // that comes before it in real use.
    void Send(QEvent::Type type, QPoint pt)
    {
        QWidget* caption = m_bar->Caption();
        QMouseEvent e(type, QPointF(pt), caption->mapToGlobal(QPointF(pt)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(caption, &e);
        QApplication::processEvents();
    }
    void Press(QPoint pt) { Send(QEvent::MouseButtonPress, pt); }
    void DoubleClick(QPoint pt) { Send(QEvent::MouseButtonDblClick, pt); }

    std::unique_ptr<QMainWindow> m_frame;
    // Neither pointer is owned by the fixture: the window deletes the bar, and the bar deletes the
    // panel it hosts.
    QWidget* m_panel = nullptr;
    CDockDialogBar* m_bar = nullptr;
};

TEST_F(DockDialogBarTest, HostsThePanelDockedAtTheTopWithTheStripOnTheLeft)
{
    EXPECT_EQ(m_bar->widget(), m_panel);
    EXPECT_EQ(m_bar->m_dialog, m_panel);
    EXPECT_EQ(m_bar->windowTitle(), QString::fromUtf8("面板1"));
    EXPECT_EQ(m_bar->m_dockBarId, Qt::TopDockWidgetArea);
    EXPECT_TRUE(m_bar->IsDockedHorizontally());
    EXPECT_TRUE(m_bar->features() & QDockWidget::DockWidgetVerticalTitleBar);
    EXPECT_EQ(m_bar->m_horzSize.height(), 28);
    EXPECT_EQ(m_bar->m_vertSize.width(), 600);
    EXPECT_EQ(m_bar->m_floatSize, QSize(600, 28));
    // The strip lies left of the panel; the buttons and the gripper do not overlap.
    EXPECT_LE(m_bar->Caption()->geometry().right(), m_panel->geometry().left());
    EXPECT_FALSE(m_bar->m_closeRect.intersects(m_bar->m_dockButtonRect));
    EXPECT_FALSE(m_bar->m_closeRect.intersects(m_bar->m_gripperRect));
    EXPECT_TRUE(m_bar->Caption()->rect().contains(m_bar->m_dockButtonRect));
}

TEST_F(DockDialogBarTest, HitCodes)
{
    EXPECT_EQ(m_bar->HitTest(m_bar->m_closeRect.center()), CDockDialogBar::HitClose);
    EXPECT_EQ(m_bar->HitTest(m_bar->m_dockButtonRect.center()), CDockDialogBar::HitDockButton);
    EXPECT_EQ(m_bar->HitTest(m_bar->m_gripperRect.center()), CDockDialogBar::HitGripper);
    EXPECT_EQ(m_bar->HitTest(QPoint(-5, -5)), CDockDialogBar::HitNowhere);
}

TEST_F(DockDialogBarTest, TheCloseBoxHidesTheBar)
{
    Press(m_bar->m_closeRect.center());
    EXPECT_TRUE(m_bar->isHidden());
    EXPECT_FALSE(m_bar->toggleViewAction()->isChecked());
    // Shown again, it is where it was.
    m_bar->show();
    EXPECT_EQ(m_frame->dockWidgetArea(m_bar), Qt::TopDockWidgetArea);
    EXPECT_FALSE(m_bar->isFloating());
}

TEST_F(DockDialogBarTest, TheDockingButtonFloatsTheBarAndDocksItAgain)
{
    Press(m_bar->m_dockButtonRect.center());
    // ASSERT, because the second press below means docking again only if the bar floats now.
    ASSERT_TRUE(m_bar->isFloating());
    EXPECT_EQ(m_bar->m_dockBarId, Qt::NoDockWidgetArea);
    EXPECT_FALSE(m_bar->features() & QDockWidget::DockWidgetVerticalTitleBar);
    EXPECT_EQ(m_bar->width(), 600);
    // Floating, the caption runs along the top with the same two buttons.
    Press(m_bar->m_dockButtonRect.center());
    EXPECT_FALSE(m_bar->isFloating());
    EXPECT_EQ(m_bar->m_dockBarId, Qt::TopDockWidgetArea);
}

TEST_F(DockDialogBarTest, ADoubleClickOnTheGripperTogglesDocking)
{
    DoubleClick(m_bar->m_gripperRect.center());
    ASSERT_TRUE(m_bar->isFloating());
    DoubleClick(m_bar->m_gripperRect.center());
    EXPECT_FALSE(m_bar->isFloating());
    // Anywhere else on the strip a double click does not.
    const QPoint beside = m_bar->m_closeRect.bottomRight() + QPoint(1, 1);
    // Makes sure the point just past the close box's corner hits nothing before it is used as the
    // counterexample.
    ASSERT_EQ(m_bar->HitTest(beside), CDockDialogBar::HitNowhere);
    DoubleClick(beside);
    EXPECT_FALSE(m_bar->isFloating());
}

TEST_F(DockDialogBarTest, DocksOnEverySide)
{
    // The bar starts at the top, so that side comes last to make it a real change.
    for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::BottomDockWidgetArea,
                                    Qt::TopDockWidgetArea}) {
        m_frame->addDockWidget(area, m_bar);
        QApplication::processEvents();
        EXPECT_EQ(m_bar->m_dockBarId, area);
        const bool horizontal = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
        EXPECT_EQ(m_bar->IsDockedHorizontally(), horizontal);
        EXPECT_EQ(bool(m_bar->features() & QDockWidget::DockWidgetVerticalTitleBar), horizontal);
        if (!horizontal) {
            // Along the top: the gripper, then the docking button and the close box at the right.
            const int w = m_bar->Caption()->width();
            EXPECT_EQ(m_bar->Caption()->height(), 20);
            // With a width of 200 the close box covers x 179 to 189, the docking button 166 to
            // 176, and the gripper ends at 159. Both boxes are 11 pixels square, as a QRect made
            // from two points includes both.
            EXPECT_EQ(m_bar->m_closeRect, QRect(QPoint(w - 21, 7), QPoint(w - 11, 17)));
            EXPECT_EQ(m_bar->m_dockButtonRect, m_bar->m_closeRect.translated(-13, 0));
            EXPECT_EQ(m_bar->m_gripperRect, QRect(0, 0, w - 40, 20));
        }
    }
}

TEST_F(DockDialogBarTest, ATallBarKeepsTheFullStripDownItsSide)
{
    // The 28-pixel panel is too low for this layout: the second button ends at y 34 and the
    // gripper begins at 40. The minimum height makes the bar tall enough.
    m_panel->setMinimumHeight(100);
    QApplication::processEvents();
    ASSERT_GE(m_bar->Caption()->height(), 60);
    const int h = m_bar->Caption()->height();
    EXPECT_EQ(m_bar->Caption()->width(), 20);
    EXPECT_EQ(m_bar->m_gripperRect, QRect(0, 40, 20, h - 40));
    // These rectangles are given as position and size, so the close box covers y 10 to 21 and the
    // button 23 to 34, one pixel apart.
    EXPECT_EQ(m_bar->m_closeRect, QRect(7, 10, 12, 12));
    EXPECT_EQ(m_bar->m_dockButtonRect, QRect(7, 23, 12, 12));
}

}  // namespace

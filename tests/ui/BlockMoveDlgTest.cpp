// The hand panel's region move button opens the block move dialog, which redefines
// or moves the panel's block and keeps it inside the grid.
#include "support/AppFixture.h"
#include "ui/dialogs/BlockMoveDlg.h"
#include "ui/panels/HandPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class BlockMoveDlgTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The size is set before the document is made, so that it gets a grid of 10 rows and 12
        // columns.
        theApp.m_rows = 10;
        theApp.m_cols = 12;
        MakeDocument();
        panel = std::make_unique<CHandPanel>();
        // A defined block over columns 2 to 4 and rows 1 to 3, counted from 0 with both ends
        // included: 3 x 3 cells.
        panel->m_region = BlockRegion{true, 2, 1, 4, 3};
    }
    void TearDown() override
    {
        panel.reset();
        AppFixture::TearDown();
    }
    // The next dialog: act, then press the button.
    void OnDialog(std::function<void(CBlockMoveDlg&)> act)
    {
        // Only queues the handler, which runs later when the panel opens the dialog; act is
        // therefore captured by copy. The handler must be queued before the button is pressed.
        m_prompter.dialogHandlers.push_back([act](QDialog* d) {
            auto* dlg = qobject_cast<CBlockMoveDlg*>(d);
            EXPECT_NE(dlg, nullptr);
            // A dialog of another kind fails the test but is still answered, so that no null
            // pointer is used.
            if (!dlg)
                return int(QDialog::Rejected);
            act(*dlg);
            return dlg->result();
        });
    }
    QRect Block() const { return panel->m_region.Cells(); }

    std::unique_ptr<CHandPanel> panel;
};

TEST_F(BlockMoveDlgTest, TheMoveButtonOpensItWithTheBlockAndMovesByTheWidth)
{
    OnDialog([](CBlockMoveDlg& d) {
        // The edits count cells from 1, so column 2 and row 1 show as 3 and 2. The offsets start
        // at the block's width across and 0 down.
        EXPECT_EQ(d.m_xEdit->text(), QStringLiteral("3"));
        EXPECT_EQ(d.m_yEdit->text(), QStringLiteral("2"));
        EXPECT_EQ(d.m_widthEdit->text(), QStringLiteral("3"));
        EXPECT_EQ(d.m_heightEdit->text(), QStringLiteral("3"));
        EXPECT_EQ(d.m_offXEdit->text(), QStringLiteral("3"));
        EXPECT_EQ(d.m_offYEdit->text(), QStringLiteral("0"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("区域移动"));
        d.m_moveButton->click();
    });
    panel->m_regionMoveButton->click();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 1);
    // Columns 2 to 4 move by 3 to 5 to 7; the rows stay.
    EXPECT_EQ(Block(), QRect(QPoint(5, 1), QPoint(7, 3)));

    // Far to the left and down: it stops at the edges with its size.
    OnDialog([](CBlockMoveDlg& d) {
        d.m_offXEdit->setText(QStringLiteral("-100"));
        d.m_offYEdit->setText(QStringLiteral("100"));
        d.m_moveButton->click();
    });
    panel->OnRegionMove();
    // The move starts from columns 5 to 7 and rows 1 to 3. It ends at the left edge in columns 0
    // to 2 and at the bottom in rows 7 to 9, still 3 x 3.
    EXPECT_EQ(Block(), QRect(QPoint(0, 7), QPoint(2, 9)));
}

TEST_F(BlockMoveDlgTest, RedefineKeepsTheBlockOnTheGrid)
{
    struct Case
    {
        const char *x, *y, *w, *h;
        QRect expected;
    };
    // The expected rectangles are x, y, width and height from 0. A size of 100 is cut to the
    // grid's 12 x 10; 0 and an empty edit count as 1; position 99 becomes the last cell, column 11
    // and row 9, where only 1 x 1 fits.
    for (const Case& c : {Case{"1", "1", "100", "100", QRect(0, 0, 12, 10)}, Case{"4", "5", "2", "3", QRect(3, 4, 2, 3)},
                          Case{"4", "5", "0", "", QRect(3, 4, 1, 1)}, Case{"99", "99", "5", "5", QRect(11, 9, 1, 1)}}) {
        // Cleared in each pass, so that the flag checked below must have been set by the redefine
        // button.
        panel->m_region.m_defined = false;
        // The case can be captured by reference because the handler runs within this same pass,
        // inside OnRegionMove.
        OnDialog([&c](CBlockMoveDlg& d) {
            d.m_xEdit->setText(QString::fromLatin1(c.x));
            d.m_yEdit->setText(QString::fromLatin1(c.y));
            d.m_widthEdit->setText(QString::fromLatin1(c.w));
            d.m_heightEdit->setText(QString::fromLatin1(c.h));
            d.m_redefineButton->click();
        });
        panel->OnRegionMove();
        EXPECT_TRUE(panel->m_region.m_defined);
        EXPECT_EQ(Block(), c.expected);
    }
}

TEST_F(BlockMoveDlgTest, CancelledItLeavesTheBlockAndItSpeaksEnglishBuiltIn)
{
    // The test writes no language file, so the English texts checked here are the built-in ones.
    theApp.m_language = LangEnglish;
    OnDialog([](CBlockMoveDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Block operation"));
        EXPECT_EQ(d.m_widthLabel->text(), QStringLiteral("Width"));
        EXPECT_EQ(d.m_heightLabel->text(), QStringLiteral("Height"));
        EXPECT_EQ(d.m_moveButton->text(), QStringLiteral("Move"));
        EXPECT_EQ(d.m_redefineButton->text(), QStringLiteral("ReDefine"));
        d.reject();
    });
    panel->OnRegionMove();
    EXPECT_EQ(Block(), QRect(QPoint(2, 1), QPoint(4, 3)));
}

}  // namespace

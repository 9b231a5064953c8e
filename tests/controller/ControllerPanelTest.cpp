// The " Data " page: its controls drive the controller settings, the RGB-order list
// follows the cycle, null rows and row drags, and *.zeph files go through the page.
#include "ui/panels/ControllerPanel.h"
#include "controller/RgbOrderModel.h"
#include "RgbOrderTestSupport.h"
#include "support/AppFixture.h"
#include "ui/widgets/CoolTabCtrl.h"
#include "ui/widgets/UpDownControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// The list as the page shows it, top to bottom, as "pixel:colour" words.
QStringList Shown(const CControllerPanel& panel)
{
    // Reads the model rather than the settings, so tests can compare what is displayed with what
    // is stored.
    const QAbstractItemModel* m = panel.m_list->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString() + ':' + m->index(r, 1).data().toString();
    return out;
}

class ControllerPanelTest : public AppFixture
{
protected:
    void TearDown() override
    {
        // The page goes first because its destructor still works on theApp, where it clears the
        // link to itself, and the base fixture may then tear down the rest.
        m_panel.reset();
        AppFixture::TearDown();
    }

    // A page at the tool bar's size, shown.
    CControllerPanel& MakePanel(int width = 180, int height = 550)
    {
        // On a second call the new page is built before the assignment destroys the earlier one,
        // so the link in theApp must survive that destructor, and references from the earlier call
        // are no longer valid.
        m_panel = std::make_unique<CControllerPanel>();
        m_panel->resize(width, height);
        m_panel->show();
        // Lets the layout run, as the row positions used by the drag tests mean nothing before it.
        QApplication::processEvents();
        return *m_panel;
    }

    // A point of the panel inside list row r, dy pixels below the row's top.
    QPoint RowPoint(int r, int dy) const
    {
        const QRect rect = m_panel->m_list->visualRect(m_panel->m_list->model()->index(r, 0));
        return m_panel->m_list->viewport()->mapTo(m_panel.get(), QPoint(rect.left() + 5, rect.top() + dy));
    }
    // Row 0 stands for all rows, so the list must not be empty.
    int RowHeight() const { return m_panel->m_list->rowHeight(0); }

    // A drag of row from begin to the point, released there.
    void Drag(int row, const QPoint& to)
    {
        m_panel->OnBeginDrag(row, RowPoint(row, 2));
        m_panel->OnMouseMove(to);
        m_panel->OnLButtonUp(to);
    }

    std::unique_ptr<CControllerPanel> m_panel;
};

}  // namespace

TEST_F(ControllerPanelTest, StartsWithTheDefaultsAndLinksItself)
{
    // Set before the page is made, because the constructor builds the first list from it; with 3
    // colours and cycle 1 that is three rows.
    theApp.m_baseColorNum = 3;
    CControllerPanel& panel = MakePanel();
    EXPECT_EQ(theApp.m_pControllerPanelLink, &panel);
    EXPECT_EQ(panel.m_controllerCombo->count(), 4);
    EXPECT_EQ(panel.m_controllerCombo->currentText(), "Norvik-2");
    EXPECT_EQ(panel.m_formatCombo->count(), 14);
    EXPECT_EQ(panel.m_formatCombo->currentText(), "SPI595");
    EXPECT_EQ(panel.m_grayCombo->currentText(), "256");
    EXPECT_EQ(panel.m_cycleEdit->text(), "1");
    EXPECT_EQ(Shown(panel), (QStringList{"1:b", "1:g", "1:r"}));
    EXPECT_EQ(panel.m_list->model()->headerData(0, Qt::Horizontal).toString(), "Pixel");
    EXPECT_EQ(panel.m_list->model()->headerData(1, Qt::Horizontal).toString(), "Color");
    EXPECT_EQ(panel.m_list->columnWidth(0), 60);
    EXPECT_EQ(panel.m_list->columnWidth(1), 60);

    // The fields the page does not show keep their defaults.
    const struct { QWidget* w; QString text; } hidden[] = {
        {panel.m_sdSpeedEdit, "3"},     {panel.m_clockCount1Edit, "8"}, {panel.m_clockCount2Edit, "7"},
        {panel.m_clockEdit, "10"},      {panel.m_sdSpeedLabel, {}},     {panel.m_scanCheck, {}},
        {panel.m_dutySpin, {}},
    };
    for (const auto& h : hidden) {
        EXPECT_FALSE(h.w->isVisible()) << h.w->metaObject()->className();
        // Only the line edits have a text to compare; for the labels, the check box and the spin
        // control the visibility is enough.
        if (auto* edit = qobject_cast<QLineEdit*>(h.w)) {
            EXPECT_EQ(edit->text(), h.text);
        }
    }
    EXPECT_FALSE(panel.m_scanCheck->isChecked());

    const ControllerSettings s = CurrentControllerSettings();
    EXPECT_EQ(s, ControllerSettings::Defaults(3));

    // Destroying the page must clear the link, while the settings live on outside it and can still
    // be read.
    m_panel.reset();
    EXPECT_EQ(theApp.m_pControllerPanelLink, nullptr);
    EXPECT_EQ(CurrentControllerSettings(), ControllerSettings::Defaults(3));
}

TEST_F(ControllerPanelTest, TheControlsAreWhatDataGenerationReads)
{
    CControllerPanel& panel = MakePanel();
    panel.m_controllerCombo->setCurrentIndex(ModelNorvik1);
    panel.m_formatCombo->setCurrentIndex(FormatLpd6803);
    // The combo wants a position, so the level's text is looked up instead of using 32 as an
    // index.
    panel.m_grayCombo->setCurrentIndex(int(GrayLevelTexts().indexOf("32")));
    // No handler is called by hand after the three changes: reading the settings is what fetches
    // the present state of the controls.
    const ControllerSettings s = CurrentControllerSettings();
    EXPECT_EQ(s.m_params.m_controller, ModelNorvik1);
    EXPECT_EQ(s.m_params.m_format, FormatLpd6803);
    EXPECT_EQ(s.m_grayLevels, 32);
    EXPECT_EQ(panel.GrayLevels(), 32);
    // Reading leaves the controls as they were.
    EXPECT_EQ(panel.m_controllerCombo->currentIndex(), ModelNorvik1);
    EXPECT_EQ(panel.m_formatCombo->currentIndex(), FormatLpd6803);

    // Choosing a format exchanges it into the members at once.
    panel.m_formatCombo->setCurrentIndex(FormatWs2801);
    // Settings() is checked next without going through CurrentControllerSettings(), so it is the
    // handler that must have stored the format.
    panel.OnSelEndOkFormat();
    EXPECT_EQ(panel.Settings().m_params.m_format, FormatWs2801);
}

TEST_F(ControllerPanelTest, TheCycleBuildsTheListForTheBaseColours)
{
    // One base colour gives one row per pixel; two give the same three rows as three do. Cycle 2
    // therefore makes two rows in the first case and 2 * 3 = 6 in the others.
    struct Case
    {
        int baseColors;
        const char* typed;
        QStringList rows;
        int cycle;
    } cases[] = {
        {1, "3", {"1:r", "2:r", "3:r"}, 3},
        {3, "2", {"1:b", "1:g", "1:r", "2:b", "2:g", "2:r"}, 2},
        {2, "2", {"1:b", "1:g", "1:r", "2:b", "2:g", "2:r"}, 2},
        {3, "0", {}, 0},
        {3, "", {"null:null", "1:b", "1:g", "1:r"}, 1},  // no number yet: nothing changes
    };
    for (const Case& c : cases) {
        theApp.m_baseColorNum = BYTE(c.baseColors);
        CControllerPanel& panel = MakePanel();
        // The null row shows whether the list was rebuilt: a typed number drops it and sets its
        // count to 0, even when that number is 0.
        panel.OnAddNull();
        panel.m_cycleEdit->setText(QString::fromLatin1(c.typed));  // runs the handler
        EXPECT_EQ(Shown(panel), c.rows) << c.baseColors << " " << c.typed;
        EXPECT_EQ(Words(panel.Settings().m_rgbOrder), c.rows);
        EXPECT_EQ(panel.Settings().m_params.m_cycle, c.cycle) << c.typed;
        // *c.typed is the first character, which is the terminator when nothing is typed; the null
        // row added above then still counts.
        EXPECT_EQ(panel.Settings().m_nullCount, *c.typed ? 0 : 1) << c.typed;
        EXPECT_EQ(CurrentControllerSettings().m_params.m_cycle, c.cycle) << c.typed;
    }
}

TEST_F(ControllerPanelTest, TheCycleEditTakesDigitsUpToTheLargestCycle)
{
    theApp.m_baseColorNum = 1;
    CControllerPanel& panel = MakePanel();
    panel.m_cycleEdit->setFocus();
    // The steps build on one another, each starting from the text the previous one left, so their
    // order matters.
    const std::pair<const char*, const char*> typing[] = {
        {"4", "14"},                 // after the 1 already there
        {"-", "14"},
        {"x", "14"},
        {"000", "14000"},
        {"0", "14000"},              // 140000 is past the largest cycle
    };
    for (auto [keys, shown] : typing) {
        QTest::keyClicks(panel.m_cycleEdit, QString::fromLatin1(keys));
        EXPECT_EQ(panel.m_cycleEdit->text(), QString::fromLatin1(shown)) << keys;
    }
    EXPECT_EQ(panel.Settings().m_params.m_cycle, 14000);
    // With one base colour a pixel is one row, so the row count equals the cycle.
    EXPECT_EQ(panel.Settings().m_rgbOrder.Count(), 14000);
    // At three rows a pixel, 21845 pixels make 65535 rows, which is as far as an unsigned 16-bit
    // count goes.
    EXPECT_LE(kMaxCycle, 21845);

    // A number set past the bound some other way builds nothing.
    panel.m_cycleEdit->setText(QString::number(kMaxCycle + 1));
    EXPECT_EQ(panel.Settings().m_rgbOrder.Count(), 14000);
    EXPECT_EQ(CurrentControllerSettings().m_params.m_cycle, 14000);
}

TEST_F(ControllerPanelTest, TheLargestCycleFillsTheListOfThreeColours)
{
    theApp.m_baseColorNum = 3;
    CControllerPanel& panel = MakePanel();
    panel.m_cycleEdit->setText(QString::number(kMaxCycle));
    ASSERT_EQ(panel.m_list->model()->rowCount(), 3 * kMaxCycle);
    EXPECT_EQ(panel.m_list->model()->index(0, 0).data().toString(), "1");
    // Pixels run upwards from 1 and each ends with its r row, so the last row is r of pixel
    // kMaxCycle.
    EXPECT_EQ(panel.m_list->model()->index(3 * kMaxCycle - 1, 0).data().toString(), QString::number(kMaxCycle));
    EXPECT_EQ(panel.m_list->model()->index(3 * kMaxCycle - 1, 1).data().toString(), "r");

    // Saved and opened again: the whole list comes back.
    m_prompter.fileAnswers.push_back(AppFile("large.zeph"));
    panel.OnSaveOrderFile();
    // Shrinks the list to one pixel between saving and opening, so that the full one can only have
    // come from the file.
    panel.m_cycleEdit->setText("1");
    m_prompter.fileAnswers.push_back(AppFile("large.zeph"));
    panel.OnOpenOrderFile();
    EXPECT_EQ(panel.m_list->model()->rowCount(), 3 * kMaxCycle);
    EXPECT_EQ(panel.m_cycleEdit->text(), QString::number(kMaxCycle));
    // An empty message list shows that a file at the very limit is accepted, not refused as too
    // large.
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
}

TEST_F(ControllerPanelTest, NullRowsGoOnTopAndCount)
{
    theApp.m_baseColorNum = 1;
    CControllerPanel& panel = MakePanel();
    // Comes before the null rows, as changing the cycle rebuilds the list and would remove them.
    panel.m_cycleEdit->setText("2");
    panel.m_nullButton->click();
    panel.m_nullButton->click();
    EXPECT_EQ(Shown(panel), (QStringList{"null:null", "null:null", "1:r", "2:r"}));
    EXPECT_EQ(CurrentControllerSettings().m_nullCount, 2);
    // The icons: r, g, b and null rows each have theirs.
    const QAbstractItemModel* m = panel.m_list->model();
    EXPECT_FALSE(m->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // Row 2 is the first colour row, below the two nulls. The icon belongs to the pixel column;
    // the colour column has none.
    EXPECT_FALSE(m->index(2, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(m->index(2, 1).data(Qt::DecorationRole).isValid());
    for (int i = 0; i < 4; ++i) {
        // Converted to a format with alpha, so that the corner and the middle can be told apart as
        // clear and solid.
        const QImage icon = RgbOrderIconPicture(i).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(icon.width(), 10);
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << i;       // the key colour is see-through
        EXPECT_EQ(qAlpha(icon.pixel(4, 4)), 255) << i;
    }

    // The cycle edit starts the count over.
    panel.m_cycleEdit->setText("1");
    EXPECT_EQ(Shown(panel), (QStringList{"1:r"}));
    EXPECT_EQ(CurrentControllerSettings().m_nullCount, 0);
}

TEST_F(ControllerPanelTest, ANewGridRebuildsTheListForPixelOne)
{
    theApp.m_baseColorNum = 1;
    CControllerPanel& panel = MakePanel();
    panel.m_cycleEdit->setText("3");
    panel.OnAddNull();
    theApp.m_baseColorNum = 3;
    // Only the list is made anew, and for pixel 1 alone: three rows here, not the nine that cycle
    // 3 would give. The cycle and the null count are left for the cycle edit to reset.
    RebuildRgbOrderList();
    EXPECT_EQ(Shown(panel), (QStringList{"1:b", "1:g", "1:r"}));
    // The cycle and the null count stay.
    EXPECT_EQ(panel.m_cycleEdit->text(), "3");
    EXPECT_EQ(CurrentControllerSettings().m_params.m_cycle, 3);
    EXPECT_EQ(CurrentControllerSettings().m_nullCount, 1);
}

TEST_F(ControllerPanelTest, ARowDropsBeforeTheRowTenPixelsBelowTheCursor)
{
    theApp.m_baseColorNum = 3;
    CControllerPanel& panel = MakePanel();
    panel.m_cycleEdit->setText("2");
    ASSERT_EQ(Shown(panel), (QStringList{"1:b", "1:g", "1:r", "2:b", "2:g", "2:r"}));
    const int h = RowHeight();
    // A point 1 below a row's top is looked up 10 further down, at 11, and must still be inside
    // the same row for the first case to hold.
    ASSERT_GT(h, 11);
    ASSERT_LT(h, 30);
    // h - 2 + 10 is 8 past the bottom of row 5, where no row is left.
    const QPoint belowLast = RowPoint(5, h - 2);
    struct Case
    {
        // The drop position is counted before the dragged row is taken out. Row 0 dropped before
        // row 3 thus ends at index 2, and dropped before row 4 at index 3; a row dropped before
        // itself or before the next one stays put.
        int row;
        QPoint to;
        QStringList rows;
    } cases[] = {
        // The cursor in the upper part of row 3: before row 3.
        {0, RowPoint(3, 1), {"1:g", "1:r", "1:b", "2:b", "2:g", "2:r"}},
        // In its lower part: 10 pixels further is row 4.
        {0, RowPoint(3, h - 3), {"1:g", "1:r", "2:b", "1:b", "2:g", "2:r"}},
        // Upwards, to the top.
        {5, RowPoint(0, 0), {"2:r", "1:b", "1:g", "1:r", "2:b", "2:g"}},
        // Nothing 10 pixels below the last row: to the end.
        {1, belowLast, {"1:b", "1:r", "2:b", "2:g", "2:r", "1:g"}},
        // Onto itself.
        {2, RowPoint(2, 1), {"1:b", "1:g", "1:r", "2:b", "2:g", "2:r"}},
        {2, RowPoint(2, h - 3), {"1:b", "1:g", "1:r", "2:b", "2:g", "2:r"}},
    };
    for (const Case& c : cases) {
        // Going through 1 forces a rebuild, since setting the text an edit already has emits no
        // change and would leave the previous case's order in place.
        panel.m_cycleEdit->setText("1");
        panel.m_cycleEdit->setText("2");
        Drag(c.row, c.to);
        EXPECT_FALSE(panel.IsDragging());
        EXPECT_EQ(Shown(panel), c.rows) << c.row << " " << c.to.y();
        // The stored order must follow the list, because data generation reads the settings and
        // not the view.
        EXPECT_EQ(Words(CurrentControllerSettings().m_rgbOrder), c.rows);
    }
    EXPECT_EQ(panel.DropRowAt(RowPoint(0, 1)), 0);
    EXPECT_EQ(panel.DropRowAt(RowPoint(0, h - 3)), 1);
    // 6 is one past the last of the six rows and means append.
    EXPECT_EQ(panel.DropRowAt(belowLast), 6);
}

TEST_F(ControllerPanelTest, ADropOutsideTheRowsMovesNothing)
{
    theApp.m_baseColorNum = 3;
    CControllerPanel& panel = MakePanel();
    const QStringList start = Shown(panel);
    const QRect header = panel.m_list->horizontalHeader()->geometry();
    // The header's rectangle is in the list's coordinates, while Drag expects the panel's.
    const QPoint overHeader = panel.m_list->mapTo(&panel, header.center());
    const QPoint overCycle = panel.m_cycleEdit->mapTo(&panel, QPoint(3, 3));
    // Inside the list but above its rows, on another control, and left of the page altogether.
    for (const QPoint& to : {overHeader, overCycle, QPoint(-30, 200)}) {
        Drag(0, to);
        EXPECT_EQ(Shown(panel), start) << to.x() << "," << to.y();
    }
    // A release without any move since the drag began.
    panel.OnBeginDrag(0, RowPoint(0, 2));
    EXPECT_TRUE(panel.IsDragging());
    // The page holds the mouse for the length of the drag so that it also hears of moves and
    // releases outside itself; each way of ending a drag has to give the grab back.
    EXPECT_EQ(QWidget::mouseGrabber(), &panel);
    // The point lies over row 2 and would be a valid drop after a move, so it is the missing move
    // that prevents it.
    panel.OnLButtonUp(RowPoint(2, 1));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(Shown(panel), start);
    // Not a row: no drag.
    panel.OnBeginDrag(7, RowPoint(0, 2));
    EXPECT_FALSE(panel.IsDragging());
}

TEST_F(ControllerPanelTest, DraggingOverTheEdgeRowsScrollsOneRow)
{
    theApp.m_baseColorNum = 3;
    // A lower page than usual, so that the 20 * 3 = 60 rows do not fit and there is something to
    // scroll.
    CControllerPanel& panel = MakePanel(180, 420);
    panel.m_cycleEdit->setText("20");
    // The scroll bar takes its range from the new layout, so this has to run before maximum() is
    // read.
    QApplication::processEvents();
    QScrollBar* bar = panel.m_list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 2);
    const int viewportHeight = panel.m_list->viewport()->height();
    const int h = RowHeight();
    // The last row shown whole.
    int last = panel.m_list->rowAt(viewportHeight - 1);
    if (panel.m_list->rowViewportPosition(last) + h > viewportHeight)
        --last;

    panel.OnBeginDrag(0, RowPoint(0, 2));
    panel.OnMouseMove(RowPoint(last - 1, 2));  // not the edge: nothing
    EXPECT_EQ(bar->value(), 0);
    panel.OnMouseMove(RowPoint(last, 2));
    // The bar counts in rows here, so one move over the edge row adds 1. Further scrolling needs a
    // further move.
    EXPECT_EQ(bar->value(), 1);
    // The top row shown is now row 1, not row 0: moving over it scrolls back.
    panel.OnMouseMove(RowPoint(1, 2));
    EXPECT_EQ(bar->value(), 0);
    panel.OnMouseMove(RowPoint(0, 2));  // row 0 at the top: nothing above it
    EXPECT_EQ(bar->value(), 0);
    // Ends the drag so that the mouse is not left grabbed for the tests that follow.
    panel.OnLButtonUp(RowPoint(0, 2));
}

TEST_F(ControllerPanelTest, TheMouseStartsAndEndsADrag)
{
    theApp.m_baseColorNum = 3;
    CControllerPanel& panel = MakePanel();
    QWidget* viewport = panel.m_list->viewport();
    // The viewport, not the table view, receives the mouse events over the rows, so the point is
    // mapped to it.
    const QPoint start = viewport->mapFrom(&panel, RowPoint(0, 4));
    // sendEvent delivers at once and to the widget named, so each state can be checked right after
    // its event, without regard to the mouse grab.
    auto send = [](QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(viewport, QEvent::MouseMove, start + QPoint(0, 1), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(panel.IsDragging());  // not yet past the drag distance
    // The distance is measured from the press. Two past Qt's own threshold starts the drag
    // whatever the platform sets it to.
    send(viewport, QEvent::MouseMove, start + QPoint(0, QApplication::startDragDistance() + 2), Qt::NoButton,
         Qt::LeftButton);
    ASSERT_TRUE(panel.IsDragging());
    EXPECT_EQ(QWidget::mouseGrabber(), &panel);
    // The page has the mouse now.
    const QPoint to = RowPoint(2, RowHeight() - 3);
    send(&panel, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(&panel, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(panel.IsDragging());
    EXPECT_EQ(Shown(panel), (QStringList{"1:g", "1:r", "1:b"}));
    // The selection goes with the moved row to its new place, index 2.
    EXPECT_EQ(panel.m_list->currentIndex().row(), 2);
}

TEST_F(ControllerPanelTest, ADragEndsWhenThePageGoes)
{
    theApp.m_baseColorNum = 3;
    CControllerPanel& panel = MakePanel();
    panel.OnBeginDrag(0, RowPoint(0, 4));
    ASSERT_TRUE(panel.IsDragging());
    // Hiding cancels: the drag ends and the mouse is freed with no row moved. A hidden page that
    // kept the grab would hold the mouse from the rest of the program.
    panel.hide();
    EXPECT_FALSE(panel.IsDragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(Shown(panel), (QStringList{"1:b", "1:g", "1:r"}));
    // A later drag starts again.
    panel.show();
    panel.OnBeginDrag(1, RowPoint(1, 4));
    EXPECT_TRUE(panel.IsDragging());
}

TEST_F(ControllerPanelTest, OrderFilesAreSavedAndOpenedThroughThePage)
{
    theApp.m_baseColorNum = 3;
    CControllerPanel& panel = MakePanel();
    const QString saved = AppFile("order.zeph");
    m_prompter.fileAnswers.push_back(saved);
    panel.m_saveButton->click();
    // After the leading 0 come the cycle, the row count and one pixel and colour pair for each
    // row, from the bottom of the list to the top: shown as b, g, r, written as r, g, b.
    EXPECT_EQ(ReadBytes(saved), QByteArray("0,1,3,1,r,1,g,1,b,"));
    ASSERT_NE(m_prompter.Last(RecordedPrompt::SaveFile), nullptr);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->filter, "Zeph file(*.zeph)");
    // The dialog belongs to the page, so the page passes itself as the parent.
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->parent, &panel);

    // A file whose list is no group of its cycle: the list is the file's, not rebuilt.
    panel.m_controllerCombo->setCurrentIndex(ModelNorvik1);  // chosen, not yet exchanged
    WriteAppFile("moved.zeph", "0,2,3,2,r,null,null,1,g,");
    m_prompter.fileAnswers.push_back(AppFile("moved.zeph"));
    panel.m_openButton->click();
    // The file's last pair, 1,g, becomes the top row. Showing cycle 2 in the edit must not run the
    // usual rebuild, which would replace these three rows with six.
    EXPECT_EQ(Shown(panel), (QStringList{"1:g", "null:null", "2:r"}));
    EXPECT_EQ(panel.m_cycleEdit->text(), "2");
    const ControllerSettings s = CurrentControllerSettings();
    EXPECT_EQ(s.m_params.m_cycle, 2);
    // The count is taken from the null rows found in the file.
    EXPECT_EQ(s.m_nullCount, 1);
    EXPECT_EQ(Words(s.m_rgbOrder), (QStringList{"1:g", "null:null", "2:r"}));
    EXPECT_EQ(s.m_params.m_controller, ModelNorvik1);
    EXPECT_EQ(panel.m_controllerCombo->currentIndex(), ModelNorvik1);
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());

    // Saved again, it reads as it was.
    m_prompter.fileAnswers.push_back(saved);
    // The moved and null rows have to come out byte for byte as they were read, which shows that
    // reading and writing reverse the order alike.
    panel.OnSaveOrderFile();
    EXPECT_EQ(ReadBytes(saved), QByteArray("0,2,3,2,r,null,null,1,g,"));
}

TEST_F(ControllerPanelTest, RefusedOrderFilesLeaveTheListAsItWas)
{
    theApp.m_baseColorNum = 1;
    CControllerPanel& panel = MakePanel();
    panel.m_cycleEdit->setText("2");
    // Puts a null row in the list, so that a rebuild after a refused file would be noticed as well
    // as a replaced list.
    panel.OnAddNull();
    const QStringList before = Shown(panel);
    // The first file announces three rows and brings two. The last fails on its leading 7 where an
    // order file has 0, and is passed over silently.
    const struct { const char* bytes; bool message; } files[] = {
        {"0,2,3,2,r,1,r,", true},                  // one row short
        {"0,30000,1,1,r,", true},                  // a cycle past the largest
        {"0,1,-1,", true},                         // a negative row count
        {"7,1,1,1,r,", false},                     // not an order file: no message
    };
    for (const auto& f : files) {
        // Clears the record, so that the messages compared below come from this file alone.
        m_prompter.prompts.clear();
        WriteAppFile("bad.zeph", f.bytes);
        m_prompter.fileAnswers.push_back(AppFile("bad.zeph"));
        panel.OnOpenOrderFile();
        EXPECT_EQ(Shown(panel), before) << f.bytes;
        EXPECT_EQ(panel.m_cycleEdit->text(), "2") << f.bytes;
        EXPECT_EQ(m_prompter.MessageTexts(), f.message ? QStringList{"Open file fail."} : QStringList()) << f.bytes;
        EXPECT_EQ(CurrentControllerSettings().m_params.m_cycle, 2);
    }
    // Cancelled: only the null count starts over.
    m_prompter.prompts.clear();
    // No answer is queued, which the prompter treats as Cancel.
    panel.OnOpenOrderFile();
    EXPECT_EQ(Shown(panel), before);
    EXPECT_EQ(CurrentControllerSettings().m_nullCount, 0);
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::OpenFile), 1);
}

TEST_F(ControllerPanelTest, TextsInTheThreeLanguages)
{
    struct Case
    {
        BYTE language;
        QStringList texts;  // controller, property, gray, format, sd, scan, order, cycle, open, save
    } cases[] = {
        {LangEnglish,
         {"Controller", "Property", "Gray", "Format", "SD SPEED", "scan", "RGB order", "Cycle", "open", "save"}},
        {LangSimplifiedChinese,
         {"控制器：", "属性：", "灰度级别：", "通信格式：", "SD卡速度：", "扫描增强", "RGB顺序", "周期：", "打开", "保存"}},
        {LangTraditionalChinese,
         {"控制器：", "屬性：", "灰度級別：", "通信格式：", "SD卡速度：", "掃描增強", "RGB順序", "週期：", "打開", "保存"}},
    };
    CControllerPanel& panel = MakePanel();
    for (const Case& c : cases) {
        // A change of language does not reach a page already made until ReloadTexts runs.
        theApp.m_language = c.language;
        panel.ReloadTexts();
        // The order must match the texts in the cases above. The hidden speed label and scan box
        // are included, as they are translated too.
        const QStringList shown{panel.m_controllerLabel->text(), panel.m_propertyGroup->title(),
                                panel.m_grayLabel->text(),       panel.m_formatLabel->text(),
                                panel.m_sdSpeedLabel->text(),    panel.m_scanCheck->text(),
                                panel.m_orderGroup->title(),     panel.m_cycleLabel->text(),
                                panel.m_openButton->text(),      panel.m_saveButton->text()};
        EXPECT_EQ(shown, c.texts) << int(c.language);
        EXPECT_EQ(panel.m_nullButton->text(), "null");
    }
    // A page made in a language starts with its texts.
    theApp.m_language = LangEnglish;
    // Made directly and without ReloadTexts, so the constructor alone must have picked the
    // language.
    CControllerPanel english;
    EXPECT_EQ(english.m_cycleLabel->text(), "Cycle");
}

TEST_F(ControllerPanelTest, TheHiddenFieldsKeepTheirRanges)
{
    CControllerPanel& panel = MakePanel();
    // Values are held between 1 and 31. Note that -2 ends at the upper bound, not at the lower
    // one.
    const std::pair<const char*, const char*> speeds[] = {{"0", "1"}, {"40", "31"}, {"-2", "31"}, {"12", "12"}};
    for (auto [typed, shown] : speeds) {
        // The handler writes the corrected number back into the edit, so the text itself shows the
        // limit.
        panel.m_sdSpeedEdit->setText(QString::fromLatin1(typed));
        EXPECT_EQ(panel.m_sdSpeedEdit->text(), QString::fromLatin1(shown)) << typed;
    }
    EXPECT_EQ(CurrentControllerSettings().m_params.m_sdSpeed, 12);

    // Past the upper limit of 25, the clock is cut back while typing; the rounding to a divisor
    // waits until the edit loses the focus.
    panel.m_clockEdit->setText("30");
    EXPECT_EQ(panel.m_clockEdit->text(), "25");
    panel.m_clockEdit->setText("7");
    // 150 / 7 is about 21.4, so the divisor is 21 and the clock 150 / 21 = 7.142857, shown with
    // six digits. The two counts share the 21 as 10 and 11.
    panel.OnKillFocusClock();  // SPI595: a whole divisor of 150 MHz
    EXPECT_EQ(panel.m_clockEdit->text(), "7.14286");
    EXPECT_EQ(panel.m_clockCount1Edit->text(), "10");
    EXPECT_EQ(panel.m_clockCount2Edit->text(), "11");
    // One step moves a single count from the second to the first, so their sum stays 21 and the
    // clock does not change.
    panel.OnDeltaPosDuty(-1);
    EXPECT_EQ(panel.m_clockCount1Edit->text(), "11");
    EXPECT_EQ(panel.m_clockCount2Edit->text(), "10");
    const ControllerParams p = CurrentControllerSettings().m_params;
    EXPECT_EQ(p.m_clockCount1, 11);
    EXPECT_EQ(p.m_clockCount2, 10);
    // As shown: the edit's six digits are what the next exchange reads.
    EXPECT_NEAR(p.m_clockMHz, 7.14286, 1e-6);
}

TEST_F(ControllerPanelTest, EnterGivesTheFocusToTheGridViewAndEscNothing)
{
    // A window of its own, as the focus must be able to pass from the page to another widget
    // beside it. Both children are deleted with it.
    QWidget window;
    auto* view = new QWidget(&window);
    view->setFocusPolicy(Qt::StrongFocus);
    auto* panel = new CControllerPanel(&window);
    panel->move(0, 40);
    window.resize(200, 600);
    window.show();
    // hasFocus() is true only in the active window, so without this the checks below would fail.
    QApplication::setActiveWindow(&window);
    SetMainFocusWidget(view);
    panel->m_cycleEdit->setFocus();
    // Enter and Esc would close an ordinary dialog; the page must stay visible after both, and
    // after Esc keep the focus as well.
    QTest::keyClick(panel->m_cycleEdit, Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->m_cycleEdit->hasFocus());
    QTest::keyClick(panel->m_cycleEdit, Qt::Key_Return);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(view->hasFocus());
    // The view dies with the window at the end of the test, so the global pointer to it is cleared
    // first.
    SetMainFocusWidget(nullptr);
}

TEST_F(ControllerPanelTest, NothingIsCutOffAtTheToolBarsWidth)
{
    theApp.m_baseColorNum = 3;
    // Both widths are tried with each language, as the length of the texts decides what fits.
    for (int width : {170, 200}) {
        for (BYTE lang : {BYTE(LangSimplifiedChinese), BYTE(LangEnglish), BYTE(LangTraditionalChinese)}) {
            theApp.m_language = lang;
            // The page as the tool bar holds it: in the tab control, tabs at the top.
            QWidget host;
            host.resize(width, 550);
            CCoolTabCtrl tabs;
            tabs.Create(CCoolTabCtrl::TabsTop, QRect(0, 0, width, 550), &host, 125);
            // Takes index 0, so the page under test is index 1, the one made active below.
            auto* empty = new QWidget;
            tabs.AddPage(empty, "Animate");
            auto panelOwner = std::make_unique<CControllerPanel>();
            CControllerPanel& panel = *panelOwner;
            tabs.AddPage(&panel, " Data ");
            tabs.UpdatePages();
            tabs.SetActivePage(1);
            host.show();
            panel.m_cycleEdit->setText("4");
            QApplication::processEvents();
            // The measurements that follow only mean something once the page has been given the
            // size the tabs leave for it.
            ASSERT_EQ(panel.geometry(), tabs.PageArea());

            const QList<QWidget*> top = {panel.m_propertyGroup, panel.m_orderGroup};
            for (QWidget* group : top)
                EXPECT_TRUE(panel.rect().contains(group->geometry())) << width << " " << int(lang);
            EXPECT_FALSE(top[0]->geometry().intersects(top[1]->geometry()));
            // Inside each group: every control shown lies inside it, apart from the others.
            for (QWidget* group : top) {
                QList<QWidget*> shown;
                // Direct children only: what lies inside a control, such as the list's viewport,
                // overlaps it by design and would fail the check for intersections.
                for (QWidget* w : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (w->isVisible())
                        shown << w;
                for (int i = 0; i < shown.size(); ++i) {
                    const QRect g = shown[i]->geometry();
                    EXPECT_TRUE(group->contentsRect().contains(g)) << shown[i]->metaObject()->className();
                    // Starting at i + 1 compares each pair once and no control with itself.
                    for (int j = i + 1; j < shown.size(); ++j)
                        EXPECT_FALSE(g.intersects(shown[j]->geometry()))
                            << shown[i]->metaObject()->className() << " " << shown[j]->metaObject()->className();
                }
            }
            for (QLabel* label : {panel.m_controllerLabel, panel.m_formatLabel, panel.m_grayLabel, panel.m_cycleLabel})
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            for (QPushButton* b : {panel.m_nullButton, panel.m_openButton, panel.m_saveButton})
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 10) << b->text().toStdString();
            // The combos show their longest entries whole; the list shows both columns.
            for (QComboBox* combo : {panel.m_controllerCombo, panel.m_formatCombo})
                EXPECT_GE(combo->width(), combo->fontMetrics().horizontalAdvance("Norvik-2") + 40) << width;
            // The two columns are 60 wide each, so 120 shows both without scrolling sideways.
            EXPECT_GE(panel.m_list->viewport()->width(), 120) << width;
            EXPECT_GE(panel.m_cycleEdit->width(), panel.m_cycleEdit->fontMetrics().horizontalAdvance("21845") + 6);
            EXPECT_GE(panel.m_list->height(), 180);

            // With the variable unset no picture is written, so an ordinary run leaves no files
            // behind.
            const QString dir = qEnvironmentVariable("QUORVEL_GRAB_DIR");
            if (!dir.isEmpty())
                host.grab().save(QDir(dir).filePath(QStringLiteral("data_page_%1_%2.png").arg(width).arg(lang)));
            // Destroys the page while the tabs and the host still exist. A Qt parent deletes its
            // children, so a page outliving them could be deleted twice.
            panelOwner.reset();
        }
    }
}

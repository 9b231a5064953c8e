// The canvas view window driven by Qt events: tools by mouse, selection and moving,
// the select menu through the pop-up seam, keys, the size dialog through the
// prompter, coordinates in the status bar, printing and drawing to a frame.
#include "CanvasViewClicks.h"
#include "app/CommandIds.h"
#include "canvas/DocumentCanvas.h"
#include "canvas/Unit.h"
#include "support/AppFixture.h"
#include "support/RecordingLinks.h"
#include "ui/dialogs/AreaDlg.h"
#include "ui/view/PennaroView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PennaroViewTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CCanvasModel& model = DocumentCanvas(MakeDocument());
        model.m_canvasSize = QSize(300, 240);
        // Puts logical (0, 0) in the middle of the canvas: x runs from -150 to 149 and y from -120
        // to 119.
        model.m_canvasOrigin = QPoint(-150, -120);
        theApp.m_pMainFrameLink = &mainFrame;
        view = std::make_unique<CPennaroView>(*m_doc);
        // Smaller than the 300 x 240 canvas, so there is something to scroll.
        view->resize(220, 180);
        view->show();
        // Called by hand, as no framework does it here. It scrolls to the far end, which the Home
        // key then undoes.
        view->OnInitialUpdate();
        // Back to the top-left, so window point w is logical point w - (150, 120).
        QTest::keyClick(view.get(), Qt::Key_Home);
    }
    void TearDown() override
    {
        // The view goes first, while the main window link and the document it refers to are still
        // there.
        view.reset();
        theApp.m_pMainFrameLink = nullptr;
        AppFixture::TearDown();
    }
    QWidget* Port() { return view->viewport(); }
    // Turns a logical point into a window point, valid while the view is scrolled to the top left:
    // (60, 50) becomes (210, 170).
    static QPoint W(int x, int y) { return CanvasWindowPoint(x, y); }
    void Click(QPoint window) { ClickAt(Port(), window); }
    CCanvasModel& Model() { return view->Engine().Model(); }

    RecordingMainFrame mainFrame;
    std::unique_ptr<CPennaroView> view;
};

TEST_F(PennaroViewTest, InitialUpdateScrollsAsFarAsTheCanvasGoes)
{
    view->OnInitialUpdate();
    const QSize port = Port()->size();
    // The farthest scroll position is the canvas size less the visible part.
    EXPECT_EQ(view->ScrollPosition(), QPoint(300 - port.width(), 240 - port.height()));
    EXPECT_EQ(theApp.m_pCanvasView, view.get());
    EXPECT_EQ(theApp.m_viewKind, ViewKindCanvas);
    QTest::keyClick(view.get(), Qt::Key_Home);
    EXPECT_EQ(view->ScrollPosition(), QPoint(0, 0));
}

TEST_F(PennaroViewTest, ArrowKeysScrollByHalfTheWindow)
{
    const QSize port = Port()->size();
    // Every position is clamped to the scroll range.
    const int right = std::min(port.width() / 2, 300 - port.width());
    // In a window 180 high, half would be 90, but only 240 - 180 = 60 are left to scroll, so the
    // smaller value counts.
    const int down = std::min(port.height() / 2, 240 - port.height());
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(view->ScrollPosition(), QPoint(right, 0));
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->ScrollPosition(), QPoint(right, down));
    // One step may not cover the whole way back; two do, and the position stops at 0.
    QTest::keyClick(view.get(), Qt::Key_Left);
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(view->ScrollPosition().x(), 0);
    // With the whole height in the window, Up and Down do nothing.
    view->resize(220, 400);
    QTest::keyClick(view.get(), Qt::Key_Home);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->ScrollPosition(), QPoint(0, 0));
}

TEST_F(PennaroViewTest, MouseDrawsLineAndRectangle)
{
    ASSERT_TRUE(view->OnCommand(CmdCanvasToolLine));
    Click(W(-100, -80));
    // Shapes are drawn by two separate clicks, not by dragging. The move in between is only a
    // preview, so the line ends at the second click and not here.
    QTest::mouseMove(Port(), W(-40, -60));
    Click(W(-20, -50));
    ASSERT_EQ(Model().m_lines.size(), 1u);
    EXPECT_EQ(Model().m_lines[0]->m_p1, QPoint(-100, -80));
    EXPECT_EQ(Model().m_lines[0]->m_p2, QPoint(-20, -50));
    EXPECT_FALSE(view->MouseCaptured());

    view->OnCommand(CmdCanvasToolRectangle);
    Click(W(10, 10));
    // The mouse stays captured between the first and the second click and, as the line above
    // shows, is released when the shape is done.
    EXPECT_TRUE(view->MouseCaptured());
    QTest::mouseMove(Port(), W(40, 30));
    Click(W(60, 50));
    ASSERT_EQ(Model().m_rectangles.size(), 1u);
    EXPECT_EQ(Model().m_rectangles[0]->m_p2, QPoint(60, 50));
    EXPECT_TRUE(view->UndoButtonEnabled());

    // The window shows the screen buffer: the rectangle's corner is black.
    const QImage shown = Port()->grab().toImage();
    // The mask drops the alpha byte, leaving only the colour to compare.
    EXPECT_EQ(shown.pixel(W(10, 10)) & 0xFFFFFF, 0u);
    // The first pane counts y upwards, so logical y 50 reads -50. The second gives the distance
    // from the canvas corner: 60 + 150 and 50 + 120.
    EXPECT_EQ(mainFrame.panes[1], QStringLiteral("coordinate:60,-50"));
    EXPECT_EQ(mainFrame.panes[2], QStringLiteral("screen coordinate:210,170"));
}

TEST_F(PennaroViewTest, DoubleClickClosesThePolygon)
{
    view->OnCommand(CmdCanvasToolPolygon);
    Click(W(-50, -50));
    Click(W(50, -50));
    Click(W(0, 40));
    // Sent at the last corner, where it ends the polygon.
    QTest::mouseDClick(Port(), Qt::LeftButton, Qt::NoModifier, W(0, 40));
    ASSERT_EQ(Model().m_polygons.size(), 1u);
    // The click count is back at 0, ready for the next shape, and the whole polygon is a single
    // undo step.
    EXPECT_EQ(view->Engine().m_clicks, 0);
    EXPECT_EQ(view->Engine().m_undoCount, 1);
}

TEST_F(PennaroViewTest, SelectMoveAndDeleteByMenuAndKey)
{
    view->OnCommand(CmdCanvasToolLine);
    Click(W(-50, 0));
    Click(W(50, 0));
    view->OnCommand(CmdCanvasToolSelect);
    // On the line but away from its middle at (0, 0), so this click selects and does not yet grab.
    Click(W(20, 0));
    CUnit& line = *Model().m_lines[0];
    EXPECT_TRUE(line.m_selected);
    // The middle handle grabs it, the mouse carries it, the next press drops it.
    Click(W(0, 0));
    EXPECT_EQ(view->Engine().m_op, OpMove);
    QTest::mouseMove(Port(), W(0, 20));
    QTest::mouseMove(Port(), W(0, 40));
    Click(W(0, 40));
    // Carried from y 0 to y 40 in two moves, the line shifts by 40 in all and keeps its x.
    EXPECT_EQ(line.m_p1, QPoint(-50, 40));

    QStringList shown;
    // Takes the place of the real pop-up, which would wait for a user. It notes the entries and
    // chooses the first, or null if the menu is empty.
    CurrentSeams().popupMenu = [&](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            shown << a->text();
        return menu.actions().value(0);
    };
    // Aimed at the line's new place, since it was just moved to y 40.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, W(0, 40), Port()->mapToGlobal(W(0, 40)));
    QCoreApplication::sendEvent(Port(), &menuEvent);
    EXPECT_EQ(shown, QStringList{QStringLiteral("删除")});
    EXPECT_TRUE(Model().m_lines.empty());

    view->OnCommand(CmdCanvasToolCircle);
    Click(W(0, 0));
    Click(W(30, 0));
    view->OnCommand(CmdCanvasToolSelect);
    // The first click set the centre and the second a point on the rim, so (30, 0) lies on the
    // circle itself.
    Click(W(30, 0));
    ASSERT_TRUE(Model().m_circles.at(0)->m_selected);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_TRUE(Model().m_circles.empty());
}

TEST_F(PennaroViewTest, CanvasSizeDialogThroughThePrompter)
{
    // The prompter runs this function in place of showing the dialog, and its result counts as the
    // user's answer.
    m_prompter.dialogHandlers.push_back([](QDialog* dialog) {
        auto* area = qobject_cast<CAreaDlg*>(dialog);
        // An ASSERT cannot be used in a function that returns a value, hence the check followed by
        // a plain return.
        EXPECT_NE(area, nullptr);
        if (!area)
            return int(QDialog::Rejected);
        EXPECT_EQ(area->m_widthEdit->value(), 300);
        EXPECT_EQ(area->m_xEdit->value(), -150);
        // Only the width and the y origin are changed; the height of 240 and the x origin of -150
        // must come through as they were.
        area->m_widthEdit->setValue(500);
        area->m_yEdit->setValue(-10);
        area->OnOK();
        return int(QDialog::Accepted);
    });
    view->OnCommand(CmdCanvasSize);
    EXPECT_EQ(Model().m_canvasSize, QSize(500, 240));
    EXPECT_EQ(Model().m_canvasOrigin, QPoint(-150, -10));
    // The screen buffer has to grow with the canvas.
    EXPECT_EQ(view->Engine().Screen().size(), QSize(500, 240));
    // Cancelled (no handler): nothing changes.
    view->OnCommand(CmdCanvasSize);
    EXPECT_EQ(Model().m_canvasSize, QSize(500, 240));
}

TEST_F(PennaroViewTest, UndoRedoAndDrawingToFrameCommands)
{
    view->OnCommand(CmdCanvasToolRectangle);
    Click(W(-100, -100));
    Click(W(100, 100));
    view->OnCommand(CmdCanvasUndo);
    EXPECT_TRUE(Model().m_rectangles.empty());
    // The rectangle was the only step, so undoing it leaves nothing more to undo but something to
    // redo.
    EXPECT_FALSE(view->UndoButtonEnabled());
    EXPECT_TRUE(view->RedoButtonEnabled());
    view->OnCommand(CmdCanvasRedo);
    EXPECT_EQ(Model().m_rectangles.size(), 1u);

    // The new frame takes its size from the grid in theApp, not from the canvas.
    theApp.m_rows = 6;
    theApp.m_cols = 8;
    ASSERT_TRUE(view->OnCommand(CmdCanvasToFrame));
    ASSERT_EQ(m_doc->m_frames.GetCount(), 1);
    EXPECT_EQ(theApp.m_pCurFrame->m_rows, 6);
    EXPECT_EQ(theApp.m_pCurFrame->m_cols, 8);
}

TEST_F(PennaroViewTest, PrintsTheCanvasToPdf)
{
    view->OnCommand(CmdCanvasToolCircle);
    Click(W(0, 0));
    Click(W(50, 0));
    const QString path = AppFile(QStringLiteral("canvas.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(view->PrintTo(&printer));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Every PDF file starts with these bytes, so this shows that a document was really written.
    EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 0);
}

}  // namespace

// Shows the canvas on a real display for a look: QUORVEL_CANVAS_DEMO=<seconds> keeps
// the window up that long with the line tool chosen (so a line can be drawn with
// real clicks), and QUORVEL_CANVAS_DEMO_SHOT=<path> saves what it shows at the end.
TEST(PennaroViewDemo, ShowsTheCanvasOnADisplay)
{
    // Gives 0 when the variable is unset or not a number, so an ordinary run skips this test.
    const int seconds = qEnvironmentVariableIntValue("QUORVEL_CANVAS_DEMO");
    if (seconds <= 0) {
        GTEST_SKIP() << "set QUORVEL_CANVAS_DEMO to show the canvas";
    }
    // Declared before the view, which refers to it, and therefore destroyed after it.
    CQuorvelDoc doc;
    CCanvasModel& model = DocumentCanvas(doc);
    model.m_canvasSize = QSize(400, 300);
    model.m_canvasOrigin = QPoint(-200, -150);
    CPennaroView view(doc);
    view.setWindowTitle(QStringLiteral("canvas"));
    view.setGeometry(20, 20, 420, 320);
    view.show();
    view.OnInitialUpdate();
    QTest::keyClick(&view, Qt::Key_Home);
    QWidget* port = view.viewport();
    const auto click = [port](QPoint p) {
        QTest::mouseMove(port, p);
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, p);
    };
    // Colours are COLORREF values with blue in the high byte. The pen is set before each shape, so
    // each is drawn with its own.
    view.Engine().m_sheet.penColor = 0xFF0000;  // blue
    view.OnCommand(CmdCanvasToolRectangle);
    click({40, 40});
    click({160, 110});
    view.Engine().m_sheet.penColor = 0x00A000;  // green
    view.Engine().m_sheet.penWidth = 3;
    view.OnCommand(CmdCanvasToolCircle);
    click({290, 90});
    click({340, 90});
    view.Engine().m_sheet.penColor = 0x000000;
    view.Engine().m_sheet.penWidth = 1;
    view.OnCommand(CmdCanvasToolPolygon);
    click({60, 220});
    click({180, 190});
    click({150, 270});
    // Closes the polygon at its third corner; without it the shape would not yet be in the model
    // when the count is checked.
    QTest::mouseDClick(port, Qt::LeftButton, Qt::NoModifier, {150, 270});
    view.Engine().m_sheet.penColor = 0x0000FF;  // red
    // Chosen last, so that clicks made by hand during the wait draw a line.
    view.OnCommand(CmdCanvasToolLine);
    // qWait keeps handling events, so the window repaints and reacts to real clicks meanwhile.
    QTest::qWait(seconds * 1000);
    const QString shot = qEnvironmentVariable("QUORVEL_CANVAS_DEMO_SHOT");
    if (!shot.isEmpty()) {
        EXPECT_TRUE(view.grab().save(shot));
    }
    // Lines drawn by hand during the wait do not change this count.
    EXPECT_EQ(DocumentCanvas(doc).m_polygons.size(), 1u);
}

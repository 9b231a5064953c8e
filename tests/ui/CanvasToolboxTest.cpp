// The canvas toolbox: tool buttons reach the view and only the chosen one stays
// checked, the toggles and commands reach the view, the undo buttons follow the
// undo ring, and the property-sheet button shows, hides and is unchecked on close.
#include "CanvasWindowsFixture.h"

#include <QCloseEvent>

namespace {

using CanvasToolboxTest = CanvasWindowsTest;

constexpr int kToolCommands[] = {CmdCanvasToolLine,        CmdCanvasToolCurve,    CmdCanvasToolRoundRectangle,
                                 CmdCanvasToolRectangle,   CmdCanvasToolEllipse,  CmdCanvasToolEllipticArc,
                                 CmdCanvasToolCircle,      CmdCanvasToolCircularArc, CmdCanvasToolPolygon,
                                 CmdCanvasToolBezier,      CmdCanvasToolText,     CmdCanvasToolRotEllipse,
                                 CmdCanvasToolSelect};

int CheckedTools(const CDlgHandImg& toolbox)
{
    int checked = 0;
    for (int command : kToolCommands)
        checked += toolbox.Button(command)->isChecked() ? 1 : 0;
    return checked;
}

TEST_F(CanvasToolboxTest, StartsWithTheViewsFlags)
{
    EXPECT_FALSE(toolbox->Button(CmdCanvasUndo)->isEnabled());
    EXPECT_FALSE(toolbox->Button(CmdCanvasRedo)->isEnabled());
    EXPECT_TRUE(toolbox->Button(CmdCanvasMouseCapture)->isChecked());
    EXPECT_TRUE(toolbox->Button(CmdCanvasAxes)->isChecked());
    EXPECT_FALSE(toolbox->Button(CmdCanvasCopyStyle)->isChecked());
    EXPECT_EQ(CheckedTools(*toolbox), 0);
    EXPECT_EQ(theApp.m_pDlgHandImg, toolbox.get());
}

TEST_F(CanvasToolboxTest, ToolButtonsChooseTheToolAndCheckOnlyIt)
{
    Press(CmdCanvasToolLine);
    EXPECT_EQ(view->Engine().m_tool, ToolLine);
    EXPECT_TRUE(toolbox->Button(CmdCanvasToolLine)->isChecked());
    EXPECT_EQ(CheckedTools(*toolbox), 1);
    Press(CmdCanvasToolEllipse);
    EXPECT_EQ(view->Engine().m_tool, ToolEllipse);
    EXPECT_FALSE(toolbox->Button(CmdCanvasToolLine)->isChecked());
    EXPECT_EQ(CheckedTools(*toolbox), 1);
    Press(CmdCanvasToolNone);
    EXPECT_EQ(view->Engine().m_tool, ToolNone);
    EXPECT_EQ(CheckedTools(*toolbox), 0);
}

TEST_F(CanvasToolboxTest, TogglesAndUndoReachTheView)
{
    Press(CmdCanvasAxes);
    EXPECT_FALSE(view->Engine().m_showAxes);
    Press(CmdCanvasCopyStyle);
    EXPECT_TRUE(view->Engine().m_copyStyle);
    Press(CmdCanvasMouseCapture);
    EXPECT_FALSE(view->Engine().m_captureMouse);

    Press(CmdCanvasToolLine);
    Click(W(-50, 0));
    Click(W(50, 0));
    ASSERT_EQ(Model().m_lines.size(), 1u);
    EXPECT_TRUE(toolbox->Button(CmdCanvasUndo)->isEnabled());
    Press(CmdCanvasUndo);
    EXPECT_TRUE(Model().m_lines.empty());
    EXPECT_TRUE(toolbox->Button(CmdCanvasRedo)->isEnabled());
    Press(CmdCanvasRedo);
    EXPECT_EQ(Model().m_lines.size(), 1u);
}

TEST_F(CanvasToolboxTest, PropertySheetButtonShowsHidesAndCloseUnchecks)
{
    Press(CmdCanvasPropertySheet);
    EXPECT_TRUE(Sheet().isVisible());
    Press(CmdCanvasPropertySheet);
    EXPECT_FALSE(Sheet().isVisible());
    Press(CmdCanvasPropertySheet);
    ASSERT_TRUE(toolbox->Button(CmdCanvasPropertySheet)->isChecked());
    Sheet().close();
    EXPECT_FALSE(Sheet().isVisible());
    EXPECT_FALSE(toolbox->Button(CmdCanvasPropertySheet)->isChecked());
    // Closed only hides: the pages keep their values.
    EXPECT_NE(Sheet().m_pStylePage, nullptr);
}

TEST_F(CanvasToolboxTest, CommandsFromOutsideOnlyAndWithoutAView)
{
    // The pen switch of the grid editor is the only outside command that acts.
    EXPECT_TRUE(toolbox->OnCommand(CmdCanvasReserved1));
    EXPECT_FALSE(toolbox->PenCommandChecked());
    view.reset();
    // No canvas view: the buttons change only themselves.
    Press(CmdCanvasToolLine);
    Press(CmdCanvasUndo);
    EXPECT_TRUE(toolbox->Button(CmdCanvasToolLine)->isChecked());
    EXPECT_FALSE(toolbox->OnCommand(CmdCanvasDelete));
}

}  // namespace

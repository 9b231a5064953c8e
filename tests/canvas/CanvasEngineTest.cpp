// The canvas engine driven by mouse steps: every tool makes its object, selection,
// moving and resizing by handles, deleting, the menus, the eyedropper and the
// canvas size.
#include "EngineFixture.h"
#include "app/CommandIds.h"
#include "canvas/StrokeObjects.h"
#include "canvas/TextObject.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct ToolCase
{
    std::string name;
    int tool;
    std::vector<QPoint> presses;
    // How the last step ends the object: by the last press, a double click or the
    // confirm command.
    enum Finish { ByPress, ByDoubleClick, ByConfirm } finish;
    CanvasObjectArray CCanvasModel::*array;
    bool xorTracked = true;
};

const ToolCase kTools[] = {
    {"Line", ToolLine, {{-50, -40}, {60, 30}}, ToolCase::ByPress, &CCanvasModel::m_lines},
    {"Curve", ToolCurve, {{-50, -40}, {60, 30}}, ToolCase::ByPress, &CCanvasModel::m_curves, false},
    {"Rectangle", ToolRectangle, {{-50, -40}, {60, 30}}, ToolCase::ByPress, &CCanvasModel::m_rectangles},
    {"RoundRectangle", ToolRoundRectangle, {{-50, -40}, {60, 30}}, ToolCase::ByPress,
     &CCanvasModel::m_roundRectangles},
    {"Circle", ToolCircle, {{0, 0}, {40, 0}}, ToolCase::ByPress, &CCanvasModel::m_circles},
    {"LiEllipse", ToolLiEllipse, {{-50, -40}, {60, 30}}, ToolCase::ByPress, &CCanvasModel::m_liEllipses},
    {"Ellipse", ToolEllipse, {{-60, 0}, {60, 0}, {0, 30}}, ToolCase::ByPress, &CCanvasModel::m_ellipses, false},
    {"RoundArc", ToolRoundArc, {{-40, 0}, {40, 0}, {0, -30}}, ToolCase::ByPress, &CCanvasModel::m_roundArcs},
    {"EllipseArc", ToolEllipseArc, {{-60, 0}, {60, 0}, {0, 30}, {-30, -30}}, ToolCase::ByPress,
     &CCanvasModel::m_ellipseArcs, false},
    {"Polygon", ToolPolygon, {{-50, -40}, {60, -30}, {20, 50}}, ToolCase::ByDoubleClick, &CCanvasModel::m_polygons},
    {"PolyBezier", ToolPolyBezier, {{-60, 0}, {-20, -50}, {20, 50}, {60, 0}}, ToolCase::ByConfirm,
     &CCanvasModel::m_polyBeziers, false},
};

class ToolTest : public EngineFixture, public ::testing::WithParamInterface<ToolCase>
{
};

TEST_P(ToolTest, MouseStepsMakeOneObjectAndOneUndoStep)
{
    const ToolCase& c = GetParam();
    engine->ChooseTool(c.tool);
    EXPECT_EQ(engine->m_op, OpDraw);
    ClickThrough(c.presses);
    if (c.finish == ToolCase::ByDoubleClick)
        DoubleClick(c.presses.back());
    else if (c.finish == ToolCase::ByConfirm)
        engine->Confirm();

    ASSERT_EQ((Model().*c.array).size(), 1u);
    EXPECT_EQ(ObjectCount(), 1);
    EXPECT_EQ(engine->m_undoCount, 1);
    EXPECT_TRUE(host.undoEnabled);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_GT(InkPixels(engine->Screen()), 0);
    // Rubber bands drawn in NOT-XOR leave the picture a fresh drawing gives; the
    // plotted curves leave their intermediate shapes until the next redraw.
    if (c.xorTracked) {
        EXPECT_EQ(DifferentPixels(engine->Screen(), engine->RenderCanvas()), 0);
    }
    // The object keeps the sheet's attributes.
    EXPECT_EQ((Model().*c.array)[0]->m_penColor, engine->m_sheet.penColor);
    if (c.finish == ToolCase::ByPress) {
        // The completing press ends the object; the next press starts the next one.
        EXPECT_EQ(engine->m_clicks, 0);
        EXPECT_FALSE(host.captured);
        Press({90, 90});
        EXPECT_EQ((Model().*c.array).size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolTest, ::testing::ValuesIn(kTools), CaseName());

TEST_F(EngineFixture, RubberBandsLeaveOnlyTheFinishedLine)
{
    DrawLine({-50, -40}, {60, 30});
    // What tracking drew and took away again leaves the picture a fresh drawing gives.
    EXPECT_EQ(DifferentPixels(engine->Screen(), engine->RenderCanvas()), 0);
    const CUnit& line = *Model().m_lines[0];
    EXPECT_EQ(line.m_p1, QPoint(-50, -40));
    EXPECT_EQ(line.m_p2, QPoint(60, 30));
}

TEST_F(EngineFixture, MouseStepsReportCoordinatesAndCapture)
{
    engine->ChooseTool(ToolRectangle);
    engine->Press(QPoint(130, 70));
    EXPECT_EQ(host.lastLogical, QPoint(30, -30));
    EXPECT_EQ(host.lastDevice, QPoint(130, 70));
    EXPECT_TRUE(host.captured);
    // A release does not end the creation.
    engine->Release(QPoint(140, 80));
    EXPECT_TRUE(host.captured);
    EXPECT_EQ(engine->m_clicks, 1);

    engine->ToggleMouseCapture();
    engine->Press(QPoint(150, 90));
    // With capture off the engine leaves the mouse alone.
    EXPECT_TRUE(host.captured);
}

TEST_F(EngineFixture, TextCommittedWhenAnotherToolIsChosen)
{
    engine->ChooseTool(ToolText);
    Press({-20, -20});
    ASSERT_EQ(Model().m_texts.size(), 1u);
    auto& text = dynamic_cast<CText&>(*Model().m_texts[0]);
    text.EditBox().SetWindowText(QStringLiteral("Hi"));
    // The text toolbar is hidden (the user closed it), and the text is still kept.
    engine->ChooseTool(ToolLine);
    EXPECT_EQ(text.m_text, QStringLiteral("Hi"));
    EXPECT_EQ(engine->m_undoCount, 1);
}

class SelectionTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        DrawLine({-50, 0}, {50, 0});
        line = Model().m_lines[0].get();
        engine->OnToolSelect();
    }
    CUnit* line = nullptr;
};

TEST_F(SelectionTest, PressOnAnObjectTogglesItsSelection)
{
    Press({10, 0});
    EXPECT_TRUE(line->m_selected);
    EXPECT_TRUE(engine->m_selectionToggled);
    // A press on empty canvas changes nothing.
    Press({10, 70});
    EXPECT_TRUE(line->m_selected);
    EXPECT_FALSE(engine->m_selectionToggled);
    engine->DeselectAll();
    EXPECT_FALSE(line->m_selected);
    EXPECT_EQ(DifferentPixels(engine->Screen(), engine->RenderCanvas()), 0);
}

TEST_F(SelectionTest, MiddleHandleMovesAndTheNextPressDrops)
{
    Press({10, 0});
    Press({0, 0});
    ASSERT_EQ(engine->m_op, OpMove);
    EXPECT_EQ(engine->m_pCurrent, line);
    EXPECT_TRUE(host.captured);
    for (int y = 5; y <= 30; y += 5)
        Move({0, y});
    Press({0, 30});
    EXPECT_EQ(engine->m_op, OpSelect);
    EXPECT_EQ(line->m_p1, QPoint(-50, 30));
    EXPECT_EQ(line->m_p2, QPoint(50, 30));
    EXPECT_EQ(engine->m_undoCount, 2);
}

TEST_F(SelectionTest, EndHandleResizes)
{
    Press({10, 0});
    Press({50, 0});
    ASSERT_EQ(engine->m_op, OpResize);
    Move({60, 20});
    Move({70, 40});
    Press({70, 40});
    EXPECT_EQ(line->m_p1, QPoint(-50, 0));
    EXPECT_EQ(line->m_p2, QPoint(70, 40));
    EXPECT_EQ(engine->m_undoCount, 2);
}

TEST_F(SelectionTest, GrabbingRestylesTheObjectOrCopiesItsStyle)
{
    // Without copy style the grabbed object takes the sheet's attributes.
    engine->m_sheet.penColor = 0x00FF00;
    engine->m_sheet.penWidth = 4;
    Press({10, 0});
    Press({0, 0});
    EXPECT_EQ(line->m_penColor, 0x00FF00u);
    EXPECT_EQ(line->m_penWidth, 4);
    Press({0, 0});

    // With copy style the sheet takes the object's attributes.
    engine->ToggleCopyStyle();
    engine->m_sheet.penColor = 0x0000FF;
    engine->m_sheet.penWidth = 1;
    // The dropped line is still selected: its handle grabs it at once.
    Press({0, 0});
    ASSERT_EQ(engine->m_op, OpMove);
    EXPECT_EQ(engine->m_sheet.penColor, 0x00FF00u);
    EXPECT_EQ(engine->m_sheet.penWidth, 4);
    EXPECT_EQ(line->m_penColor, 0x00FF00u);
}

TEST_F(SelectionTest, DeletingTheGrabbedObjectEndsTheDrag)
{
    Press({10, 0});
    Press({0, 0});
    ASSERT_EQ(engine->m_op, OpMove);
    engine->DeleteKey();
    EXPECT_TRUE(Model().m_lines.empty());
    EXPECT_EQ(engine->m_pCurrent, engine->Placeholder());
    EXPECT_EQ(engine->m_op, OpSelect);
    // Moving on touches no freed object.
    Move({0, 20});
    EXPECT_EQ(DifferentPixels(engine->Screen(), engine->RenderCanvas()), 0);
    // The deletion is a step of its own: undo brings the line back, redo takes it away.
    EXPECT_EQ(engine->m_undoCount, 2);
    engine->OnUndo();
    EXPECT_EQ(Model().m_lines.size(), 1u);
    engine->OnRedo();
    EXPECT_TRUE(Model().m_lines.empty());
}

TEST_F(SelectionTest, SelectMenuDeletesTheSelection)
{
    Press({10, 0});
    host.menuAnswers.push_back(CmdCanvasDelete);
    engine->ContextMenu(QPoint(300, 300));
    EXPECT_EQ(host.menus, std::vector<int>{kCanvasSelectMenu});
    EXPECT_TRUE(Model().m_lines.empty());
    // Nothing chosen: nothing deleted.
    DrawLine({-50, 20}, {50, 20});
    engine->OnToolSelect();
    Press({10, 20});
    engine->ContextMenu(QPoint(300, 300));
    EXPECT_EQ(Model().m_lines.size(), 1u);
}

TEST_F(EngineFixture, BezierMenuConfirmsTheCurve)
{
    engine->ChooseTool(ToolPolyBezier);
    ClickThrough({{-60, 0}, {-20, -50}, {20, 50}, {60, 0}});
    host.menuAnswers.push_back(CmdCanvasConfirm);
    engine->ContextMenu(QPoint(10, 10));
    EXPECT_EQ(host.menus, std::vector<int>{kPolyBezierMenu});
    EXPECT_EQ(engine->m_undoCount, 1);
    EXPECT_EQ(engine->m_op, OpSelect);
}

TEST_F(EngineFixture, EyedropperPicksWithoutDrawing)
{
    engine->m_sheet.penColor = 0x0000FF;
    DrawLine({-50, 10}, {50, 10});
    engine->ChooseTool(ToolRectangle);
    engine->m_sheet.pickMode = kPickModeArmed;
    Press({20, 10});
    EXPECT_EQ(engine->m_op, OpPickColor);
    Move({20, 50});
    Release({20, 10});
    EXPECT_EQ(host.colors, (std::vector<COLORREF>{0x0000FF, 0xFFFFFF, 0x0000FF}));
    EXPECT_EQ(engine->m_sheet.curColor, 0x0000FFu);
    EXPECT_EQ(engine->m_sheet.pickMode, 0);
    EXPECT_EQ(engine->m_op, OpIdle);
    EXPECT_EQ(ObjectCount(), 1);
}

TEST_F(EngineFixture, CanvasSizeTakesUsableSizesOnly)
{
    host.areaAnswer = CanvasArea{QSize(300, 120), QPoint(-10, -20)};
    engine->OnCanvasSize();
    EXPECT_EQ(host.askedArea->size, QSize(200, 200));
    EXPECT_EQ(engine->Screen().size(), QSize(300, 120));
    EXPECT_EQ(Model().m_canvasOrigin, QPoint(-10, -20));
    EXPECT_EQ(engine->LogicalPoint(QPoint(0, 0)), QPoint(-10, -20));

    for (QSize bad : {QSize(0, 100), QSize(-5, 100), QSize(100000, 100000)}) {
        m_prompter.prompts.clear();
        host.areaAnswer = CanvasArea{bad, QPoint(0, 0)};
        engine->OnCanvasSize();
        EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 1) << bad.width();
        EXPECT_EQ(Model().m_canvasSize, QSize(300, 120));
    }
    // Cancel changes nothing.
    host.areaAnswer.reset();
    engine->OnCanvasSize();
    EXPECT_EQ(Model().m_canvasSize, QSize(300, 120));
}

TEST_F(EngineFixture, AxesToggleDrawsAndErasesThem)
{
    const int withAxes = InkPixels(engine->Screen());
    // Two lines of 196 pixels; where they cross the pixel is drawn twice in NOT-XOR.
    EXPECT_EQ(withAxes, 196 * 2 - 2);
    engine->ToggleAxes();
    EXPECT_FALSE(engine->m_showAxes);
    EXPECT_EQ(InkPixels(engine->Screen()), 0);
    engine->ToggleAxes();
    EXPECT_EQ(InkPixels(engine->Screen()), withAxes);
}

}  // namespace

#pragma once
// A canvas engine over a document of its own, with a host that records what the
// engine asks of its window and answers menus and the size dialog from a script.
// The canvas is 200 x 200 with the origin at (-100, -100), so device point d is
// logical point d - (100, 100).
#include "CanvasDriver.h"
#include "canvas/CanvasEngine.h"
#include "canvas/DocumentCanvas.h"
#include "canvas/TextObject.h"
#include "canvas/Unit.h"
#include "support/AppFixture.h"

#include <deque>
#include <memory>
#include <vector>

class RecordingHost : public CanvasEngineHost
{
public:
    int PopupMenu(int menuId, QPoint, int checkedCommand) override
    {
        menus.push_back(menuId);
        checkedCommands.push_back(checkedCommand);
        if (menuAnswers.empty())
            return 0;
        const int answer = menuAnswers.front();
        menuAnswers.pop_front();
        return answer;
    }
    void CaptureMouse(bool capture) override { captured = capture; }
    void ReportCoordinates(QPoint logical, QPoint device) override
    {
        lastLogical = logical;
        lastDevice = device;
    }
    void SetUndoButtons(bool undo, bool redo) override
    {
        undoEnabled = undo;
        redoEnabled = redo;
    }
    void SetCurrentColor(COLORREF color) override { colors.push_back(color); }
    std::optional<CanvasArea> AskCanvasArea(const CanvasArea& current) override
    {
        askedArea = current;
        return areaAnswer;
    }

    std::vector<int> menus;
    std::vector<int> checkedCommands;
    std::deque<int> menuAnswers;
    bool captured = false;
    QPoint lastLogical;
    QPoint lastDevice;
    bool undoEnabled = false;
    bool redoEnabled = false;
    std::vector<COLORREF> colors;
    std::optional<CanvasArea> askedArea;
    std::optional<CanvasArea> areaAnswer;
};

class EngineFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CCanvasModel& model = DocumentCanvas(MakeDocument());
        model.m_canvasSize = QSize(200, 200);
        model.m_canvasOrigin = QPoint(-100, -100);
        engine = std::make_unique<CCanvasEngine>(*m_doc, &host);
        engine->InitialUpdate();
        // Black pens on a hollow brush, so every object shows on white.
        engine->m_sheet.penColor = 0;
    }
    void TearDown() override
    {
        engine.reset();
        AppFixture::TearDown();
    }

    CCanvasModel& Model() { return engine->Model(); }
    // Device points from logical ones.
    static QPoint D(int x, int y) { return QPoint(x + 100, y + 100); }
    void Press(QPoint logical) { engine->Press(logical + QPoint(100, 100)); }
    void Move(QPoint logical) { engine->MouseMove(logical + QPoint(100, 100)); }
    void Release(QPoint logical) { engine->Release(logical + QPoint(100, 100)); }
    void DoubleClick(QPoint logical) { engine->DoubleClick(logical + QPoint(100, 100)); }
    // A press at every point, with the mouse moved in steps to the next and a
    // release after each press, as a hand does.
    void ClickThrough(const std::vector<QPoint>& points)
    {
        for (size_t i = 0; i < points.size(); ++i) {
            Press(points[i]);
            Release(points[i]);
            if (i + 1 == points.size())
                break;
            for (int s = 1; s <= 3; ++s)
                Move(points[i] + (points[i + 1] - points[i]) * s / 3);
        }
    }
    int ObjectCount()
    {
        CCanvasModel& m = Model();
        size_t n = 0;
        for (const CanvasObjectArray* a : {&m.m_lines, &m.m_curves, &m.m_rectangles, &m.m_roundRectangles,
                                           &m.m_ellipses, &m.m_circles, &m.m_polygons, &m.m_liEllipses,
                                           &m.m_roundArcs, &m.m_ellipseArcs, &m.m_polyBeziers, &m.m_texts})
            n += a->size();
        return int(n);
    }
    // Draws a line from a to b with the line tool.
    void DrawLine(QPoint a, QPoint b)
    {
        engine->ChooseTool(ToolLine);
        ClickThrough({a, b});
    }

    RecordingHost host;
    std::unique_ptr<CCanvasEngine> engine;
};

// Pixels that are not white.
inline int InkPixels(const QImage& image)
{
    return image.width() * image.height() - PixelsOfColor(image, 0xFFFFFF);
}

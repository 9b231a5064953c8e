#pragma once
// A stand-in for the canvas view in tests: a white picture with its device
// context, the shared editing state, and the press, move, double-click and confirm
// steps of the view as far as creating, selecting, moving and resizing objects
// depend on them. The view's services are recorded.
#include "canvas/CanvasDC.h"
#include "canvas/CanvasModel.h"
#include "canvas/CanvasViewLink.h"
#include "canvas/Unit.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The attributes the property sheet gives a new object.
struct SheetStyle
{
    int penStyle = PS_SOLID;
    int penWidth = 1;
    int hatch = HS_CROSS;
    int brushStyle = BS_HOLLOW;
    int bkMode = TRANSPARENT;
    COLORREF penColor = 0x0000FF;  // red
    COLORREF brushColor = 0x00FF00;
    COLORREF bkColor = 0xFFFFFF;
};

class RecordingView : public CCanvasViewLink
{
public:
    void ShowTextToolBar(bool show) override { toolBarShown.push_back(show); }
    void ApplyTextToolBarFont(CUnit& text) override { text.SetInitialFont(toolBarFont); }
    void RecordUndoStep() override { ++undoSteps; }
    void TrackContextMenu(int menuId, QPoint, int checkedCommand) override
    {
        menus.push_back(menuId);
        checkedCommands.push_back(checkedCommand);
    }

    std::vector<bool> toolBarShown;
    LogFont toolBarFont = PointFont(120, "DejaVu Sans");
    int undoSteps = 0;
    std::vector<int> menus;
    std::vector<int> checkedCommands;
};

class CanvasDriver
{
public:
    explicit CanvasDriver(int width = 200, int height = 200);

    // Starts drawing with a tool, as the toolbox's tool command does.
    void ChooseTool(int tool);
    // Switches to select mode.
    void ChooseSelect();
    void Press(QPoint p);
    void Move(QPoint p);
    void DoubleClick(QPoint p);
    // Selects the object under onObject in select mode, then presses on one of its
    // handles, which grabs it.
    void SelectThenGrab(QPoint onObject, QPoint handle);
    // The view's confirm command.
    void Confirm();
    // Press, then moves in steps to the next point, for every point.
    void ClickThrough(const std::vector<QPoint>& points, int stepsBetween = 3);

    CUnit* Current() { return view.m_pCurrent; }
    // Puts an object on the canvas as a finished drawing leaves it: drawn once in
    // NOT-XOR and held by the drawing.
    template <class T>
    T& Place(std::unique_ptr<T> object)
    {
        T& ref = *object;
        object->m_rop2 = R2_NOTXORPEN;
        object->Draw(dc);
        model.Add(std::move(object));
        return ref;
    }
    // The picture with one more white canvas of the same size, for comparisons.
    QImage WhitePicture() const;

    QImage picture;
    CCanvasDC dc;
    RecordingView view;
    CCanvasModel model;
    SheetStyle style;
};

// The number of pixels that differ between two pictures of the same size.
int DifferentPixels(const QImage& a, const QImage& b);
// The number of pixels of a colour.
int PixelsOfColor(const QImage& image, COLORREF color);

// The name of a table case: its name member.
struct CaseName
{
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& c) const
    {
        return c.param.name;
    }
};

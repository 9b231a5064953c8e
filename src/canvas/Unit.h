#pragma once
// The common base of the twelve drawing objects of the canvas: the drawing
// attributes every object carries, its cached hit-test region and point arrays,
// the selection flag and state word, the virtual operations through which the
// canvas view creates, tracks, selects, moves, resizes, hit-tests and draws
// objects, and the creation of an object from its class name.
//
// Points are logical canvas coordinates; colours are 0x00BBGGRR. The operations
// that a class does not override do nothing (or answer "no hit").
#include "canvas/CanvasArchive.h"
#include "canvas/CanvasDC.h"
#include "canvas/CanvasRegion.h"
#include "canvas/CanvasTypes.h"
#include "canvas/CanvasViewLink.h"
#include "canvas/LogFont.h"
#include "canvas/TextEditBox.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// Colours of the selection marks.
constexpr COLORREF kMarkBlue = 0xFF0000;
constexpr COLORREF kMarkRed = 0x0000FF;
constexpr COLORREF kActiveHandleColor = 0xFA00FA;

class CUnit
{
public:
    CUnit();
    virtual ~CUnit();
    CUnit(const CUnit&) = delete;
    CUnit& operator=(const CUnit&) = delete;

    // The class name stored in records ("CDLine" ...); empty for the base itself.
    virtual QByteArray ClassName() const { return QByteArray(); }
    // The canvas view's tool that draws objects of this class (ToolNone for the base).
    virtual int Tool() const { return ToolNone; }
    // Writes or reads the object's record.
    virtual void Serialize(CArchive& ar);

    // The operations, in the order of the class table.
    virtual bool ToggleRotateMode(CCanvasDC& dc, CCanvasViewLink& view);
    virtual void Confirm(CCanvasDC& dc, CCanvasViewLink& view);
    virtual void ShowContextMenu(CCanvasViewLink& view, int screenX, int screenY);
    virtual void SetFont(const LogFont& font);
    virtual void SetInitialFont(const LogFont& font);
    virtual void ApplyFontToEditBox(CCanvasDC* dc);
    virtual void ReservedHook(int a, int b, int c, int d);
    virtual void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y);
    virtual QPoint SetArcEndFromPoint(int x, int y);
    virtual QPoint SetArcStartFromPoint(int x, int y);
    virtual void DrawArc(CCanvasDC& dc, int x, int y);
    virtual void DrawArcGuides(CCanvasDC& dc, int x, int y);
    virtual void DrawOutline(CCanvasDC& dc, int x, int y);
    virtual double SetSecondChord(int x1, int y1, int x2, int y2);
    virtual double SetFirstChord(int x1, int y1, int x2, int y2);
    virtual CRect GetBoundingRect();
    virtual void DrawActiveHandle(CCanvasDC& dc, int x, int y);
    virtual void DrawHandles(CCanvasDC& dc);
    virtual void DrawGuideLine(CCanvasDC& dc, int x1, int y1, int x2, int y2);
    virtual int SetRadiusA(int cx, int cy, int x, int y);
    virtual int SetRadiusB(int cx, int cy, int x, int y);
    virtual double SetRotation(int x1, int y1, int x2, int y2);
    virtual void PlotEllipse(CCanvasDC& dc, int cx, int cy, int a, int b);
    virtual int SetRadiusFromPoint(int cx, int cy, int x, int y);
    virtual void DragVertex(CCanvasDC& dc, int x, int y);
    virtual void ClosePolygon(CCanvasDC& dc, int x, int y);
    virtual void DrawSegment(CCanvasDC& dc, int x1, int y1, int x2, int y2);
    virtual void DrawRubberEdge(CCanvasDC& dc, int x, int y);
    virtual void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y);
    virtual void Mirror(int x1, int y1, int x2, int y2);
    virtual int HitTestHandle(int x, int y);
    virtual int HitTest(int x, int y);
    virtual const CanvasRegion* GetRegion();
    virtual void InitDefaults();
    virtual void Draw(CCanvasDC& dc);

    // An empty object of a class by its stored name; null for an unknown name.
    static std::unique_ptr<CUnit> CreateObject(QByteArrayView className);
    static bool IsClassName(QByteArrayView className);
    // An empty object of the class a tool draws; null for a tool that draws none.
    static std::unique_ptr<CUnit> CreateForTool(int tool);

    int m_penStyle = PS_SOLID;
    int m_penWidth = 1;
    int m_bkMode = TRANSPARENT;
    int m_rop2 = R2_COPYPEN;
    COLORREF m_penColor = 0;
    COLORREF m_brushColor = 0;
    COLORREF m_bkColor = 0xFFFFFF;
    QPoint m_p1;
    QPoint m_p2;
    QPoint m_p3;
    QPoint m_center;
    QPoint m_arcClick;
    QPoint m_arcDragPoint;
    int m_minX = 0;
    int m_minY = 0;
    int m_maxX = 0;
    int m_maxY = 0;
    QPoint m_arcStartPixel;
    QPoint m_arcEndPixel;
    int m_rotatedBox[4] = {0, 0, 0, 0};
    std::unique_ptr<CanvasRegion> m_pRegion;
    std::unique_ptr<std::vector<QPoint>> m_pPoints;
    std::vector<QPoint> m_points;
    int m_brushStyle = BS_SOLID;
    int m_hatch = HS_HORIZONTAL;
    int m_curVertex = 0;
    QPoint m_handlePoint;
    int m_radius = 0;
    int m_radiusA = 0;
    int m_radiusB = 0;
    double m_sin = 0;
    double m_cos = 0;
    double m_slope1 = 0;
    double m_slope2 = 0;
    double m_startAngle = 0;
    double m_endAngle = 0;
    bool m_selected = false;
    std::unique_ptr<CTextEditBox> m_pEditBox;
    std::unique_ptr<LogFont> m_pFont;
    int m_state = 1;

    // Helpers of the drawing classes.
    // The shared defaults, applied by the constructor.
    void ApplyUnitDefaults();
    // The 40-byte base record.
    void SerializeBase(CArchive& ar);
    // Selects the object's pen; with a brush its brush (aligned first when asked);
    // with a background its mode and colour.
    void SelectPen(CCanvasDC& dc) const;
    void SelectBrush(CCanvasDC& dc, bool align) const;
    void SelectBackground(CCanvasDC& dc) const;
    // The pen, the brush (aligned first when asked) and the background together.
    void SelectAttributes(CCanvasDC& dc, bool alignBrush) const;
    // Which handle lies under the mouse: the first of handles within tolerance,
    // 1-based, noted in m_handlePoint; 0 for none. The test rectangle is centred on
    // the mouse point or on the handle, as the class has it.
    enum class TestCentre { Mouse, Handle };
    int HandleUnder(QPoint mouse, std::initializer_list<QPoint> handles, int64_t tolerance, TestCentre centre);
    // Puts the brush origin on the device point of the logical origin, modulo 8.
    static void AlignBrushOrigin(CCanvasDC& dc);
    // One selection mark around p: a blue frame filled with fill, in NOT-XOR.
    static void DrawMark(CCanvasDC& dc, QPoint p, COLORREF fill);
    // The common steps of a select-mode click.
    void GrabHandle(CCanvasViewLink& view, int op, QPoint anchor, QPoint dragPoint);
    void ToggleSelection(CCanvasDC& dc, CCanvasViewLink& view);
    // The select-mode click of the classes whose handle test answers 0 for no
    // handle: on a selected object grab(h) takes the handle h under (x, y); with no
    // handle taken a hit flips the selection; after a grab the object becomes the
    // view's current one, takes the context's raster operation and calls afterGrab.
    void SelectClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y, const std::function<void(int)>& grab,
                     const std::function<void()>& afterGrab);
    // Adds the view's drag step (drag point - anchor) to p.
    static void MoveBy(const CCanvasViewLink& view, QPoint& p);
};

// The band around a straight segment from p1 to p2 that counts as a hit for a pen
// of width w: four corners, lopsided for slanted segments.
std::vector<Point64> SegmentBand(QPoint p1, QPoint p2, int w);

// Creation of the drawing objects by their stored class name and by tool.
#include "canvas/BoxObjects.h"
#include "canvas/RotatedObjects.h"
#include "canvas/StrokeObjects.h"
#include "canvas/TextObject.h"
#include "canvas/Unit.h"

namespace {

// One row ties a stored class name and a tool to the function that makes the object.
struct DrawingClass
{
    const char* name;
    int tool;
    std::unique_ptr<CUnit> (*create)();
};

// Gives each constructor the same function type, so that it fits in the table; ownership passes to
// the caller as a CUnit pointer.
template <class T>
std::unique_ptr<CUnit> Make()
{
    return std::make_unique<T>();
}

// The names are the keys found in stored records: renaming one makes CreateObject answer null for
// records that carry the old name.
constexpr DrawingClass kClasses[] = {
    {"CDLine", ToolLine, Make<CDLine>},
    {"CCurve", ToolCurve, Make<CCurve>},
    {"CRectangle", ToolRectangle, Make<CRectangle>},
    {"CRoundRectangle", ToolRoundRectangle, Make<CRoundRectangle>},
    {"CEllipse", ToolEllipse, Make<CEllipse>},
    {"CRound", ToolCircle, Make<CRound>},
    {"CPolygon", ToolPolygon, Make<CPolygon>},
    {"CLiEllipse", ToolLiEllipse, Make<CLiEllipse>},
    {"CRoundArc", ToolRoundArc, Make<CRoundArc>},
    {"CEllipseArc", ToolEllipseArc, Make<CEllipseArc>},
    {"CPolyBezier", ToolPolyBezier, Make<CPolyBezier>},
    {"CText", ToolText, Make<CText>},
};

// The match is exact, including case. The base class's empty name matches no row.
const DrawingClass* FindByName(QByteArrayView name)
{
    for (const DrawingClass& c : kClasses)
        if (name == QByteArrayView(c.name))
            return &c;
    return nullptr;
}

}  // namespace

std::unique_ptr<CUnit> CUnit::CreateObject(QByteArrayView className)
{
    const DrawingClass* c = FindByName(className);
    return c ? c->create() : nullptr;
}

bool CUnit::IsClassName(QByteArrayView className) { return FindByName(className) != nullptr; }

// The first row with the tool wins, so each tool should appear in the table once.
std::unique_ptr<CUnit> CUnit::CreateForTool(int tool)
{
    for (const DrawingClass& c : kClasses)
        if (c.tool == tool)
            return c.create();
    return nullptr;
}

/*
 * Holds the drawing as twelve arrays and turns it into a byte record and back. Adding, clearing,
 * saving and loading go through one visitor that pairs the arrays with their tool numbers, so the
 * record layout is set in one place. Loading fills a second model and swaps it in at the end,
 * which leaves the current drawing untouched on failure.
 */
#include "canvas/CanvasModel.h"

#include "canvas/Unit.h"

// The visiting order is the record layout: Save writes by it and Load reads by it, so moving a
// line makes existing records unreadable.
template <class Visit>
void CCanvasModel::ForEachStoredArray(Visit visit)
{
    visit(m_lines, ToolLine);
    visit(m_curves, ToolCurve);
    visit(m_rectangles, ToolRectangle);
    visit(m_polygons, ToolPolygon);
    visit(m_roundRectangles, ToolRoundRectangle);
    visit(m_circles, ToolCircle);
    visit(m_ellipses, ToolEllipse);
    visit(m_liEllipses, ToolLiEllipse);
    visit(m_roundArcs, ToolRoundArc);
    visit(m_polyBeziers, ToolPolyBezier);
    visit(m_texts, ToolText);
    visit(m_ellipseArcs, ToolEllipseArc);
}

CanvasObjectArray* CCanvasModel::ArrayForTool(int tool)
{
    CanvasObjectArray* found = nullptr;
    ForEachStoredArray([&](CanvasObjectArray& array, int arrayTool) {
        if (arrayTool == tool)
            found = &array;
    });
    return found;
}

bool CCanvasModel::Add(std::unique_ptr<CUnit> object)
{
    // The tool number is read before the object is moved. An object with no matching array is
    // destroyed on return.
    CanvasObjectArray* array = object ? ArrayForTool(object->Tool()) : nullptr;
    if (!array)
        return false;
    array->push_back(std::shared_ptr<CUnit>(std::move(object)));
    return true;
}

void CCanvasModel::Clear()
{
    ForEachStoredArray([](CanvasObjectArray& array, int) { array.clear(); });
}

bool CCanvasModel::IsEmpty() const
{
    // Listed by hand because the visitor is not const. The order has no meaning here, but a new
    // array must be added to both lists.
    for (const CanvasObjectArray* array : {&m_lines, &m_curves, &m_rectangles, &m_roundRectangles, &m_ellipses,
                                           &m_circles, &m_polygons, &m_liEllipses, &m_roundArcs, &m_ellipseArcs,
                                           &m_polyBeziers, &m_texts})
        if (!array->empty())
            return false;
    return true;
}

QByteArray CCanvasModel::Save()
{
    CArchive ar;
    int32_t width = m_canvasSize.width(), height = m_canvasSize.height();
    int32_t x = m_canvasOrigin.x(), y = m_canvasOrigin.y();
    ar.Int(width);
    ar.Int(height);
    ar.Int(x);
    ar.Int(y);
    ForEachStoredArray([&](CanvasObjectArray& array, int) {
        ar.WriteCount(uint32_t(array.size()));
        for (const std::shared_ptr<CUnit>& object : array)
            ar.WriteObject(*object);
    });
    return ar.Bytes();
}

ArchiveStatus CCanvasModel::Load(QByteArrayView bytes)
{
    CArchive ar(bytes);
    int32_t width = 0, height = 0, x = 0, y = 0;
    ar.Int(width);
    ar.Int(height);
    ar.Int(x);
    ar.Int(y);
    // Everything is read into a fresh drawing first and taken over only when the
    // whole record was read.
    CCanvasModel read;
    read.ForEachStoredArray([&](CanvasObjectArray& array, int tool) {
        uint32_t count = 0;
        // Every object takes at least its two-byte tag.
        if (!ar.ok() || !ar.ReadCount(count, 2))
            return;
        for (uint32_t i = 0; i < count && ar.ok(); ++i) {
            std::unique_ptr<CUnit> object = ar.ReadObject();
            if (!object)
                return;
            if (object->Tool() != tool) {
                ar.Fail(ArchiveStatus::WrongClass);
                return;
            }
            array.push_back(std::shared_ptr<CUnit>(std::move(object)));
        }
    });
    if (!ar.ok())
        return ar.Status();
    // The tool comes from the same list that read walks, so the lookup cannot give null. The
    // former objects pass to read and are released with it, unless someone else shares them.
    ForEachStoredArray([&](CanvasObjectArray& array, int tool) { array.swap(*read.ArrayForTool(tool)); });
    m_canvasSize = QSize(width, height);
    m_canvasOrigin = QPoint(x, y);
    return ArchiveStatus::Ok;
}

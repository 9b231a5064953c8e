#pragma once
// The drawing of the canvas: the canvas size and origin and the twelve arrays of
// drawing objects, one per class, each owning its objects; and the canvas record
// that stores them all.
#include "canvas/CanvasArchive.h"
#include "document/CanvasObjects.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <QSize>

class CCanvasModel
{
public:
    CCanvasModel() = default;
    CCanvasModel(const CCanvasModel&) = delete;
    CCanvasModel& operator=(const CCanvasModel&) = delete;

    // The array that holds objects of the class drawn by tool; null for other tools.
    CanvasObjectArray* ArrayForTool(int tool);
    // Appends an object to the array of its class; false (and nothing kept) for an
    // object of no drawing class.
    bool Add(std::unique_ptr<CUnit> object);
    void Clear();
    bool IsEmpty() const;

    // The canvas record: width, height, origin x and y, then the twelve arrays in
    // their storage order.
    QByteArray Save();
    // Reads a canvas record; on any error the drawing stays as it was and the
    // status says why.
    ArchiveStatus Load(QByteArrayView bytes);

    CanvasObjectArray m_lines;
    CanvasObjectArray m_curves;
    CanvasObjectArray m_rectangles;
    CanvasObjectArray m_roundRectangles;
    CanvasObjectArray m_ellipses;
    CanvasObjectArray m_circles;
    CanvasObjectArray m_polygons;
    CanvasObjectArray m_liEllipses;
    CanvasObjectArray m_roundArcs;
    CanvasObjectArray m_ellipseArcs;
    CanvasObjectArray m_polyBeziers;
    CanvasObjectArray m_texts;
    QSize m_canvasSize{800, 800};
    QPoint m_canvasOrigin{-400, -400};

private:
    // The arrays with their tools in storage order.
    template <class Visit>
    void ForEachStoredArray(Visit visit);
};

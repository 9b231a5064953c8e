// Fuzz target for the reader of drawing records.
//
// Any input must be either refused, leaving the drawing empty, or read into a
// drawing whose record is as long as the bytes read and reads back to the same
// record. (Records that store a field twice keep the second copy, so the bytes
// themselves may differ there.) The objects read are then drawn, selected and
// hit-tested on a small picture, which must not crash or hang whatever their values.
#include "canvas/CanvasModel.h"
#include "canvas/Unit.h"

#include <QImage>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CCanvasModel model;
    if (model.Load(bytes) != ArchiveStatus::Ok) {
        if (!model.IsEmpty())
            abort();
        return 0;
    }
    const QByteArray again = model.Save();
    if (again.size() > bytes.size())
        abort();
    CCanvasModel reread;
    if (reread.Load(again) != ArchiveStatus::Ok || reread.Save() != again)
        abort();

    QImage picture(48, 48, QImage::Format_RGB32);
    picture.fill(Qt::white);
    CCanvasDC dc(picture);
    dc.SetWindowOrg(QPoint(-24, -24));
    int drawn = 0;
    for (CanvasObjectArray* array :
         {&model.m_lines, &model.m_curves, &model.m_rectangles, &model.m_roundRectangles, &model.m_ellipses,
          &model.m_circles, &model.m_polygons, &model.m_liEllipses, &model.m_roundArcs, &model.m_ellipseArcs,
          &model.m_polyBeziers}) {
        for (const auto& object : *array) {
            if (++drawn > 8)
                return 0;
            object->Draw(dc);
            object->DrawHandles(dc);
            object->HitTest(3, 4);
            object->HitTestHandle(-5, 2);
        }
    }
    return 0;
}

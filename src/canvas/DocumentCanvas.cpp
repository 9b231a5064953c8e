/*
 * Lends out the canvas model a document holds, creating a missing one.
 */
#include "canvas/DocumentCanvas.h"

#include "document/QuorvelDoc.h"

CCanvasModel& DocumentCanvas(CQuorvelDoc& doc)
{
    if (!doc.m_pCanvas)
        doc.m_pCanvas = std::make_shared<CCanvasModel>();
    return *doc.m_pCanvas;
}

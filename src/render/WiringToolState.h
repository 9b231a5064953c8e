#pragma once
// The part of the line panel's state that the grid view shows in wiring mode: the
// current tool, the picked lamp, the copied lamps and their rectangle. The line
// panel owns it and hands the view a pointer; without one the view behaves as if
// the rectangle tool were chosen, nothing picked and nothing copied.
#include "app/ColorRef.h"
#include "document/LinePoint.h"

#include <vector>

// The tool kinds by number, as the line tool engine numbers its tools.
enum WiringToolKind : BYTE {
    LineToolDefineRect = 0,
    LineToolRangeCopy = 1,
    LineToolDelete = 2,
    LineToolPaste = 3,
    LineToolMovePixel = 4,
    LineToolInsertPixel = 5,
};

struct WiringToolState
{
    virtual ~WiringToolState() = default;
    // Reloads the panel's texts in the current language.
    virtual void ApplyLanguageTexts() {}

    BYTE m_tool = LineToolDefineRect;
    int m_pickCol = -1;  // cell of the lamp picked by RangeCopy or InsertPixel
    int m_pickRow = -1;
    // The last rectangle the view handed over, inclusive cells; for the copied
    // lamps their bounding rectangle.
    int m_dragLeft = 0;
    int m_dragTop = 0;
    int m_dragRight = 0;
    int m_dragBottom = 0;
    // Lamps taken by RangeCopy, in copy order; records of the document's wiring
    // list, not owned.
    std::vector<const LinePoint*> m_clipboard;
};

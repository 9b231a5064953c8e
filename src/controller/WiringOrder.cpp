/*
 * Turns the held key and the drag direction into one of sixteen orders, and walks a rectangle's
 * cells in such an order. WiringOrderFor picks the order; ForEachCellInOrder looks up its shape
 * and runs one pair of loops for all sixteen.
 */
#include "controller/WiringOrder.h"

namespace {

struct OrderShape
{
    bool rowMajor;      // outer loop over rows (else over columns)
    bool outerForward;  // rows top to bottom / columns left to right
    bool innerForward;  // first line left to right / top to bottom
    bool serpentine;    // the inner direction turns with every line
};

// Indexed by the WiringOrder value, so the entries must stay in the sequence of that enum.
constexpr OrderShape kShapes[16] = {
    {true, true, true, false},   {true, true, false, false},   {false, false, true, false},
    {false, false, false, false}, {true, true, true, true},    {true, false, true, true},
    {true, true, false, true},   {true, false, false, true},   {false, true, true, true},
    {false, true, false, true},  {false, false, true, true},   {false, false, false, true},
    {true, false, true, false},  {true, false, false, false},  {false, true, true, false},
    {false, true, false, false},
};

}  // namespace

WiringOrder WiringOrderFor(int modifier, int direction)
{
    // One line per modifier, one column per drag direction; each order starts in the corner its
    // column stands for.
    static constexpr WiringOrder kTable[4][4] = {
        {OrderRowsDownRight, OrderRowsDownLeft, OrderRowsUpLeft, OrderRowsUpRight},
        {OrderRowsDownSnakeRight, OrderRowsDownSnakeLeft, OrderRowsUpSnakeLeft, OrderRowsUpSnakeRight},
        {OrderColsRightwardDown, OrderColsLeftwardDown, OrderColsLeftwardUp, OrderColsRightwardUp},
        {OrderColsRightwardSnakeDown, OrderColsLeftwardSnakeDown, OrderColsLeftwardSnakeUp,
         OrderColsRightwardSnakeUp},
    };
    if (modifier < 0 || modifier > 3 || direction < 0 || direction > 3)
        return OrderRowsDownRight;
    return kTable[modifier][direction];
}

void ForEachCellInOrder(const CellRect& rect, int order, const std::function<void(int col, int row)>& visit)
{
    if (rect.IsEmpty() || order < 0 || order > 15)
        return;
    const OrderShape s = kShapes[order];
    const int outerFirst = s.rowMajor ? (s.outerForward ? rect.top : rect.bottom)
                                      : (s.outerForward ? rect.left : rect.right);
    // The edges belong to the rectangle, hence the 1: rows 2 to 4 are three lines.
    const int outerCount = s.rowMajor ? rect.bottom - rect.top + 1 : rect.right - rect.left + 1;
    const int innerLow = s.rowMajor ? rect.left : rect.top;
    const int innerHigh = s.rowMajor ? rect.right : rect.bottom;
    const int outerStep = s.outerForward ? 1 : -1;
    bool forward = s.innerForward;
    for (int i = 0; i < outerCount; ++i) {
        const int outer = outerFirst + i * outerStep;
        const int innerCount = innerHigh - innerLow + 1;
        for (int j = 0; j < innerCount; ++j) {
            const int inner = forward ? innerLow + j : innerHigh - j;
            if (s.rowMajor)
                visit(inner, outer);
            else
                visit(outer, inner);
        }
        // Order 4 on columns 0 to 2 and rows 0 to 1 visits row 0 as 0, 1, 2 and row 1 as 2, 1, 0.
        if (s.serpentine)
            forward = !forward;
    }
}

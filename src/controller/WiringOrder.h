#pragma once
// The sixteen orders in which rectangle wiring visits the cells of a rectangle, and
// the choice of order from the keys held and the drag direction. In a serpentine
// order the direction turns with every row (or column), counted from the first one
// visited.
#include "document/WiringModel.h"

#include <functional>

enum WiringOrder : int {
    OrderRowsDownRight = 0,         // rows top to bottom, each left to right
    OrderRowsDownLeft = 1,          // rows top to bottom, each right to left
    OrderColsLeftwardDown = 2,      // columns right to left, each top to bottom
    OrderColsLeftwardUp = 3,        // columns right to left, each bottom to top
    OrderRowsDownSnakeRight = 4,    // rows top to bottom, serpentine, first row left to right
    OrderRowsUpSnakeRight = 5,      // rows bottom to top, serpentine, first row left to right
    OrderRowsDownSnakeLeft = 6,     // rows top to bottom, serpentine, first row right to left
    OrderRowsUpSnakeLeft = 7,       // rows bottom to top, serpentine, first row right to left
    OrderColsRightwardSnakeDown = 8,  // columns left to right, serpentine, first column top to bottom
    OrderColsRightwardSnakeUp = 9,    // columns left to right, serpentine, first column bottom to top
    OrderColsLeftwardSnakeDown = 10,  // columns right to left, serpentine, first column top to bottom
    OrderColsLeftwardSnakeUp = 11,    // columns right to left, serpentine, first column bottom to top
    OrderRowsUpRight = 12,          // rows bottom to top, each left to right
    OrderRowsUpLeft = 13,           // rows bottom to top, each right to left
    OrderColsRightwardDown = 14,    // columns left to right, each top to bottom
    OrderColsRightwardUp = 15,      // columns left to right, each bottom to top
};

// Keys held at the release: 0 none, 1 Ctrl, 2 Shift, 3 Alt.
enum WiringModifier : int { ModifierNone = 0, ModifierCtrl = 1, ModifierShift = 2, ModifierAlt = 3 };
// Where the press cell lies in the dragged rectangle.
enum DragDirection : int { DirTopLeft = 0, DirTopRight = 1, DirBottomRight = 2, DirBottomLeft = 3 };

// The order for the keys and direction: its first cell is always the press cell.
WiringOrder WiringOrderFor(int modifier, int direction);

// Calls visit for every cell of rect in the order.
void ForEachCellInOrder(const CellRect& rect, int order, const std::function<void(int col, int row)>& visit);

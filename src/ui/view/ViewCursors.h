#pragma once
// The grid view's mouse cursors: the platform's arrow, cross and sizing cursors and
// the program's own pictures for the block selection and the wiring tools.
#include <QCursor>

enum class ViewCursor {
    Arrow,
    Cross,
    SizeDiagonalDown,  // top-left / bottom-right handles
    SizeDiagonalUp,    // top-right / bottom-left handles
    SizeHorizontal,
    SizeVertical,
    BlockInside,       // program cursor 253: over the block selection
    RangeCopyCtrl,     // program cursor 249: copy or delete with Ctrl held
    WiringTool,        // program cursor 250: copy, delete, paste
    MovePixel,         // program cursor 305
    InsertPixel,       // program cursor 394
};

QCursor MakeViewCursor(ViewCursor kind);

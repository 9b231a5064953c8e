#pragma once
// What the frame-range dialog does: the block operations work on the block region
// of the chosen frames, the frame operations on whole frames.
enum class FrameRangeOp : int {
    BlockCut = 1,
    FrameCut = 2,
    BlockCopy = 3,
    FrameCopy = 4,
    BlockClear = 5,
    FrameDelete = 6,
    BlockInvert = 7,
    FrameInvert = 8,
};

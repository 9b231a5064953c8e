#pragma once
// Checks before large allocations (frame counts, generator counts, captures):
// running out stops the operation with a message instead of ending the program.
#include <QtGlobal>

// True when bytes more can be allocated and leave the system some room.
bool HaveMemoryFor(qint64 bytes);
// Bytes of one frame of the grid size.
qint64 FrameBytes(int rows, int cols);
// Tests set a fixed budget; a negative value goes back to the system's figure.
void SetMemoryBudgetForTests(qint64 bytes);

#pragma once
// Checks before large allocations (frame counts, generator counts, captures):
// running out stops the operation with a message instead of ending the program.
#include <QtGlobal>

#include <memory>
#include <vector>

// The memory that may still be taken, leaving the system some room.
qint64 UsableMemory();
// True when bytes more can be allocated and leave the system some room.
bool HaveMemoryFor(qint64 bytes);

// What one frame in a frame list really costs: its pixels, the frame object and
// the list node, each with the allocator's own overhead.
constexpr qint64 kFrameObjectBytes = 2 * sizeof(int) + sizeof(std::vector<quint32>);
constexpr qint64 kListNodeBytes = sizeof(std::unique_ptr<int>) + 2 * sizeof(void*);
qint64 FrameBytes(int rows, int cols);
// How many of count items of itemBytes each fit in the memory there is.
qint64 ItemsThatFit(qint64 itemBytes, qint64 count);
// Tests set a fixed budget; a negative value goes back to the system's figure.
void SetMemoryBudgetForTests(qint64 bytes);

#pragma once
// Watches the allocations made through operator new while a probe is alive, so a
// test can show that reading a file never asks for more memory than the file
// could fill. The test_document executable replaces operator new for this.
#include <cstddef>

class AllocationProbe
{
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    // The largest single allocation seen, in bytes.
    size_t Largest() const;
    // The heap memory the allocations seen took, with the allocator's overhead.
    size_t HeapBytes() const;
    // The nth allocation (from 1) of exactly size bytes throws std::bad_alloc, as
    // when memory runs out; later ones succeed again.
    void FailAllocation(size_t size, int nth);
};

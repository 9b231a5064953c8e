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
};

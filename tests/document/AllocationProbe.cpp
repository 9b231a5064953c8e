/*
 * Replaces the global operator new and delete for the executable and records what passes through
 * while a probe is alive. Each new form ends in Allocate, which updates the counters only while
 * watching is on. The constructor clears the old counts before it turns watching on, and the
 * destructor turns it off. The state is shared by the whole file, so probes must not overlap: a
 * second one would reset the first one's counts and end its watching.
 */
#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<bool> g_watching{false};
std::atomic<size_t> g_largest{0};
std::atomic<size_t> g_heapBytes{0};
std::atomic<size_t> g_failSize{0};
std::atomic<int> g_failCountdown{0};

// The allocator's size word comes before every block.
constexpr size_t kBlockHeader = sizeof(size_t);

void* Allocate(size_t n)
{
    const bool watching = g_watching.load(std::memory_order_relaxed);
    if (watching) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once n is stored or a larger size is
        // already there.
        while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
        }
        // With nth = 2 the first match lowers the countdown to 1 and passes, and the second
        // reaches 0 and throws. At 0 the test is off again.
        if (n == g_failSize.load() && g_failCountdown.load() > 0 && --g_failCountdown == 0)
            throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like a failure, so one byte is asked for
    // instead.
    if (void* p = std::malloc(n ? n : 1)) {
        if (watching)
            g_heapBytes += malloc_usable_size(p) + kBlockHeader;
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

AllocationProbe::AllocationProbe()
{
    g_largest = 0;
    g_heapBytes = 0;
    g_failCountdown = 0;
    g_watching = true;
}

AllocationProbe::~AllocationProbe()
{
    g_watching = false;
    g_failCountdown = 0;
}

size_t AllocationProbe::HeapBytes() const
{
    return g_heapBytes.load();
}

void AllocationProbe::FailAllocation(size_t size, int nth)
{
    g_failSize = size;
    g_failCountdown = nth;
}

size_t AllocationProbe::Largest() const
{
    return g_largest.load();
}

void* operator new(size_t n)
{
    return Allocate(n);
}
void* operator new[](size_t n)
{
    return Allocate(n);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}

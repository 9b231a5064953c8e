/*
 * Keeps one process-wide state that each draw advances; from seed 1 the first result is 41.
 */
#include "app/ClassicRand.h"

#include <cstdint>

namespace {
uint32_t g_state = 1;
}

int ClassicRand()
{
    g_state = g_state * 214013u + 2531011u;
    return int((g_state >> 16) & 0x7FFF);
}

void SeedClassicRand(unsigned seed)
{
    g_state = seed;
}

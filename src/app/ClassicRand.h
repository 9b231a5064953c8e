#pragma once
// The editor's one pseudo-random generator, in the classic C library form:
// x = x * 214013 + 2531011, result (x >> 16) & 0x7FFF. Seed 1 at start and never
// reseeded by the program, so every run produces the same sequences.

constexpr int CLASSIC_RAND_MAX = 0x7FFF;

int ClassicRand();
// Tests put the generator back to its start state.
void SeedClassicRand(unsigned seed = 1);

#pragma once
// The scrambling of "TAROK2" animation files.
//
// A "TAROK2" file is laid out as a "TAROK" file with 32-bit header words:
//   0  10 bytes  "TAROK2", a zero byte, three bytes not looked at
//  10  5 x u32   frame count, rows, columns, cell width, cell height (scrambled)
//  30  1 byte    base colour count (plain)
//  31  1 byte    program mode (plain)
//  32  frames x rows x columns x u32   pixel words (scrambled), each a COLORREF
//
// Every scrambled word is XORed with the next word of one key stream that runs
// over the whole file: the five header words take keys 0..4, the pixel words of
// all frames, in file order, take the keys from 5 on. The key stream is the
// 32-bit linear congruential sequence
//   key(0) = 0x2F6B4A1D,  key(n + 1) = key(n) * 1103515245 + 12345  (mod 2^32).
// Unscrambling is the same XOR, so one class serves the reader and the tests'
// writer. The program itself writes only "KOV1".
#include <cstdint>

class Tarok2KeyStream
{
public:
    static constexpr uint32_t kSeed = 0x2F6B4A1Du;

    // XORs word with the next key and moves on.
    uint32_t Apply(uint32_t word)
    {
        const uint32_t out = word ^ m_key;
        m_key = m_key * 1103515245u + 12345u;
        return out;
    }

private:
    uint32_t m_key = kSeed;
};

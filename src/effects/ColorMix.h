#pragma once
// The colour-mix operations: how an incoming colour b is combined with the colour a
// already in a cell. Every operation works on the whole 32-bit words (carries and
// borrows run from red into green into blue, what leaves blue is lost) and the
// result keeps only the three colour bytes.
#include "app/ColorRef.h"

enum ColorMixOp : int {
    MixReplace = 0,      // b
    MixInvert = 1,       // NOT a
    MixAnd = 2,          // a AND b
    MixOr = 3,           // a OR b
    MixXor = 4,          // a XOR b
    MixAdd = 5,          // a + b
    MixSubtract = 6,     // a - b
    MixNotAnd = 7,       // (NOT a) AND b
    MixNotOr = 8,        // (NOT a) OR b
    MixNotXor = 9,       // (NOT a) XOR b
    MixNotAdd = 10,      // (NOT a) + b
    MixNotSubtract = 11, // (NOT a) - b
};

constexpr int kColorMixOpCount = 12;

// Calls body with the operation op as a function of (a, b), unmasked; any op
// outside 1..11 (no selection included) replaces. Loops inside body are then
// compiled once per operation.
template <class Body>
[[gnu::always_inline]] inline void WithColorMix(int op, Body&& body)
{
    switch (op) {
    case MixInvert: body([](COLORREF a, COLORREF) { return ~a; }); break;
    case MixAnd: body([](COLORREF a, COLORREF b) { return a & b; }); break;
    case MixOr: body([](COLORREF a, COLORREF b) { return a | b; }); break;
    case MixXor: body([](COLORREF a, COLORREF b) { return a ^ b; }); break;
    case MixAdd: body([](COLORREF a, COLORREF b) { return a + b; }); break;
    case MixSubtract: body([](COLORREF a, COLORREF b) { return a - b; }); break;
    case MixNotAnd: body([](COLORREF a, COLORREF b) { return ~a & b; }); break;
    case MixNotOr: body([](COLORREF a, COLORREF b) { return ~a | b; }); break;
    case MixNotXor: body([](COLORREF a, COLORREF b) { return ~a ^ b; }); break;
    case MixNotAdd: body([](COLORREF a, COLORREF b) { return ~a + b; }); break;
    case MixNotSubtract: body([](COLORREF a, COLORREF b) { return ~a - b; }); break;
    default: body([](COLORREF, COLORREF b) { return b; }); break;
    }
}

// a mixed with b by op; the result keeps only the three colour bytes.
[[gnu::always_inline]] inline COLORREF ApplyColorMix(int op, COLORREF a, COLORREF b)
{
    COLORREF r = 0;
    WithColorMix(op, [&](auto mix) { r = mix(a, b); });
    return r & 0x00FFFFFF;
}

// out[i] = old[i] mixed with in[i] by op, for n cells; out overlaps neither. In
// blocks of eight, which the compiler turns into vector instructions at every
// optimisation level.
inline void MixCells(int op, COLORREF* __restrict out, const COLORREF* old, const COLORREF* in, int n)
{
    WithColorMix(op, [&](auto mix) {
        int i = 0;
        for (; i + 8 <= n; i += 8)
            for (int k = 0; k < 8; ++k)
                out[i + k] = mix(old[i + k], in[i + k]) & 0x00FFFFFF;
        for (; i < n; ++i)
            out[i] = mix(old[i], in[i]) & 0x00FFFFFF;
    });
}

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

// a mixed with b by op; any op outside 1..11 (no selection included) replaces.
// Inline: the frame actions mix every cell they change.
inline COLORREF ApplyColorMix(int op, COLORREF a, COLORREF b)
{
    COLORREF r;
    switch (op) {
    case MixInvert: r = ~a; break;
    case MixAnd: r = a & b; break;
    case MixOr: r = a | b; break;
    case MixXor: r = a ^ b; break;
    case MixAdd: r = a + b; break;
    case MixSubtract: r = a - b; break;
    case MixNotAnd: r = ~a & b; break;
    case MixNotOr: r = ~a | b; break;
    case MixNotXor: r = ~a ^ b; break;
    case MixNotAdd: r = ~a + b; break;
    case MixNotSubtract: r = ~a - b; break;
    default: r = b; break;
    }
    return r & 0x00FFFFFF;
}

/*
 * Combines two packed colours by operation number; an unknown number yields b. The mask drops what
 * an inversion, carry or borrow leaves in the top byte.
 */
#include "effects/ColorMix.h"

COLORREF ApplyColorMix(int op, COLORREF a, COLORREF b)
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

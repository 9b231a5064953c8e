/*
 * Holds one shared Seams, built on first use; a reset assigns over it, so references stay valid.
 */
#include "app/Seams.h"

Seams& CurrentSeams()
{
    static Seams seams;
    return seams;
}

void ResetSeams()
{
    CurrentSeams() = Seams();
}

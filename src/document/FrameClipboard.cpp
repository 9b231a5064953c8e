/*
 * Holds the program's single frame clipboard, built on the first call.
 */
#include "document/FrameClipboard.h"

FrameClipboard& TheFrameClipboard()
{
    static FrameClipboard clipboard;
    return clipboard;
}

#pragma once
// The application's frame clipboard: filled by cutting or copying a frame range,
// read by paste. It outlives every document; paste needs a target of its size.
#include "document/FrameList.h"

struct FrameClipboard
{
    FrameList frames;
    int rows = 0;
    int cols = 0;

    void Clear()
    {
        frames.DeleteAll();
        rows = 0;
        cols = 0;
    }
};

FrameClipboard& TheFrameClipboard();

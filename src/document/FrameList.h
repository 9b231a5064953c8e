#pragma once
// The document's frames in play order, and the frame clipboard.
#include "document/Frame.h"
#include "app/OwningList.h"

using FrameList = OwningList<Frame>;
using FramePos = FrameList::Position;

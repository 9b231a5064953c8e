#pragma once
// The document's canvas drawing, made on first use with the canvas defaults
// (800 x 800, origin -400, -400, no objects).
#include "canvas/CanvasModel.h"

class CQuorvelDoc;

CCanvasModel& DocumentCanvas(CQuorvelDoc& doc);

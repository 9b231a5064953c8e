#pragma once
// Two actions on the current frame that the hand panel's buttons run: "all light"
// fills the usable block region (or the whole frame) with a colour, and "save"
// inserts a copy of the current frame after it.
#include "app/ColorRef.h"

struct Frame;
class CQuorvelDoc;

// Every cell of the usable block region, or of the whole grid, that frame holds
// takes color. False (nothing changed) without a frame.
bool LightAllCells(Frame* frame, COLORREF color);

// A copy of theApp's current frame, at the grid size, goes after it in doc and
// becomes current, whatever the insert mode. False without a document or a
// current frame.
bool SaveCopyOfCurrentFrame(CQuorvelDoc* doc);

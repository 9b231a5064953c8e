#pragma once
// Renders a generator page's whole run into frames for the tests, each frame
// starting with fillByte in every byte, as the editor's new frames do.
#include "document/BlockRegion.h"
#include "effects/pages/GeneratorPage.h"

#include <QString>
#include <QStringList>
#include <vector>

std::vector<Frame> RenderRun(const GeneratorPage& page, uint8_t fillByte = 0);
// The frame as text rows, one character per cell by the legend (colour -> char),
// '?' for other colours.
QStringList Picture(const Frame& frame, const std::vector<std::pair<COLORREF, char>>& legend);
// A defined block region of the inclusive cells (x0, y0)-(x1, y1).
BlockRegion Block(int x0, int y0, int x1, int y1);
// The run matches the expected pictures, frame by frame, as cells draws them.
void ExpectFrames(const std::vector<Frame>& frames, const std::vector<QStringList>& expected,
                  QStringList (*cells)(const Frame&));

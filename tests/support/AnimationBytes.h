#pragma once
// Animation files built byte by byte for tests, independently of the program's
// writer, including the "TAROK" and "TAROK2" forms that the program only reads.
#include "app/ColorRef.h"
#include "document/AnimationFile.h"

#include <QByteArray>
#include <vector>

using TestFrames = std::vector<std::vector<COLORREF>>;

// frameCount is written as given, whatever the number of frames that follow.
QByteArray Kov1Bytes(const AnimationGrid& grid, qint32 frameCount, const TestFrames& frames);
QByteArray TarokBytes(const AnimationGrid& grid, qint32 frameCount, const TestFrames& frames);
// The test-only writer of "TAROK2": the scrambling of Tarok2Scramble.h.
QByteArray Tarok2BytesForTests(const AnimationGrid& grid, qint32 frameCount, const TestFrames& frames);

// A grid setting for test files.
AnimationGrid TestGrid(int rows, int cols, int cellWidth = 20, int cellHeight = 20, int baseColors = 3,
                       int scanMode = 1);

// rows x cols cells: cell i of frame f is base + f * 0x010000 + i.
TestFrames NumberedFrames(int count, int rows, int cols, COLORREF base = 0x000100);

#pragma once
// The grid the editor, view and wiring fixtures work on: 6 rows of 8 columns, small
// enough to reason about cell by cell, not square, so rows and columns cannot swap
// unnoticed. A fixture derives from it to name kRows and kCols.
struct FixtureGrid
{
    static constexpr int kRows = 6;
    static constexpr int kCols = 8;
};

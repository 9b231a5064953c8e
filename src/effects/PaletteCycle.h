#pragma once
// How the pen and the frame actions walk through the palette of theApp, and the
// line feed by which a shift puts new colours into the cells it has vacated.
#include "app/ColorRef.h"

#include <optional>

enum PaletteCycleMode : BYTE {
    PaletteCycleNone = 0,    // nothing walks the palette
    PaletteCycleSingle = 1,  // one palette colour per stroke or action
    PaletteCycleSmall = 2,   // each line starts again at the index
    PaletteCycleLarge = 3,   // one colour per line
    PaletteCycleHuge = 4,    // one running index over every fed cell
    PaletteCyclePenOnly = 5, // the pen is on; shifts rotate their lines
};

// The palette step: index + 1, and 0 when that reaches count (or the palette is empty).
int AdvancePaletteIndex(int index, int count);
// theApp.m_paletteIndex advanced by one palette step.
void StepPaletteIndex();
// The pen advances the palette index once per painted cell only in mode Single.
constexpr bool PenStepsPalette(int mode) { return mode == PaletteCycleSingle; }
// theApp.m_penColor becomes the palette entry at theApp.m_paletteIndex; an index
// that names no entry leaves the pen colour as it is.
void TakePaletteColor();

// The feed of the vacated cells of one shift. The lines are handled in order (rows
// from the top, columns from the left): BeginLine() starts each line, Feed() gives
// the colour for each vacated cell of it in feed order, or nothing when the cell
// keeps its colour (mode None, or no palette to take colours from). The caller
// mixes the colour into the cell. EndIndex() is the palette index to store when the
// caller stores it.
class LineFeed
{
public:
    // colors/count: the palette; startIndex: the palette index when the shift starts.
    LineFeed(int mode, const COLORREF* colors, int count, int startIndex);
    // The feed over theApp's palette and index.
    static LineFeed ForApp(int mode);

    void BeginLine();
    // pushedOut: the colour that the shift pushed out at the other end of the line
    // for this cell (fed back in mode PenOnly: the line rotates).
    std::optional<COLORREF> Feed(COLORREF pushedOut);
    int EndIndex() const;

private:
    bool UsesPalette() const;
    COLORREF Color(int k) const { return m_colors[k]; }

    int m_mode;
    const COLORREF* m_colors;
    int m_count;
    int m_given;        // the index as given, kept where nothing walks the palette
    int m_start;
    int m_index;        // the running index of Small and Huge
    int m_lineIndex;    // the colour of the current line in Large
    int m_lines = 0;
};

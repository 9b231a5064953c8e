#pragma once
// The text page's run: the laid-out text scrolls up or left through the target
// rectangle, or is paged into slices no higher than the rectangle that each appear
// by a stunt effect. Frames are stored by the current insert mode.
#include "document/BlockRegion.h"
#include "effects/PaletteFlowFill.h"
#include "effects/pages/GeneratorPage.h"
#include "effects/stunt/StuntEffect.h"
#include "effects/text/TextLayout.h"

#include <QImage>
#include <QRect>
#include <vector>

// Appearance list positions: the two scrolls, the effects 0..52 from 2 on, Random.
constexpr int kTextScrollUp = 0;
constexpr int kTextScrollLeft = 1;
constexpr int kTextFirstStunt = 2;
constexpr int kTextRandomStunt = 55;

struct TextRunParams
{
    int rows = 24;
    int cols = 40;
    BlockRegion region;     // used only when usable on the grid, else the whole grid
    int appearance = kTextScrollUp;
    int step = 2;           // rows or columns per frame, or frames per slice; below 2 counts as 1
    bool customCells = false;
    int customWidth = 16;   // below 1 counts as 1
    int customHeight = 16;  // below 1 counts as 1
    // The scrolls' text recoloured by a palette flow (0..9), black cells kept; any
    // other value leaves the text red. Frame n starts the flow at palette entry
    // index + n, as filling frame by frame moves the palette on by one each time.
    int paletteFlow = -1;
    PaletteView palette;
};

// The rectangle the text of width a and height b goes into.
QRect TextTargetRect(const TextRunParams& p, int a, int b);

class TextGenerator : public GeneratorPage
{
public:
    // doc: the box's text laid out by LayoutCopy.
    TextGenerator(const QTextDocument& doc, const TextRunParams& params);

    enum class Kind { None, ScrollUp, CustomScrollUp, ScrollLeft, Stunts };

    int Rows() const override { return m_p.rows; }
    int Cols() const override { return m_p.cols; }
    qint64 StepCount() const override;
    void PaintStep(qint64 step, Frame& frame) const override;
    RunStoreRule StoreRule() const override { return RunStoreRule::ByInsertMode; }

    const TextMeasures& Measures() const { return m_m; }
    const TextRunParams& Params() const { return m_p; }
    Kind RunKind() const { return m_kind; }
    QRect Target() const { return m_target; }
    // The upward scroll asks first when the widest line is wider than the rectangle.
    bool LineTooLong() const;
    // The memory did not hold the text's picture: no frames.
    bool OutOfMemory() const { return m_outOfMemory; }

    // A slice of the text image rows first..last and the effect it appears by.
    struct Slice
    {
        int first = 0;
        int last = 0;
        StuntEffect effect = StuntEffect::MoveLeft;
    };
    const std::vector<Slice>& Slices() const { return m_slices; }
    const QImage& TextImage() const { return m_image; }
    const QImage& Strip() const { return m_strip; }
    int StripUsedWidth() const { return m_stripUsed; }

private:
    void BuildScrollUp(const QTextDocument& doc);
    void BuildCustomScrollUp(const QTextDocument& doc);
    void BuildScrollLeft(const QTextDocument& doc);
    void BuildStunts(const QTextDocument& doc);
    void AddSlice(int a, int b, int effectIndex);
    void PaintScrollUp(qint64 step, Frame& frame) const;
    void PaintCustomScrollUp(qint64 step, Frame& frame) const;
    void PaintScrollLeft(qint64 step, Frame& frame) const;
    void PaintStunt(qint64 step, Frame& frame) const;
    void RecolourByFlow(qint64 step, Frame& frame) const;

    TextRunParams m_p;
    TextMeasures m_m;
    Kind m_kind = Kind::None;
    QRect m_target;
    int m_s = 1;  // step or frames per slice
    bool m_outOfMemory = false;
    QImage m_image;   // t x T, or the custom scroll's picture
    QImage m_strip;   // the leftward strip
    int m_stripUsed = 0;
    qint64 m_frames = 0;
    std::vector<Slice> m_slices;
    QImage m_other;   // B: transparent, of the rectangle's size
    mutable QImage m_canvas;
};

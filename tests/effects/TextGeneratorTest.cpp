/*
 * Checks how a styled text document becomes frames: first its measures, then the rectangle it is
 * drawn in, then the frames of the upward scroll, the leftward scroll and the stunts. Most tests
 * build a box document, take a laid-out copy of it, hand that copy to a generator and compare its
 * frames with the generator's own text image, strip or slices. Frames are rendered over a known
 * fill, so a cell the run did not draw can be told from one drawn black. The random generator and
 * the memory budget are shared by the whole process, so the tests that depend on them set them
 * first.
 */
#include "GeneratorPageTesting.h"
#include "app/ClassicRand.h"
#include "app/MemoryCheck.h"
#include "effects/text/TextGenerator.h"
#include "effects/text/TextLayout.h"
#include "support/CaseName.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <set>

namespace {

// The CJK font the setup installs, so measures are the same on every machine.
const QString kFont = QString::fromLatin1(kTextBoxFamily);
// RenderRun gets this byte as the content of new frames, and kBlank is the same byte four times
// over. RGB() leaves the top byte at zero, so no colour made with it can be mistaken for an
// untouched cell.
constexpr uint8_t kFill = 0x11;
constexpr COLORREF kBlank = 0x11111111;

// A box document of text in one font and size (red, the box's default colour).
std::unique_ptr<QTextDocument> Box(const QString& text, qreal points = 12, const QString& family = kFont)
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font(family);
    font.setPointSizeF(points);
    doc->setDefaultFont(font);
    doc->setPlainText(text);
    return doc;
}

// The region, the custom cells and the palette flow keep the defaults of TextRunParams; a test
// that needs them sets them on the result.
TextRunParams Params(int appearance, int step, int rows = 20, int cols = 30)
{
    TextRunParams p;
    p.rows = rows;
    p.cols = cols;
    p.appearance = appearance;
    p.step = step;
    return p;
}

// Counts the cells of r that are neither black nor still the fill, so a black background does not
// count as text. The bounds are inclusive: QRect(0, 0, 20, 12) is read up to column 19 and row 11.
// An empty rectangle gives 0.
int LitCells(const Frame& f, QRect r)
{
    int lit = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            lit += f.At(x, y) != 0 && f.At(x, y) != kBlank;
    return lit;
}

// True when the cells outside r all hold the fill, which shows that drawing stayed inside r. An r
// that covers the whole frame makes it true whatever was drawn.
bool SameOutside(const Frame& f, QRect r)
{
    for (int y = 0; y < f.m_rows; ++y)
        for (int x = 0; x < f.m_cols; ++x)
            if (!r.contains(x, y) && f.At(x, y) != kBlank)
                return false;
    return true;
}

}  // namespace

// --- Layout measures --------------------------------------------------------

TEST(TextLayout, OneLineMeasuresByTheRunCells)
{
    // The box is a temporary that dies at the end of this statement, so the copy has to hold its
    // own text. The second argument is the wrapping width; with 0 even the long text of the
    // wrapping test stays on one line.
    auto doc = LayoutCopy(*Box(QStringLiteral("AB")), 0);
    const TextMeasures m = MeasureText(*doc);
    ASSERT_EQ(m.runs.size(), 1u);
    // Run positions count from 1 and include both ends, so the two characters of "AB" are 1 to 2.
    EXPECT_EQ(m.runs[0].first, 1);
    EXPECT_EQ(m.runs[0].last, 2);
    EXPECT_EQ(m.runs[0].cellWidth, 15);   // 12 x 1.26
    EXPECT_EQ(m.runs[0].cellHeight, 18);  // 12 x 1.5
    EXPECT_EQ(m.runs[0].color, kTextDefaultColor);
    ASSERT_EQ(m.lines.size(), 1u);
    EXPECT_EQ(m.height, 18);
    EXPECT_EQ(m.cellSize, QSize(15, 18));
    // The last character's position plus its cell width.
    QTextLayout* layout = doc->begin().layout();
    // cursorToX counts from 0, so index 1 is the left edge of the B. The last character then adds
    // its run's cell width, not the advance of its glyph.
    EXPECT_EQ(m.widest, int(layout->lineAt(0).cursorToX(1)) + 15);
}

TEST(TextLayout, RunsSplitByLookAndTheTallestGivesTheCell)
{
    auto box = Box(QStringLiteral("ABC"));
    QTextCursor cursor(box.get());
    // Selects only the B, the text between cursor positions 1 and 2. The changed look cuts the
    // text into three runs: A, B and C.
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    QTextCharFormat big;
    big.setFontPointSize(24);
    big.setForeground(QColor(0, 255, 0));
    cursor.mergeCharFormat(big);
    const TextMeasures m = MeasureText(*LayoutCopy(*box, 0));
    ASSERT_EQ(m.runs.size(), 3u);
    EXPECT_EQ(m.runs[1].first, 2);
    EXPECT_EQ(m.runs[1].last, 2);
    EXPECT_EQ(m.runs[1].color, COLORREF(0x00FF00));
    // The 24 point run decides: 24 x 1.26 = 30.24, cut to 30, and 24 x 1.5 = 36. The 12 point runs
    // would give only 15 by 18.
    EXPECT_EQ(m.cellSize, QSize(30, 36));
    EXPECT_EQ(m.lines[0].height, 36);
    EXPECT_EQ(m.height, 36);
}

TEST(TextLayout, LinesWrapAtTheSliderWidthAndStackDown)
{
    const QString text = QStringLiteral("中文 English 中文 mixed 文字 text");
    const TextMeasures wide = MeasureText(*LayoutCopy(*Box(text), 0));
    const TextMeasures narrow = MeasureText(*LayoutCopy(*Box(text), 60));
    EXPECT_EQ(wide.lines.size(), 1u);
    ASSERT_GT(narrow.lines.size(), 2u);
    for (size_t k = 1; k < narrow.lines.size(); ++k) {
        EXPECT_GT(narrow.lines[k].y, narrow.lines[k - 1].y);
        // A line starts where the one before it ended, so wrapping neither loses nor repeats a
        // character.
        EXPECT_EQ(narrow.lines[k].start, narrow.lines[k - 1].start + narrow.lines[k - 1].length);
    }
    // The height is the top of the last line plus one 12 point cell of 18 rows.
    EXPECT_EQ(narrow.height, narrow.lines.back().y + 18);
    EXPECT_LT(narrow.widest, wide.widest);
}

TEST(TextLayout, AMissingFontFallsBackAndStillDraws)
{
    auto doc = LayoutCopy(*Box(QStringLiteral("AB中"), 12, QStringLiteral("No Such Font Family")), 0);
    const TextMeasures m = MeasureText(*doc);
    // Latin and CJK characters stay in one run even when a substitute font draws them: runs follow
    // the format that was asked for.
    EXPECT_EQ(m.runs.size(), 1u);
    EXPECT_GT(m.widest, 0);
    const QImage image = RenderTextImage(*doc, m.widest, m.height);
    // Red is the colour to look for, since the box's text has the default colour, which is red.
    ASSERT_FALSE(image.isNull());
    bool lit = false;
    for (int y = 0; y < image.height() && !lit; ++y)
        for (int x = 0; x < image.width() && !lit; ++x)
            lit = qRed(image.pixel(x, y)) > 0;
    EXPECT_TRUE(lit);
}

// --- Target rectangle --------------------------------------------------------

struct TargetCase
{
    // One call of TextTargetRect on a grid of 20 rows and 30 columns. The upward cases turn on a,
    // the text's width, and the leftward ones on b, its height. Expected rectangles given by two
    // points include both corners, so (10, 0) to (19, 19) is 10 wide and 20 high.
    const char* name;
    int appearance;
    bool custom;
    BlockRegion region;
    int a, b;
    QRect expected;
};

class TextTarget : public ::testing::TestWithParam<TargetCase>
{};

TEST_P(TextTarget, IsCentredAsTheAppearanceWants)
{
    const TargetCase& c = GetParam();
    TextRunParams p = Params(c.appearance, 2, 20, 30);
    p.region = c.region;
    // The 8 by 6 cell is set in every case, so the cases with custom off also show that its size
    // alone changes nothing.
    p.customCells = c.custom;
    p.customWidth = 8;
    p.customHeight = 6;
    EXPECT_EQ(TextTargetRect(p, c.a, c.b), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextTarget,
    ::testing::Values(
        // m = (29 - 10 + 1) / 2 = 10: columns 10..19.
        TargetCase{"UpNarrowCentres", kTextScrollUp, false, {}, 10, 5, QRect(QPoint(10, 0), QPoint(19, 19))},
        TargetCase{"UpWideKeepsGrid", kTextScrollUp, false, {}, 40, 5, QRect(0, 0, 30, 20)},
        // m = (19 - 6 + 1) / 2 = 7: rows 7..13, b + 1 rows.
        TargetCase{"LeftLowCentres", kTextScrollLeft, false, {}, 10, 6, QRect(QPoint(0, 7), QPoint(29, 13))},
        TargetCase{"StuntUnchanged", kTextFirstStunt, false, {}, 1, 1, QRect(0, 0, 30, 20)},
        TargetCase{"BlockRegionIsTheStart", kTextFirstStunt, false, Block(2, 3, 9, 8), 1, 1,
                   QRect(QPoint(2, 3), QPoint(9, 8))},
        // Custom cells: a = 8 x (28 / 8 + 1) = 32, wider than the grid: unchanged.
        TargetCase{"CustomUpFillsWidth", kTextScrollUp, true, {}, 3, 3, QRect(0, 0, 30, 20)},
        // Custom height 6 centres the leftward strip as above.
        TargetCase{"CustomLeftUsesCellHeight", kTextScrollLeft, true, {}, 3, 100,
                   QRect(QPoint(0, 7), QPoint(29, 13))}),
    CaseName());

// --- Upward scroll ------------------------------------------------------------

TEST(TextScrollUp, OffsetsStepUntilTheLastRowsPass)
{
    // 7 points: one line 10 rows high; S = 3 gives offsets 0, 3 and 6.
    auto doc = LayoutCopy(*Box(QStringLiteral("AB"), 7), 0);
    // Offset 3 shows text rows 3 to 8 and leaves row 9 unseen, so a third frame at offset 6 is
    // needed; it reaches the end and the run stops.
    TextGenerator run(*doc, Params(kTextScrollUp, 3, 6, 30));
    ASSERT_EQ(run.Measures().height, 10);
    ASSERT_EQ(run.StepCount(), 3);
    // In the third frame text rows 6 to 9 land on rows 0 to 3, which leaves rows 4 and 5 without
    // text. Columns to the right of the text image are expected black, not the fill.
    const std::vector<Frame> frames = RenderRun(run, kFill);
    const QRect r = run.Target();
    // Each frame shows the text image from its offset on, three rows further each time.
    for (int k = 0; k < 3; ++k)
        for (int row = 0; row < r.height() && 3 * k + row < 10; ++row)
            for (int j = 0; j < r.width(); ++j)
                ASSERT_EQ(frames[size_t(k)].At(r.left() + j, row),
                          PixelToColor(j < run.TextImage().width() ? run.TextImage().pixel(j, 3 * k + row) : 0xFF000000))
                    << k << "," << row << "," << j;
    // Rows past the end of the text keep the new frame's content.
    EXPECT_EQ(frames[2].At(r.left(), 5), kBlank);
    EXPECT_TRUE(SameOutside(frames[0], r));
}

TEST(TextScrollUp, EmptyTextMakesNoFrame)
{
    for (int appearance : {kTextScrollUp, kTextScrollLeft, kTextFirstStunt, kTextRandomStunt}) {
        TextGenerator run(*LayoutCopy(*Box(QString()), 0), Params(appearance, 2));
        EXPECT_EQ(run.StepCount(), 0) << appearance;
    }
}

TEST(TextScrollUp, ALineWiderThanTheGridAsks)
{
    auto doc = LayoutCopy(*Box(QStringLiteral("A very long line of text")), 0);
    // Only the upward scroll reports a line wider than the grid. The leftward scroll brings a long
    // line past column by column, so its width is no obstacle.
    EXPECT_TRUE(TextGenerator(*doc, Params(kTextScrollUp, 2, 20, 30)).LineTooLong());
    EXPECT_FALSE(TextGenerator(*doc, Params(kTextScrollUp, 2, 20, 1000)).LineTooLong());
    EXPECT_FALSE(TextGenerator(*doc, Params(kTextScrollLeft, 2, 20, 30)).LineTooLong());
}

TEST(TextScrollUp, ATextTooLargeForTheMemoryMakesNoFrame)
{
    QString text;
    // 2000 lines of 18 rows make 36000 rows, so an image only 3 pixels wide would already hold
    // 108000 pixels, more than the budget of 100000 set below.
    for (int k = 0; k < 2000; ++k)
        text += QStringLiteral("line 中文\n");
    auto doc = LayoutCopy(*Box(text), 0);
    SetMemoryBudgetForTests(100000);
    TextGenerator up(*doc, Params(kTextScrollUp, 2));
    TextGenerator stunt(*doc, Params(kTextFirstStunt, 2));
    // Lifted before the results are read, so that later tests do not run under the small budget.
    // The generators must therefore have noted the shortage while they were constructed.
    SetMemoryBudgetForTests(-1);
    EXPECT_TRUE(up.OutOfMemory());
    EXPECT_EQ(up.StepCount(), 0);
    EXPECT_TRUE(stunt.OutOfMemory());
    EXPECT_EQ(stunt.StepCount(), 0);
}

TEST(TextScrollUp, CustomCellsRiseFromBelowClippedToTheGrid)
{
    auto doc = LayoutCopy(*Box(QStringLiteral("WIDE TEXT 中文")), 0);
    TextRunParams p = Params(kTextScrollUp, 4, 12, 20);
    p.customCells = true;
    p.customWidth = 4;
    p.customHeight = 12;
    p.region = Block(12, 2, 19, 9);
    TextGenerator run(*doc, p);
    ASSERT_EQ(run.RunKind(), TextGenerator::Kind::CustomScrollUp);
    const int ht = run.TextImage().height();
    // This is (ht + 12) / 4 rounded up: the picture travels its own height plus 12 rows, 4 at a
    // time. A height of 18 would give 33 / 4 = 8 frames. Here 12 is both the grid's rows and the
    // custom cell's height, so changing either one means working this out again.
    EXPECT_EQ(run.StepCount(), (ht + 12 + 3) / 4);
    const std::vector<Frame> frames = RenderRun(run, kFill);
    // The first frame is the whole picture below the grid: nothing changes.
    EXPECT_EQ(LitCells(frames.front(), QRect(0, 0, 20, 12)), 0);
    for (const Frame& f : frames)
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(f.At(x, y), kBlank) << "a cell left of the corner changed: " << x << "," << y;
}

// --- Leftward scroll ------------------------------------------------------------

TEST(TextScrollLeft, TheTextMovesOneColumnPerFrame)
{
    auto doc = LayoutCopy(*Box(QStringLiteral("Hi 中文 and more")), 0);
    TextGenerator run(*doc, Params(kTextScrollLeft, 1, 20, 30));
    ASSERT_EQ(run.RunKind(), TextGenerator::Kind::ScrollLeft);
    const QRect r = run.Target();
    const int c = r.width() - 1;
    ASSERT_GT(run.Strip().width(), c);
    // Frame k starts the strip k columns left of the target's right edge, which is x0 + c. In the
    // last frame, k = used + c - 1, the start is x0 + 1 - used, which puts the last used column
    // exactly on x0.
    EXPECT_EQ(run.StepCount(), run.StripUsedWidth() + c);
    const std::vector<Frame> frames = RenderRun(run, kFill);
    // The target's last column is left out of the comparison, because what enters there has no
    // source in the frame before.
    for (size_t k = 0; k + 1 < frames.size(); ++k)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x)
                ASSERT_EQ(frames[k + 1].At(x, y), frames[k].At(x + 1, y)) << k << ": " << x << "," << y;
    // The text shows on the way; in the last frame only its last column is left, at x0.
    EXPECT_GT(LitCells(frames[frames.size() / 2], r), 0);
    EXPECT_EQ(LitCells(frames.back(), r.adjusted(1, 0, 0, 0)), 0);
    EXPECT_TRUE(SameOutside(frames.back(), r));
}

TEST(TextScrollLeft, ANarrowStripStopsNearTheLeftEdge)
{
    auto doc = LayoutCopy(*Box(QStringLiteral("A")), 12);
    TextGenerator run(*doc, Params(kTextScrollLeft, 3, 20, 60));
    const int c = run.Target().width() - 1;
    // The frame count depends on this: a strip wider than c runs until its used columns have
    // passed, while one that fits stops short of the left edge.
    ASSERT_LE(run.Strip().width(), c);
    // c / 3 rounded up. For a target 60 columns wide c is 59, which gives 61 / 3 = 20 frames; the
    // last has moved 19 x 3 = 57 columns and starts the strip 2 columns right of x0.
    EXPECT_EQ(run.StepCount(), (c + 2) / 3);
    const std::vector<Frame> frames = RenderRun(run, kFill);
    // The last frame starts the strip between 1 and S columns right of x0.
    const qint64 p = (run.StepCount() - 1) * 3;
    const int start = int(run.Target().right() - p);
    EXPECT_GE(start - run.Target().left(), 1);
    EXPECT_LE(start - run.Target().left(), 3);
}

// --- Stunts ---------------------------------------------------------------------

TEST(TextStunts, AMultiLineTextIsPagedIntoSlicesThatFit)
{
    auto doc = LayoutCopy(*Box(QStringLiteral("one\n中文\nthree\nfour\nfive")), 0);
    // An appearance for a stunt is kTextFirstStunt plus the number of the effect.
    TextGenerator run(*doc, Params(kTextFirstStunt + int(StuntEffect::MoveLeft), 4, 40, 40));
    ASSERT_EQ(run.RunKind(), TextGenerator::Kind::Stunts);
    const auto& slices = run.Slices();
    ASSERT_GE(slices.size(), 2u);
    for (size_t k = 0; k < slices.size(); ++k) {
        // first and last are both rows of the slice, so a slice as high as the target has a
        // difference of height - 1.
        EXPECT_LE(slices[k].last - slices[k].first, run.Target().height() - 1);
        EXPECT_LT(slices[k].last, run.Measures().height);
        if (k > 0) {
            EXPECT_GT(slices[k].first, slices[k - 1].first);
        }
    }
    // Every slice plays its effect in full, in as many frames as the step value.
    EXPECT_EQ(run.StepCount(), qint64(slices.size()) * 4);
}

TEST(TextStunts, StepBelowTwoGivesOneFinalFramePerSlice)
{
    auto doc = LayoutCopy(*Box(QStringLiteral("one\ntwo\nthree\nfour")), 0);
    for (int step : {0, 1}) {
        TextGenerator run(*doc, Params(kTextFirstStunt + int(StuntEffect::CoverLeft), step, 30, 40));
        // With no steps to play, a slice goes straight to its finished state, so frames and slices
        // match one to one.
        ASSERT_EQ(run.StepCount(), qint64(run.Slices().size())) << step;
        const std::vector<Frame> frames = RenderRun(run, kFill);
        // The final state: the slice's rows stand in place from the rectangle's top.
        const auto& first = run.Slices().front();
        for (int row = 0; row <= first.last - first.first; ++row)
            for (int x = 0; x < std::min(40, run.TextImage().width()); ++x)
                ASSERT_EQ(frames[0].At(x, row), PixelToColor(run.TextImage().pixel(x, first.first + row)));
    }
}

TEST(TextStunts, RandomDrawsAnEffectForEverySlice)
{
    SeedClassicRand();
    auto doc = LayoutCopy(*Box(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8")), 0);
    TextGenerator run(*doc, Params(kTextRandomStunt, 2, 20, 20));
    // Starting the sequence again lets the loop replay the draws. They match only if the generator
    // takes one value per slice, in slice order, and neither the layout nor anything else takes a
    // value before or between them.
    SeedClassicRand();
    std::set<int> effects;
    for (const auto& slice : run.Slices()) {
        EXPECT_EQ(int(slice.effect), ClassicRand() % STUNT_EFFECT_COUNT);
        effects.insert(int(slice.effect));
    }
    // The seed is fixed, so this result is the same on every run.
    EXPECT_GT(effects.size(), 1u);
}

// --- Palette flow ---------------------------------------------------------------

TEST(TextPaletteFlow, TheScrollsAreRecolouredFrameByFrameAndTheStuntsAreNot)
{
    const COLORREF palette[] = {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 255, 0)};
    auto doc = LayoutCopy(*Box(QStringLiteral("Hi 中文")), 0);
    for (int appearance : {kTextScrollUp, kTextScrollLeft}) {
        SCOPED_TRACE(appearance);
        TextRunParams plainParams = Params(appearance, 2);
        TextRunParams flowParams = plainParams;
        flowParams.paletteFlow = FlowWaveDown;
        // The view starts at entry 2 of 3, so the expected starts below run 2, 0, 1 and then 2
        // again, which also tests the wrap at the end of the palette.
        flowParams.palette = PaletteView{palette, 3, 2};
        const TextGenerator plain(*doc, plainParams);
        const TextGenerator flowing(*doc, flowParams);
        const std::vector<Frame> expected = RenderRun(plain, kFill);
        const std::vector<Frame> frames = RenderRun(flowing, kFill);
        ASSERT_EQ(frames.size(), expected.size());
        const QRect r = flowing.Target();
        int recoloured = 0;
        for (size_t k = 0; k < frames.size(); ++k) {
            // Frame k is the plain frame with the flow started k entries on.
            Frame want = expected[k];
            FillPaletteFlow(want, r.left(), r.top(), r.right(), r.bottom(), 0, FlowWaveDown,
                            PaletteView{palette, 3, int((2 + k) % 3)});
            ASSERT_EQ(frames[k].m_pixels, want.m_pixels) << k;
            recoloured += LitCells(frames[k], r);
        }
        // Guards against passing on frames that show no text, where the plain and the recoloured
        // frames would agree trivially.
        EXPECT_GT(recoloured, 0);
    }
    TextRunParams stunt = Params(kTextFirstStunt + int(StuntEffect::MoveLeft), 2);
    TextRunParams stuntFlow = stunt;
    stuntFlow.paletteFlow = FlowUp;
    stuntFlow.palette = PaletteView{palette, 3, 0};
    // Both runs differ only in the flow settings, so equal last frames show that a stunt ignores
    // them.
    EXPECT_EQ(RenderRun(TextGenerator(*doc, stunt), kFill).back().m_pixels,
              RenderRun(TextGenerator(*doc, stuntFlow), kFill).back().m_pixels);
}

// OK turns every capture into a grid frame: into the block or the whole grid, the
// same size copied exactly, other sizes fitted by the display mode; and the size
// settings are written.
#include "GatherTestSupport.h"

#include "app/IniFile.h"
#include "app/MemoryCheck.h"
#include "document/BlockRegion.h"
#include "media/FrameFitting.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>

namespace {

// Fixture for turning captures into document frames through OnOK. The document starts with one
// frame of 40 columns by 24 rows, the grid the tests below fill, so a test that inserts captures
// finds them from index 1 on.
class ConvertTest : public GatherFixture
{
protected:
    void SetUp() override
    {
        GatherFixture::SetUp();
        // One frame, current, filled with a colour the captures never have.
        MakeDocumentWithFrame(24, 40, kOld);
    }
    void TearDown() override
    {
        // theApp may still point at m_block, a member of this fixture. Clearing the pointer first
        // keeps the application from holding an address that dies with the test.
        theApp.m_pBlockRegion = nullptr;
        GatherFixture::TearDown();
    }
    // Captures of w x h where pixel (x, y) is 0x00RRGGBB of x, y and the frame number.
    void AddNumberedCaptures(CGatherDlg& d, int count, int w, int h)
    {
        // The number in the lowest byte starts at 1. Since x and y take one byte each, w and h
        // must not exceed 256, or neighbouring colour bytes would mix.
        for (int f = 0; f < count; ++f) {
            auto c = std::make_unique<CapturedFrame>(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    c->m_pixels[size_t(y) * w + x] = (quint32(x) << 16) | (quint32(y) << 8) | quint32(f + 1);
            d.m_frames.AddTail(std::move(c));
        }
    }
    // The index counts from 0 and the position is dereferenced unchecked, so check the frame count
    // before asking for a frame.
    const Frame& DocFrame(int i) const { return *FrameList::At(m_doc->m_frames.FindIndex(i)); }

    static constexpr COLORREF kOld = 0x00ABCDEF;
    BlockRegion m_block;
};

TEST_F(ConvertTest, SameSizeIntoTheWholeGridIsCopiedExactly)
{
    CGatherDlg& d = OpenDialog();
    AddNumberedCaptures(d, 3, 40, 24);
    // The size is set in the members, not through the edits, because an edit that changes the size
    // while captures exist asks whether to drop them.
    d.m_width = 40;
    d.m_height = 24;
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(m_doc->m_frames.GetCount(), 4);
    for (int f = 0; f < 3; ++f) {
        // Captures keep red in the high colour byte, while RGB puts it in the lowest. Pixel (3, 2)
        // of the first capture is 0x00030201 and must arrive as RGB(3, 2, 1).
        const Frame& frame = DocFrame(f + 1);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(frame.At(x, y), RGB(x, y, f + 1)) << f << " " << x << " " << y;
    }
    // Inserted after the current frame, the last one current.
    EXPECT_EQ(theApp.m_pCurFrame, &DocFrame(3));
}

TEST_F(ConvertTest, SameSizeIntoTheBlockLeavesTheRestOfTheFrame)
{
    // Both corners belong to the block: columns 5 to 14 are 10 cells and rows 3 to 7 are 5.
    m_block = BlockRegion{true, 5, 3, 14, 7};  // 10 x 5 cells
    theApp.m_pBlockRegion = &m_block;
    // Overwriting keeps the frame count at 1 and leaves the old colour around the block, which the
    // loop below looks for.
    theApp.m_insertMode = OverwriteCurrent;
    CGatherDlg& d = OpenDialog();
    AddNumberedCaptures(d, 1, 10, 5);
    d.m_width = 10;
    d.m_height = 5;
    d.OnOK();
    ASSERT_EQ(m_doc->m_frames.GetCount(), 1);
    const Frame& frame = DocFrame(0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            // Cell (5, 3) takes capture pixel (0, 0) and cell (14, 7) takes pixel (9, 4).
            const bool inside = x >= 5 && x <= 14 && y >= 3 && y <= 7;
            ASSERT_EQ(frame.At(x, y), inside ? RGB(x - 5, y - 3, 1) : kOld) << x << " " << y;
        }
}

TEST_F(ConvertTest, OtherSizesAreFittedByTheDisplayMode)
{
    // The picture is where the capture must land. Zoom takes the smaller of 40/160 and 24/80, so
    // 160 x 80 becomes 40 x 20 with two empty rows above and below. Centre keeps 10 x 10 and
    // starts at (40 - 10) / 2 = 15 and (24 - 10) / 2 = 7.
    struct Case { int mode; int w; int h; QRect picture; };
    // Into the whole 40 x 24 grid.
    const Case cases[] = {
        {DisplayStretch, 150, 100, QRect(0, 0, 40, 24)},
        {DisplayZoom, 160, 80, QRect(0, 2, 40, 20)},
        {DisplayCentre, 10, 10, QRect(15, 7, 10, 10)},
    };
    for (const Case& c : cases) {
        for (bool smooth : {true, false}) {
            CGatherDlg& d = OpenDialog();
            d.m_frames.AddTail(SolidCapture(c.w, c.h, 0x00204060));
            d.m_width = c.w;
            d.m_height = c.h;
            d.m_displayModeCombo->setCurrentIndex(c.mode);
            d.m_vectorZoomCheck->setChecked(smooth);
            // setChecked does not emit clicked, so the handler is called by hand.
            d.OnVectorZoomClicked();
            // The document lives through all six passes and gains a frame in each, so the count is
            // compared with the one before.
            const int before = m_doc->m_frames.GetCount();
            d.OnOK();
            ASSERT_EQ(m_doc->m_frames.GetCount(), before + 1);
            const Frame& frame = *theApp.m_pCurFrame;
            // Smooth or not, the picture's edge must be as sharp as its middle, and grid cells
            // beside the picture are 0.
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(frame.At(x, y), c.picture.contains(x, y) ? RGB(0x20, 0x40, 0x60) : 0u)
                        << c.mode << " " << smooth << " " << x << " " << y;
        }
    }
}

TEST_F(ConvertTest, AnotherSizeIntoTheBlock)
{
    m_block = BlockRegion{true, 30, 20, 39, 23};  // 10 x 4 at the bottom right
    theApp.m_pBlockRegion = &m_block;
    CGatherDlg& d = OpenDialog();
    // 150 x 100 is the size the dialog takes when none is stored, so m_width and m_height already
    // match this capture.
    d.m_frames.AddTail(SolidCapture(150, 100, 0x00FF8000));
    d.OnOK();
    const Frame& frame = *theApp.m_pCurFrame;
    EXPECT_EQ(frame.At(30, 20), RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(frame.At(39, 23), RGB(0xFF, 0x80, 0x00));
    // A new frame outside the block is the background.
    EXPECT_EQ(frame.At(29, 20), BlankCellColor(theApp.m_backgroundFill));
    EXPECT_EQ(frame.At(0, 0), BlankCellColor(theApp.m_backgroundFill));
}

TEST_F(ConvertTest, ABlockBeingDrawnCountsAsTheWholeGrid)
{
    // A left edge of -1 marks the unfinished block. The cell checked, (39, 23), lies far outside
    // the other corner (3, 3), so it is filled only if the whole grid was used.
    m_block = BlockRegion{true, -1, 0, 3, 3};
    theApp.m_pBlockRegion = &m_block;
    CGatherDlg& d = OpenDialog();
    AddNumberedCaptures(d, 1, 40, 24);
    d.m_width = 40;
    d.m_height = 24;
    d.OnOK();
    EXPECT_EQ(theApp.m_pCurFrame->At(39, 23), RGB(39, 23, 1));
}

TEST_F(ConvertTest, ADocumentWithoutFramesGetsNothingButTheSizeIsSaved)
{
    m_doc->DeleteAllFrames();
    CGatherDlg& d = OpenDialog();
    // The edits are filled before the captures are added, so no question about dropping captures
    // comes up.
    d.m_widthEdit->setText("40");
    d.m_heightEdit->setText("24");
    AddNumberedCaptures(d, 2, 40, 24);
    d.OnOK();
    EXPECT_EQ(m_doc->m_frames.GetCount(), 0);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    CIniFile ini(theApp.SettingsPath());
    ini.SetSection("Gather");
    EXPECT_EQ(ini.GetInt("m_wid", 0), 40);
    EXPECT_EQ(ini.GetInt("m_hei", 0), 24);
}

TEST_F(ConvertTest, RunningOutOfMemoryKeepsWhatWasStored)
{
    CGatherDlg& d = OpenDialog();
    AddNumberedCaptures(d, 3, 40, 24);
    d.m_width = 40;
    d.m_height = 24;
    // The budget is cut only after the captures exist, so it is the conversion that fails. The
    // original frame stays alone, and three captures cause a single message.
    SetMemoryBudgetForTests(0);
    d.OnOK();
    EXPECT_EQ(m_doc->m_frames.GetCount(), 1);
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
}

TEST(FrameFitting, SizesByMode)
{
    EXPECT_EQ(FittedSize(QSize(160, 80), QSize(40, 24), DisplayZoom), QSize(40, 20));
    EXPECT_EQ(FittedSize(QSize(10, 10), QSize(40, 24), DisplayCentre), QSize(10, 10));
    EXPECT_EQ(FittedSize(QSize(10, 10), QSize(40, 24), DisplayStretch), QSize(40, 24));
}

}  // namespace

/*
 * Puts a document and the grid values in theApp into a known state for a test, and copies both out
 * for later comparison. The state is split: frames and wiring belong to the document, while grid
 * size and current frame sit in the global theApp, so the helpers touch both. SetUp has to run
 * before frames or wiring are added, as those steps need its doc pointer and 2 x 3 grid.
 */
#include "DocumentTestSupport.h"

#include <ostream>

DocumentState StateOf(const CQuorvelDoc& doc)
{
    DocumentState s;
    for (const Frame* f : doc.m_frames) {
        s.frames.push_back(f->m_pixels);
        s.sizes.emplace_back(f->m_rows, f->m_cols);
    }
    // The current frame and the overlay are kept as addresses, so two snapshots also differ when a
    // frame was swapped for another object with equal pixels.
    s.curFrame = theApp.m_pCurFrame;
    s.curPos = theApp.m_curFramePos;
    s.rows = theApp.m_rows;
    s.cols = theApp.m_cols;
    s.cellWidth = theApp.m_cellWidth;
    s.cellHeight = theApp.m_cellHeight;
    s.baseColors = theApp.m_baseColorNum;
    s.scanMode = theApp.m_scanMode;
    s.title = doc.GetTitle();
    s.path = doc.GetPathName();
    s.modified = doc.IsModified();
    s.overlay = doc.m_pWiringOverlay.get();
    s.wiring = doc.m_wiringList.GetCount();
    return s;
}

void PrintTo(const DocumentState& s, std::ostream* os)
{
    *os << "DocumentState{" << s.frames.size() << " frames";
    for (size_t f = 0; f < s.frames.size(); ++f) {
        *os << (f ? "; " : ": ") << s.sizes[f].first << 'x' << s.sizes[f].second;
        // The cells of small frames, which is what these tests make.
        if (s.frames[f].size() <= 16) {
            *os << std::hex;
            // The hex flag stays on the stream until it is reset after the loop; otherwise the
            // sizes and counts that follow would print in hex too.
            for (COLORREF c : s.frames[f])
                *os << ' ' << c;
            *os << std::dec;
        }
    }
    *os << ", current " << s.curFrame << " at " << s.curPos << ", grid " << s.rows << 'x' << s.cols << " cells "
        << s.cellWidth << 'x' << s.cellHeight << ", base colours " << s.baseColors << ", scan mode " << s.scanMode
        << ", title ";
    PrintTo(s.title, os);
    *os << ", path ";
    PrintTo(s.path, os);
    *os << (s.modified ? ", modified" : ", not modified") << ", overlay " << s.overlay << ", " << s.wiring
        << " wiring records}";
}

void DocumentFixture::SetUp()
{
    AppFixture::SetUp();
    theApp.m_rows = 2;
    theApp.m_cols = 3;
    theApp.m_hEditMenu = EditMenuResource;
    doc = &MakeDocument();
    theApp.m_pMainFrameLink = &main;
    theApp.m_pHandPanelLink = &hand;
    ListenToFrameSignals(*doc, view);
    doc->AddView(&view);
    // Cancel is the default answer, so a test that expects new settings has to call AnswerNewGrid
    // itself.
    CancelNewGrid();
}

void DocumentFixture::AddFrames(int count, int current, COLORREF base)
{
    const TestFrames cells = NumberedFrames(count, theApp.m_rows, theApp.m_cols, base);
    for (const auto& c : cells) {
        auto f = std::make_unique<Frame>(theApp.m_rows, theApp.m_cols, uint8_t(0));
        f->m_pixels = c;
        doc->m_frames.AddTail(std::move(f));
    }
    // The index counts from 0 over the whole list, so frames added by an earlier call count too.
    // Position and pointer are set together because they must name the same frame.
    theApp.m_curFramePos = doc->m_frames.FindIndex(current);
    theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
}

void DocumentFixture::AddWiring(int n)
{
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<LinePoint>();
        // With 3 columns, record 4 lands in column 1, row 1.
        p->m_col = i % theApp.m_cols;
        p->m_row = i / theApp.m_cols;
        p->m_index = i;
        doc->m_wiringList.AddTail(std::move(p));
    }
}

void DocumentFixture::AnswerNewGrid(const NewGridSettings& s)
{
    // The settings are captured by value, so the caller's object may be gone by the time the
    // dialog runs.
    CurrentSeams().newGridDialog = [this, s](CQuorvelDoc& d) {
        ++newGridRuns;
        EXPECT_TRUE(d.ApplyNewGridSettings(s));
        return true;
    };
}

void DocumentFixture::CancelNewGrid()
{
    CurrentSeams().newGridDialog = [this](CQuorvelDoc&) {
        ++newGridRuns;
        return false;
    };
}

NewGridSettings DocumentFixture::CurrentSettings() const
{
    return {theApp.m_rows, theApp.m_cols, theApp.m_cellWidth, theApp.m_cellHeight, theApp.m_scanMode,
            theApp.m_baseColorNum};
}

std::vector<std::vector<COLORREF>> DocumentFixture::Pixels() const
{
    std::vector<std::vector<COLORREF>> out;
    for (const Frame* f : doc->m_frames)
        out.push_back(f->m_pixels);
    return out;
}

/*
 * Puts the 6 x 8 grid size and the 20 x 20 cell size into the global theApp before it makes the
 * document. Tests then add frames and wiring records to m_doc and view it through MakeView. The
 * view gets a raw pointer to the document, so TearDown destroys it before the base class cleans
 * up.
 */
#include "ViewFixture.h"

#include "document/WiringModel.h"

void ViewFixture::SetUp()
{
    AppFixture::SetUp();
    theApp.m_rows = kRows;
    theApp.m_cols = kCols;
    theApp.m_cellWidth = 20;
    theApp.m_cellHeight = 20;
    MakeDocument();
    theApp.m_pMainFrameLink = &m_main;
}

void ViewFixture::TearDown()
{
    m_view.reset();
    AppFixture::TearDown();
}

Frame* ViewFixture::AddFrame()
{
    auto frame = std::make_unique<Frame>(kRows, kCols, uint8_t(0));
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x)
            frame->At(x, y) = CellColor(x, y);
    // The raw pointer is taken before the move; it stays usable because the document's frame list
    // now owns the frame.
    Frame* raw = frame.get();
    theApp.m_curFramePos = m_doc->m_frames.AddTail(std::move(frame));
    theApp.m_pCurFrame = raw;
    return raw;
}

CQuorvelView& ViewFixture::MakeView(int w, int h)
{
    m_view = std::make_unique<CQuorvelView>(m_doc.get());
    m_view->resize(w, h);
    m_view->show();  // delivers the resize that places the scroll bars
    m_view->ResetView();
    return *m_view;
}

LinePoint* ViewFixture::Wire(int port, int index, int col, int row)
{
    auto p = std::make_unique<LinePoint>();
    p->m_port = port;
    p->m_index = index;
    p->m_col = col;
    p->m_row = row;
    LinePoint* raw = p.get();
    m_doc->m_wiringList.AddTail(std::move(p));
    // The overlay is kept in step, as the wiring tools keep it.
    if (!m_doc->m_pWiringOverlay)
        m_doc->m_pWiringOverlay = NewWiringOverlay(theApp.m_rows, theApp.m_cols);
    PaintLamp(m_doc->m_pWiringOverlay.get(), *raw, WiringLed);
    return raw;
}

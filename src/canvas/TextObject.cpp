/*
 * Lets the user type a block of text in an edit box on the canvas and paints it as lines once the
 * edit is committed. Clicks drive it: the first opens the box, a later one commits it, and a click
 * on the frame of a selected block reopens it. Reopen clears m_loaded, which keeps Draw from
 * painting under the open box; CommitEdit or a successful load sets it again. The painted lines
 * come from the box, so its text must be current before DrawLines runs.
 */
#include "canvas/TextObject.h"

#include <QSize>
#include <QStringDecoder>
#include <algorithm>

namespace {

// p lies in the box from origin - out to origin + size + out.
bool InBlock(QPoint p, QPoint origin, int width, int height, int64_t out)
{
    return InGrownBox(p, origin.x(), origin.y(), int64_t(origin.x()) + width, int64_t(origin.y()) + height, out);
}

// Reads UTF-8 text; false for bytes that are not UTF-8, which the writer never stores.
bool DecodeUtf8(const QByteArray& bytes, QString& text)
{
    // Stateless decoding also reports a sequence cut off at the end of the bytes as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

CText::CText()
{
    m_pFont = std::make_unique<LogFont>(PointFont(100, "Arial"));
    m_pEditBox = MakeTextEditBox();
}

void CText::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    ar.Int(m_height);
    ar.Int(m_width);
    ar.Point(m_origin);
    // When storing, this carries the text out; when loading, ar.String replaces it and the
    // decoding below fills m_text.
    QByteArray text = m_text.toUtf8();
    ar.String(text);
    LogFont& lf = *m_pFont;
    ar.Byte(lf.lfCharSet);
    ar.Byte(lf.lfClipPrecision);
    ar.Int(lf.lfEscapement);
    ar.Int(lf.lfHeight);
    ar.Byte(lf.lfItalic);
    ar.Int(lf.lfOrientation);
    ar.Byte(lf.lfOutPrecision);
    ar.Byte(lf.lfPitchAndFamily);
    ar.Byte(lf.lfQuality);
    ar.Int(lf.lfWidth);
    ar.Int(lf.lfWeight);
    ar.Byte(lf.lfUnderline);
    ar.Byte(lf.lfStrikeOut);
    ar.String(lf.lfFaceName);
    if (ar.IsStoring() || !ar.ok())
        return;
    QString face;
    // The face name is limited by its decoded UTF-16 length, not by its byte count.
    if (!DecodeUtf8(text, m_text) || !DecodeUtf8(lf.lfFaceName, face) || face.size() > kFaceNameChars) {
        ar.Fail(ArchiveStatus::BadField);
        return;
    }
    m_loaded = true;
    // Loading has no device context to place a window with, so the first Draw creates the hidden
    // box.
    m_editCreated = false;
}

void CText::SetFont(const LogFont& font)
{
    *m_pFont = font;
    m_pFont->lfFaceName = FittedFaceName(font.lfFaceName);
    ApplyFontToEditBox(nullptr);
}

void CText::SetInitialFont(const LogFont& font) { SetFont(font); }

void CText::ApplyFontToEditBox(CCanvasDC*) { m_pEditBox->SetTextFont(*m_pFont); }

CRect CText::BlockAt(QPoint topLeft) const
{
    return CRect{topLeft.x(), topLeft.y(), ClampToInt(int64_t(topLeft.x()) + m_width),
                 ClampToInt(int64_t(topLeft.y()) + m_height)};
}

CText::LineStats CText::DrawLines(CCanvasDC& dc)
{
    ScopedDCState keep(dc);
    dc.SelectFont(*m_pFont);
    dc.SetBkMode(m_bkMode);
    dc.SetBkColor(m_bkColor);
    dc.SetTextColor(m_penColor);
    dc.SelectBrush(CanvasBrush{m_brushStyle, m_brushColor, m_hatch});
    const TextMetrics tm = dc.GetTextMetrics();
    LineStats stats;
    stats.count = m_pEditBox->GetLineCount();
    for (int i = 0; i < stats.count; ++i) {
        const QString line = m_pEditBox->GetLine(i);
        stats.longest = std::max(stats.longest, int(line.size()));
        // Line i starts i line heights below the origin: with a height of 15 and a leading of 1,
        // the third line (i = 2) starts 32 lower. The product is 64-bit and clamped so that long
        // texts cannot overflow.
        dc.TextOut(QPoint(m_origin.x(), ClampToInt(m_origin.y() + int64_t(i) * (tm.tmHeight + tm.tmExternalLeading))),
                   line);
    }
    return stats;
}

void CText::Draw(CCanvasDC& dc)
{
    if (!m_loaded)
        return;
    CTextEditBox& box = *m_pEditBox;
    if (!m_editCreated) {
        box.DestroyWindow();
        if (!box.Create(BlockAt(dc.LPtoDP(m_origin)), false))
            return;
        m_editCreated = true;
    }
    if (!box.HasWindow())
        return;
    // DrawLines reads its lines from the box, so m_text has to be copied there first.
    box.SetWindowText(m_text);
    DrawLines(dc);
}

int CText::HitTest(int x, int y)
{
    const QPoint p(x, y);
    // Only a band along the border hits, from 5 units outside to 10 inside; the interior does not.
    // HitTestHandle uses a narrower band of 3 on either side.
    return InBlock(p, m_origin, m_width, m_height, 5) && !InBlock(p, m_origin, m_width, m_height, -10) ? 1 : 0;
}

int CText::HitTestHandle(int x, int y)
{
    const QPoint p(x, y);
    return InBlock(p, m_origin, m_width, m_height, 3) && !InBlock(p, m_origin, m_width, m_height, -3) ? 1 : 0;
}

void CText::DrawHandles(CCanvasDC& dc)
{
    ScopedDCState keep(dc);
    dc.SelectPen(CanvasPen{PS_SOLID, 1, kMarkBlue});
    dc.SetBkMode(TRANSPARENT);
    // Drawing the same rectangle a second time removes it, which works only while m_origin,
    // m_width and m_height are unchanged.
    dc.SetROP2(R2_NOTXORPEN);
    dc.Rectangle(BlockAt(m_origin));
}

QSize CText::EditBoxSize(CCanvasDC& dc) const
{
    const CRect r = m_pEditBox->WindowRect();
    // Both corners are converted, so the view's offset cancels out and only the scaled size
    // remains.
    const QPoint a = dc.DPtoLP(QPoint(r.left, r.top));
    const QPoint b = dc.DPtoLP(QPoint(r.right, r.bottom));
    return QSize(b.x() - a.x(), b.y() - a.y());
}

void CText::DrawEditFocus(CCanvasDC& dc, QPoint origin)
{
    const QSize size = EditBoxSize(dc);
    // DrawFocusRect inverts pixels, so a second call with the same origin and box size erases the
    // frame.
    dc.DrawFocusRect(CRect{ClampToInt(int64_t(origin.x()) + 1), ClampToInt(int64_t(origin.y()) + 1),
                           ClampToInt(int64_t(origin.x()) + size.width() - 1),
                           ClampToInt(int64_t(origin.y()) + size.height() - 1)});
}

void CText::PlaceEditBox(CCanvasDC& dc, CCanvasViewLink&, int x, int y)
{
    CTextEditBox& box = *m_pEditBox;
    const CRect r = box.WindowRect();
    m_origin = QPoint(x, y);
    box.m_pos = m_origin;
    // The size comes from the window itself, so the BlockAt rectangle below moves the window
    // without resizing it.
    m_width = r.Width();
    m_height = r.Height();
    const QPoint at = dc.LPtoDP(m_origin);
    box.m_pos = at;
    box.MoveWindow(BlockAt(at));
}

void CText::CommitEdit(CCanvasDC& dc, CCanvasViewLink& view)
{
    CTextEditBox& box = *m_pEditBox;
    view.ShowTextToolBar(false);
    // The widget hands over its typed text here, which must happen before GetWindowText reads it.
    box.UpdateData();
    box.ShowWindow(false);
    m_loaded = true;
    m_text = box.GetWindowText();
    view.m_clicks = 0;
    view.RecordUndoStep();
    // State 5 is set by Reopen; an edit of an existing text goes back to selecting instead of
    // drawing another.
    if (m_state == 5) {
        m_state = 1;
        view.m_op = OpSelect;
    }
    const LineStats stats = DrawLines(dc);
    ScopedDCState keep(dc);
    // DrawLines restored the context on return, so the font must be selected again before its
    // metrics are read.
    dc.SelectFont(*m_pFont);
    const TextMetrics tm = dc.GetTextMetrics();
    const CRect r = box.WindowRect();
    // The widest character times the longest line gives a generous width that never falls below
    // the window's. With a maximum character width of 20 and 12 characters, 240 wins over a window
    // 190 wide. The height allows one line more than the text has.
    m_width = std::max(ClampToInt(int64_t(tm.tmMaxCharWidth) * stats.longest), r.Width());
    m_height = std::max(ClampToInt(int64_t(tm.tmHeight + tm.tmExternalLeading) * (stats.count + 1)), r.Height());
}

void CText::DropMovedBox(CCanvasDC& dc, CCanvasViewLink& view, QPoint click)
{
    CTextEditBox& box = *m_pEditBox;
    view.ShowTextToolBar(true);
    // Puts the count back to its value after the first click, so the edit goes on and can still be
    // committed.
    view.m_clicks = 1;
    view.RecordUndoStep();
    m_origin = click;
    box.m_pos = click;
    DrawEditFocus(dc, click);
    PlaceEditBox(dc, view, m_origin.x(), m_origin.y());
    box.m_moveMode = false;
}

void CText::Reopen(CCanvasDC& dc, CCanvasViewLink& view)
{
    CTextEditBox& box = *m_pEditBox;
    view.ShowTextToolBar(true);
    m_selected = false;
    view.m_handleGrabbed = true;
    // This pass has to precede the size changes below, so that it covers the rectangle of the
    // frame already on the canvas.
    DrawHandles(dc);
    const CRect r = box.WindowRect();
    m_width = std::max(m_width, r.Width());
    m_height = std::max(m_height, r.Height());
    box.MoveWindow(BlockAt(dc.LPtoDP(m_origin)));
    box.ShowWindow(true);
    box.SetTextFont(*m_pFont);
    view.m_tool = ToolText;
    // The next click finds OpResize and only turns it into OpDraw with a count of 1; the click
    // after that, at count 2, commits the edit.
    view.m_op = OpResize;
    view.m_pCurrent = this;
    view.m_clicks = 0;
    m_loaded = false;
    m_state = 5;
}

void CText::OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y)
{
    CTextEditBox& box = *m_pEditBox;
    const QPoint click(x, y);
    if (view.m_op == OpDraw && view.m_clicks == 1 && !box.m_moveMode) {
        // The rectangle matters only for its size of 190 by 190, since PlaceEditBox moves the
        // window to the click at once.
        if (!box.Create(CRect{10, 10, 200, 200}, true))
            return;
        PlaceEditBox(dc, view, x, y);
        box.ShowWindow(true);
        view.ShowTextToolBar(true);
        view.ApplyTextToolBarFont(*this);
        return;
    }
    // Every later step needs the window the first click made.
    if (!box.HasWindow())
        return;
    if (view.m_op == OpDraw && view.m_clicks == 2 && !box.m_moveMode) {
        CommitEdit(dc, view);
    } else if (view.m_op == OpDraw && view.m_clicks == 2) {
        DropMovedBox(dc, view, click);
    } else if (view.m_op == OpResize) {
        view.m_op = OpDraw;
        view.m_clicks = 1;
    } else if (view.m_op == OpSelect) {
        // The handle test comes first because its band lies inside that of HitTest; a selected
        // block would otherwise be toggled and never reopened.
        if (HitTestHandle(x, y) && m_selected)
            Reopen(dc, view);
        else if (HitTest(x, y))
            ToggleSelection(dc, view);
    }
}

void CText::DragTo(CCanvasDC& dc, CCanvasViewLink&, int x, int y)
{
    if (!m_pEditBox->m_moveMode || !m_pEditBox->HasWindow())
        return;
    // Erases the frame at the old origin before moving it. The window stays where it is until
    // DropMovedBox or Confirm places it.
    DrawEditFocus(dc, m_origin);
    m_origin = QPoint(x, y);
    DrawEditFocus(dc, m_origin);
}

void CText::Confirm(CCanvasDC& dc, CCanvasViewLink& view)
{
    CTextEditBox& box = *m_pEditBox;
    if (!box.m_moveMode || !box.HasWindow())
        return;
    // Removes the frame left by the last DragTo, then places the window there. Unlike
    // DropMovedBox, this leaves the click count alone and records no undo step.
    DrawEditFocus(dc, m_origin);
    PlaceEditBox(dc, view, m_origin.x(), m_origin.y());
    box.m_moveMode = false;
}

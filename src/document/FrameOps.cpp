#include "document/FrameOps.h"

#include <algorithm>

namespace {

// The range clipped to the list, and the cells clipped to the frame; an edit that
// names nothing when either is empty.
FrameEdit Clipped(const FrameList& frames, int first, int last, const QRect& cells)
{
    FrameEdit edit;
    edit.first = std::max(first, 0);
    edit.last = std::min(last, frames.GetCount() - 1);
    edit.cells = cells.normalized();
    return edit;
}

}  // namespace

FrameEdit MapCells(FrameList& frames, int first, int last, const QRect& cells,
                   const std::function<COLORREF(COLORREF)>& map)
{
    FrameEdit edit = Clipped(frames, first, last, cells);
    if (edit.IsEmpty())
        return FrameEdit{};
    QRect touched;
    FramePos pos = frames.FindIndex(edit.first);
    for (int i = edit.first; i <= edit.last && pos; ++i, pos = FrameList::Next(pos)) {
        Frame& f = *FrameList::At(pos);
        const QRect inFrame = edit.cells.intersected(QRect(0, 0, f.m_cols, f.m_rows));
        for (int y = inFrame.top(); y <= inFrame.bottom(); ++y)
            for (int x = inFrame.left(); x <= inFrame.right(); ++x)
                f.At(x, y) = map(f.At(x, y));
        touched |= inFrame;
    }
    if (touched.isEmpty())
        return FrameEdit{};
    edit.cells = touched;
    return edit;
}

FrameEdit InvertCells(FrameList& frames, int first, int last, const QRect& cells)
{
    return MapCells(frames, first, last, cells, [](COLORREF c) { return ~c & 0x00FFFFFFu; });
}

FrameEdit ClearCells(FrameList& frames, int first, int last, const QRect& cells, COLORREF background)
{
    return MapCells(frames, first, last, cells, [background](COLORREF) { return background; });
}

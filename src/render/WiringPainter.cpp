/*
 * Draws the wiring over the grid image, along with the drag rectangle and the paste preview.
 * Wiring lines are painted in the overlay's colours, while the other two invert pixels, so drawing
 * the same shape a second time restores the picture. Cell positions come from GridGeometry.
 */
#include "render/WiringPainter.h"

#include "document/Frame.h"
#include "render/CellPainter.h"
#include "render/WiringToolState.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <map>
#include <vector>

namespace {

QColor OverlayColor(const Frame* overlay, int col, int row)
{
    if (overlay && overlay->Contains(col, row))
        return ToQColor(overlay->At(col, row));
    return QColor(Qt::black);
}

// A one-pixel pen with the look of the classic dashed and dash-dotted lines.
QPen PatternPen(const QColor& color, bool dashDot)
{
    QPen pen(color, 1);
    // Dash lengths count in pen widths, which are pixels for this one-pixel pen; both patterns
    // repeat every 24.
    pen.setDashPattern(dashDot ? QList<qreal>{9, 6, 3, 6} : QList<qreal>{18, 6});
    return pen;
}

// Inverts every pixel of image that the paths cover; each pixel once.
void InvertPaths(QImage& image, const std::vector<QPolygon>& paths)
{
    // The paths are first drawn into a mask and the image is inverted from that. Inverting segment
    // by segment would flip shared corners and crossings twice and leave them unchanged.
    QRect bounds;
    for (const QPolygon& path : paths)
        bounds |= path.boundingRect();
    // One pixel of margin for the pen, then clipped to the image so that the scan lines below stay
    // inside it.
    bounds = bounds.adjusted(-1, -1, 1, 1) & image.rect();
    if (bounds.isEmpty())
        return;
    QImage mask(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.translate(-bounds.topLeft());
        p.setPen(QPen(Qt::white, 1));
        for (const QPolygon& path : paths)
            if (path.size() > 1)
                p.drawPolyline(path);
    }
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(bounds.top() + y)) + bounds.left();
        for (int x = 0; x < mask.width(); ++x)
            if (qAlpha(m[x]))
                line[x] ^= 0x00FFFFFF;
    }
}

}  // namespace

void PaintWiringLines(QImage& image, const GridGeometry& g, const LinePointList& wiring, const Frame* overlay,
                      BYTE wiringMode, const WiringToolState* tool)
{
    // The records that lie on the grid, in list order, and each port's share of them.
    std::vector<const LinePoint*> records;
    // Entries must not be null. Records outside the grid are dropped, and a line joins its
    // remaining neighbours directly.
    for (const LinePoint* r : wiring)
        if (g.IsInGrid(QPoint(r->m_col, r->m_row)))
            records.push_back(r);
    // Holds positions in records, ascending within each port because they are added in list order.
    std::map<int, std::vector<size_t>> byPort;
    for (size_t k = 0; k < records.size(); ++k)
        byPort[records[k]->m_port].push_back(k);

    // Without a tool showsPick stays false, so isPicked never reaches the tool pointer.
    const BYTE toolKind = tool ? tool->m_tool : BYTE(LineToolDefineRect);
    const bool showsPick = toolKind == LineToolInsertPixel || toolKind == LineToolRangeCopy;
    auto isPicked = [&](const LinePoint* r) {
        return showsPick && r->m_col == tool->m_pickCol && r->m_row == tool->m_pickRow;
    };

    const int rx = g.DotRadiusX(), ry = g.DotRadiusY();
    QPainter p(&image);
    for (size_t k = 0; k < records.size(); ++k) {
        const LinePoint* first = records[k];
        // A record with index 0 starts a line and gets a cross; the others only appear as points
        // on a path.
        if (first->m_index != 0)
            continue;
        QPen pen(OverlayColor(overlay, first->m_col, first->m_row), rx, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        const QPoint c = g.CellCentre(first->m_col, first->m_row);
        // The arms reach two pixels past the dot radius: with rx 3, five pixels to each side.
        p.drawLine(c.x() - rx - 2, c.y(), c.x() + rx + 2, c.y());
        p.drawLine(c.x(), c.y() - ry - 2, c.x(), c.y() + ry + 2);
        if (wiringMode == WiringNeon)
            continue;

        QPolygon path;
        path << c;
        int pickAt = isPicked(first) ? 0 : -1;
        const LinePoint* picked = pickAt == 0 ? first : nullptr;
        for (size_t at : byPort[first->m_port]) {
            // Only records later in the list than the starting one join its path.
            if (at <= k)
                continue;
            path << g.CellCentre(records[at]->m_col, records[at]->m_row);
            // The first match on the path wins, and pickAt is its position in path, not in
            // records.
            if (!picked && isPicked(records[at])) {
                pickAt = int(path.size()) - 1;
                picked = records[at];
            }
        }
        if (!picked) {
            p.drawPolyline(path);
            continue;
        }
        // Solid up to the picked lamp, then a one-pixel pattern in its colour.
        p.drawPolyline(path.data(), pickAt + 1);
        p.setPen(PatternPen(OverlayColor(overlay, picked->m_col, picked->m_row), toolKind == LineToolRangeCopy));
        p.drawPolyline(path.data() + pickAt, int(path.size()) - pickAt);
    }
}

void PaintRubberBand(QImage& image, const GridGeometry& g, QPoint startCell, QPoint currentCell)
{
    // The drag may run in either direction, so the corners are sorted first. The cell under the
    // pointer is included, hence the edges of c1 + 1 and r1 + 1 below.
    const int c0 = std::min(startCell.x(), currentCell.x()), c1 = std::max(startCell.x(), currentCell.x());
    const int r0 = std::min(startCell.y(), currentCell.y()), r1 = std::max(startCell.y(), currentCell.y());
    const int l = g.ColumnEdge(c0), t = g.RowEdge(r0);
    InvertOutline(image, QRect(l, t, g.ColumnEdge(c1 + 1) - l, g.RowEdge(r1 + 1) - t));
}

void PaintPastePreview(QImage& image, const GridGeometry& g, QPoint at, int keys, const WiringToolState& tool)
{
    std::vector<QPolygon> paths;
    int port = 0;
    for (const LinePoint* r : tool.m_clipboard) {
        if (!r)
            continue;
        // Bit 1 of keys mirrors the columns and bit 2 the rows. With m_dragLeft 4 and m_dragRight
        // 7, column 5 lies 1 cell from at, or 2 when mirrored.
        const int dx = (keys & 1) ? tool.m_dragRight - r->m_col : r->m_col - tool.m_dragLeft;
        const int dy = (keys & 2) ? tool.m_dragBottom - r->m_row : r->m_row - tool.m_dragTop;
        const QPoint point = at + QPoint(TruncToInt(dx * g.ZoomedCellWidth()), TruncToInt(dy * g.ZoomedCellHeight()));
        // A change of port starts a new path, so lines of different ports are not joined. The
        // empty test covers a first record whose port equals the initial 0.
        if (paths.empty() || r->m_port != port)
            paths.emplace_back();
        port = r->m_port;
        paths.back() << point;
    }
    InvertPaths(image, paths);
}

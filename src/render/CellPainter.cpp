#include "render/CellPainter.h"

#include "document/Frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

namespace {

constexpr QRgb kBlack = 0xFF000000;

// Direct access to a 32-bit image's lines: taken once per paint, since every
// scanLine() call on a shared image checks whether it must detach.
struct Canvas
{
    explicit Canvas(QImage& image)
        : bits(reinterpret_cast<QRgb*>(image.bits())), stride(image.bytesPerLine() / 4),
          width(image.width()), height(image.height())
    {
    }
    QRgb* Line(int y) const { return bits + stride * y; }
    QRect Rect() const { return QRect(0, 0, width, height); }

    QRgb* bits;
    qsizetype stride;
    int width;
    int height;
};

// Edge k of a run of cells starting at start, each step (zoom x cell size) wide.
int Edge(const GridGeometry& g, int k, int cellSize, int start)
{
    return TruncToInt(g.zoom * double(k) * cellSize + start);
}

VisibleEdges Visible(const GridGeometry& g, int count, int cellSize, int start, int limit)
{
    VisibleEdges v;
    // First cell whose far edge lies inside the image, then the first cell whose
    // near edge lies past it (edges only grow with k).
    int a = 0, b = count;
    while (a < b) {
        const int m = a + (b - a) / 2;
        if (Edge(g, m + 1, cellSize, start) > 0)
            b = m;
        else
            a = m + 1;
    }
    v.first = a;
    b = count;
    while (a < b) {
        const int m = a + (b - a) / 2;
        if (Edge(g, m, cellSize, start) >= limit)
            b = m;
        else
            a = m + 1;
    }
    v.last = a;
    v.edges.reserve(size_t(v.last - v.first + 1));
    for (int k = v.first; k <= v.last; ++k)
        v.edges.push_back(Edge(g, k, cellSize, start));
    return v;
}

// One row of an ellipse: pixels [a, b) lie inside it, [c, d) inside and away from
// its outline (c >= d: the whole row is outline).
struct Span
{
    int a = 0, b = 0, c = 0, d = 0;
};

void InsideSpan(int w, int h, int y, int* a, int* b)
{
    *a = *b = 0;
    if (y < 0 || y >= h)
        return;
    const double rx = w / 2.0, ry = h / 2.0;
    const double dy = (y + 0.5 - ry) / ry;
    if (dy * dy > 1.0)
        return;
    const double half = rx * std::sqrt(1.0 - dy * dy);
    *a = std::max(0, int(std::ceil(rx - half - 0.5)));
    *b = std::min(w, int(std::floor(rx + half - 0.5)) + 1);
    if (*b < *a)
        *b = *a;
}

Span EllipseRow(int w, int h, int y)
{
    Span s;
    InsideSpan(w, h, y, &s.a, &s.b);
    int ua, ub, da, db;
    InsideSpan(w, h, y - 1, &ua, &ub);
    InsideSpan(w, h, y + 1, &da, &db);
    s.c = std::max({s.a + 1, ua, da});
    s.d = std::min({s.b - 1, ub, db});
    if (ub <= ua || db <= da)
        s.c = s.d = 0;
    return s;
}

// The rows of the ellipse sizes a paint uses: a frame has a few cell sizes only.
// Very tall boxes are not kept; their rows are worked out as they are drawn.
class EllipseRows
{
public:
    const std::vector<Span>* Get(int w, int h)
    {
        constexpr int kMaxKeptSide = 4096;
        if (h > kMaxKeptSide || w > kMaxKeptSide)
            return nullptr;
        if (m_last && m_last->w == w && m_last->h == h)
            return &m_last->rows;
        for (Entry& e : m_entries) {
            if (e.w == w && e.h == h) {
                m_last = &e;
                return &e.rows;
            }
        }
        if (m_entries.size() >= 16)
            m_entries.pop_front();
        Entry& e = m_entries.emplace_back();
        e.w = w;
        e.h = h;
        e.rows.resize(size_t(h));
        e.allOutline = true;
        for (int y = 0; y < h; ++y) {
            const Span row = EllipseRow(w, h, y);
            e.rows[size_t(y)] = row;
            e.allOutline = e.allOutline && row.a == 0 && row.b == w && row.c >= row.d;
        }
        m_last = &e;
        return &e.rows;
    }

    // True when the ellipse of a w x h box covers the box and is outline on every
    // row (the smallest cells): its fill never shows, it is a black rectangle.
    bool AllOutline(int w, int h)
    {
        return Get(w, h) && m_last->allOutline;
    }

private:
    struct Entry
    {
        int w = 0, h = 0;
        std::vector<Span> rows;
        bool allOutline = false;
    };
    std::deque<Entry> m_entries;
    Entry* m_last = nullptr;
};

void FillRun(QRgb* line, int from, int to, int lo, int hi, QRgb color)
{
    from = std::max(from, lo);
    to = std::min(to, hi);
    if (from < to)
        std::fill(line + from, line + to, color);
}

}  // namespace

VisibleEdges VisibleColumns(const GridGeometry& g, int imageWidth)
{
    return Visible(g, g.cols, g.cellWidth, g.Left(), imageWidth);
}

VisibleEdges VisibleRows(const GridGeometry& g, int imageHeight)
{
    return Visible(g, g.rows, g.cellHeight, g.Top(), imageHeight);
}

namespace {

void FillCanvasRect(const Canvas& canvas, const QRect& rect, QRgb color)
{
    const QRect r = rect & canvas.Rect();
    if (r.isEmpty())
        return;
    color |= kBlack;
    QRgb* first = canvas.Line(r.top()) + r.left();
    std::fill(first, first + r.width(), color);
    for (int y = r.top() + 1; y <= r.bottom(); ++y)
        std::memcpy(canvas.Line(y) + r.left(), first, size_t(r.width()) * sizeof(QRgb));
}

}  // namespace

void FillRect(QImage& image, const QRect& rect, QRgb color)
{
    FillCanvasRect(Canvas(image), rect, color);
}

namespace {

void DrawEllipse(const Canvas& image, const QRect& box, QRgb fill, QRgb outline, EllipseRows& cache)
{
    const int w = box.width(), h = box.height();
    if (w <= 0 || h <= 0 || !box.intersects(image.Rect()))
        return;
    fill |= kBlack;
    outline |= kBlack;
    const std::vector<Span>* rows = cache.Get(w, h);
    const int y0 = std::max(0, -box.top());
    const int y1 = std::min(h, image.height - box.top());
    const int lo = -box.left();
    const int hi = image.width - box.left();
    const bool inside = lo <= 0 && hi >= w;
    for (int y = y0; y < y1; ++y) {
        const Span s = rows ? (*rows)[size_t(y)] : EllipseRow(w, h, y);
        if (s.b <= s.a)
            continue;
        QRgb* line = image.Line(box.top() + y) + box.left();
        if (inside && s.c < s.d) {
            std::fill(line + s.a, line + s.c, outline);
            std::fill(line + s.c, line + s.d, fill);
            std::fill(line + s.d, line + s.b, outline);
        } else if (s.c < s.d) {
            FillRun(line, s.a, s.c, lo, hi, outline);
            FillRun(line, s.c, s.d, lo, hi, fill);
            FillRun(line, s.d, s.b, lo, hi, outline);
        } else {
            FillRun(line, s.a, s.b, lo, hi, outline);
        }
    }
}

// One band of round cells, ellipses with a black outline: the visible columns up to
// last, only those whose wired entry is not 0 when wired is given. The smallest
// cells are all outline: a run of them goes as one black rectangle.
void DrawRoundBand(const Canvas& canvas, const VisibleEdges& xs, int last, int top, int bottom,
                   const COLORREF* cells, const COLORREF* wired, EllipseRows& cache)
{
    const int h = bottom - top;
    const int t = std::max(top, 0);
    const int b = std::min(bottom, canvas.height);
    if (t >= b)
        return;
    auto edge = [&](int col) { return xs.edges[size_t(col - xs.first)]; };
    for (int j = xs.first; j < last; ++j) {
        if (wired && !wired[j])
            continue;
        const int left = edge(j);
        if (cache.AllOutline(edge(j + 1) - left, h)) {
            int k = j;
            while (k + 1 < last && (!wired || wired[k + 1]) && cache.AllOutline(edge(k + 2) - edge(k + 1), h))
                ++k;
            const int from = std::max(left, 0);
            const int to = std::min(edge(k + 1), canvas.width);
            for (int y = t; y < b && from < to; ++y)
                std::fill(canvas.Line(y) + from, canvas.Line(y) + to, kBlack);
            j = k;
            continue;
        }
        DrawEllipse(canvas, QRect(left, top, edge(j + 1) - left, h), ToQRgb(cells[j]), kBlack, cache);
    }
}

}  // namespace

void FillEllipse(QImage& image, const QRect& box, QRgb fill, QRgb outline)
{
    EllipseRows cache;
    DrawEllipse(Canvas(image), box, fill, outline, cache);
}

void InvertOutline(QImage& image, const QRect& rect)
{
    if (rect.isEmpty())
        return;
    auto invert = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) {
            QRgb* p = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
            *p ^= 0x00FFFFFF;
        }
    };
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    for (int x = std::max(l, 0); x <= std::min(r, image.width() - 1); ++x) {
        invert(x, t);
        if (b != t)
            invert(x, b);
    }
    for (int y = std::max(t + 1, 0); y <= std::min(b - 1, image.height() - 1); ++y) {
        invert(l, y);
        if (r != l)
            invert(r, y);
    }
}

void PaintCells(QImage& image, const GridGeometry& g, const Frame& frame, bool round)
{
    const VisibleEdges xs = VisibleColumns(g, image.width());
    const VisibleEdges ys = VisibleRows(g, image.height());
    const int lastCol = std::min(xs.last, frame.m_cols);
    const int lastRow = std::min(ys.last, frame.m_rows);
    const Canvas canvas(image);
    const int width = canvas.width;
    EllipseRows ellipses;
    for (int i = ys.first; i < lastRow; ++i) {
        const int top = ys.edges[size_t(i - ys.first)];
        const int bottom = ys.edges[size_t(i - ys.first + 1)];
        const COLORREF* cells = frame.m_pixels.data() + size_t(i) * size_t(frame.m_cols);
        if (round) {
            DrawRoundBand(canvas, xs, lastCol, top, bottom, cells, nullptr, ellipses);
            continue;
        }
        const int t = std::max(top, 0);
        const int b = std::min(bottom, canvas.height);
        if (t >= b || xs.first >= lastCol)
            continue;
        // One line of the band, then copies of it.
        QRgb* line = canvas.Line(t);
        for (int j = xs.first; j < lastCol; ++j)
            FillRun(line, xs.edges[size_t(j - xs.first)], xs.edges[size_t(j - xs.first + 1)], 0, width,
                    ToQRgb(cells[j]));
        const int x0 = std::max(xs.edges.front(), 0);
        const int x1 = std::min(xs.edges[size_t(lastCol - xs.first)], width);
        for (int y = t + 1; y < b && x0 < x1; ++y)
            std::memcpy(canvas.Line(y) + x0, line + x0, size_t(x1 - x0) * sizeof(QRgb));
    }
}

void PaintWiredCells(QImage& image, const GridGeometry& g, const Frame& frame, const Frame* wiredCells, bool round)
{
    if (!wiredCells)
        return;
    // Only the visible cells are looked at, so a repaint costs what is visible
    // whatever the size of the wiring.
    const VisibleEdges xs = VisibleColumns(g, image.width());
    const VisibleEdges ys = VisibleRows(g, image.height());
    const int lastCol = std::min({xs.last, frame.m_cols, wiredCells->m_cols});
    const int lastRow = std::min({ys.last, frame.m_rows, wiredCells->m_rows});
    const Canvas canvas(image);
    EllipseRows ellipses;
    for (int i = ys.first; i < lastRow; ++i) {
        const int top = ys.edges[size_t(i - ys.first)];
        const int bottom = ys.edges[size_t(i - ys.first + 1)];
        const COLORREF* cells = frame.m_pixels.data() + size_t(i) * size_t(frame.m_cols);
        const COLORREF* wired = wiredCells->m_pixels.data() + size_t(i) * size_t(wiredCells->m_cols);
        if (round) {
            DrawRoundBand(canvas, xs, lastCol, top, bottom, cells, wired, ellipses);
            continue;
        }
        const int t = std::max(top, 0);
        const int b = std::min(bottom, canvas.height);
        if (t >= b)
            continue;
        // The wired cells of the band's first line, then each run copied down.
        QRgb* line = canvas.Line(t);
        const int count = lastCol - xs.first;
        const int x0 = xs.edges.front();
        if (b - t == 1 && count > 0 && x0 >= 0 && xs.edges[size_t(count)] - x0 == count &&
            x0 + count <= canvas.width) {
            // Cells of one pixel, all inside the picture.
            QRgb* dst = line + x0;
            for (int k = 0; k < count; ++k)
                if (wired[xs.first + k])
                    dst[k] = ToQRgb(cells[xs.first + k]) | kBlack;
            continue;
        }
        for (int j = xs.first; j < lastCol; ++j) {
            if (!wired[j])
                continue;
            const int from = std::max(xs.edges[size_t(j - xs.first)], 0);
            int k = j;
            while (k + 1 < lastCol && wired[k + 1])
                ++k;
            for (int c = j; c <= k; ++c)
                FillRun(line, xs.edges[size_t(c - xs.first)], xs.edges[size_t(c - xs.first + 1)], 0, canvas.width,
                        ToQRgb(cells[c]));
            const int to = std::min(xs.edges[size_t(k - xs.first + 1)], canvas.width);
            for (int y = t + 1; y < b && from < to; ++y)
                std::memcpy(canvas.Line(y) + from, line + from, size_t(to - from) * sizeof(QRgb));
            j = k;
        }
    }
}

void PaintGridLines(QImage& image, const GridGeometry& g, QRgb color)
{
    color |= kBlack;
    const Canvas canvas(image);
    const int width = canvas.width, height = canvas.height;
    const int left = g.Left(), top = g.Top();
    const int gw = g.GridWidth(), gh = g.GridHeight();
    // Horizontal lines from L to L + GW, the last pixel left out.
    for (int i = 0; i <= g.rows; ++i) {
        const int y = Edge(g, i, g.cellHeight, top);
        if (y < 0)
            continue;
        if (y >= height)
            break;
        FillRun(canvas.Line(y), left, left + gw, 0, width, color);
    }
    // Vertical lines from T to T + GH, drawn a scan line at a time.
    std::vector<int> xs;
    for (int j = 0; j <= g.cols; ++j) {
        const int x = Edge(g, j, g.cellWidth, left);
        if (x < 0)
            continue;
        if (x >= width)
            break;
        xs.push_back(x);
    }
    const int y1 = std::min(top + gh, height);
    for (int y = std::max(top, 0); y < y1 && !xs.empty(); ++y) {
        QRgb* line = canvas.Line(y);
        for (int x : xs)
            line[x] = color;
    }
}

void PaintWiringDots(QImage& image, const GridGeometry& g, const Frame* overlay, QRgb outline)
{
    const VisibleEdges xs = VisibleColumns(g, image.width());
    const VisibleEdges ys = VisibleRows(g, image.height());
    const int rx = g.DotRadiusX(), ry = g.DotRadiusY();
    EllipseRows ellipses;
    const Canvas canvas(image);
    for (int i = ys.first; i < ys.last; ++i) {
        for (int j = xs.first; j < xs.last; ++j) {
            const QPoint c = g.CellCentre(j, i);
            const QRgb fill = overlay && overlay->Contains(j, i) ? ToQRgb(overlay->At(j, i)) : kBlack;
            DrawEllipse(canvas, QRect(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), fill, outline, ellipses);
        }
    }
}

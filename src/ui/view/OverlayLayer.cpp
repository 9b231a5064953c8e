/*
 * Keeps an ordered stack of pictures, composes the visible ones into a cached back buffer, and
 * paints a copy of that buffer with any dragged item drawn on top. Changes mark the buffer dirty,
 * and Draw rebuilds it only then or when the size differs. A press takes a draggable item out of
 * the buffer, moves shift its position and hit region, and the release puts it back. Item pictures
 * must be 32-bit, since the drawing code reads their scan lines as QRgb; AddItem and Zoom see to
 * the conversion.
 */
#include "ui/view/OverlayLayer.h"

#include "media/Dib.h"
#include "render/CellPainter.h"
#include "render/GridGeometry.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <algorithm>
#include <vector>

namespace {

// Drawn sizes stay small enough that position plus size never overflows.
constexpr int kMaxDrawSide = 1 << 28;

QImage AsRgb32(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The right and bottom edges lie inside r, because QRect::right() is left + width - 1: a 5 x 4
// rectangle at (10, 10) gets its last column at x = 14 and its last row at y = 13.
void FrameRect(QImage& image, const QRect& r, QRgb color)
{
    if (r.isEmpty())
        return;
    FillRect(image, QRect(r.left(), r.top(), r.width(), 1), color);
    FillRect(image, QRect(r.left(), r.bottom(), r.width(), 1), color);
    FillRect(image, QRect(r.left(), r.top(), 1, r.height()), color);
    FillRect(image, QRect(r.right(), r.top(), 1, r.height()), color);
}

}  // namespace

QSize COverlayItem::DrawSize() const
{
    // A default QSize is (-1, -1) and so not valid, which selects the bitmap's own size. A zoom
    // down to 0 x 0 is valid and makes the item draw nothing.
    return m_drawSize.isValid() ? m_drawSize : m_bitmap.size();
}

void DrawOverlayItem(QImage& target, COverlayItem& item, const QRect& clip)
{
    if (item.m_bitmap.isNull())
        return;
    const QSize size = item.DrawSize();
    // Cutting to the target first bounds the work by the visible area, however large the zoomed
    // item is.
    const QRect dest = item.Bounds() & clip & target.rect();
    if (size.isEmpty() || dest.isEmpty())
        return;
    const QImage& src = item.m_bitmap;

    bool keyed = item.m_transparent;
    // The key colour is sampled at each draw and stored in the item, so it follows a bitmap that
    // Zoom has replaced. This is why the item is not const.
    if (keyed && item.m_keyPixel != QPoint(-1, -1)) {
        // A key pixel outside the picture gives no key colour: the picture is opaque.
        if (src.valid(item.m_keyPixel))
            item.m_keyColor = FromQRgb(src.pixel(item.m_keyPixel));
        else
            keyed = false;
    }
    // Only the colour bits are compared; the top byte is masked off on both sides.
    const QRgb key = ToQRgb(item.m_keyColor) & 0x00FFFFFF;

    // Each target pixel takes the picture's pixel under its centre.
    const int bw = src.width(), bh = src.height();
    std::vector<int> sx(size_t(dest.width()));
    // Worked in half pixels: a 2-pixel-wide bitmap drawn 4 wide takes columns 0, 0, 1, 1 (2/8,
    // 6/8, 10/8, 14/8). As dest lies within the item's bounds, the result stays from 0 to bw - 1.
    // The 64-bit product is needed because a large draw size times the bitmap width can pass 32
    // bits.
    for (int x = 0; x < dest.width(); ++x)
        sx[size_t(x)] = int((2 * qint64(dest.left() + x - item.m_pos.x()) + 1) * bw / (2 * qint64(size.width())));
    for (int y = dest.top(); y <= dest.bottom(); ++y) {
        const int sy = int((2 * qint64(y - item.m_pos.y()) + 1) * bh / (2 * qint64(size.height())));
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(y)) + dest.left();
        for (int x = 0; x < dest.width(); ++x) {
            const QRgb c = in[sx[size_t(x)]];
            if (!keyed || (c & 0x00FFFFFF) != key)
                out[x] = c | 0xFF000000;
        }
    }
}

void COverlayLayer::Attach(QWidget* view, const CDib* picture)
{
    // Neither pointer is owned. m_view turns null when the widget is destroyed, but m_picture is a
    // plain pointer and must stay valid as long as Zoom may be called.
    m_view = view;
    m_picture = picture;
    m_dirty = true;
}

bool COverlayLayer::AddItem(const COverlayItem& item)
{
    if (FindItem(item.m_id))
        return false;
    COverlayItem copy = item;
    copy.m_z = int(m_items.size());
    if (!copy.m_bitmap.isNull())
        copy.m_bitmap = AsRgb32(copy.m_bitmap);
    m_items.push_back(std::move(copy));
    m_dirty = true;
    return true;
}

void COverlayLayer::RemoveAll()
{
    m_items.clear();
    m_tipText.clear();
    m_dirty = true;
}

// The pointer goes into m_items, so do not keep it: AddItem may reallocate the vector, and the
// sort in Refresh may put another item in that slot.
COverlayItem* COverlayLayer::FindItem(int id)
{
    for (COverlayItem& item : m_items)
        if (item.m_id == id)
            return &item;
    return nullptr;
}

const COverlayItem* COverlayLayer::FindItem(int id) const
{
    return const_cast<COverlayLayer*>(this)->FindItem(id);
}

bool COverlayLayer::SetItemVisible(int id, bool visible)
{
    COverlayItem* item = FindItem(id);
    if (!item)
        return false;
    item->m_visible = visible;
    // Only marks the buffer; unlike SetItemPos this asks for no repaint, so the change shows at
    // the next one.
    m_dirty = true;
    return true;
}

bool COverlayLayer::GetItemPos(int id, QPoint* pos) const
{
    const COverlayItem* item = FindItem(id);
    if (!item)
        return false;
    if (pos)
        *pos = item->m_pos;
    return true;
}

bool COverlayLayer::SetItemPos(int id, const QPoint& pos)
{
    COverlayItem* item = FindItem(id);
    if (!item)
        return false;
    // The region moves by the difference, so this must run before m_pos is overwritten. Going from
    // (10, 10) to (15, 8) shifts it by (5, -2).
    item->m_region.translate(pos - item->m_pos);
    item->m_pos = pos;
    Refresh();
    return true;
}

void COverlayLayer::SetRegionFromBitmap(COverlayItem& item)
{
    item.m_hasRegion = 1;
    item.m_region = QRegion(QRect(QPoint(0, 0), item.m_bitmap.size()));
}

void COverlayLayer::EnableTooltips(bool on)
{
    m_tooltipsOn = on;
    // The tool tip is the application's; it exists once asked for.
    if (on)
        m_tooltipCreated = 1;
}

void COverlayLayer::SetWindowBackground(bool on, bool refresh)
{
    m_windowBackground = on;
    m_backColor = 0;
    // A palette needs a GUI application; without one the colour stays 0.
    if (on && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_backColor = FromQColor(QGuiApplication::palette().color(QPalette::Base));
    m_dirty = true;
    if (refresh)
        Refresh();
}

void COverlayLayer::Zoom(int id, float factor)
{
    // The factor accumulates for the whole layer: two calls with 2 give four times the loaded
    // size.
    m_zoom *= factor;
    COverlayItem* item = FindItem(id);
    if (!item)
        return;
    // The unscaled picture is fetched anew and the scaling happens only while drawing, so repeated
    // zooms lose no detail.
    if (m_picture && m_picture->GetBitmap())
        item->m_bitmap = AsRgb32(*m_picture->GetBitmap());
    const QSize loaded = item->m_bitmap.size();
    item->m_drawSize = QSize(std::clamp(TruncToInt(double(m_zoom) * loaded.width()), 0, kMaxDrawSide),
                             std::clamp(TruncToInt(double(m_zoom) * loaded.height()), 0, kMaxDrawSide));
    item->m_hasRegion = 1;
    // Bounds uses the draw size, so the region can only be rebuilt after m_drawSize is set.
    item->m_region = QRegion(item->Bounds());
    Refresh();
}

void COverlayLayer::Refresh()
{
    // A stable sort keeps the existing order of items with equal m_z. OnLButtonDown and the drag
    // drawing rely on this ascending order.
    std::stable_sort(m_items.begin(), m_items.end());
    m_dirty = true;
    Invalidate();
}

QSize COverlayLayer::ClientSize(const QRect& fallback) const
{
    if (m_view)
        return m_view->size().expandedTo(fallback.size());
    return fallback.size();
}

void COverlayLayer::Compose(const QSize& size)
{
    m_backBuffer = QImage(size, QImage::Format_RGB32);
    m_backBuffer.fill(ToQRgb(m_backColor));
    for (COverlayItem& item : m_items)
        if (item.m_visible)
            DrawOverlayItem(m_backBuffer, item, m_backBuffer.rect());
    m_dirty = false;
}

void COverlayLayer::Draw(QPainter& dc, const QRect& rect)
{
    // The buffer must reach the far corner of rect: for (10, 20) with size 30 x 40 the least size
    // is 40 x 60. A larger view enlarges it further.
    const QSize size = ClientSize(QRect(0, 0, rect.right() + 1, rect.bottom() + 1));
    if (m_dirty || m_backBuffer.size() != size)
        Compose(size);
    // Dragged items and press frames go into a copy, so they leave no trace in the buffer that the
    // next draw starts from.
    QImage working = m_backBuffer.copy();
    for (size_t i = 0; i < m_items.size(); ++i) {
        COverlayItem& item = m_items[i];
        if (item.m_dragging) {
            DrawOverlayItem(working, item, working.rect());
            if (!item.m_onTopWhileDragged) {
                // Later items stay above the dragged one where they overlap it.
                for (size_t j = i + 1; j < m_items.size(); ++j) {
                    COverlayItem& above = m_items[j];
                    // Only the overlap is redrawn; the rest of the upper item is already in the
                    // buffer.
                    if (above.m_visible && above.Bounds().intersects(item.Bounds()))
                        DrawOverlayItem(working, above, above.Bounds() & item.Bounds());
                }
            }
        }
        if (item.m_pressed)
            FrameRect(working, item.Bounds(), ToQRgb(item.m_highlightColor));
    }
    dc.drawImage(rect.topLeft(), working, QRect(QPoint(0, 0), rect.size()));
}

void COverlayLayer::OnLButtonDown(const QPoint& point)
{
    // Searches from the top of the stack down. The first hit ends the search even if it cannot be
    // dragged, so it shields the items beneath it.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        COverlayItem& item = *it;
        if (!item.m_visible || !item.m_hasRegion || !item.m_region.contains(point))
            continue;
        if (item.m_draggable) {
            item.m_dragAnchor = point;
            item.m_dragging = 1;
            item.m_visible = 0;  // it leaves the back buffer while it moves
        }
        if (item.m_highlightOnPress)
            item.m_pressed = 1;
        break;
    }
    Refresh();
}

void COverlayLayer::OnMouseMove(Qt::MouseButtons buttons, const QPoint& point)
{
    if (buttons & Qt::LeftButton) {
        bool moved = false;
        for (COverlayItem& item : m_items) {
            if (!item.m_dragging)
                continue;
            // Each step is measured from the previous one: an anchor at (10, 10) and the mouse at
            // (13, 12) move item and region by (3, 2), and (13, 12) becomes the new anchor.
            const QPoint delta = point - item.m_dragAnchor;
            item.m_pos += delta;
            item.m_region.translate(delta);
            item.m_dragAnchor = point;
            m_dragInProgress = 1;
            moved = true;
        }
        // Invalidate rather than Refresh: the buffer does not contain the dragged item, so it need
        // not be composed again.
        if (moved)
            Invalidate();
    }
    if (!m_tooltipsOn || m_dragInProgress)
        return;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        // An item without a name is passed over, so a named one below it can still show its tip.
        if (it->m_visible && it->m_hasRegion && it->m_region.contains(point) && !it->m_name.isEmpty()) {
            m_tipText = it->m_name;
            if (m_view && m_view->isVisible())
                QToolTip::showText(m_view->mapToGlobal(point), m_tipText, m_view);
            return;
        }
    }
    m_tipText.clear();
    QToolTip::hideText();
}

void COverlayLayer::OnLButtonUp()
{
    for (COverlayItem& item : m_items) {
        if (item.m_dragging) {
            // Only visible items can start a drag, so setting 1 restores the earlier state. The
            // Refresh below then composes the item at its new place.
            item.m_visible = 1;
            item.m_dragging = 0;
        }
        item.m_pressed = 0;
    }
    m_dragInProgress = 0;
    Refresh();
}

void COverlayLayer::Invalidate()
{
    if (m_view)
        m_view->update();
}

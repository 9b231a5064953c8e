#pragma once
// A layer of pictures drawn over part of the grid view that the mouse can drag;
// one colour of each picture may be transparent. The grid view keeps one layer for
// the wiring background picture.
//
// The static pictures are composed once into a back buffer of the view's size, so
// a drag redraws only the moving picture over a copy of it. A zoomed picture is
// drawn scaled and clipped to what is visible; no picture larger than the view is
// ever built.
#include "app/ColorRef.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

class CDib;
class QPainter;

class COverlayItem
{
public:
    virtual ~COverlayItem() = default;

    bool operator<(const COverlayItem& other) const { return m_z < other.m_z; }
    // The size the picture is drawn at: the zoomed size, else the bitmap's own.
    QSize DrawSize() const;
    // The area the picture covers in client coordinates.
    QRect Bounds() const { return QRect(m_pos, DrawSize()); }

    int m_id = 0;
    int m_z = 0;                    // drawn by ascending m_z
    QString m_name;                 // tool-tip text
    BYTE m_visible = 0;             // drawn into the back buffer
    BYTE m_hasRegion = 0;           // m_region is valid; only such items take the mouse
    BYTE m_draggable = 0;
    BYTE m_dragging = 0;
    BYTE m_onTopWhileDragged = 1;
    QPoint m_dragAnchor;            // mouse position of the last drag step
    BYTE m_transparent = 0;         // pixels of m_keyColor are not drawn
    COLORREF m_keyColor = 0;
    QPoint m_keyPixel{-1, -1};      // pixel whose colour becomes m_keyColor; -1, -1 keeps it
    QPoint m_pos;                   // top-left corner in client coordinates
    BYTE m_highlightOnPress = 0;    // frame the item while the button is held on it
    BYTE m_pressed = 0;
    COLORREF m_highlightColor = 0x0000FF;
    QImage m_bitmap;                // the picture
    QSize m_drawSize;               // set by zooming; empty: the bitmap's size
    QRegion m_region;               // hit region in client coordinates
};

class COverlayLayer
{
public:
    // The view the layer lies over (its size is the back buffer's; it repaints on
    // Refresh) and the picture that Zoom scales item pictures from.
    void Attach(QWidget* view, const CDib* picture);

    // False when an item with the same id exists; otherwise a copy is appended
    // with m_z = the number of items before it.
    bool AddItem(const COverlayItem& item);
    void RemoveAll();
    COverlayItem* FindItem(int id);
    const COverlayItem* FindItem(int id) const;
    // Each false for an id that no item has.
    bool SetItemVisible(int id, bool visible);
    bool GetItemPos(int id, QPoint* pos) const;
    // Moves the item and its region, then refreshes.
    bool SetItemPos(int id, const QPoint& pos);
    // Gives the item the hit region (0, 0, bitmap width, height); callers move it.
    static void SetRegionFromBitmap(COverlayItem& item);
    void EnableTooltips(bool on);
    // Fills the back buffer with the system's window colour instead of black.
    void SetWindowBackground(bool on, bool refresh);
    // Scales item id's picture to m_zoom x factor times the loaded picture's size.
    void Zoom(int id, float factor);
    // Sorts the items, recomposes the back buffer and repaints the view.
    void Refresh();
    // Draws the layer into dc at rect's top-left, rect's size.
    void Draw(QPainter& dc, const QRect& rect);

    void OnLButtonDown(const QPoint& point);
    void OnMouseMove(Qt::MouseButtons buttons, const QPoint& point);
    void OnLButtonUp();

    QImage m_backBuffer;
    float m_zoom = 1.0f;
    std::vector<COverlayItem> m_items;
    BYTE m_tooltipsOn = 0;
    BYTE m_tooltipCreated = 0;
    BYTE m_dragInProgress = 0;
    QString m_tipText;
    BYTE m_windowBackground = 0;
    COLORREF m_backColor = 0;

private:
    void Compose(const QSize& size);
    QSize ClientSize(const QRect& fallback) const;
    void Invalidate();

    QPointer<QWidget> m_view;
    const CDib* m_picture = nullptr;
    bool m_dirty = true;
};

// Draws one item into target (a 32-bit image in client coordinates), scaled to its
// draw size and clipped to clip; transparent items leave their key colour out.
void DrawOverlayItem(QImage& target, COverlayItem& item, const QRect& clip);

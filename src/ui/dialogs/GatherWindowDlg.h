#pragma once
// The red marker window of the sampling dialog: a frameless, resizable window
// whose inner (client) area is the rectangle of the screen that is sampled. It can
// be dragged anywhere and sized at its edges; its position and size go into the
// dialog. Translucent while idle; while sampling, its inner area is cut out of the
// window so that the screen below shows through and only the frame is seen.
#include "app/ColorRef.h"

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>

class CGatherDlg;

class CGatherWindowDlg : public QWidget
{
    Q_OBJECT
public:
    // Width of the frame around the sampled area, in pixels.
    static constexpr int kFrameWidth = 4;
    // Opacity while idle: 90 of 255.
    static constexpr int kIdleAlpha = 90;

    // owner is also the parent, so the marker takes input while the dialog is modal.
    explicit CGatherWindowDlg(CGatherDlg* owner);
    ~CGatherWindowDlg() override;

    // The one marker window, or null.
    static CGatherWindowDlg* Instance();

    // (window width - client width) / 2.
    int Border() const;
    // The sampled rectangle on the screen.
    QRect ClientRectOnScreen() const;
    // Moves and sizes the window so that its client area is (x, y, w, h).
    void PlaceClient(int x, int y, int w, int h);
    // Capturing: the inner area becomes a hole and the frame is opaque; otherwise the
    // whole window shows, translucent. Nothing happens when the mode is unchanged.
    void SetTransparentMode(bool capturing);

    // Handlers of the window's own moves and size changes.
    void OnMove();
    void OnSize();

    CGatherDlg* m_owner = nullptr;
    BYTE m_capturing = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Qt::Edges EdgesAt(const QPoint& p) const;
    // The window without its inner area.
    QRegion FrameRegion() const;

    bool m_asking = false;
    // A drag done by the window itself where the window system cannot do it.
    Qt::Edges m_dragEdges;
    bool m_dragging = false;
    QPoint m_dragStart;
    QRect m_dragGeometry;
};

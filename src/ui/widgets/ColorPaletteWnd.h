#pragma once
// The popup palette of a colour button: 228 colour cells, a preview with the colour
// in hexadecimal and a small button for the full colour dialog. While it is open it
// holds the mouse: moving over the cells previews them, moving anywhere else reads
// the pixel under the mouse (eyedropper), and releasing takes the preview. Only one
// popup is open at a time.
#include "app/ColorRef.h"

#include <QAbstractButton>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class CColorButton;

// The popup's more-colours button: a 16 x 16 face with three coloured squares.
class CMoreColorsButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CMoreColorsButton(QWidget* parent);
    QSize sizeHint() const override { return QSize(16, 16); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CColorPaletteWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CColorPaletteWnd(CColorButton* owner);
    ~CColorPaletteWnd() override;

    // The popup that is open now, or null.
    static CColorPaletteWnd* Current();

    // Sets both the preview and the colour at opening.
    void SetInitialColor(COLORREF color);

    COLORREF PreviewColor() const { return m_preview; }
    COLORREF OpeningColor() const { return m_openingColor; }
    int HighlightedCell() const { return m_highlight; }
    bool MovedSincePress() const { return m_moved; }
    CColorButton* Owner() const;
    CMoreColorsButton* MoreColorsButton() const { return m_moreColors; }

    // Mouse handling in global coordinates. fromOwner marks the press that opened
    // the popup on the colour button: releasing it unmoved keeps the popup open.
    void OnLButtonDown(const QPoint& global, bool fromOwner = false);
    void OnMouseMove(const QPoint& global);
    void OnLButtonUp(const QPoint& global);
    // Losing activation takes the preview when the mouse moved since the press.
    void OnDeactivated();

    // The owner closed the popup: it tells nobody anything any more.
    void Detach();

    // Takes or gives back the mouse; tracks whether the popup holds it.
    void CaptureMouse();
    void ReleaseCapture();
    bool HasCapture() const { return m_capture; }

    // Where the preview and its frame are drawn.
    static QRect PreviewRect() { return QRect(QPoint(5, 125), QPoint(39, 142)); }
    static QPoint TextOrigin() { return QPoint(80, 127); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetHighlight(int cell);
    void SendCursorHit(int hit);
    void Pick(COLORREF color);

    QPointer<CColorButton> m_owner;
    COLORREF m_preview = 0;
    COLORREF m_openingColor = 0;
    QPoint m_pressPoint;
    bool m_havePress = false;
    bool m_pressFromOwner = false;
    bool m_moved = false;
    int m_highlight = -1;
    bool m_capture = false;
    bool m_picked = false;
    CMoreColorsButton* m_moreColors = nullptr;

    static CColorPaletteWnd* s_current;
};

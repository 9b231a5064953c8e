#pragma once
// A flat push button that shows a picture with one colour made transparent,
// optionally with its text beside it. It shows no edge until the mouse hovers over
// it, then a black-framed white box lies behind the picture; a pressed button shows
// picture and text shifted by one pixel; a disabled one shows its text embossed.
// In check-box mode a click toggles it and a checked button looks pressed.
#include "app/ColorRef.h"

#include <QAbstractButton>
#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <array>

class CImageButton : public QAbstractButton
{
    Q_OBJECT
public:
    // A picture and the mask of its transparent pixels (set where the picture
    // shows the background).
    struct ImageRecord
    {
        QPixmap pixmap;
        QBitmap mask;
        int width = 0;
        int height = 0;
        COLORREF transparent = 0;
        bool IsSet() const { return !pixmap.isNull(); }
    };

    // Indexes of m_colors.
    enum ColorIndex { ColorBackIn = 0, ColorForeIn, ColorBackOut, ColorForeOut, ColorBackFocus, ColorForeFocus };

    explicit CImageButton(QWidget* parent = nullptr);
    explicit CImageButton(const QString& text, QWidget* parent = nullptr);

    // The pictures by number (ButtonPicture): the hovered/pressed one and an optional
    // normal one (0: none). Result as for the image form.
    int SetBitmaps(int pictureIn, COLORREF transparentIn, int pictureOut = 0, COLORREF transparentOut = 0);
    // Replaces the pictures; 0 on success, 1 when a picture has no size (the button
    // is then without pictures), 2 when a mask cannot be built.
    int SetBitmaps(const QImage& in, COLORREF transparentIn, const QImage& out = QImage(),
                   COLORREF transparentOut = 0);
    void SetDefaultColors(bool repaint = true);
    // Toggle mode, for buttons made with a check-box style.
    void SetCheckBoxMode(bool on);
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);
    // The dialog's default push button.
    void SetDefault(bool isDefault);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Mouse tracking, as the mouse-move handler runs it: hover on when the mouse is
    // over the button (not while dragging in with the left button), off elsewhere.
    void TrackHover(const QPoint& pos, Qt::MouseButtons buttons);
    // Removes the hover look (mouse left, focus lost, deactivated, disabled).
    void CancelHover();

    bool m_isDefault = false;
    bool m_isCheckBox = false;
    bool m_checked = false;
    bool m_flat = true;
    bool m_drawBorder = true;
    bool m_drawFocusRect = false;
    bool m_transparent = false;
    bool m_hover = false;
    bool m_pressed = false;
    bool m_focused = false;
    bool m_disabled = false;
    std::array<QColor, 6> m_colors;
    ImageRecord m_imageIn;
    ImageRecord m_imageOut;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Init();
    void FreeBitmaps();
    void DrawBorder(QPainter& p, const QRect& item);
    void DrawShadedBackground(QPainter& p, const QRect& item);
    static int MakeRecord(const QImage& image, COLORREF transparent, ImageRecord& record);
};

#pragma once
// A colour-picker button: it shows its colour with a small drop-down arrow, and
// pressing it opens the popup palette below it. The parent learns of a new colour
// through colorSet() (queued, like a posted command) and of every close of the
// popup through xcomboListLButtonUp().
#include "app/ColorRef.h"

#include <QAbstractButton>
#include <QCursor>
#include <QPointer>
#include <memory>

class CColorPaletteWnd;

class CColorButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);
    ~CColorButton() override;

    COLORREF GetColor() const { return m_color; }
    // Stores the colour, tells the parent (colorSet, queued), writes the colour's
    // text into the buddy window and repaints.
    void SetColor(COLORREF color);

    // A text window (a QLabel, QLineEdit or anything with a "text" property) that
    // shows the colour as FormatColorText(); null for none.
    void SetBuddy(QWidget* buddy) { m_hBuddy = buddy; }
    QWidget* Buddy() const { return m_hBuddy; }

    // "#" and the colour as "%02X%02X%02X" of red, green, blue.
    QString FormatColorText() const { return FormatColorText(m_color); }
    static QString FormatColorText(COLORREF color);

    // Opens the popup (or brings the open one back) and gives it the mouse; false
    // when it cannot be created.
    bool ShowPalette();
    void ClosePalette();
    bool IsPaletteOpen() const { return m_popupOpen; }
    CColorPaletteWnd* Palette() const;

    // What the popup tells its owner: the colour taken on release, the cursor to
    // show (hit 0 the picker, 1 the arrow), and that more colours were asked for.
    void OnPaletteLButtonUp(COLORREF color);
    void OnPaletteSetCursor(int hitCode);
    void OnMoreColors();

    // The eyedropper cursor: a 16 x 16 picker with its hot spot at the bottom left.
    const QCursor* PickCursor() const { return m_hPickCursor.get(); }

    QSize sizeHint() const override { return QSize(40, 22); }
    QSize minimumSizeHint() const override { return QSize(16, 12); }

signals:
    // The colour was set (the command the button sends its parent).
    void colorSet(COLORREF color);
    // The popup closed after a release; sent after every pick, changed or not.
    void xcomboListLButtonUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PlacePopup();
    void ShowCursorOnPopup(const QCursor& cursor);

    QPointer<QWidget> m_hBuddy;
    COLORREF m_color = 0;
    QPointer<CColorPaletteWnd> m_hPopup;
    bool m_popupOpen = false;
    std::unique_ptr<QCursor> m_hPickCursor;
    bool m_overrideCursor = false;
};

#pragma once
// A bar that hosts one panel and docks on any side of the main window or floats.
// Its caption strip carries a gripper, a close box and a docking button: docked at
// the top or bottom the strip runs down its left side, docked left or right along
// its top. The close box hides the bar, the docking button and a double click on
// the gripper float a docked bar and dock a floating one, and the gripper drags it.
#include "app/ColorRef.h"

#include <QDockWidget>
#include <QRect>
#include <QSize>

class QMainWindow;
class CDockBarCaption;

class CDockDialogBar : public QDockWidget
{
    Q_OBJECT
public:
    // What a point of the caption strip is over.
    enum HitCode { HitNowhere = 0, HitGripper = 2, HitClose = 3, HitEdge = 4, HitDockButton = 8 };

    explicit CDockDialogBar(QWidget* parent = nullptr);

    // Hosts the panel in a bar of the main window with the given title; the sizes
    // are taken from the panel. The main window then docks the bar.
    bool Create(QMainWindow* parent, QWidget* dialog, const QString& title);

    // Docked at the top or bottom (the caption strip on the left).
    bool IsDockedHorizontally() const;
    // Floats a docked bar; docks a floating one where it was docked last.
    void ToggleDocking();

    // The caption strip and its hit test, in the strip's own coordinates.
    CDockBarCaption* Caption() const { return m_caption; }
    int HitTest(const QPoint& pos) const;
    // Presses and double clicks on the caption strip.
    void OnNcLButtonDown(int hit);
    void OnNcLButtonDblClk(int hit);
    // Places the gripper and the two buttons for the strip's size and the bar's side.
    void RecalcLayout();

    // Members in the order of the design.
    QColor m_hilightColor;
    QColor m_shadowColor;
    QWidget* m_dialog = nullptr;   // the hosted panel, not owned
    QSize m_minSize{32, 32};
    QSize m_horzSize{200, 200};    // docked top or bottom
    QSize m_vertSize{200, 200};    // docked left or right
    QSize m_floatSize{200, 200};
    Qt::DockWidgetArea m_dockBarId = Qt::NoDockWidgetArea;   // the side it sits on
    QRect m_dockButtonRect;
    QRect m_closeRect;
    QRect m_gripperRect;
    bool m_drawGripper = true;
    COLORREF m_captionColor = 0xFF1496;   // the plain strip drawn without the gripper

private:
    void OnPlaceChanged();

    CDockBarCaption* m_caption = nullptr;
};

// The caption strip of a CDockDialogBar.
class CDockBarCaption : public QWidget
{
    Q_OBJECT
public:
    explicit CDockBarCaption(CDockDialogBar* bar);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The strip's width while it runs down the bar's left side.
    int VerticalStripWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CDockDialogBar* m_bar;
    int m_lastStripWidth = 0;
};

#pragma once
// Driving the canvas view's window in tests: window points of logical points at
// the top-left scroll position, and clicks of the left button.
#include <QPoint>
#include <QTest>
#include <QWidget>

// The test canvases have their origin at (-150, -120), so logical (x, y) shows at
// window point (x + 150, y + 120) before any scrolling.
inline QPoint CanvasWindowPoint(int x, int y)
{
    return QPoint(x + 150, y + 120);
}

inline void ClickAt(QWidget* port, QPoint window)
{
    QTest::mouseMove(port, window);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, window);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, window);
}

#pragma once
// The colour bar at the bottom of the main window: the palette and the pen colour.
#include <QWidget>

class CPaletteBar : public QWidget
{
    Q_OBJECT
public:
    explicit CPaletteBar(QWidget* parent = nullptr) : QWidget(parent) { setMinimumHeight(40); }
    void ReloadTexts() {}
};

#pragma once
// The " Line " page of the tool bar: wiring the lamps to the controller's ports.
#include <QWidget>

class CLinePanel : public QWidget
{
    Q_OBJECT
public:
    explicit CLinePanel(QWidget* parent = nullptr) : QWidget(parent) {}
    void ReloadTexts() {}
};

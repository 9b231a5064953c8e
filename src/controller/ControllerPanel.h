#pragma once
// The " Data " page of the tool bar: the controller's parameters and the RGB order.
#include <QWidget>

class CControllerPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CControllerPanel(QWidget* parent = nullptr) : QWidget(parent) {}
    void ReloadTexts() {}
};

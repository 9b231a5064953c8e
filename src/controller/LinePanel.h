#pragma once
// The " Line " page of the tool bar: wiring the lamps to the controller's ports.
// The tools themselves live in the engine; the page and the grid view's wiring mode
// forward their events to it and read its state.
#include "controller/LineToolEngine.h"

#include <QWidget>

class CLinePanel : public QWidget
{
    Q_OBJECT
public:
    explicit CLinePanel(QWidget* parent = nullptr) : QWidget(parent) {}
    void ReloadTexts() {}

    CLineToolEngine& Engine() { return m_engine; }

private:
    CLineToolEngine m_engine;
};

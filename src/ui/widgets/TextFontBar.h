#pragma once
// The text toolbar of the drawing canvas (fonts of text objects); created hidden.
#include <QToolBar>

class CTextFontBar : public QToolBar
{
    Q_OBJECT
public:
    explicit CTextFontBar(QWidget* parent = nullptr) : QToolBar(parent) {}
};

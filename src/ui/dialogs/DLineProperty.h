#pragma once
// The drawing-attribute property sheet of the canvas: a modeless tool window,
// created hidden.
#include <QDialog>

class CDLineProperty : public QDialog
{
    Q_OBJECT
public:
    explicit CDLineProperty(QWidget* parent = nullptr) : QDialog(parent, Qt::Tool) {}
};

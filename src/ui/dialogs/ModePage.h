#pragma once
// The drawing-mode page: the sixteen raster drawing modes with a description of the
// chosen one, and a background mode. No sheet holds it, so its choices reach no
// drawing.
#include "canvas/CanvasTypes.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTreeWidget;

class CMode : public QWidget
{
    Q_OBJECT
public:
    explicit CMode(QWidget* parent = nullptr);

    // The description of a mode name ("R2_BLACK" ...); empty for any other text,
    // such as the list's "DrawingMode" title.
    static QString Description(const QString& modeName);
    void OnDrawModeCheck();

    QString m_description;
    bool m_drawModeOn = false;
    int m_bkMode = OPAQUE;

    QTreeWidget* m_tree = nullptr;
    QPlainTextEdit* m_descriptionEdit = nullptr;
    QComboBox* m_bkModeCombo = nullptr;
    QCheckBox* m_drawModeCheck = nullptr;

private:
    void OnTreeSelection();
    void OnBkMode(int item);
};

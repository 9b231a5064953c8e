#pragma once
// The "Style" page of the canvas's property sheet: pen style and width, brush style
// and hatch, and background mode of new objects, with a pen and a brush preview.
#include "canvas/CanvasTypes.h"

#include <QWidget>
#include <QImage>

class CDLineDlg2;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class CDLineDlg1 : public QWidget
{
    Q_OBJECT
public:
    // colors is the colour page whose pen, brush and background colours the
    // previews show; it may be null.
    explicit CDLineDlg1(const CDLineDlg2* colors, QWidget* parent = nullptr);

    // Reads the width edit: false (with a message, the width kept) when it is not a
    // whole number from 1 to 10000.
    bool ReadWidth();
    // Shows the members in the controls.
    void UpdateControls();
    // The hatch style of a hatch radio index (0 to 5), in the radios' order.
    static int HatchStyleOfIndex(int index);
    void ApplyLanguage();

    // The previews drawn anew; the hatch radios enabled or not.
    void DrawPenPreview();
    void DrawBrushPreview(bool hatchEnabled);
    const QImage& PenPreview() const { return m_penImage; }
    const QImage& BrushPreview() const { return m_brushImage; }

    int m_bkMode = OPAQUE;
    int m_penWidth = 1;
    int m_hatchIndex = 0;
    int m_brushIndex = 0;
    int m_penStyle = PS_SOLID;
    int m_brushStyle = BS_HOLLOW;
    int m_hatchStyle = HS_BDIAGONAL;

    QComboBox* m_bkModeCombo = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QSpinBox* m_widthSpin = nullptr;
    QButtonGroup* m_penGroup = nullptr;
    QButtonGroup* m_brushGroup = nullptr;
    QButtonGroup* m_hatchGroup = nullptr;

signals:
    // A member changed from the controls.
    void valuesChanged();

private:
    void OnPenStyle(int style);
    void OnBrushStyle(int style);
    void OnHatch(int index);
    void OnBkMode(int item);
    void OnWidthText();

    const CDLineDlg2* m_colors;
    QLabel* m_penPreview = nullptr;
    QLabel* m_brushPreview = nullptr;
    QImage m_penImage;
    QImage m_brushImage;
};

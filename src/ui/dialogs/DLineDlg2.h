#pragma once
// The "Color " page of the canvas's property sheet: a current colour from sixteen
// presets, three sliders, the platform's colour dialog or the canvas's eyedropper,
// copied into the pen, brush and background colours whose boxes are checked.
#include "app/ColorRef.h"

#include <QWidget>
#include <array>

class CColorSwatch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class CDLineDlg2 : public QWidget
{
    Q_OBJECT
public:
    explicit CDLineDlg2(QWidget* parent = nullptr);

    // The current colour; copied into every checked target.
    void SetCurrentColor(COLORREF color);
    // The slider of a component moved.
    void OnSlider(int component, int value);
    // "pick up": the canvas samples the colour under the mouse.
    void OnPickUp();
    // "color palette": the platform's colour dialog.
    void OnColorPalette();
    // A target box clicked: the current colour goes to that target at once.
    void OnTarget(int target);
    void ApplyLanguage();

    enum Target { TargetPen = 0, TargetBrush = 1, TargetBackground = 2 };
    enum Component { Red = 0, Green = 1, Blue = 2 };

    // The sixteen preset colours in the order of their pictures.
    static const std::array<COLORREF, 16>& Presets();

    COLORREF m_curColor = 0;
    int m_pickMode = 0;
    COLORREF m_penColor = 0x000000;
    COLORREF m_brushColor = 0xFFFFFF;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_blue = 0;
    int m_green = 0;
    int m_red = 0;

    std::array<CColorSwatch*, 16> m_presets{};
    // Current, pen, brush and background colours.
    std::array<CColorSwatch*, 4> m_swatches{};
    std::array<QSlider*, 3> m_sliders{};
    std::array<QLineEdit*, 3> m_componentEdits{};
    std::array<QCheckBox*, 3> m_targets{};
    QPushButton* m_pickButton = nullptr;
    QPushButton* m_paletteButton = nullptr;

signals:
    void valuesChanged();

public:
    // The swatches, edits and (with moveSliders) sliders show the members.
    void ShowColors(bool moveSliders);

private:
    COLORREF& TargetColor(int target);

    std::array<QLabel*, 2> m_groupTitles{};
};

#pragma once
// The colour bar at the bottom of the main window: the pen colour, three basic and
// eight compose colours to pick as the pen colour, the palette of theApp as a strip
// of equal cells (left click picks an entry, right click opens the colour panel),
// and the radio buttons of the palette-cycle mode.
#include "app/ColorRef.h"
#include "ui/panels/HostedPanel.h"

#include <QRect>
#include <array>

class CColorSwatch;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

class CPaletteBar : public CHostedPanel
{
    Q_OBJECT
public:
    explicit CPaletteBar(QWidget* parent = nullptr);

    // Makes palette entry m_paletteIndex the pen colour and shows it.
    void SelectPaletteColor();
    // The texts of the current language.
    void ReloadTexts();

    // Left and right button presses at a point of the bar.
    void OnLeftButtonDown(const QPoint& point);
    void OnRightButtonDown(const QPoint& point);
    // A cycle-mode radio button was clicked (1002 None, 1030 Single ... 1033 Huge).
    void OnCycleModeClicked(int buttonId);

    // The palette strip in the bar's coordinates.
    QRect m_stripRect;

    CColorSwatch* m_penSwatch = nullptr;                 // 1016
    std::array<CColorSwatch*, 3> m_baseSwatches{};       // 1027 .. 1029
    std::array<CColorSwatch*, 8> m_composeSwatches{};    // 1019 .. 1026
    QLabel* m_baseLabel = nullptr;                       // 1010
    QLabel* m_composeLabel = nullptr;                    // 1011
    QGroupBox* m_cycleGroup = nullptr;                   // 1037
    QButtonGroup* m_cycleButtons = nullptr;              // 1002, 1030 .. 1033
    QWidget* m_stripPlace = nullptr;                     // 1036

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void UpdateStripRect();
    // The colour panel edits the palette; it runs modally.
    void RunColorPanel();
    void SetPenColor(COLORREF color);
    void ShowPenColor();
};

// Makes palette entry m_paletteIndex the pen colour through the main window's
// colour bar, or directly when there is none.
void SelectCurrentPaletteColor();

// After the pen painted a cell: in cycle mode Single the palette index advances and
// its entry becomes the pen colour; other modes keep both.
void PenPaletteStep();

#pragma once
// The colour panel: the palette editor that the colour bar opens. It works on a copy
// of the application palette, filled from a gradient table of the lamps' base
// colours, the colour dialog or palette files; OK hands the copy to the application.
#include "effects/ColorPanelModel.h"

#include <QDialog>

class CColorButton;
class CGradientArea;
class CPaletteStrip;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class CColorPanelDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CColorPanelDlg(QWidget* parent = nullptr);
    ~CColorPanelDlg() override;

    // Texts of the interface language, the table and the application's palette.
    void OnInitDialog();
    // Rebuilds the table from the two combos; the sliders start again at 0.
    void RefreshGradient();

    void OnCellPressed(GradientCell cell, Qt::MouseButton button, bool ctrl);
    void OnCellHovered(GradientCell cell);
    void OnSliderMoved();
    void OnEditChanged(int channel);
    void OnLevelsChanged();
    void OnModeChanged();
    void OnCustomColorsPicked();
    void OnClear();
    void OnDeleteLast();
    void OnRestore();
    void OnSystemColor();
    void OnOpenPalette();
    void OnSavePalette();
    // Hands the list to the application palette; an empty list ends as cancelled.
    void OnOK();

    const CColorPanelModel& Model() const { return m_model; }
    CColorPanelModel& Model() { return m_model; }

    // The texts that depend on the language.
    QString m_msgTooManyColors;
    QString m_filterName;
    QString m_msgGradientPalette;

    CColorButton* m_startButton = nullptr;  // 1003
    CColorButton* m_endButton = nullptr;    // 1048
    QSlider* m_sliderRed = nullptr;         // 1012
    QSlider* m_sliderGreen = nullptr;       // 1013
    QSlider* m_sliderBlue = nullptr;        // 1014
    QLineEdit* m_editRed = nullptr;         // 1018
    QLineEdit* m_editGreen = nullptr;       // 1019
    QLineEdit* m_editBlue = nullptr;        // 1020
    QLabel* m_labelRed = nullptr;           // 1010
    QLabel* m_labelGreen = nullptr;         // 1011
    QLabel* m_labelBlue = nullptr;          // 1031
    QLabel* m_labelBaseColor = nullptr;     // 1032
    QLabel* m_hoverColor = nullptr;         // 1028
    QLabel* m_labelColorGrade = nullptr;    // 1033
    QComboBox* m_levelsCombo = nullptr;     // 1021
    QComboBox* m_modeCombo = nullptr;       // 1067
    QLabel* m_startLabel = nullptr;
    QLabel* m_endLabel = nullptr;
    CGradientArea* m_gradientArea = nullptr;  // 1022
    QGroupBox* m_stripGroup = nullptr;        // 1034
    CPaletteStrip* m_strip = nullptr;         // 1023
    QPushButton* m_clearButton = nullptr;     // 1024
    QPushButton* m_deleteButton = nullptr;    // 1025
    QPushButton* m_restoreButton = nullptr;   // 1030
    QPushButton* m_systemButton = nullptr;    // 1029
    QPushButton* m_openButton = nullptr;      // 1026
    QPushButton* m_saveButton = nullptr;      // 1027
    QPushButton* m_okButton = nullptr;        // 1

private:
    void ApplyTexts();
    void SetSliders(const std::array<int, 3>& positions);
    void ShowTooManyColors(bool withIcon);
    void ShowAppendResult(CColorPanelModel::Append result);
    QString PaletteFilter() const;
    QString PaletteFolder() const;
    void Repaint();

    CColorPanelModel m_model;
};

// The colour bar's right click: runs the panel; true when the palette was replaced.
bool RunColorPanelDialog();

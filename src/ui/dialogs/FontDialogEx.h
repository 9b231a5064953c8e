#pragma once
// The font dialog of the text page: face, style, size, underline, strike-out and
// colour over Qt's font database, plus a "自定义" box with a fixed character cell
// width and height for the page's scrolls. The caller sets the cell members before
// showing it and reads them after OK.
#include "document/Frame.h"

#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CFontDialogEx : public QDialog
{
    Q_OBJECT
public:
    CFontDialogEx(const QFont& initial, COLORREF color, QWidget* parent);

    // The controls take the font, the colour and the cell members.
    void OnInitDialog();
    // The choice is kept; the cell sizes are read only while the box is ticked.
    void accept() override;

    QFont SelectedFont() const;
    COLORREF Color() const { return m_color; }

    bool m_custom = false;
    int m_cellWidth = 16;
    int m_cellHeight = 16;

    QFontComboBox* m_familyCombo = nullptr;
    QComboBox* m_styleCombo = nullptr;
    QComboBox* m_sizeCombo = nullptr;
    QCheckBox* m_underlineBox = nullptr;
    QCheckBox* m_strikeOutBox = nullptr;
    QPushButton* m_colorButton = nullptr;
    QLabel* m_sample = nullptr;
    QCheckBox* m_customBox = nullptr;   // 110
    QLineEdit* m_widthEdit = nullptr;   // 1004
    QLineEdit* m_heightEdit = nullptr;  // 1005

private:
    void ShowSample();
    void OnChooseColor();

    QFont m_initial;
    COLORREF m_color = 0;
};

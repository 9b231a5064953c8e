#pragma once
// The text page: rich text typed into a box at the grid's scale (red on black)
// scrolls up or left through the target rectangle, or appears page by page by a
// stunt effect. TextGenerator computes the frames; they are stored by the insert mode.
#include "document/Frame.h"
#include "ui/dialogs/AutoPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTextEdit;
struct TextRunParams;

class CTextPage : public CAutoPage
{
    Q_OBJECT
public:
    explicit CTextPage(QWidget* parent);

    void OnInitDialog() override;
    // Lays the text out and stores the chosen appearance's frames.
    void OnOK() override;
    // The font dialog for the selection (and the custom cells).
    void OnFont();
    // The slider's value wraps the box's lines at that many pixels.
    void OnSliderMoved(int value);
    void OnAppearanceChanged(int index);
    // Asks for an HTML file and puts its rich text into the box; a file that cannot
    // be read or holds no rich text gets a message and leaves the box as it was.
    void OnLoadText();

    // The run the controls describe, on the current grid and block region.
    TextRunParams Params() const;

    QLabel* m_inputLabel = nullptr;       // 1010
    QSlider* m_slider = nullptr;          // 1013
    QTextEdit* m_textEdit = nullptr;      // 1109
    QLabel* m_rangeLabel = nullptr;       // 1011
    QComboBox* m_appearanceCombo = nullptr;  // 1071
    QLabel* m_stepLabel = nullptr;        // 1031
    QLineEdit* m_stepEdit = nullptr;      // 1100
    QLabel* m_colorPadLabel = nullptr;    // 1032
    QComboBox* m_flowCombo = nullptr;     // 1111
    QPushButton* m_fontButton = nullptr;  // 1099
    QPushButton* m_loadButton = nullptr;
    QPushButton* m_okButton = nullptr;    // 1

    bool m_custom = false;
    int m_customWidth = 16;
    int m_customHeight = 16;
    QString m_lineTooLongText;
};

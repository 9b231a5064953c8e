#pragma once
// The colour replace dialog: a colour class, an exact colour or the RGB components
// of every cell of a range of frames are replaced. A click on a class label chooses
// it, "其它..." an exact colour; the swatches show the two choices.
#include "app/ColorRef.h"
#include "ui/dialogs/FrameDialogCommon.h"

#include <QDialog>
#include <QRect>
#include <array>

class CTextCellLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class CColorReplaceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CColorReplaceDlg(QWidget* parent = nullptr);

    // Texts of the language, the label rectangles, the range at the current frame.
    void OnInitDialog();
    // The class whose label holds point (dialog coordinates): old i, then new i.
    bool ChooseClassAt(const QPoint& point);
    // "其它...": the colour dialog (initially black); OK takes the colour.
    void OnOldOther();
    void OnNewOther();
    // Range check, then the same-choice check (each keeps the dialog open), then the
    // replacement over the frames.
    void OnOK();

    QString m_sameColorText;
    QString m_errorText;
    int m_oldClass = 8;
    int m_newClass = 9;
    std::array<QRect, 8> m_oldClassRects{};
    std::array<QRect, 8> m_newClassRects{};
    QRect m_oldSwatchRect;
    QRect m_newSwatchRect;
    std::array<COLORREF, 8> m_oldClassColors{};
    std::array<COLORREF, 8> m_newClassColors{};
    COLORREF m_oldColor = 0x0064FF;
    COLORREF m_newColor = 0x64FF00;

    QLabel* m_oldLabel = nullptr;                   // 1032
    CTextCellLabel* m_oldSwatch = nullptr;          // 1066
    QPushButton* m_oldOtherButton = nullptr;        // 1068
    std::array<CTextCellLabel*, 8> m_oldClassLabels{};  // 1016..1023
    QLabel* m_newLabel = nullptr;                   // 1033
    CTextCellLabel* m_newSwatch = nullptr;          // 1067
    QPushButton* m_newOtherButton = nullptr;        // 1069
    std::array<CTextCellLabel*, 8> m_newClassLabels{};  // 1024..1031
    QCheckBox* m_permuteCheck = nullptr;            // 1070
    QComboBox* m_permutationCombo = nullptr;        // 1071
    FrameRangeControls m_range;
    CTextCellLabel* m_hintLabel = nullptr;          // 1034
    QPushButton* m_okButton = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void TakeLabelRects();
    void ShowSwatches();
};

bool RunColorReplaceDlg();

#pragma once
// The brightness curve dialog: two control points, dragged on the plot or typed,
// and a frame range. Its result is read by nothing: no frame changes.
#include "document/BrightnessCurve.h"
#include "ui/dialogs/FrameDialogCommon.h"

#include <QDialog>

class CBrightnessPlot;
class QLineEdit;
class QPushButton;

class CBrightnessDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CBrightnessDlg(QWidget* parent = nullptr);

    // The points into the edits, the range at the current frame.
    void OnInitDialog();
    // Leaving a Y edit reads the edits; leaving an X edit also puts the points in order.
    // While an edit holds no valid value they wait for OK.
    void OnKillFocusY();
    void OnKillFocusX();
    // The coordinates must be 0..255 and the range valid (each message keeps the
    // dialog open); the points are put in order first.
    void OnOK();

    BrightnessCurve m_curve;
    QString m_errorText;

    CBrightnessPlot* m_plot = nullptr;  // 1062
    QLineEdit* m_x1Edit = nullptr;      // 1064
    QLineEdit* m_y1Edit = nullptr;      // 1086
    QLineEdit* m_x2Edit = nullptr;      // 1108
    QLineEdit* m_y2Edit = nullptr;      // 1109
    FrameRangeControls m_range;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

private:
    // The edits into the curve; false, and nothing read, while one holds a value that
    // is not 0..255 (with report: the message and the focus on that edit, which
    // happens only on OK, never inside a change of focus).
    bool ReadEdits(bool report);
    void WriteEdits();
};

bool RunBrightnessDlg(QPoint first, QPoint second);

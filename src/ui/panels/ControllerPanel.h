#pragma once
// The " Data " page of the tool bar: the controller's parameters (model, output
// format, gray levels and the fields that stay hidden with their defaults) and the
// RGB-order list with its cycle, null rows, row drag and drop and its *.zeph files.
// Data generation and USB output read it through ControllerPanelLink.
#include "controller/ControllerSettings.h"
#include "ui/panels/HostedPanel.h"

#include <QPoint>
#include <memory>

class CUpDownControl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RgbOrderModel;

class CControllerPanel : public CHostedPanel, public ControllerPanelLink
{
    Q_OBJECT
public:
    explicit CControllerPanel(QWidget* parent = nullptr);
    ~CControllerPanel() override;

    // Selects 256 gray levels, builds one group for pixel 1 and shows the members.
    bool OnInitDialog();
    // The label and button texts of theApp's language.
    void ApplyLanguageTexts();
    // The main window's language switch.
    void ReloadTexts() { ApplyLanguageTexts(); }

    // Controls to members (true) or members to controls (false). Reading keeps a
    // member whose edit holds no number; writing never re-runs the edit handlers.
    void UpdateData(bool saveAndValidate);
    // The gray-level combo's number.
    int GrayLevels() const;
    // The members as last exchanged.
    const ControllerSettings& Settings() const { return m_settings; }

    // ControllerPanelLink.
    ControllerSettings ReadSettings() override;
    void RebuildRgbOrderList() override;

    // Handlers.
    void OnChangeCycle();
    void OnAddNull();
    void OnChangeSdSpeed();
    void OnOpenOrderFile();
    void OnSaveOrderFile();
    void OnChangeClock();
    void OnDeltaPosDuty(int delta);
    void OnKillFocusClock();
    void OnSelEndOkFormat();
    void OnDblClkList() {}

    // Row drag in the list. Points are in the panel's coordinates.
    void OnBeginDrag(int row, const QPoint& point);
    void OnMouseMove(const QPoint& point);
    void OnLButtonUp(const QPoint& point);
    bool IsDragging() const { return m_dragging; }
    // The drop rule: the row 10 pixels below a point of the list's rows, or the row
    // count (after the last row) when there is none.
    int DropRowAt(const QPoint& point) const;

    QGroupBox* m_propertyGroup = nullptr;   // "属性："
    QLabel* m_controllerLabel = nullptr;    // "控制器："
    QComboBox* m_controllerCombo = nullptr;
    QLabel* m_formatLabel = nullptr;        // "通信格式："
    QComboBox* m_formatCombo = nullptr;
    QLabel* m_grayLabel = nullptr;          // "灰度级别："
    QComboBox* m_grayCombo = nullptr;
    // Hidden: their values keep the defaults.
    QLabel* m_sdSpeedLabel = nullptr;       // "SD卡速度："
    QLineEdit* m_sdSpeedEdit = nullptr;
    QCheckBox* m_scanCheck = nullptr;       // "扫描增强"
    QLineEdit* m_clockCount1Edit = nullptr;
    QLineEdit* m_clockCount2Edit = nullptr;
    QLineEdit* m_clockEdit = nullptr;
    CUpDownControl* m_dutySpin = nullptr;

    QGroupBox* m_orderGroup = nullptr;      // "RGB顺序"
    QLabel* m_cycleLabel = nullptr;         // "周期："
    QLineEdit* m_cycleEdit = nullptr;
    QPushButton* m_nullButton = nullptr;    // "null"
    QTableView* m_list = nullptr;
    QPushButton* m_openButton = nullptr;    // "打开"
    QPushButton* m_saveButton = nullptr;    // "保存"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A drag in progress ends when the page goes (a tab change, playback).
    void hideEvent(QHideEvent* event) override;

private:
    void CreateControls();
    // A point of the panel over the list's rows or its scroll bar (not its header).
    bool IsOverList(const QPoint& point) const;
    // Scrolls one row when the point is over the top or the last fully visible row.
    void AutoScroll(const QPoint& point);
    void EndDrag();

    ControllerSettings m_settings;
    RgbOrderModel* m_model = nullptr;

    // Drag state.
    bool m_dragging = false;
    int m_dragRow = -1;
    std::unique_ptr<QLabel> m_dragImage;
    bool m_overList = false;    // the list is under the cursor
    QPoint m_lastPoint;
    int m_pressRow = -1;        // the row the left button went down on
    QPoint m_pressPos;          // where, in the list's rows
};

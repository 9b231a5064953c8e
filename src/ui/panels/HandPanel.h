#pragma once
// The "Animate" page of the tool bar: the six frame actions A, D, W, S, B, F with
// their action type, colour-mix operation and repeat count; the pen switch; the
// fill and insert modes; save and all light; the block region with its define,
// move and cancel buttons; the USB device list and the live-output switch.
#include "app/ColorRef.h"
#include "app/PanelLinks.h"
#include "controller/UsbLiveOutput.h"
#include "document/BlockRegion.h"
#include "effects/hand/HandActionEngine.h"
#include "ui/panels/HostedPanel.h"

#include <QPointer>
#include <array>
#include <memory>

struct Frame;
class CImageButton;
class CPlaybackController;
class HandPanelActionHost;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class CHandPanel : public CHostedPanel, public HandPanelLink, public UsbLiveOutputHost
{
    Q_OBJECT
public:
    // The seven image buttons in m_buttons.
    enum ButtonIndex { ButtonA = 0, ButtonD, ButtonW, ButtonS, ButtonB, ButtonF, ButtonPen };

    explicit CHandPanel(QWidget* parent = nullptr);
    ~CHandPanel() override;

    // The texts of the current language (also the tool tips once they exist).
    void ReloadTexts();
    // Forgets the action caches and cancels the block region (its rectangle stays).
    void Reset() override;

    // Mixes the incoming colour b into the cell colour a by the selected operation.
    COLORREF MixColor(COLORREF a, COLORREF b) const;
    // The selections the actions read when they run.
    int ActionType() const;
    int ColorMixSelection() const;
    int MixSelection() const override { return ColorMixSelection(); }
    // The step of the actions: the repeat count, 0 when empty.
    int RepeatCount() const;
    // Reads the check box "USB" and the device list's selection into the USB output.
    void UpdateData();

    // Handlers.
    void OnActionTypeChanged();
    // The frame actions of the buttons and keys A, D, W, S, B, F.
    virtual void OnActionA();
    virtual void OnActionD();
    virtual void OnActionW();
    virtual void OnActionS();
    virtual void OnActionB();
    virtual void OnActionF();
    void OnSaveFrame();
    void OnAllLight();
    void OnRegionDefine();
    void OnRegionCancel();
    void OnRegionMove();
    void OnInsertModeChanged();
    void OnFillModeChanged();
    void OnPenToggle();

    // Live USB output (controller/UsbLiveOutput.h): the device list, opening the
    // device, sending the frame on show (paramsOnly 0) or the parameter block (1),
    // and controller commands. The panel shows the list and the "USB" box.
    virtual void FillUsbDeviceList();
    virtual void UsbOpen();
    virtual int UsbSendFrame(int paramsOnly);
    virtual void UsbSendCommand(int code);
    CUsbLiveOutput& UsbOutput() { return *m_usbOutput; }
    bool UsbDevicePresent() const { return m_usbOutput->m_usbDevicePresent != 0; }
    bool UsbSync() const { return m_usbOutput->m_usbSync; }
    // During playback a send shows the playback's frame on show, else the current frame.
    void SetPlaybackController(const CPlaybackController* playback);

    // The USB output's host.
    void ReadControls() override { UpdateData(); }
    void ShowDeviceList(const QStringList& entries) override;
    const Frame* FrameOnShow() override;

    // Runs the block-move dialog on m_region; true when it ended with OK.
    virtual bool RunBlockMoveDialog();

    // Runs the action of key with the selections the panel shows now.
    void RunAction(HandKey key);
    // The actions and what they keep between presses (the Rotate sector table, the
    // rotation phase).
    CHandActionEngine& ActionEngine() { return *m_actionEngine; }

    std::array<CImageButton*, 7> m_buttons{};
    // The frame an action reads (the current frame when it starts); not owned.
    Frame* m_workFrame = nullptr;
    BlockRegion m_region;

    QGroupBox* m_operationGroup = nullptr;       // 1010
    QComboBox* m_actionTypeCombo = nullptr;      // 1038
    QLineEdit* m_repeatEdit = nullptr;           // 1039
    QComboBox* m_mixCombo = nullptr;             // 1007
    QGroupBox* m_lowerGroup = nullptr;
    QPushButton* m_saveButton = nullptr;         // 1048
    QPushButton* m_allLightButton = nullptr;     // 1049
    QComboBox* m_fillModeCombo = nullptr;        // 1050
    QComboBox* m_insertModeCombo = nullptr;      // 1051
    QPushButton* m_regionDefineButton = nullptr; // 1052
    QPushButton* m_regionMoveButton = nullptr;   // 1054
    QPushButton* m_regionCancelButton = nullptr; // 1053
    QComboBox* m_usbCombo = nullptr;             // 1003
    QCheckBox* m_usbCheck = nullptr;             // 1023

protected:
    bool KeepsFocus(const QWidget* focused) const override;

private:
    void CreateControls();
    void OnInitDialog();
    void SetActionPictures(int actionType);
    void CreateToolTips();
    // The tips in a language: the English texts in 1, the Chinese ones otherwise
    // (converted in 2).
    void SetToolTipTexts(BYTE language);

    bool m_toolTipActive = false;
    std::unique_ptr<HandPanelActionHost> m_actionHost;
    std::unique_ptr<CHandActionEngine> m_actionEngine;
    std::unique_ptr<CUsbLiveOutput> m_usbOutput;
    QPointer<const CPlaybackController> m_playback;
};

// The hand panel's colour mix, or Replace when there is no hand panel.
COLORREF MixColorByHandPanel(COLORREF a, COLORREF b);

// The main window's commands on the animation as a whole: playback, the frame and
// block clipboard operations, inversion, colour replacement, frame repetition,
// brightness, and device changes.
#include "ui/main/MainFrame.h"

#include "app/CommandIds.h"
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "document/QuorvelDoc.h"
#include "ui/widgets/CoolTabCtrl.h"
#include "ui/dialogs/FrameDialogs.h"
#include "ui/panels/HandPanel.h"
#include "ui/panels/HostedPanel.h"
#include "ui/panels/PlayPanel.h"
#include "ui/view/QuorvelView.h"


namespace {

// The controller's play and stop commands.
constexpr int kUsbPlayCommand = 145;
constexpr int kUsbStopCommand = 146;

bool BlockUsable()
{
    return UsableBlockRegion().has_value();
}

int FrameCount()
{
    return theApp.m_pDoc ? theApp.m_pDoc->m_frames.GetCount() : 0;
}

}  // namespace

void CMainFrame::RegisterFrameCommands()
{
    CommandMap& c = m_commands;
    c.On(CmdPlay, [this] { OnPlay(); });
    c.OnUpdate(CmdPlay, [this](CommandState& s) { s.enabled = CanPlay(); });
    c.On(CmdStop, [this] { OnStop(); });
    c.OnUpdate(CmdStop, [this](CommandState& s) { s.enabled = m_playback.IsPlaying(); });
    c.On(CmdEditCut, [this] { OnEditCut(); });
    c.On(CmdEditPaste, [this] { OnEditPaste(); });
    c.On(CmdEditDelete, [this] { OnEditDelete(); });
    c.On(CmdColorInvert, [this] { OnColorInvert(); });
    c.On(CmdColorReplace, [this] { OnColorReplace(); });
    c.On(CmdFrameRepeat, [this] { OnFrameRepeat(); });
    c.On(CmdBrightness, [this] { OnBrightness(); });
}

bool CMainFrame::CanPlay() const
{
    return !m_playback.IsPlaying() && FrameCount() > 1 && theApp.m_viewKind == ViewKindGrid;
}

void CMainFrame::OnPlay()
{
    if (!CanPlay() || !m_view)
        return;
    // The "Animate" page: the view leaves wiring mode.
    if (m_tabCtrl)
        m_tabCtrl->SetActivePage(0);
    update();

    // The play starts at the current frame and counts from its number.
    m_playback.Play(theApp.m_pDoc, theApp.m_curFramePos, theApp.m_playFps);
    EnterFullScreen();
    m_view->setFocus(Qt::OtherFocusReason);

    if (CHandPanel* hand = theApp.m_pHandPanel) {
        hand->UsbSendCommand(kUsbPlayCommand);
        hand->UsbSendFrame(1);
    }
}

void CMainFrame::OnStop()
{
    if (!m_playback.IsPlaying())
        return;
    m_playback.Stop();
    LeaveFullScreen();

    // Editing goes on with the frame that was current before playback, which
    // playback never moved; the strip shows its number again.
    theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
    if (theApp.m_pPlayPanel && theApp.m_curFramePos && theApp.m_pDoc)
        theApp.m_pPlayPanel->ShowCurrentFrame(theApp.m_pDoc->m_frames.IndexOf(theApp.m_curFramePos));
    InvalidateGridView();
    if (m_view)
        m_view->update();

    if (CHandPanel* hand = theApp.m_pHandPanel)
        hand->UsbSendCommand(kUsbStopCommand);
    m_router.UpdateActions();
}

void CMainFrame::UpdatePlayPanelAfterRemoval()
{
    PlayPanelLink* panel = theApp.m_pPlayPanel;
    if (!panel)
        return;
    const int count = FrameCount();
    panel->SetFrameCount(count, false);
    if (count > 0 && panel->GetCurrentFrameIndex() >= count)
        panel->ShowCurrentFrame(count - 1);
}

void CMainFrame::OnEditCut()
{
    StopPlaybackFirst();
    const FrameRangeOp op = BlockUsable() ? FrameRangeOp::BlockCut : FrameRangeOp::FrameCut;
    if (RunFrameRangeDialog(op) && op == FrameRangeOp::FrameCut)
        UpdatePlayPanelAfterRemoval();
    InvalidateGridView();
}

void CMainFrame::OnEditDelete()
{
    StopPlaybackFirst();
    RunFrameRangeDialog(BlockUsable() ? FrameRangeOp::BlockClear : FrameRangeOp::FrameDelete);
    UpdatePlayPanelAfterRemoval();
    InvalidateGridView();
}

void CMainFrame::OnColorInvert()
{
    StopPlaybackFirst();
    RunFrameRangeDialog(BlockUsable() ? FrameRangeOp::BlockInvert : FrameRangeOp::FrameInvert);
    InvalidateGridView();
}

void CMainFrame::OnEditPaste()
{
    PasteFramesOrReportEmpty();
    InvalidateGridView();
}

void CMainFrame::OnColorReplace()
{
    StopPlaybackFirst();
    RunColorReplaceDialog();
    InvalidateGridView();
}

void CMainFrame::OnFrameRepeat()
{
    StopPlaybackFirst();
    RunFrameRepeatDialog();
    InvalidateGridView();
}

void CMainFrame::OnBrightness()
{
    // The curve the dialog shows is not applied to any frame.
    RunBrightnessDialog(QPoint(50, 50), QPoint(200, 200));
}

bool CMainFrame::OnDeviceChange()
{
    if (CHandPanel* hand = theApp.m_pHandPanel)
        hand->UsbOpen();
    return true;
}

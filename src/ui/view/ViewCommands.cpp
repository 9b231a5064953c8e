// The grid view's commands, its wiring mode and background picture, the block
// pop-up menu and the play timer.
#include "ui/view/QuorvelView.h"

#include "app/CommandIds.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "document/QuorvelDoc.h"
#include "media/Dib.h"
#include "ui/dialogs/FrameDialogs.h"
#include "ui/dialogs/GridOptionsDlg.h"
#include "ui/panels/HandPanel.h"
#include "ui/widgets/MainWindowHost.h"
#include "ui/widgets/PopupMenu.h"
#include "app/Prompt.h"

#include <QAction>
#include <QMenu>

namespace {

// The block pop-up menu: the commands and their texts in Chinese and English.
struct BlockMenuItem
{
    int id;
    const char* chinese;
    const char* english;
};
// The text after the tab goes into the menu's shortcut column; it registers no key.
const BlockMenuItem kBlockMenu[] = {
    {CmdEditCut, "块剪切\tCtrl+X", "Block cut\tCtrl+X"},
    {CmdEditCopy, "块复制\tCtrl+C", "Block copy\tCtrl+C"},
    {CmdEditPaste, "块粘贴\tCtrl+V", "Block paste\tCtrl+V"},
    {CmdEditDelete, "块删除\tDel", "Block delete\tDelete"},
};

// The name of the wiring background item (its tool tip, which is never shown).
const QString kBackgroundItemName = QStringLiteral("Background");
// ZoomBy, Pan and the scroll bars reach this item through the literal 1, so the id cannot change
// here alone.
constexpr int kBackgroundItemId = 1;

}  // namespace

// The handlers capture this, so the map must not be run after the view is gone.
// SendCommandToMainWindow runs them directly when there is no main window.
void CQuorvelView::RegisterCommands()
{
    CommandMap& c = m_commands;
    c.On(CmdFilePrint, [this] { OnFilePrint(); });
    c.On(CmdFilePrintDirect, [this] { OnFilePrintDirect(); });
    c.On(CmdFilePrintPreview, [this] { OnFilePrintPreview(); });
    c.On(CmdShowGrid, [this] { OnShowGrid(); });
    c.OnUpdate(CmdShowGrid, [this](CommandState& s) { s.checked = m_showGrid != 0; });
    c.On(CmdSystemParameters, [this] { OnSystemParameters(); });
    c.On(CmdOriginalSize, [this] { OnOriginalSize(); });
    c.On(CmdScrollDisplay, [this] { OnScrollDisplay(); });
    c.OnUpdate(CmdScrollDisplay, [](CommandState& s) { s.enabled = false; });
    c.On(CmdEditCut, [this] { OnEditCut(); });
    c.On(CmdEditCopy, [this] { OnEditCopy(); });
    c.On(CmdEditPaste, [this] { OnEditPaste(); });
    c.On(CmdEditDelete, [this] { OnEditDelete(); });
}

// The main window gets the command first. Without one the view runs its own handler, which keeps
// keys and the block menu working for the commands registered above.
void CQuorvelView::SendCommandToMainWindow(int id)
{
    if (MainWindowHost* frame = TheMainWindow()) {
        frame->SendCommand(id);
        return;
    }
    CommandState state;
    // A false from Update skips the enabled test, so the command runs; otherwise the state it
    // filled in decides.
    if (!m_commands.Update(id, state) || state.enabled)
        m_commands.Run(id);
}

void CQuorvelView::OnShowGrid()
{
    m_showGrid = m_showGrid ? 0 : 1;
    update();
}

void CQuorvelView::OnSystemParameters()
{
    // The dialog edits copies, so a cancelled dialog leaves the view's settings as they were.
    COLORREF gridColor = m_gridLineColor;
    BYTE round = m_roundCells;
    if (!RunGridOptionsDialog(gridColor, round))
        return;
    m_gridLineColor = gridColor;
    m_roundCells = round;
    update();
}

void CQuorvelView::OnOriginalSize()
{
    ResetView();
}

void CQuorvelView::OnScrollDisplay()
{
    // While this is set, Pan ignores the arrow keys.
    m_fitMode = m_fitMode ? 0 : 1;
    update();
}

void CQuorvelView::OnEditCut()
{
    if (MainWindowHost* frame = TheMainWindow())
        frame->OnEditCut();
}

void CQuorvelView::OnEditCopy()
{
    // A usable block region turns the same command from copying whole frames into copying the
    // block.
    RunFrameRangeDialog(UsableBlockRegion() ? FrameRangeOp::BlockCopy : FrameRangeOp::FrameCopy);
}

void CQuorvelView::OnEditPaste()
{
    PasteFramesOrReportEmpty();
}

void CQuorvelView::OnEditDelete()
{
    if (MainWindowHost* frame = TheMainWindow())
        frame->OnEditDelete();
}

// --- wiring mode -------------------------------------------------------------------

void CQuorvelView::SetWiringMode(int tab)
{
    // Tab 2 enters the wiring mode and any other value leaves it. The engine and the document may
    // both be missing, so each use is tested.
    CLineToolEngine* engine = LineEngine();
    if (tab != 2) {
        m_inWiringMode = 0;
        m_dragCell = kNoCellPoint;
        if (engine)
            engine->LeaveWiringMode();
        update();
        return;
    }
    // Clears the cells of an earlier drag, or the first repaint would still show them.
    m_dragCell = kNoCellPoint;
    m_dragStartCell = kNoCellPoint;
    CQuorvelDoc* doc = m_pDocument;
    if (engine)
        engine->SetWiringMode(doc, WiringLed);
    update();
    if (doc)
        doc->m_wiringMode = WiringLed;
    if (MainFrameLink* main = theApp.m_pMainFrameLink)
        main->SetStatusPaneText(0, m_wiringHint);
    setFocus(Qt::OtherFocusReason);
    // Set last, yet in time for the repaint: update() above only queues a paint event, which is
    // handled after this method returns.
    m_inWiringMode = 1;
}

void CQuorvelView::LoadWiringBackground()
{
    const QString path = CurrentPrompter().OpenFileName(
        this, QString(), QString(), QStringLiteral("位图文件 (*.bmp *.dib);;All Files (*)"));
    if (path.isEmpty())
        return;
    // The picture is read aside first: one that cannot be read keeps what is shown.
    auto picture = std::make_unique<CDib>();
    if (!picture->LoadFile(path) || !picture->GetBitmap()) {
        MessageBox(QStringLiteral("OpenFileError"), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
    // The view owns the picture and gives the overlay a bare pointer. The assignment destroys the
    // old picture, so Attach has to follow at once with the new one.
    m_pBackgroundDib = std::move(picture);
    m_overlay.Attach(this, m_pBackgroundDib.get());
    // Just one background exists at a time; loading another replaces it and starts again at zoom
    // 1.
    m_overlay.RemoveAll();
    m_overlay.m_zoom = 1.0f;

    COverlayItem item;
    item.m_id = kBackgroundItemId;
    item.m_name = kBackgroundItemName;
    item.m_transparent = 1;
    // The key colour is the picture's pixel (1, 1); a picture too small to have one
    // is drawn opaque.
    item.m_keyPixel = QPoint(1, 1);
    item.m_highlightColor = 0x00FF00;
    item.m_draggable = 1;
    item.m_highlightOnPress = 1;
    item.m_pos = QPoint(100, 110);
    item.m_bitmap = *m_pBackgroundDib->GetBitmap();
    // The item is the only input, so the bitmap, the key pixel and the transparency must be filled
    // in before this call. The region is then shifted by m_pos to lie where the picture is placed.
    COverlayLayer::SetRegionFromBitmap(item);
    item.m_region.translate(item.m_pos);
    m_overlay.AddItem(item);
    m_overlay.SetItemVisible(kBackgroundItemId, true);
    m_overlay.Refresh();
}

// --- the block pop-up menu --------------------------------------------------------------

void CQuorvelView::ShowBlockMenu(const QPoint& point)
{
    QMenu menu(this);
    const BYTE language = theApp.m_language;
    for (const BlockMenuItem& item : kBlockMenu) {
        QAction* action = menu.addAction(BilingualText(item.chinese, item.english, language));
        action->setData(item.id);
        // Without a main window the entries keep QMenu's default and stay enabled.
        if (MainWindowHost* frame = TheMainWindow())
            action->setEnabled(frame->IsCommandEnabled(item.id));
    }
    QAction* chosen = RunPopupMenu(menu, mapToGlobal(point));
    // Null means the menu was closed without a choice. The command id travels in the action's
    // data, so the order of the table does not matter.
    if (chosen)
        SendCommandToMainWindow(chosen->data().toInt());
}

// --- the play timer ----------------------------------------------------------------------

void CQuorvelView::SetPlaybackController(CPlaybackController* playback)
{
    // Cuts every signal from the old controller to this view. Without it the old one would go on
    // calling OnFrameShown, and setting the same controller twice would call it twice for one
    // frame. Null is accepted and just detaches.
    if (m_pPlayback)
        disconnect(m_pPlayback, nullptr, this, nullptr);
    m_pPlayback = playback;
    if (playback)
        connect(playback, &CPlaybackController::frameShown, this, &CQuorvelView::OnFrameShown);
}

void CQuorvelView::OnTimer(int id)
{
    if (id == kPlayTimerId && m_pPlayback)
        m_pPlayback->Tick();
}

// Reached through the frameShown signal: the grid is repainted, the play panel is told the index,
// and the frame goes out to the device.
void CQuorvelView::OnFrameShown(int index)
{
    update();
    if (PlayPanelLink* panel = theApp.m_pPlayPanel)
        panel->ShowCurrentFrame(index);
    SendLiveOutput();
}

const Frame* CQuorvelView::FrameOnShow() const
{
    // The playback's frame goes before the current one, so painting and the status panes agree
    // with what is seen. Editing uses FrameToEdit instead, which gives null during playback.
    if (m_pPlayback && m_pPlayback->ShownFrame())
        return m_pPlayback->ShownFrame();
    return theApp.m_pCurFrame;
}

void CQuorvelView::SendLiveOutput()
{
    CHandPanel* hand = theApp.m_pHandPanel;
    if (!hand)
        return;
    // Brings the panel's fields up to date before its device state is read.
    hand->UpdateData();
    // A frame that arrives while a send is still busy is skipped, not queued, so the output drops
    // frames rather than lagging behind.
    if (!hand->UsbDevicePresent() || theApp.m_usbSendBusy)
        return;
    if (hand->UsbSendFrame(0))
        return;
    // The send failed: the device is opened again, and a synchronous output stops.
    hand->UsbOpen();
    if (hand->UsbSync())
        if (MainFrameLink* main = theApp.m_pMainFrameLink)
            main->StopPlayback();
}

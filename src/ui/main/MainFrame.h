#pragma once
// The main window: the menus, the main toolbar, the tool bar with its three pages on
// the left, the colour bar at the bottom, the play strip at the top, the hidden text
// toolbar and property sheet of the canvas, the status bar, and the grid view.
#include "app/ColorRef.h"
#include "app/CommandMap.h"
#include "app/PanelLinks.h"
#include "document/PlaybackController.h"
#include "ui/main/CommandRouter.h"
#include "ui/widgets/MainWindowHost.h"

#include <QByteArray>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>

class CControllerPanel;
class CCoolTabCtrl;
class CDockDialogBar;
class CPlayPanel;
class CDLineProperty;
class CHandPanel;
class CLinePanel;
class CPaletteBar;
class CProgStatusBar;
class CQuorvelDoc;
class CQuorvelView;
class CTextFontBar;
class QDockWidget;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow, public MainFrameLink, public MainWindowHost
{
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // MainFrameLink
    void SetMenuResource(int menu) override;
    void ShowDocumentBars() override;
    void HideDocumentBars() override;
    void ApplyLanguage() override;
    void SetStatusPaneText(int pane, const QString& text) override;
    bool IsPlaying() const override { return m_playback.IsPlaying(); }
    void StopPlayback() override;
    void OnProgress(int step) override;
    void OnProgressEnd() override;
    void RestartPlayTimer(int periodMs) override;
    QWidget* DialogParent() override { return this; }

    // MainWindowHost
    QWidget* Window() override { return this; }
    QWidget* FocusTarget() override { return centralWidget() ? centralWidget() : this; }
    bool IsCommandEnabled(int id) override { return m_router.Query(id).enabled; }
    CLinePanel* LinePanel() override { return m_linePanel; }
    CPaletteBar* PaletteBar() override { return m_paletteBar; }

    void EnterFullScreen();
    void LeaveFullScreen();

    // --- commands ---
    // Play runs while not playing, with more than one frame, and while the grid
    // view is the view that drew last.
    bool CanPlay() const;
    void OnPlay();
    void OnStop();
    // The playback of the grid view: its state, timer and frame on show.
    CPlaybackController& Playback() { return m_playback; }
    void OnEditCut() override;
    void OnEditPaste();
    void OnEditDelete() override;
    void OnColorInvert();
    void OnColorReplace();
    void OnFrameRepeat();
    void OnBrightness();
    // A USB device came or went: the hand panel opens the device again.
    bool OnDeviceChange();
    // For the canvas: pane 1 the logical point (y negated), pane 2 the device point.
    void ShowCoordinates(const QPoint& logical, const QPoint& device);
    void ShowTextToolBar(bool show) override;
    CTextFontBar* TextFontBar() override { return m_textToolBar; }
    // The caption: the document's title and the program's name.
    void SetDocumentTitle(const QString& title);
    void TogglePropertySheet() override;
    CDLineProperty* PropertySheet() override { return m_pPropertySheet; }

    // The menu table shown: StartMenuResource or EditMenuResource.
    int MenuResource() const { return m_menuResource; }
    CommandRouter& Router() { return m_router; }
    // Runs a command through the routing chain, as a menu, toolbar or key would.
    bool SendCommand(int id) override { return m_router.Execute(id); }
    // Opens the first dropped file as Open would; false when there is none.
    bool OpenDroppedFiles(const QList<QUrl>& urls);
    // Every document bar and the main toolbar's document buttons are shown.
    bool DocumentBarsShown() const { return m_documentBarsShown; }

    QByteArray m_savedPlacement;
    QDockWidget* m_paletteCoolBar = nullptr;
    CPaletteBar* m_paletteBar = nullptr;
    QDockWidget* m_toolCoolBar = nullptr;
    CCoolTabCtrl* m_tabCtrl = nullptr;
    CHandPanel* m_handPanel = nullptr;
    CDockDialogBar* m_playBar = nullptr;
    CPlayPanel* m_playPanel = nullptr;
    CControllerPanel* m_controllerPanel = nullptr;
    CLinePanel* m_linePanel = nullptr;
    CTextFontBar* m_textToolBar = nullptr;
    CDLineProperty* m_pPropertySheet = nullptr;
    CProgStatusBar* m_statusBar = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    CQuorvelView* m_view = nullptr;

    CommandMap m_commands;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnCreate();
    // The panels that show the document's frames and wiring follow its signals.
    void ListenToDocument(CQuorvelDoc& doc);
    void CreateMainToolBar();
    void CreateBars();
    void RegisterCommands();
    void RegisterFrameCommands();
    // The play strip after frames were cut or deleted: its range, and its number
    // within it.
    void UpdatePlayPanelAfterRemoval();
    void BuildMenuBar();
    void AddRecentFileItems(QMenu* menu, const QString& placeholder);
    void SetLanguage(BYTE language);
    void ToggleBar(QWidget* bar);

    CommandRouter m_router;
    CPlaybackController m_playback;
    QTimer m_idleUpdate;
    QTimer m_usbWatch;
    static constexpr int kIdleUpdateMs = 200;
    static constexpr int kUsbWatchMs = 1000;
    int m_menuResource = StartMenuResource;
    bool m_documentBarsShown = false;
    bool m_savedMaximized = false;
};

#pragma once
// The application object and, at the same time, the record of the global editor
// state that every part of the editor reads and writes directly.
#include "app/ColorRef.h"
#include "app/CommandMap.h"
#include "app/GridLimits.h"
#include "app/LanguageText.h"
#include "app/MenuResource.h"
#include "app/RecentFileList.h"
#include "app/TextConverter.h"
#include "app/OwningList.h"

#include <QString>
#include <array>
#include <cstdint>

class CQuorvelDoc;
class CMainFrame;
class CQuorvelView;
class CPennaroView;
class CHandPanel;
class CDlgHandImg;
class CControllerPanel;
class PlayPanelLink;
class MainFrameLink;
class HandPanelLink;
class ControllerPanelLink;
struct BlockRegion;
struct Frame;

using FrameList = OwningList<Frame>;
using FramePos = FrameList::Position;

// How a generated or imported frame is stored.
enum InsertMode : BYTE {
    InsertAfter = 0,          // insert after the current frame, make it current
    OverwriteAndAdvance = 1,  // copy into the current frame, move to the next
    OverwriteCurrent = 2,     // copy into the current frame, stay
};

enum PenFillMode : BYTE { PenFillNormal = 0, PenFillWholeRow = 1, PenFillWholeColumn = 2 };

enum ViewKind { ViewKindNone = 0, ViewKindGrid = 1, ViewKindCanvas = 2 };

constexpr int kMaxPaletteColors = 1024;

// The editor state that can be copied: every field has its start value here, so
// that ResetState() puts them all back with one assignment and a new field cannot
// be forgotten.
struct EditorState
{
    int m_hEditMenu = 0;                      // the editing menu table (EditMenuResource)
    CQuorvelDoc* m_pDoc = nullptr;
    CMainFrame* m_pMainFrame = nullptr;
    CQuorvelView* m_pGridView = nullptr;
    CPennaroView* m_pCanvasView = nullptr;
    CHandPanel* m_pHandPanel = nullptr;
    int m_viewKind = ViewKindNone;
    CDlgHandImg* m_pDlgHandImg = nullptr;
    CControllerPanel* m_pControllerPanel = nullptr;
    BYTE m_language = LangSimplifiedChinese;
    COLORREF m_backgroundFill = 0;
    int16_t m_rows = 24;
    int16_t m_cols = 40;
    int16_t m_cellWidth = 20;
    int16_t m_cellHeight = 20;
    BYTE m_baseColorNum = 3;
    BYTE m_scanMode = 1;
    int16_t m_paletteCount = 0;
    std::array<COLORREF, kMaxPaletteColors> m_paletteColors{};
    int16_t m_paletteIndex = 0;
    COLORREF m_penColor = 0x0000FF;
    BYTE m_paletteCycleMode = 0;
    BYTE m_penOn = 0;
    Frame* m_pCurFrame = nullptr;
    FramePos m_curFramePos = nullptr;
    BYTE m_playFps = 0;
    BYTE m_insertMode = InsertAfter;
    BYTE m_penFillMode = PenFillNormal;
    QString m_serialPort = QStringLiteral("COM1");
    BYTE m_usbSendBusy = 0;

    // Links from the model to the windows (app/PanelLinks.h); null until the
    // windows exist. The play strip's link is for the windows: the document's changes
    // reach the strip through the document's signals.
    PlayPanelLink* m_pPlayPanel = nullptr;
    MainFrameLink* m_pMainFrameLink = nullptr;
    HandPanelLink* m_pHandPanelLink = nullptr;
    // The " Data " page's settings (controller/ControllerSettings.h).
    ControllerPanelLink* m_pControllerPanelLink = nullptr;
    // The hand panel's block region, set by the hand panel; read through
    // UsableBlockRegion().
    BlockRegion* m_pBlockRegion = nullptr;
};

class CQuorvelApp : public EditorState
{
public:
    CQuorvelApp();
    ~CQuorvelApp();
    CQuorvelApp(const CQuorvelApp&) = delete;
    CQuorvelApp& operator=(const CQuorvelApp&) = delete;

    // Start-up and shutdown of the program (they need the windows, so they live in ui/).
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();

    void LoadSettings();
    void SaveSettings();
    // Reads "CurColorPad.dat" from the program folder into the palette.
    void LoadColorPad();

    // The folder of the running program; tests point it elsewhere.
    QString GetAppDirectory() const;
    void SetAppDirectory(const QString& dir) { m_appDirOverride = dir; }
    // A file beside the program.
    QString AppFilePath(const QString& name) const;
    // "Quorvel.ini": in the program folder when that folder can be written, else in
    // the user's configuration folder, which starts from a copy of the program
    // folder's file.
    QString SettingsPath() const;
    // The user's configuration folder; tests point it elsewhere.
    QString GetConfigDirectory() const;
    void SetConfigDirectory(const QString& dir) { m_configDirOverride = dir; }

    void OnAppAbout();

    // Puts every field of EditorState back to its start value and empties the recent
    // files; the commands, the text converter and the program folder stay.
    void ResetState();

    // --- the rest of the editor state (the copyable fields are in EditorState) ---
    CTextConverter m_textConverter;
    RecentFileList m_recentFiles;
    // The application's commands: last on the routing chain.
    CommandMap m_commands;

private:
    QString m_appDirOverride;
    QString m_configDirOverride;
};

extern CQuorvelApp theApp;

// The eight basic colours red, yellow, green, cyan, blue, magenta, white, black by
// index 0..7; any other value comes back unchanged.
COLORREF BasicColorFromIndex(int index);

#pragma once
// The one document: the animation's frames, the wiring that controller output
// uses, the objects of the vector canvas; New, Open and Save with the path, title,
// modified flag and recent files; the document's commands; and the frame store
// operations through which every generator, importer and panel stores a frame.
#include "app/CommandMap.h"
#include "document/LinePoint.h"
#include "document/FrameList.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class CCanvasModel;
class CDocView;
struct AnimationGrid;

// What the new-grid dialog stores on OK.
struct NewGridSettings
{
    int rows = 0;
    int cols = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int scanMode = 0;      // 0 normal, 1 gradient
    int baseColorNum = 1;  // 1..3
};

class CQuorvelDoc : public QObject
{
    Q_OBJECT
public:
    CQuorvelDoc();
    ~CQuorvelDoc() override;

    // The title of a document that has no file.
    static QString DefaultTitle() { return QStringLiteral("NewFile"); }

    // Views repaint on UpdateAllViews.
    void AddView(CDocView* view);
    void RemoveView(CDocView* view);
    void UpdateAllViews();
    // The grid view's status pane shows the frame total.
    void ShowTotalFrames();
    // The grid view goes back to its start position.
    void ResetViews();

    // --- Path, title, modified flag ---
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    const QString& GetPathName() const { return m_pathName; }
    // Sets the path and the title (the file's name), and adds it to the recent files.
    void SetPathName(const QString& path, bool addToRecentFiles = true);
    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title);

    // --- New, Open, Save ---
    // The first call makes the empty start-up document silently; every later call
    // runs the new-grid dialog and, on OK, starts one blank frame of the new size.
    // A cancelled dialog changes nothing.
    bool OnNewDocument();
    // Reads the file into a temporary and swaps it in only on success; a file that
    // cannot be read gets its message and leaves the document as it was.
    bool OnOpenDocument(const QString& path);
    // Writes "KOV1" atomically; any failure shows "Save file failure!".
    bool OnSaveDocument(const QString& path);

    // The commands around them, as the user gives them.
    void OnFileNew();
    void OnFileOpen();
    enum class OpenResult { Opened, Cancelled, Failed };
    // Asks to save the current document, opens path, and sets path, title and
    // recent files. Also for the command line, dropped files and recent files.
    OpenResult OpenDocumentFile(const QString& path);
    bool OnFileSave();
    bool OnFileSaveAs();
    // Saves to path, or asks for one when path is empty.
    bool DoSave(const QString& path);
    // Opens entry index of the recent-file list; an entry that cannot be opened leaves the list.
    void OnOpenRecentFile(int index);
    // Before the document is replaced or the program closes: when it is modified,
    // asks whether to save it. False when the user cancels or the save failed.
    bool SaveModified();

    // --- Grid settings (the new-grid dialog stores through these) ---
    // Rows and columns of the new grid. When they change, the wiring overlay becomes a
    // blank frame of the new size and the wiring list is emptied; when they stay,
    // the wiring is kept and an overlay is made if there is none.
    void ApplyGridSize(int rows, int cols);
    // Checks and stores the whole setting; false (nothing changed) when rows or
    // columns are outside 1..32767 or give more than 4,194,304 cells, a cell size is
    // outside 1..1000, the program mode is not 0 or 1, or base colours not 1..3.
    bool ApplyNewGridSettings(const NewGridSettings& settings);

    // --- Grid commands ---
    void OnRotate90();
    void OnOddRows();
    void OnEvenRows();
    void OnAddRow();
    void OnDeleteRow();
    void OnAddColumn();
    void OnDeleteColumn();

    // --- Controller output and the dialogs of other parts ---
    void OnLedDataOutput();
    void OnNeonDataOutput();
    void OnAutoPattern();
    bool CanAutoPattern() const { return !m_frames.IsEmpty(); }
    void OnAutoCapture();
    void OnVideo();
    void OnFlash();
    void OnCheckWiring();
    void OnSerialPort();
    void OnSerialSend();
    void OnProgramUpdate();

    // Command routing: runs a command of the document (true when it is one), and
    // says whether one is enabled (nothing when it is not the document's).
    bool OnCommand(int id);
    std::optional<bool> IsCommandEnabled(int id) const;
    // The document's place on the command route.
    CommandMap m_commands;

    // --- Frame store operations ---
    // Each takes the frame: it is linked into m_frames or, after its cells were
    // copied into the current frame, freed.
    void InsertFrameAfterCurrent(std::unique_ptr<Frame> frame);
    void StoreFrameAndAdvance(std::unique_ptr<Frame> frame);
    void StoreFrameInPlace(std::unique_ptr<Frame> frame);
    // Makes the 0-based frame current, clamped to the last frame.
    void GoToFrame(int index);
    // Makes pos (or none) the current position and its frame the current frame.
    void SetCurrent(FramePos pos);

    // Frees every frame and clears the current-frame cursor.
    void DeleteAllFrames();

    // --- Fields ---
    // Per cell the colour of the port that wires it, 0 for an unwired cell.
    std::unique_ptr<Frame> m_pWiringOverlay;
    // The wiring records in wiring order.
    LinePointList m_wiringList;
    // The frames in play order.
    FrameList m_frames;
    BYTE m_wiringMode = WiringNone;
    // The vector canvas's drawing: its size, origin and objects. Made by the canvas
    // when it is first used (canvas/DocumentCanvas.h); null until then.
    std::shared_ptr<CCanvasModel> m_pCanvas;
    // The canvas's undo files exist.
    bool m_undoReady = false;

signals:
    // The windows connect to these once, directly, so each runs at the point of the
    // change, in the order the document makes its changes.
    void titleChanged(const QString& title);
    // The document holds count frames now; with advanceShown the frame number on
    // show goes up by one as well (a frame went in behind the current one).
    void framesChanged(int count, bool advanceShown);
    // An operation of the document made the 0-based frame index current.
    void currentFrameChanged(int index);
    // The wiring list was emptied or the overlay replaced: nothing remembered of the
    // old wiring (copied lamps, a pick, undo steps) stays valid.
    void wiringReplaced();
    // The grid's rows or columns changed.
    void gridChanged();

private:
    void RegisterCommands();
    // A frame was appended and made current: the count and its number.
    void AnnounceAppendedCurrent();
    void ClearCurrentFrame();
    void RunDataOutput(WiringMode mode);
    // Rebuilds every frame at rows x cols, old cells in place, new cells black; the
    // frame at the current position stays current, the first when there is none.
    void ResizeFrames(int rows, int cols);

    QList<CDocView*> m_views;
    QString m_pathName;
    QString m_title = DefaultTitle();
    bool m_modified = false;
    // Set until the first New or the first successful Open.
    bool m_startupNewPending = true;
};

// Stores the frame by theApp.m_insertMode: 0 InsertFrameAfterCurrent,
// 1 StoreFrameAndAdvance, any other StoreFrameInPlace. Without a document the frame
// is dropped.
void StoreFrameImage(std::unique_ptr<Frame> frame);

// The grid settings of the editor as an animation file carries them.
AnimationGrid CurrentAnimationGrid();
// Stops playback when it runs: operations that remove or rebuild frames, or change
// the grid, call it first.
void StopPlaybackFirst();

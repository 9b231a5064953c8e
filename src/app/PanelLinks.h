#pragma once
// What the model asks of the windows that show it. The model reaches them through
// the link pointers in theApp, each of which may be null (tests, start-up,
// shutdown); the windows set them when they are created and clear them when they go.
// Changes of the document's frames, current frame, wiring and grid are not asked
// for here: the document announces them with its signals.
#include "app/MenuResource.h"

#include <QString>

class QWidget;

// Long operations report a step on a 0..50 scale; the main window shows it in the
// status bar's progress control. A step of 0 is an empty bar; OnProgressEnd says
// that the work is over.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void OnProgress(int step) = 0;
    virtual void OnProgressEnd() { OnProgress(0); }
};

// The play strip's frame display as the windows use it: slider range, shown frame
// number. The document's changes reach the strip through its signals.
class PlayPanelLink
{
public:
    virtual ~PlayPanelLink() = default;
    // Frame slider range 1..n and the total in the grid view; with advance the shown
    // frame number goes up by one.
    virtual void SetFrameCount(int n, bool advance) = 0;
    // Shows index + 1 as the current frame number.
    virtual void ShowCurrentFrame(int index) = 0;
    // The 0-based index shown, clamped to the frame count.
    virtual int GetCurrentFrameIndex() = 0;
};

// The main window as the document sees it.
class MainFrameLink : public ProgressSink
{
public:
    // Shows the start menu (StartMenuResource) or the editing menu (EditMenuResource).
    virtual void SetMenuResource(int menu) = 0;
    virtual void ShowDocumentBars() = 0;
    virtual void HideDocumentBars() = 0;
    // Rebuilds menu texts and reloads the panels' texts in theApp.m_language.
    virtual void ApplyLanguage() = 0;
    // Text of a status bar pane (0 is the message pane).
    virtual void SetStatusPaneText(int pane, const QString& text) = 0;
    // True while the grid view plays the animation.
    virtual bool IsPlaying() const = 0;
    // Stops playback (operations that remove or rebuild frames call it first).
    virtual void StopPlayback() = 0;
    // Starts the grid view's play timer again with the given period; the play
    // strip calls it when the speed changes during playback.
    virtual void RestartPlayTimer(int periodMs) { (void)periodMs; }
    // The window that the document's messages and dialogs belong to.
    virtual QWidget* DialogParent() { return nullptr; }
};

// The hand panel as the document sees it.
class HandPanelLink
{
public:
    virtual ~HandPanelLink() = default;
    // Forgets the action caches and the block region.
    virtual void Reset() = 0;
    // The selected colour-mix operation (ColorMixOp) the generators mix by.
    virtual int MixSelection() const { return 0; }
};

#pragma once
// The points where the editor reaches a person: the prompter, the modal dialogs,
// pop-up menus, the desktop's link handler and the start-up picture. The program
// fills them once at start-up; a test sets the members it needs, and the base test
// fixture puts every member back. A new dialog adds one member here.
#include "app/ColorRef.h"

#include <QPoint>
#include <functional>

class CQuorvelDoc;
class Prompter;
class QAction;
class QMenu;
class QUrl;
enum WiringMode : uint8_t;
enum class FrameRangeOp : int;

// Runs the new-grid dialog modally. On OK the dialog has stored the new grid
// settings (through CQuorvelDoc::ApplyNewGridSettings) and the runner returns true;
// on Cancel nothing has changed and it returns false.
using NewGridDialogRunner = std::function<bool(CQuorvelDoc& doc)>;
// Runs the controller data dialog modally for the wiring mode: it reads the wiring
// overlay, the wiring list and the frames of the document and writes the data files.
using ControllerDataDialogRunner = std::function<void(CQuorvelDoc& doc, WiringMode mode)>;
// Runs the screen-sampling dialog modally around the main window (minimised while it
// runs, maximised afterwards). On OK the dialog has stored its frames through
// StoreFrameImage.
using AutoCaptureDialogRunner = std::function<void(CQuorvelDoc& doc)>;
// Runs the automatic pattern dialog modally; its pages store their runs of frames
// into the document while it is open.
using AutoPatternDialogRunner = std::function<void(CQuorvelDoc& doc)>;
// Runs the video converter dialog modally. Its OK stores the samples through
// StoreFrameImage; the dialog stays open until it is closed.
using VideoDialogRunner = std::function<void(CQuorvelDoc& doc)>;
// Runs the Flash dialog modally. On "ok" the dialog has stored its captures through
// StoreFrameImage.
using FlashCaptureDialogRunner = std::function<void(CQuorvelDoc& doc)>;
// Shows a pop-up menu at a global position; the chosen action, or null.
using PopupMenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;
// Opens a URL with the desktop's handler and says whether it worked.
using LinkOpener = std::function<bool(const QUrl& url)>;

struct Seams
{
    // Message boxes, file, colour and font dialogs, modal runs (app/Prompt.h); null
    // answers every question as if cancelled.
    Prompter* prompter = nullptr;

    // The document's dialogs; an empty runner leaves the command without effect.
    NewGridDialogRunner newGridDialog;
    ControllerDataDialogRunner controllerDataDialog;
    AutoCaptureDialogRunner autoCaptureDialog;
    AutoPatternDialogRunner autoPatternDialog;
    VideoDialogRunner videoDialog;
    // The serial port choice, the serial send of the document's frames and the
    // controller program update.
    std::function<void()> serialPortDialog;
    std::function<void(CQuorvelDoc& doc)> serialSendDialog;
    std::function<void()> programUpdateDialog;
    FlashCaptureDialogRunner flashCaptureDialog;

    // The frame-operation dialogs (ui/dialogs/FrameDialogs.h); an empty runner ends
    // as if the dialog had been cancelled. Each returns true when it ended with OK.
    std::function<bool(FrameRangeOp op)> frameRangeDialog;
    // The paste dialog over a non-empty frame clipboard.
    std::function<bool()> pasteDialog;
    std::function<bool()> colorReplaceDialog;
    std::function<bool()> frameRepeatDialog;
    // The brightness curve dialog with its two control points preset.
    std::function<bool(QPoint first, QPoint second)> brightnessDialog;

    // Pop-up menus; empty: no item is chosen.
    PopupMenuRunner popupMenu;
    // Hyperlinks; empty: nothing opens.
    LinkOpener openLink;
    // The fading start-up picture (also off with QUORVEL_NO_SPLASH=1).
    bool splashEnabled = true;
};

// The registry in use.
Seams& CurrentSeams();
// Every member back to its empty value.
void ResetSeams();

#pragma once
// How the main window and the grid view run the frame-operation dialogs. The
// program's dialogs are installed from the start; a run without a runner ends as if
// the dialog had been cancelled. Tests install runners that answer at once.
#include "app/ColorRef.h"
#include "document/FrameRangeOp.h"

#include <QPoint>
#include <functional>

struct FrameDialogRunners
{
    // The frame-range dialog in a mode; true when it ended with OK.
    std::function<bool(FrameRangeOp op)> frameRange;
    // The paste dialog over a non-empty frame clipboard.
    std::function<bool()> paste;
    std::function<bool()> colorReplace;
    std::function<bool()> frameRepeat;
    // The brightness curve dialog with its two control points preset.
    std::function<bool(QPoint first, QPoint second)> brightness;
};

// The installed runners, the program's dialogs at first; assign to replace them.
FrameDialogRunners& FrameDialogs();
// The runners of the program's own dialogs.
FrameDialogRunners ProgramFrameDialogs();

bool RunFrameRangeDialog(FrameRangeOp op);
bool RunPasteDialog();
bool RunColorReplaceDialog();
bool RunFrameRepeatDialog();
bool RunBrightnessDialog(QPoint first, QPoint second);

// Paste: with an empty frame clipboard the clipboard-empty message, else the paste
// dialog (playback stops first, as the paste changes frames).
void PasteFramesOrReportEmpty();
// The clipboard-empty message of the current language.
QString ClipboardEmptyText();

#pragma once
// How the main window and the grid view run the frame-operation dialogs and the
// grid options dialog, through their members of the seam registry (app/Seams.h).
// Each dialog sets its runner when it exists; a run without a runner ends as if the
// dialog had been cancelled. Tests set runners that answer at once.
#include "app/ColorRef.h"
#include "document/FrameRangeOp.h"

#include <QPoint>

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

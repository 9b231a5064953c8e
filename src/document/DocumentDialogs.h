#pragma once
// How the document runs the dialogs that other parts of the editor provide. The
// program installs the real dialogs; tests install runners that answer at once.
#include "document/LinePoint.h"

#include <functional>

class CQuorvelDoc;

// Runs the new-grid dialog modally. On OK the dialog has stored the new grid
// settings (through CQuorvelDoc::ApplyNewGridSettings) and the runner returns
// true; on Cancel nothing has changed and it returns false.
using NewGridDialogRunner = std::function<bool(CQuorvelDoc& doc)>;
void SetNewGridDialogRunner(NewGridDialogRunner runner);
const NewGridDialogRunner& CurrentNewGridDialogRunner();

// Runs the controller data dialog modally for the wiring mode: it reads the wiring
// overlay, the wiring list and the frames of the document and writes the data files.
using ControllerDataDialogRunner = std::function<void(CQuorvelDoc& doc, WiringMode mode)>;
void SetControllerDataDialogRunner(ControllerDataDialogRunner runner);
const ControllerDataDialogRunner& CurrentControllerDataDialogRunner();

// Runs the screen-sampling dialog modally around the main window (minimised while
// it runs, maximised afterwards). On OK the dialog has stored its frames through
// StoreFrameImage.
using AutoCaptureDialogRunner = std::function<void(CQuorvelDoc& doc)>;
void SetAutoCaptureDialogRunner(AutoCaptureDialogRunner runner);
const AutoCaptureDialogRunner& CurrentAutoCaptureDialogRunner();

// Runs the video converter dialog modally. Its OK stores the samples through
// StoreFrameImage; the dialog stays open until it is closed.
using VideoDialogRunner = std::function<void(CQuorvelDoc& doc)>;
void SetVideoDialogRunner(VideoDialogRunner runner);
const VideoDialogRunner& CurrentVideoDialogRunner();

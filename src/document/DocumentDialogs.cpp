/*
 * Keeps one replaceable function for each of four modal dialogs. A setter moves its argument into
 * the stored object, and the getter returns a reference to that same object, so a held reference
 * sees later replacements. Until a setter has run the function is empty, and a caller must test it
 * before the call.
 */
#include "document/DocumentDialogs.h"

namespace {
NewGridDialogRunner g_newGridRunner;
ControllerDataDialogRunner g_controllerDataRunner;
AutoCaptureDialogRunner g_autoCaptureRunner;
VideoDialogRunner g_videoRunner;
}  // namespace

void SetNewGridDialogRunner(NewGridDialogRunner runner)
{
    g_newGridRunner = std::move(runner);
}

const NewGridDialogRunner& CurrentNewGridDialogRunner()
{
    return g_newGridRunner;
}

void SetControllerDataDialogRunner(ControllerDataDialogRunner runner)
{
    g_controllerDataRunner = std::move(runner);
}

const ControllerDataDialogRunner& CurrentControllerDataDialogRunner()
{
    return g_controllerDataRunner;
}

void SetAutoCaptureDialogRunner(AutoCaptureDialogRunner runner)
{
    g_autoCaptureRunner = std::move(runner);
}

const AutoCaptureDialogRunner& CurrentAutoCaptureDialogRunner()
{
    return g_autoCaptureRunner;
}

void SetVideoDialogRunner(VideoDialogRunner runner)
{
    g_videoRunner = std::move(runner);
}

const VideoDialogRunner& CurrentVideoDialogRunner()
{
    return g_videoRunner;
}

#include "document/DocumentDialogs.h"

namespace {
NewGridDialogRunner g_newGridRunner;
ControllerDataDialogRunner g_controllerDataRunner;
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

#pragma once
#include "app/Seams.h"

// The program's runner of the controller data dialog.
ControllerDataDialogRunner ProgramControllerDataDialog();

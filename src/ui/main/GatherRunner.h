#pragma once
#include "app/Seams.h"

// The program's runner of the screen-sampling dialog.
AutoCaptureDialogRunner ProgramAutoCaptureDialog();

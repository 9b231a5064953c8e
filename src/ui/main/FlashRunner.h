#pragma once
#include "app/Seams.h"

// The program's runner of the Flash dialog.
FlashCaptureDialogRunner ProgramFlashCaptureDialog();

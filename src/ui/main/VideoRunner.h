#pragma once
#include "app/Seams.h"

// The program's runner of the video converter dialog.
VideoDialogRunner ProgramVideoDialog();

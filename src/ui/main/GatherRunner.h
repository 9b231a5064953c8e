#pragma once
// Installs the program's runner of the screen-sampling dialog.
void InstallAutoCaptureDialogRunner();
